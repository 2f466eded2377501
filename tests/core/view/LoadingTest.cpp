/*
 * A loading layer is shown on the current view by static calls, and the tests step the clock to
 * watch it pass through its stages: three silent seconds, a count-down, then the callback and its
 * removal. The layer belongs to the view it was shown on, so covering that view halts its clock
 * and hides it from the static calls. The last tests cover the splash view, which moves on to
 * sign-in by itself, and the bare layer that swallows touches.
 */
#include "core/view/BarrierLayer.h"
#include "core/view/IViewFactory.h"
#include "core/view/Loading.h"
#include "core/view/LoadingView.h"
#include "core/view/ViewFactory.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "tests/core/view/ModalFixture.h"

namespace zavolo {
namespace {

class LoadingTest : public ModalTest {
protected:
    int timeouts = 0;
    // The check inside fixes the order at the end: a callback that asks whether loading is shown
    // still hears yes.
    std::function<void()> countTimeout() {
        return [this] {
            EXPECT_TRUE(Loading::IsShow()) << "the callback runs before the layer goes";
            ++timeouts;
        };
    }
    // Null while the current view has no loading layer, including when the layer stands on a
    // covered view.
    Node* layer() const { return current()->childByName(Loading::kKey); }
    // What the count-down shows, or "" while it is hidden or gone.
    std::string countdown() const {
        auto* text = dynamic_cast<Text*>(shown("word_timeout"));
        return text ? text->string() : "";
    }
    // Steps the clock to `seconds` after the start of the test's showing.
    void advanceTo(float seconds) {
        // Steps just the difference, so the times given within a test have to rise.
        advance(seconds - m_clock);
        m_clock = seconds;
    }

private:
    // Seconds stepped through advanceTo; a direct advance does not move it, nor does showing a new
    // layer set it back.
    float m_clock = 0;
};

TEST_F(LoadingTest, HiddenWithinThreeSecondsItNeverCountsOrTimesOut) {
    Loading::Show(5, countTimeout());
    advanceTo(2.9F);
    EXPECT_TRUE(Loading::IsShow());
    EXPECT_EQ(countdown(), "");
    Loading::Hide();
    // Runs well past the 5 seconds asked for, to show that hiding also drops the callback.
    advanceTo(10);
    EXPECT_FALSE(Loading::IsShow());
    EXPECT_EQ(timeouts, 0);
}

TEST_F(LoadingTest, ItCountsDownFromThreeSecondsAndCallsBackAsItGoes) {
    struct Case {
        bool showCountdown;
        std::vector<std::pair<float, std::string>> seen;
    };
    // The figure is the timeout less the whole seconds gone: 10 - 3 = 7 at 3.1 s, and 10 - 9 = 1
    // from 9.1 s until the end. Hiding the count-down changes what is seen, not when the layer
    // ends.
    const std::vector<Case> cases{
        {true, {{2.9F, ""}, {3.1F, "7"}, {4.1F, "6"}, {9.1F, "1"}, {9.9F, "1"}}},
        {false, {{2.9F, ""}, {3.1F, ""}, {9.1F, ""}, {9.9F, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showCountdown ? "counting down" : "count-down hidden");
        timeouts = 0;
        // A fresh engine for each case, so that no layer is left over; a view has to be opened
        // again before anything can show.
        restartEngine();
        openFirstView();
        auto* data = make<LoadingData>();
        data->setTimeout(10);
        data->setIsShowTimeout(c.showCountdown);
        data->setCallback(countTimeout());
        Loading::Show(data);
        float clock = 0;
        for (const auto& [when, text] : c.seen) {
            advance(when - clock);
            clock = when;
            EXPECT_EQ(countdown(), text) << "at " << when << " s";
            EXPECT_TRUE(Loading::IsShow());
        }
        EXPECT_EQ(timeouts, 0);
        advance(10.1F - clock);
        EXPECT_EQ(timeouts, 1);
        EXPECT_FALSE(Loading::IsShow());
        // More time after the end must not bring a second call.
        advance(5);
        EXPECT_EQ(timeouts, 1);
    }
}

TEST_F(LoadingTest, ATimeoutOfThreeSecondsOrLessEndsAtTheFirstTick) {
    // The first tick comes at three seconds, so even 1 and -4 last that long: nothing at 2.9 s,
    // the callback by 3.1 s.
    for (const int seconds : {3, 1, -4}) {
        SCOPED_TRACE(seconds);
        timeouts = 0;
        restartEngine();
        openFirstView();
        Loading::Show(seconds, countTimeout());
        advance(2.9F);
        EXPECT_EQ(timeouts, 0);
        advance(0.2F);
        EXPECT_EQ(timeouts, 1);
        EXPECT_FALSE(Loading::IsShow());
    }
}

TEST_F(LoadingTest, ASecondShowLeavesTheRunningLayerAsItIs) {
    Loading::Show(15, countTimeout());
    // Adds 100 so that a call from the refused request would stand out in the count.
    Loading::Show(30, [this] { timeouts += 100; });
    EXPECT_EQ(std::ranges::count_if(current()->children(),
                                    [](const RefPtr<Node>& node) { return node->name() == Loading::kKey; }),
              1);
    advanceTo(3.1F);
    // 15 - 3 = 12 comes from the first request; the second would have shown 27.
    EXPECT_EQ(countdown(), "12");
    advanceTo(15.1F);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(Loading::IsShow());
}

TEST_F(LoadingTest, ATitleShowsAboveTheFigureOnlyWhenGiven) {
    // Collects the visible texts directly under the layer, which has to be showing when this is
    // called.
    const auto texts = [this] {
        std::vector<std::string> found;
        for (const RefPtr<Node>& node : layer()->children()) {
            if (const auto* text = dynamic_cast<const Text*>(node.get()); text && node->isVisible())
                found.push_back(text->string());
        }
        return found;
    };
    Loading::Show(15, "", {});
    step();
    EXPECT_TRUE(texts().empty());
    Loading::Hide();

    Loading::Show(15, "Joining the table", {});
    step();
    // The title stands alone here, as the count-down stays hidden for the first three seconds.
    EXPECT_EQ(texts(), std::vector<std::string>{"Joining the table"});
    const Vec2 centre{375, 667};
    for (const RefPtr<Node>& node : layer()->children()) {
        if (auto* armature = dynamic_cast<Armature*>(node.get())) {
            EXPECT_EQ(armature->position(), centre);
            EXPECT_EQ(armature->z(), 2);
            EXPECT_EQ(armature->playing(), "loading");
        }
    }
    advanceTo(5);
    saveScreen("loading_title_en");

    Loading::Hide();
    useChinese();
    Loading::Show(15, "正在进入牌桌", {});
    // The fixture's clock stood at 5, so this steps 3.2 seconds, enough for the new layer to reach
    // its count-down.
    advanceTo(8.2F);
    saveScreen("loading_title_zh");
}

TEST_F(LoadingTest, TheBackdropBlocksTouchesAndTheLayerWaitsWithItsView) {
    Loading::Show(10, countTimeout());
    step();
    tapAt({375, 300});
    tapAt({375, 667});
    EXPECT_EQ(tapsUnder(), 0);

    // Kept because current() means B once that view opens, while the layer stays on A.
    ViewBase* viewA = current();
    advanceTo(2);
    openView("B");
    EXPECT_FALSE(Loading::IsShow());
    Loading::Hide();
    EXPECT_NE(viewA->childByName(Loading::kKey), nullptr) << "Hide acts on the current view only";
    // Three times the whole timeout passes, so a clock still running under B would have called
    // back.
    advance(30);
    EXPECT_EQ(timeouts, 0) << "the count-down waits while A is covered";
    tapAt({375, 300});
    EXPECT_EQ(tapsUnder(), 1);

    back();
    ASSERT_TRUE(Loading::IsShow());
    // About 2 of the 10 seconds had gone before A was covered. The limit of 9 leaves room for the
    // remaining 8 but not for a count-down that starts again from 10.
    ASSERT_TRUE(advanceUntil([this] { return timeouts == 1; }, 9));
    EXPECT_FALSE(Loading::IsShow());
}

TEST_F(LoadingTest, ShowingNothingWithoutDataOrView) {
    Loading::Show(nullptr);
    EXPECT_FALSE(Loading::IsShow());
    // After the restart no view is open, and both Show and Hide have to bear that.
    restartEngine();
    Loading::Show(10, countTimeout());
    Loading::Hide();
    EXPECT_FALSE(Loading::IsShow());
}

TEST_F(LoadingTest, TheSplashViewMovesOnToSignInAtOnce) {
    // Makes the real splash view for its own name and a plain view for other names, so the move to
    // sign-in can be seen without building the sign-in screen.
    class SplashViews : public IViewFactory {
    public:
        ViewBase* GetView(std::string name, Ref* /*data*/) override {
            return name == "LoadingView" ? make<LoadingView>() : make<ViewBase>();
        }
    };
    restartEngine();
    ViewManager::getInstance()->SetViewFactory(new SplashViews);
    ViewManager::getInstance()->GotoView("LoadingView", ViewManager::Default, 0.35F);
    step();
    auto* splash = dynamic_cast<LoadingView*>(ViewManager::getInstance()->GetView("LoadingView"));
    ASSERT_NE(splash, nullptr);
    auto* figure = dynamic_cast<Armature*>(splash->childByTag(LoadingView::kArmatureTag));
    auto* message = dynamic_cast<Text*>(splash->childByTag(LoadingView::kMessageTag));
    ASSERT_TRUE(figure && message);
    EXPECT_EQ(figure->position(), (Vec2{375, 667 - 160}));
    EXPECT_EQ(figure->playing(), "loading");
    EXPECT_EQ(message->string(), text("NetworkError"));
    // The message is there from the start but fully transparent.
    EXPECT_EQ(message->opacity(), 0);
    advance(0.5F);
    EXPECT_TRUE(ViewManager::getInstance()->IsCurrentView("LoginView"));
    // The splash view stays in the list of views below the one it opened.
    EXPECT_EQ(ViewManager::getInstance()->GetViewNames(), (std::vector<std::string>{"LoadingView", "LoginView"}));
    EXPECT_NE(dynamic_cast<LoadingView*>(ViewFactory().GetView("LoadingView", nullptr)), nullptr)
        << "the application's factory makes it by name";
}

TEST_F(LoadingTest, ABarrierLayerSwallowsTouchesAndTakesAColour) {
    auto* barrier = make<BarrierLayer>();
    current()->addChild(barrier, 10);
    step();
    tapAt({375, 667});
    EXPECT_EQ(tapsUnder(), 0);
    barrier->setBarrierColor(Color::rgb(48, 61, 70));
    auto* backdrop = dynamic_cast<ColorLayer*>(barrier->childByTag(BarrierLayer::kBackdropTag));
    ASSERT_NE(backdrop, nullptr);
    // The barrier takes the red, green and blue it was given, and the fourth part reads 0
    // afterwards.
    EXPECT_EQ(backdrop->color(), (Color{48, 61, 70, 0}));
}

}  // namespace
}  // namespace zavolo
