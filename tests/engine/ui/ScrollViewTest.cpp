/*
 * Drives lists, page views and sliders with an imagined finger and checks where the content ends
 * up and who owns the touch. Finger calls the touch methods of one widget directly and lets a
 * frame pass before each move, so speed follows from distance and step count. The Lists fixture
 * keeps a 400 by 600 view at the world origin with rows 100 high, so positions can be worked out
 * by hand. The content position runs from view height minus content height at the top end to 0 at
 * the bottom end. Layout may wait for a frame, which is why helpers step before positions are
 * read.
 */
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingCanvas.h"

namespace zavolo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Six rows fill the view exactly. With 20 rows the content is 2000 high, so its position runs from
// -1400 at the top to 0 at the bottom.
constexpr Size kView{400, 600};
constexpr float kRowHeight = 100;

// A tappable row that paints itself, as a button row would.
class Row : public Widget {
public:
    Row() {
        setTouchEnabled(true);
        setContentSize({kView.width, kRowHeight});
        // A later `onClick` takes the place of this handler, so a test that sets its own must
        // count the click itself.
        onClick([this] { ++clicks; });
        onTouch([this](TouchPhase phase) { phases.push_back(phase); });
    }
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override {
        canvas.fillRect(toWorld, {{0, 0}, contentSize()}, paint);
    }
    int clicks = 0;
    std::vector<TouchPhase> phases;
};

// One finger on a widget, as the touch dispatch would hand it over, with a frame between moves.
class Finger {
public:
    // There is no hit test here. The touch goes to the given widget wherever the point lies, so
    // the caller must choose a point that fits it.
    Finger(Sandbox& sandbox, Widget& target) : m_sandbox(sandbox), m_target(&target) {}

    bool press(Vec2 at) {
        m_touch = {.id = 1, .location = at, .previousLocation = at, .startLocation = at};
        return m_target->touchBegan(m_touch);
    }
    // Splits the offset evenly over the steps, one frame each. {0, 400} in 6 steps is about 67
    // points a frame. Fewer steps for the same offset make a faster finger, and 0 steps move
    // nothing.
    void moveBy(Vec2 offset, int steps) {
        for (int i = 0; i < steps; ++i) {
            m_sandbox.step();
            // Must come before the location changes, or the touch would report no movement since
            // the last frame.
            m_touch.previousLocation = m_touch.location;
            m_touch.location += offset / static_cast<float>(steps);
            m_target->touchMoved(m_touch);
        }
    }
    void lift() { m_target->touchEnded(m_touch); }
    void cancel() { m_target->touchCancelled(m_touch); }

private:
    Sandbox& m_sandbox;
    // A counted reference, so the widget outlives a test step that takes it out of its list.
    RefPtr<Widget> m_target;
    Touch m_touch;
};

class Lists : public EngineTest {
protected:
    Lists() { m_root->onEnter(); }
    // The tree leaves the stage and one more frame runs while the fixture's members still exist,
    // since handlers may hold `this`.
    ~Lists() override {
        m_root->onExit();
        step();
    }

    template <class View>
    View* addView(int rows) {
        auto* view = make<View>();
        // Puts the lower left corner at the root's origin, so view and world coordinates agree as
        // long as the root is not moved.
        view->setAnchor({0, 0});
        view->setContentSize(kView);
        for (int i = 0; i < rows; ++i) {
            auto* row = make<Row>();
            row->setName(fmt::format("row{}", i));
            view->pushBackItem(row);
        }
        m_root->addChild(view);
        // Gives the view a frame to lay out its items. World positions of rows can be read
        // afterwards.
        step();
        return view;
    }
    ListView* addList(int rows) {
        ListView* list = addView<ListView>(rows);
        // Set only after the view has been built and stepped, so events from building it are not
        // recorded. Scrolling is left out because it would bury the events for the ends.
        list->onEvent([this](ScrollEvent event) {
            if (event != ScrollEvent::Scrolling)
                events.push_back(event);
        });
        return list;
    }
    // The world y of the top edge of a row.
    static float topOf(const Node& row) { return row.worldBox().maxY(); }
    // The cast is unchecked, so the item at this index must be a Row. A list that also holds a
    // slider or pages must not be asked for those through here.
    static Row& row(const ListView& list, int index) { return *static_cast<Row*>(list.item(index)); }
    // Finds the row under a point after the content has moved, when its index is no longer plain.
    // Throws if the point misses the rows, which ends the test instead of handing back a wrong
    // one.
    static Row& rowAt(const ListView& list, Vec2 world) {
        for (int i = 0; i < list.itemCount(); ++i) {
            if (row(list, i).hitTest(world))
                return row(list, i);
        }
        throw std::logic_error("no row there");
    }

