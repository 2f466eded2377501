/*
 * Checks the show and hide protocol of UIBase, and the panel animations on their own. A small
 * panel class counts the calls the base makes and reports the end of each slide through a
 * callback; until that report the base stays busy and turns further requests away. The animation
 * tests step the engine until the callback comes, then compare the time taken and where the root
 * was left.
 */
#include "core/view/PanelAnimations.h"
#include "core/view/UIBase.h"
#include "engine/scene/Director.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

// The parked positions below are this size: 750 to either side, 600 upwards.
constexpr Size kPanelSize{750, 600};

// A panel that slides in from the right and back out, counting what the base asks of it.
class SlidingPanel : public UIBase {
public:
    static SlidingPanel* create(Layout* root) {
        SlidingPanel* panel = make<SlidingPanel>();
        panel->initRootNode(root);
        return panel;
    }

    // Opens the protected initRootNode to the tests, so that a second root can be offered after
    // create.
    void adopt(Layout* layout) { initRootNode(layout); }

    int setUps = 0;
    int shows = 0;
    int hides = 0;
    void* lastData = nullptr;
    // When false, the slide still ends but the base is never told, which imitates a panel that
    // forgets to report.
    bool clearsBusy = true;

protected:
    // The base's own set-up must still run, so the override calls it before counting.
    void delayInit() override {
        UIBase::delayInit();
        ++setUps;
    }
    void actionShow(void* data) override {
        ++shows;
        lastData = data;
        SlideAnimation::open(*getRootLayout(), SlideAnimation::Edge::Right, [this] { done(); });
    }
    void actionHidden() override {
        ++hides;
        SlideAnimation::close(*getRootLayout(), SlideAnimation::Edge::Right, [this] { done(); });
    }

private:
    // Both slides end here. actionFinished is what clears the busy state; without it later calls
    // to show and hidden are ignored.
    void done() {
        if (clearsBusy)
            actionFinished();
    }
};

class UIBaseTest : public EngineTest {
protected:
    UIBaseTest() {
        Scene* scene = make<Scene>();
        root = make<Layout>();
        // With the anchor at the lower left corner, an open panel sits at exactly {0, 0}.
        root->setAnchor({0, 0});
        root->setContentSize(kPanelSize);
        scene->addChild(root);
        panel = SlidingPanel::create(root);
        scene->addChild(panel);
        director().runWithScene(scene);
        step();
    }

    RefPtr<Layout> root;
    RefPtr<SlidingPanel> panel;
};

TEST_F(UIBaseTest, ASecondShowOrAHideWhileTheFirstRunsIsIgnored) {
    EXPECT_FALSE(root->isVisible());
    int data = 0;
    panel->show(&data);
    // Ten frames in, the slide is still running, so neither of the next two calls may reach the
    // panel. lastData would turn null if the second show got through.
    step(10);
    panel->show(nullptr);
    panel->hidden();
    EXPECT_EQ(panel->setUps, 1);
    EXPECT_EQ(panel->shows, 1);
    EXPECT_EQ(panel->hides, 0);
    EXPECT_EQ(panel->lastData, &data);
    EXPECT_TRUE(panel->isBusy());

    // The ten frames already played mean that one full slide time is enough to pass the end.
    advance(SlideAnimation::kSeconds);
    EXPECT_FALSE(panel->isBusy());
    EXPECT_EQ(root->position(), (Vec2{0, 0}));
    EXPECT_EQ(root->opacity(), 255);

    panel->hidden();
    // This slide starts from its beginning, so one extra frame makes sure it has finished;
    // otherwise the next show would be ignored.
    advance(SlideAnimation::kSeconds + Sandbox::kFrame);
    panel->show(nullptr);
    EXPECT_EQ(panel->setUps, 1);
    EXPECT_EQ(panel->hides, 1);
    EXPECT_EQ(panel->shows, 2);
}

TEST_F(UIBaseTest, TheFirstTimeSetUpRunsOnce) {
    // Set-up can be asked for ahead of time. It neither shows the panel through actionShow nor
    // makes it busy, and the later show doesn't repeat it.
    panel->ownInit();
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(panel->setUps, 1);
    EXPECT_FALSE(panel->isBusy());
    panel->show(nullptr);
    EXPECT_EQ(panel->setUps, 1);
    EXPECT_EQ(panel->shows, 1);
}

TEST_F(UIBaseTest, APanelThatNeverFinishesStaysBusy) {
    panel->clearsBusy = false;
    panel->show(nullptr);
    // Far longer than the slide: only the report ends the busy state, not the passing of time.
    advance(2);
    panel->hidden();
    panel->show(nullptr);
    EXPECT_EQ(panel->shows, 1);
    EXPECT_EQ(panel->hides, 0);
}

TEST_F(UIBaseTest, ANullRootLeavesTheRootAsItWas) {
    panel->adopt(nullptr);
    EXPECT_EQ(panel->getRootLayout(), root);
}

class PanelAnimationTest : public EngineTest {
protected:
    PanelAnimationTest() {
        Scene* scene = make<Scene>();
        root = make<Layout>();
        root->setAnchor({0, 0});
        root->setContentSize(kPanelSize);
        content = make<Layout>();
        root->addChild(content);
        scene->addChild(root);
        director().runWithScene(scene);
        step();
    }

    // Runs `animate` and answers how many seconds passed before it was done.
    float timeToFinish(const std::function<void(std::function<void()>)>& animate) {
        bool done = false;
        animate([&done] { done = true; });
        // Time is counted in whole frames, hence the 0.02 s tolerance in the tests. The 5 s limit
        // ends the loop when the callback never comes, and that result fails the comparison.
        float seconds = 0;
        while (!done && seconds < 5) {
            step();
            seconds += Sandbox::kFrame;
        }
        return seconds;
    }

    RefPtr<Layout> root;
    RefPtr<Layout> content;
};

TEST_F(PanelAnimationTest, PopUpGrowsTheContentInAndParksTheRootBeyondTheLeftEdge) {
    root->setVisible(false);
    EXPECT_NEAR(timeToFinish([&](auto done) { PopUpAnimation::open(*root, *content, done); }),
                PopUpAnimation::kOpenSeconds, 0.02);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->opacity(), 255);
    EXPECT_EQ(content->opacity(), 255);
    EXPECT_EQ(content->scaleX(), 1);

    // Closing starts from the open state reached above. The root stays visible but is clear and
    // lies 750 to the left, and the content is left at 0.9 of its size.
    EXPECT_NEAR(timeToFinish([&](auto done) { PopUpAnimation::close(*root, *content, done); }),
                PopUpAnimation::kCloseSeconds, 0.02);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->opacity(), 0);
    EXPECT_EQ(root->position(), (Vec2{-kPanelSize.width, 0}));
    EXPECT_FLOAT_EQ(content->scaleX(), 0.9F);
}

TEST_F(PanelAnimationTest, SlidesComeInFromAnEdgeAndStayJustBeyondIt) {
    struct Case {
        SlideAnimation::Edge edge;
        Vec2 parked;
    };
    const Case cases[] = {
        {SlideAnimation::Edge::Left, {-kPanelSize.width, 0}},
        {SlideAnimation::Edge::Right, {kPanelSize.width, 0}},
        {SlideAnimation::Edge::Top, {0, kPanelSize.height}},
    };
    // From the second case on, the root starts where the previous close parked it, for example at
    // {-750, 0} before the slide from the right, and must still end at {0, 0}.
    for (const Case& c : cases) {
        root->setVisible(false);
        EXPECT_NEAR(timeToFinish([&](auto done) { SlideAnimation::open(*root, c.edge, done); }),
                    SlideAnimation::kSeconds, 0.02);
        EXPECT_TRUE(root->isVisible());
        EXPECT_EQ(root->position(), (Vec2{0, 0}));
        EXPECT_EQ(root->opacity(), 255);

        EXPECT_NEAR(timeToFinish([&](auto done) { SlideAnimation::close(*root, c.edge, done); }),
                    SlideAnimation::kSeconds, 0.02);
        EXPECT_EQ(root->position(), c.parked);
        EXPECT_EQ(root->opacity(), SlideAnimation::kParkedOpacity);
        EXPECT_TRUE(root->isVisible());
    }
}

TEST_F(PanelAnimationTest, ImmediateShowsAndHidesAtOnce) {
    int calls = 0;
    ImmediateAnimation::close(*root, [&] { ++calls; });
    EXPECT_FALSE(root->isVisible());
    ImmediateAnimation::open(*root, [&] { ++calls; });
    EXPECT_TRUE(root->isVisible());
    // No frame is stepped in this test, so both callbacks must have run inside the calls
    // themselves.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace zavolo