    RefPtr<Node> m_root = makeRef<Node>();
    RecordingCanvas canvas;
    std::vector<ScrollEvent> events;
};

TEST_F(Lists, AFlingCarriesOnBouncesBeyondTheBottomAndReportsItOnce) {
    ListView* list = addList(20);
    Finger finger(*this, *list);
    float highest = 0;
    // Replaces the handler from `addList`. Were both called, BottomReached would be recorded
    // twice.
    list->onEvent([&](ScrollEvent event) {
        highest = std::max(highest, list->innerContainerPosition().y);
        if (event != ScrollEvent::Scrolling)
            events.push_back(event);
    });

    // Between the rows: the list's own touch. 400 points up in a tenth of a second.
    list->setItemsMargin(4);
    ASSERT_TRUE(finger.press({200, 100}));
    finger.moveBy({0, 400}, 6);
    finger.lift();
    const float atRelease = list->innerContainerPosition().y;
    ASSERT_TRUE(advanceUntil([&] { return !list->isScrolling(); }, 5));

    // With the gaps the content is 20 * 100 + 19 * 4 = 2076 high and starts at -1476. The finger
    // brings it to about -1076, and the fling has to do the rest.
    EXPECT_LT(atRelease, -1000) << "the fling carried the content a thousand points after the finger let go";
    EXPECT_GT(highest, 10) << "the content went beyond its end";
    EXPECT_EQ(list->innerContainerPosition().y, 0) << "and came back to rest on it";
    EXPECT_THAT(events, ElementsAre(ScrollEvent::BottomReached));
    EXPECT_EQ(topOf(row(*list, 19)), kRowHeight);
    // The last row's top is at 100, and the gap of 4 and another row come on top of that: 204.
    EXPECT_EQ(topOf(row(*list, 18)), 2 * kRowHeight + 4);

    // Without bounce the same fling stops dead at the other end.
    list->setBounces(false);
    events.clear();
    highest = -1e9F;
    ASSERT_TRUE(finger.press({200, 300}));
    finger.moveBy({0, -400}, 6);
    finger.lift();
    ASSERT_TRUE(advanceUntil([&] { return !list->isScrolling(); }, 5));
    // 600 - 2076 = -1476, the exact top end. Bouncing is off, so the content may not pass it.
    EXPECT_EQ(list->innerContainerPosition().y, kView.height - list->innerContainerSize().height);
    EXPECT_THAT(events, ElementsAre(ScrollEvent::TopReached));
}

TEST_F(Lists, TheWheelScrollsAndStopsAtTheEnds) {
    ListView* list = addList(20);
    const float top = list->innerContainerPosition().y;

    // One notch moves 80 points, from -1400 to -1320. Three notches back would be 240, but the top
    // end stops them after 80, and TopReached is reported once.
    list->wheelHandler()(-1);
    EXPECT_EQ(list->innerContainerPosition().y, top + 80);
    list->wheelHandler()(3);
    EXPECT_EQ(list->innerContainerPosition().y, top);
    EXPECT_THAT(events, ElementsAre(ScrollEvent::TopReached));
}

TEST_F(Lists, ADragThatBeginsOnARowScrollsAndCancelsTheRow) {
    ListView* list = addList(20);
    // Row 2 covers y 300 to 400 at the start, so a press at 350 lands in its middle.
    Row& pressed = row(*list, 2);
    Finger finger(*this, pressed);
    const float before = topOf(pressed);

    ASSERT_TRUE(finger.press({200, 350}));
    EXPECT_TRUE(pressed.isHighlighted());
    // 8 points in all stay below the distance that makes a drag, so the row keeps its highlight
    // and the list stands still.
    finger.moveBy({0, 8}, 2);
    EXPECT_EQ(topOf(pressed), before) << "not yet a drag";
    finger.moveBy({0, 60}, 4);
    EXPECT_FALSE(pressed.isHighlighted());
    finger.lift();

    EXPECT_EQ(pressed.clicks, 0);
    // The row hears three of the six moves, then a cancel and nothing more, as the touch belongs
    // to the list from then on.
    EXPECT_THAT(pressed.phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                            TouchPhase::Cancelled));
    // The finger travels 68 points in all. What it covered before the list took over is not caught
    // up, so the content moves by less than that.
    EXPECT_GT(topOf(pressed), before + 40) << "the content follows the finger once it is a drag";
    EXPECT_LT(topOf(pressed), before + 68);
    EXPECT_TRUE(list->scrollTouch().dragged);
}

// A slider in a row follows the finger until the list takes the touch over, and not after.
TEST_F(Lists, ASliderStopsFollowingTheFingerOnceTheListScrolls) {
    // The slider goes in first and lies at the top, from y 500 to 600. The list starts empty
    // because `addList` can only fill it with rows.
    ListView* list = addList(0);
    auto* slider = make<Slider>();
    slider->setContentSize({kView.width, kRowHeight});
    list->pushBackItem(slider);
    for (int i = 0; i < 10; ++i)
        list->pushBackItem(make<Row>());
    step();
    std::optional<int> percentWhenTaken;
    slider->onTouch([&](TouchPhase phase) {
        if (phase == TouchPhase::Cancelled)
            percentWhenTaken = slider->percent();
    });
    const float top = topOf(*slider);

    Finger downwards(*this, *slider);
    ASSERT_TRUE(downwards.press({200, 550}));
    EXPECT_EQ(slider->percent(), 50);
    // Each step goes 6 points across and 15 down. Were the slider to follow to the end, x 260 of
    // 400 would make it 65%, so staying below 55 shows that it was cut off early.
    downwards.moveBy({60, -150}, 10);
    EXPECT_LT(topOf(*slider), top - 50) << "the list follows the finger";
    downwards.lift();
    ASSERT_TRUE(percentWhenTaken.has_value()) << "the list took the touch";
    EXPECT_LT(*percentWhenTaken, 55);
    EXPECT_EQ(slider->percent(), *percentWhenTaken) << "the thumb stood still while the list scrolled";

    // The list was pulled beyond its top end and has to come back first, or a press at 550 would
    // miss the slider's middle.
    ASSERT_TRUE(advanceUntil([&] { return !list->isScrolling(); }, 5));
    ASSERT_EQ(topOf(*slider), top) << "the list has bounced back";
    Finger sideways(*this, *slider);
    ASSERT_TRUE(sideways.press({200, 550}));
    // Straight across, so the list has no reason to take the touch. From 200 to 300 of 400 is 75%.
    sideways.moveBy({100, 0}, 4);
    sideways.lift();
    EXPECT_EQ(slider->percent(), 75) << "the next touch moves it again";
}

// The list's finger tells one that was lifted from one that was cancelled, whether it began on a row or on the list.
TEST_F(Lists, TheScrollTouchTellsALiftedFingerFromACancelledOne) {
    struct Case {
        const char* what;
        bool onRow;
        Vec2 press;
        Vec2 move;
        bool lifted;
        bool cancelled;
    };
    // A row left sideways counts as cancelled even when lifted, because x ends at 500 and the list
    // is 400 wide. A dragged row ends at y 750, also outside, but the list has taken over that
    // touch and it counts as lifted. A touch that began on the list itself and ends at y 800
    // counts as cancelled.
    for (const Case c : {Case{"a row dragged and lifted", true, {200, 550}, {0, 200}, true, false},
                         Case{"a row tapped", true, {200, 550}, {2, 2}, true, false},
                         Case{"a row left sideways and lifted", true, {200, 550}, {300, 0}, true, true},
                         Case{"a row dragged and cancelled", true, {200, 550}, {0, 200}, false, true},
                         Case{"the list dragged and lifted on it", false, {200, 100}, {0, 150}, true, false},
                         Case{"the list dragged and lifted beyond it", false, {200, 100}, {0, 700}, true, true}}) {
        // The list of the case before would still cover the same area.
        m_root->removeAllChildren();
        // Two rows leave the list bare below them.
        ListView* list = addList(c.onRow ? 20 : 2);
        Widget& target = c.onRow ? static_cast<Widget&>(rowAt(*list, c.press)) : *list;
        Finger finger(*this, target);
        ASSERT_TRUE(finger.press(c.press)) << c.what;
        finger.moveBy(c.move, 4);
        if (c.lifted)
            finger.lift();
        else
            finger.cancel();
        EXPECT_FALSE(list->scrollTouch().down) << c.what;
        EXPECT_EQ(list->scrollTouch().cancelled, c.cancelled) << c.what;
    }
}

TEST_F(Lists, ATapOnARowClicksItAndTheScrollTouchIsStillThereDuringTheClick) {
    ListView* list = addList(20);
    Row& tapped = row(*list, 2);
    Finger finger(*this, tapped);
    // Filled in during the click itself, because the test is about what a click handler can read
    // from the list at that moment.
    Vec2 startSeen, endSeen;
    tapped.onClick([&] {
        ++tapped.clicks;
        startSeen = list->scrollTouch().start;
        endSeen = list->scrollTouch().location;
    });

    ASSERT_TRUE(finger.press({200, 350}));
    finger.moveBy({3, 5}, 2);
    finger.lift();

    EXPECT_EQ(tapped.clicks, 1);
    EXPECT_EQ(startSeen, (Vec2{200, 350}));
    // Two steps of {1.5, 2.5} add up without rounding, so an exact comparison works.
    EXPECT_EQ(endSeen, (Vec2{203, 355}));
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(Lists, ATouchThatCatchesAFlingingListStopsItWithoutTapping) {
    ListView* list = addList(40);
    Finger fling(*this, *list);
    ASSERT_TRUE(fling.press({200, 100}));
    fling.moveBy({0, 300}, 4);
    fling.lift();
    // Few enough frames that the fling is still under way when the second finger arrives.
    step(3);
    ASSERT_TRUE(list->isScrolling());

    // Has to be looked up now, since the fling has moved other rows under the point.
    Row& caught = rowAt(*list, {200, 300});
    Finger tap(*this, caught);
    ASSERT_TRUE(tap.press({200, 300}));
    const float held = list->innerContainerPosition().y;
    // Ten frames with the finger down. The content must not drift on, and lifting afterwards must
    // not start it again or click the row.
    step(10);
    tap.lift();

    EXPECT_EQ(list->innerContainerPosition().y, held);
    EXPECT_EQ(caught.clicks, 0);
}

TEST_F(Lists, AnItemInsertedAtAnIndexCanBeJumpedToAtOnce) {
    ListView* list = addList(30);
    step();
    auto* inserted = make<Row>();
    inserted->setContentSize({200, 50});
    list->insertItem(inserted, 5);
    // No frame passes between the insert and the jump, so the jump itself has to see that
    // positions are up to date.
    list->jumpToItem(5);

    EXPECT_EQ(list->indexOf(inserted), 5);
    EXPECT_EQ(topOf(*inserted), kView.height);
    // The new row is only 50 high, so the next one begins at 550. Across, (400 - 200) / 2 leaves
    // 100 on either side.
    EXPECT_EQ(topOf(row(*list, 6)), kView.height - 50);
    EXPECT_EQ(inserted->worldBox().minX(), 100) << "centred across the list";

    list->pushBackItem(make<Row>());
    list->jumpToBottom();
    // 30 rows, the inserted one and this one make 32 items, so 31 is the last index.
    EXPECT_EQ(list->item(31)->worldBox().minY(), 0);
    list->insertItem(make<Row>(), 0);
    list->jumpToTop();
    EXPECT_EQ(topOf(*list->item(0)), kView.height);
}

// The middle of the row meets the middle of the view, but the content never leaves its ends to get there.
TEST_F(Lists, AJumpCanCentreAnItemWithinWhatTheContentAllows) {
    ListView* list = addList(30);
    list->jumpToItemCentre(10);
    // The middle of row 10 is 1950 above the bottom of the 3000 points of content, so the position
    // becomes 300 - 1950 = -1650, well within -2400 to 0.
    EXPECT_EQ(row(*list, 10).worldBox().centre().y, kView.height / 2);
    EXPECT_TRUE(events.empty()) << "a jump fires nothing";
    // Centring row 1 would need -2550, past the top end at -2400, so the content stops there. Row
    // 29 would need 250 and stops at 0.
    list->jumpToItemCentre(1);
    EXPECT_EQ(topOf(row(*list, 0)), kView.height) << "the top end";
    list->jumpToItemCentre(29);
    EXPECT_EQ(row(*list, 29).worldBox().minY(), 0) << "the bottom end";
}

TEST_F(Lists, ARemovedRowLivesOnAndMovesToAnotherList) {
    ListView* list = addList(10);
    ListView* other = addList(0);
    Node* moved = list->item(3);
    int ticks = 0;
    moved->scheduleEveryFrame("tick", [&](float) { ++ticks; });
    step();

    ASSERT_EQ(list->removeItem(3), moved);
    other->pushBackItem(moved);
    const RefPtr<Node> kept = list->removeItem(0);
    step(2);

    // One tick came before the move and two after it, so changing lists did not restart or drop
    // the timer.
    EXPECT_EQ(ticks, 3) << "its timer carried on";
    EXPECT_EQ(other->item(0), moved);
    // `kept` is the only owner left. The list has let go of the row completely.
    EXPECT_EQ(kept->referenceCount(), 1);
    // The list now holds row1, row2, row4 and so on. With row0 at index 1 the order is row1, row0,
    // row2, row4, which puts row4 at index 3 with its top at 300.
    list->insertItem(kept, 1);
    step();
    EXPECT_EQ(list->itemCount(), 9);
    EXPECT_EQ(list->item(1)->name(), "row0");
    EXPECT_EQ(list->item(3)->name(), "row4");
    EXPECT_EQ(topOf(*list->item(3)), kView.height - 3 * kRowHeight) << "the rows below moved up";
}

TEST_F(Lists, OnlyTheRowsInSightAreDrawn) {
    ListView* list = addList(1000);
    canvas.drawTree(*m_root);
    EXPECT_EQ(canvas.drawCount(), 6);

    list->jumpToItem(500);
    // Half a row further, so a row is cut at each edge: five whole ones and two halves make 7.
    list->innerContainer()->setPosition(list->innerContainerPosition() + Vec2{0, 50});
    canvas.clear();
    canvas.drawTree(*m_root);
    EXPECT_EQ(canvas.drawCount(), 7);
    for (const RecordingCanvas::Draw& draw : canvas.draws())
        EXPECT_TRUE(draw.box().intersects({{0, 0}, kView})) << draw.box().origin.y;
    EXPECT_TRUE(canvas.isBalanced());

    // A plain scroll view culls its sized children the same way, and keeps those without a size.
    auto* scroll = make<ScrollView>();
    m_root->addChild(scroll);
    scroll->setAnchor({0, 0});
    scroll->setContentSize(kView);
    scroll->setInnerContainerSize({400, 3000});
    // The group has no size, so it cannot be judged out of sight and is drawn with all its
    // children. The odd rows go into it, the even ones straight into the container, where three of
    // the six in sight are drawn.
    auto* group = make<Node>();
    for (int i = 0; i < 30; ++i) {
        auto* sized = make<Row>();
        sized->setAnchor({0, 0});
        sized->setPosition(0, kRowHeight * static_cast<float>(i));
        (i % 2 ? group : scroll->innerContainer())->addChild(sized);
    }
    scroll->innerContainer()->addChild(group);
    canvas.clear();
    canvas.drawTree(*scroll);
    EXPECT_EQ(canvas.drawCount(), 15 + 3) << "all the group's rows, and the container's rows in sight";
}

TEST_F(Lists, APageViewTurnsInsideAVerticalScrollView) {
    ListView* outer = addList(0);
    auto* pages = make<PageView>();
    pages->setContentSize({kView.width, 300});
    for (int i = 0; i < 3; ++i)
        pages->addPage(make<Row>());
    outer->pushBackItem(pages);
    for (int i = 0; i < 10; ++i)
        outer->pushBackItem(make<Row>());
    std::vector<int> turns;
    pages->onPageTurn([&](int page) { turns.push_back(page); });
    Row& onPage = *static_cast<Row*>(pages->page(0));
    step();

    Finger sideways(*this, onPage);
    // The pages lie at the top of the list, from y 300 to 600, so 450 is inside them.
    ASSERT_TRUE(sideways.press({300, 450}));
    // Mostly sideways, so the inner view takes the drag. 120 of 400 points in four frames is
    // enough to turn one page, and the outer list has to stay at its top end.
    sideways.moveBy({-120, 10}, 4);
    sideways.lift();
    ASSERT_TRUE(advanceUntil([&] { return !pages->isScrolling(); }, 2));
    EXPECT_THAT(turns, ElementsAre(1));
    EXPECT_EQ(pages->page(1)->worldBox().minX(), 0);
    EXPECT_EQ(outer->innerContainerPosition().y, kView.height - outer->innerContainerSize().height);
    EXPECT_EQ(onPage.clicks, 0);

    Row& second = *static_cast<Row*>(pages->page(1));
    Finger upwards(*this, second);
    ASSERT_TRUE(upwards.press({200, 450}));
    // Mostly upwards, so now the outer list takes the touch although it began on a page. The 10
    // points across must not turn or shift the pages.
    upwards.moveBy({10, 150}, 4);
    upwards.lift();
    ASSERT_TRUE(advanceUntil([&] { return !outer->isScrolling() && !pages->isScrolling(); }, 5));
    EXPECT_THAT(turns, ElementsAre(1));
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(pages->page(1)->worldBox().minX(), 0);
    EXPECT_GT(outer->innerContainerPosition().y, kView.height - outer->innerContainerSize().height + 100);
    EXPECT_EQ(second.clicks, 0);
}

}  // namespace
}  // namespace zavolo
