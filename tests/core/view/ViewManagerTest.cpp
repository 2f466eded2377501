/*
 * Checks how the view manager changes its stack of views, which data each view receives, and which
 * engine effect is played. The fixture's factory counts the views made, and the journal records
 * each entry with the data's key, or "-" for none. Effects are compared as pictures: a reference
 * for each engine transition is taken at a fixed frame, and a change made through the manager must
 * match it at the same frame. Stack changes are visible at once, while the screen settles only
 * after the frames of the transition have been stepped.
 */
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "tests/core/view/ViewStackFixture.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kSeconds = 0.35F;
// 0.35 s at 60 frames a second. Tests that need a settled screen mostly step one frame more.
constexpr int kFrames = 21;
// Far enough into a change of 0.35 s that every effect shows both views.
constexpr int kSnapshotFrame = 7;
constexpr const char* kNotOpenError = "[error] ViewManager::gotoViewToRoot error, viewName must be not exit.";

// The journal prints this key, so the data a view received can be read from its entry: "first"
// gives "A enter first".
ViewData* bagWithKey(const char* key) {
    ViewData* bag = make<ViewData>();
    bag->setString("Key", key);
    return bag;
}

class ViewManagerTest : public ViewStackTest {
protected:
    // A fresh manager and stage, as at launch.
    void relaunch() {
        // Restarting drops the old stack, so the factory must be installed again. The journal and
        // the counts are cleared as well, or entries from the previous case would be compared with
        // the next.
        director().end();
        restartEngine();
        views().SetViewFactory(new PatternFactory(journal, made));
        journal.clear();
        made.clear();
    }

    // The engine's look of every code from JumpZoom on, going from "A" to "B".
    std::map<int, Snapshot> effectLooks() {
        // The engine's kinds in the order of the codes 3 to 30.
        constexpr TransitionKind kByCode[] = {
            TransitionKind::JumpZoom,        TransitionKind::PageTurnBack,
            TransitionKind::MoveInFromLeft,  TransitionKind::MoveInFromRight,
            TransitionKind::MoveInFromTop,   TransitionKind::MoveInFromBottom,
            TransitionKind::SlideInFromLeft, TransitionKind::SlideInFromRight,
            TransitionKind::SlideInFromTop,  TransitionKind::SlideInFromBottom,
            TransitionKind::ShrinkGrow,      TransitionKind::FlipX,
            TransitionKind::FlipY,           TransitionKind::FlipAngular,
            TransitionKind::ZoomFlipX,       TransitionKind::ZoomFlipY,
            TransitionKind::FadeTopRight,    TransitionKind::FadeBottomLeft,
            TransitionKind::FadeUp,          TransitionKind::FadeDown,
            TransitionKind::SplitColumns,    TransitionKind::SplitRows,
            TransitionKind::ZoomFlipAngular, TransitionKind::Fade,
            TransitionKind::CrossFade,       TransitionKind::TurnOffTiles,
            TransitionKind::JumpZoom,        TransitionKind::RotoZoom,
        };
        std::map<int, Snapshot> looks;
        // The table starts at JumpZoom, so code 3 reads entry 0 and code 30 reads entry 27. A new
        // code needs an entry at the matching place.
        for (int code = ViewManager::JumpZoom; code <= ViewManager::RotoZoom; ++code)
            looks[code] = reference(kByCode[code - ViewManager::JumpZoom], kSeconds, kSnapshotFrame, "A", "B");
        return looks;
    }

    // Opens "B" over "A" with `code`, and answers how the change looked; then goes back to "A" at once.
    Snapshot forwardLook(ViewManager::Transitions code) {
        views().GotoView("B", code, kSeconds);
        // The picture must be taken at the same frame as the references, or equal effects would
        // look different.
        step(kSnapshotFrame);
        Snapshot seen = snapshot();
        // 7 + 21 frames are past the end of a 21-frame change. Going back with no duration then
        // leaves "A" on the screen for the next call.
        step(kFrames);
        views().Back(ViewManager::Default, 0);
        step(2);
        return seen;
    }

    // The codes whose look `seen` is.
    static std::vector<int> codesOf(const Snapshot& seen, const std::map<int, Snapshot>& looks) {
        // More than one code can match, because JumpZoom stands in the table for both 3 and 29.
        std::vector<int> codes;
        for (const auto& [code, look] : looks) {
            if (look == seen)
                codes.push_back(code);
        }
        return codes;
    }
};

TEST_F(ViewManagerTest, OnlyAFirstTreeLevelStartsTheStackAndItShowsAtOnce) {
    // ToRoot and Replace have no effect while the stack is empty.
    views().GotoView("A", ViewManager::ToRoot, ViewManager::Default, kSeconds);
    views().GotoView("A", ViewManager::Replace, ViewManager::Default, kSeconds);
    step();
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_THAT(stack(), IsEmpty());
    EXPECT_EQ(views().GetCurrentView(), nullptr);
    EXPECT_FALSE(views().IsCurrentView("A"));

    // The overload without a placing is the tree level. The view is settled after one step
    // although 0.35 s was asked for, since there is nothing to change from.
    views().GotoView("A", bagWithKey("first"), ViewManager::MoveInFromBottom, kSeconds);
    step();
    ASSERT_NE(settledView(), nullptr);
    EXPECT_EQ(settledView()->getViewName(), "A");
    EXPECT_TRUE(views().IsCurrentView("A"));
    EXPECT_THAT(journal, ElementsAre("A enter first"));
}

TEST_F(ViewManagerTest, TreeLevelToTheTopViewOnlyHandsItTheData) {
    open({"A", "B"});
    ViewData* bag = bagWithKey("again");
    // "B" is already on top, so no view is made, no effect plays and no entry is recorded; the
    // view just holds the new bag.
    views().GotoView("B", bag, ViewManager::MoveInFromBottom, kSeconds);
    step();
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(made["B"], 1);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(views().GetCurrentView()->viewData(), bag);
    EXPECT_THAT(stack(), ElementsAre("A", "B"));
}

// Going to a lower view cuts the stack down to the view above it and then goes back with the default back effect
// over 0.35 s, from whatever is on the screen, whatever the caller asked for.
TEST_F(ViewManagerTest, TreeLevelToALowerViewGoesBackToItWithTheBackEffect) {
    struct Case {
        std::initializer_list<const char*> open;
        const char* shownBefore;
    };
    const Case cases[] = {{{"A", "B", "C", "D"}, "D"}, {{"A", "B", "C"}, "C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownBefore);
        relaunch();
        const Snapshot slideBack =
            reference(TransitionKind::SlideInFromLeft, kSeconds, kSnapshotFrame, c.shownBefore, "B");
        open(c.open);

        // The effect and the 2 s given here must both be ignored. At 2 s the change would still be
        // running when the test expects it to be over.
        views().GotoView("B", bagWithKey("level"), ViewManager::MoveInFromBottom, 2);
        EXPECT_THAT(stack(), ElementsAre("A", "B"));
        step();
        EXPECT_EQ(director().sceneCount(), 2);
        EXPECT_TRUE(director().isInTransition());
        // One frame was stepped above, so 6 more reach frame 7, where the reference was taken.
        step(kSnapshotFrame - 1);
        EXPECT_EQ(snapshot(), slideBack);
        // 7 + 12 = 19 frames, still moving; two more make the 21 of a 0.35 s change.
        step(kFrames - kSnapshotFrame - 2);
        EXPECT_TRUE(director().isInTransition());
        step(2);
        ASSERT_NE(settledView(), nullptr);
        EXPECT_EQ(settledView()->getViewName(), "B");
        EXPECT_THAT(journal, ElementsAre("B enter level"));
        EXPECT_EQ(made["B"], 1);
    }
}

TEST_F(ViewManagerTest, ToRootAndReplaceRefuseANameThatIsOpen) {
    open({"A", "MainView"});
    views().GotoView("MainView", ViewManager::ToRoot, ViewManager::Default, kSeconds);
    EXPECT_TRUE(logged(kNotOpenError));
    // Without this the second check would pass on the error logged by the first call.
    clearLog();
    views().GotoView("A", ViewManager::Replace, ViewManager::Default, kSeconds);
    EXPECT_TRUE(logged(kNotOpenError));
    // This name leaves the stack as it was with either placing, so a failed change must not remove
    // the views already there.
    views().GotoView("MissingView", ViewManager::ToRoot, ViewManager::Default, kSeconds);
    views().GotoView("MissingView", ViewManager::Default, kSeconds);
    step(kFrames);
    EXPECT_THAT(stack(), ElementsAre("A", "MainView"));
    EXPECT_EQ(director().sceneCount(), 2);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ViewManagerTest, EveryPlacingNamesTheNewView) {
    open({"A", "PrepareGameView"});
    views().GotoView("GameView", ViewManager::Replace, ViewManager::Default, kSeconds);
    // The manager answers with the new view straight away; settledView has to wait for the effect
    // to end.
    EXPECT_TRUE(views().IsCurrentView("GameView"));
    EXPECT_THAT(stack(), ElementsAre("A", "GameView"));
    step(kFrames + 1);
    EXPECT_EQ(settledView()->getViewName(), "GameView");
    EXPECT_EQ(director().sceneCount(), 2);

    views().GotoView("LoginView", ViewManager::ToRoot, ViewManager::Default, kSeconds);
    step(kFrames + 1);
    EXPECT_EQ(director().sceneCount(), 1);
    views().GotoView("B", ViewManager::Default, kSeconds);
    step(kFrames + 1);
    // "LoginView" now lies under "B", so this goes back to the existing view. It is entered a
    // second time but made only once.
    views().GotoView("LoginView", ViewManager::Default, kSeconds);
    step(kFrames + 1);
    EXPECT_THAT(stack(), ElementsAre("LoginView"));
    EXPECT_EQ(made["LoginView"], 1);
    EXPECT_EQ(settledView()->getViewName(), "LoginView");
    EXPECT_THAT(journal, ElementsAre("GameView enter -", "LoginView enter -", "B enter -", "LoginView enter -"));
}

TEST_F(ViewManagerTest, BackHandsTheRevealedViewItsDataOrNothing) {
    open({"A", "B"});
    views().Back(bagWithKey("result"), ViewManager::Default, kSeconds);
    step(kFrames + 1);
    views().GotoView("B", ViewManager::Default, kSeconds);
    step(kFrames + 1);
    // Going back without data must also clear what the earlier Back handed over, or "A" would see
    // "result" again.
    views().Back(ViewManager::Default, kSeconds);
    step(kFrames + 1);
    EXPECT_THAT(journal, ElementsAre("A enter result", "B enter -", "A enter -"));
    EXPECT_EQ(views().GetCurrentView()->handedData(), nullptr);

    // "A" is the last view, so Back has nothing to reveal. 31 is one past RotoZoom and -1 is below
    // the codes; neither call may change the stack.
    views().Back(ViewManager::Default, kSeconds);
    views().Back(static_cast<ViewManager::Transitions>(31), kSeconds);
    views().GotoView("B", static_cast<ViewManager::Transitions>(-1), kSeconds);
    step(kFrames);
    EXPECT_THAT(stack(), ElementsAre("A"));
    EXPECT_EQ(settledView()->getViewName(), "A");
}

TEST_F(ViewManagerTest, BackAndCheckSkipPassesOverTheNamedView) {
    open({"A", "B", "C"});
    // "B" lies just under the top and is the name to skip, so both "C" and "B" go. "B" is never
    // entered on the way, as the journal shows.
    views().BackAndCheckSkip("B", ViewManager::Default, kSeconds);
    step(kFrames + 1);
    EXPECT_THAT(stack(), ElementsAre("A"));
    EXPECT_EQ(settledView()->getViewName(), "A");
    EXPECT_THAT(journal, ElementsAre("A enter -"));

    // The stack is now "A", "X", "C". The view under the top isn't "B", so this is an ordinary
    // step back to "X".
    open({"X", "C"});
    views().BackAndCheckSkip("B", ViewManager::Default, kSeconds);
    step(kFrames + 1);
    EXPECT_THAT(stack(), ElementsAre("A", "X"));
    EXPECT_EQ(settledView()->getViewName(), "X");
}

TEST_F(ViewManagerTest, GetViewAnswersTheLowestOfAName) {
    open({"A", "B", "C"});
    ViewBase* lowest = views().GetView("A");
    // Renaming the top view gives two views called "A", and the search must find the lower one.
    // The last check shows that case matters.
    views().GetCurrentView()->setViewName("A");
    EXPECT_EQ(views().GetView("A"), lowest);
    EXPECT_EQ(views().GetView("B")->getViewName(), "B");
    EXPECT_EQ(views().GetView("a"), nullptr);
}

// Each code plays its own effect of the engine; Cycle runs through them all from JumpZoom and starts again.
TEST_F(ViewManagerTest, CodesPlayTheirEffectsAndCycleRunsThroughThemAll) {
    // First makes sure that the pictures tell the effects apart; otherwise the comparisons below
    // would prove little. Only codes 3 and 29 may look the same.
    const std::map<int, Snapshot> looks = effectLooks();
    for (const auto& [code, look] : looks)
        EXPECT_EQ(codesOf(look, looks).size(), code == 3 || code == 29 ? 2U : 1U) << code << " looks like another";
    open({"A"});

    // Each call moves the cycle on by one code, and the default Back inside forwardLook doesn't
    // disturb it.
    for (int code = ViewManager::JumpZoom; code <= ViewManager::RotoZoom; ++code)
        EXPECT_EQ(forwardLook(ViewManager::Cycle), looks.at(code)) << "cycle " << code;
    EXPECT_EQ(forwardLook(ViewManager::Cycle), looks.at(ViewManager::JumpZoom));
    EXPECT_EQ(forwardLook(ViewManager::MoveInFromBottom), looks.at(ViewManager::MoveInFromBottom));
    // Default going forward is MoveInFromRight, whereas a default change back looks like
    // SlideInFromLeft.
    EXPECT_EQ(forwardLook(ViewManager::Default), looks.at(ViewManager::MoveInFromRight));
    EXPECT_EQ(forwardLook(ViewManager::FlipY), looks.at(ViewManager::FlipY));
}

TEST_F(ViewManagerTest, RandomDrawsOneEffectASecondAndCycleGoesOnFromIt) {
    const std::map<int, Snapshot> looks = effectLooks();
    open({"A"});
    const auto second = Clock::now();
    const Snapshot drawn = forwardLook(ViewManager::Random);
    const std::vector<int> codes = codesOf(drawn, looks);
    ASSERT_FALSE(codes.empty());
    // Sets the clock back to the time of the first draw. The draw depends on the current second,
    // so the same effect must come again.
    Clock::setManual(second);
    EXPECT_EQ(forwardLook(ViewManager::Random), drawn);

    // The cycle continues after the drawn code, and 30 wraps round to 3. A drawn JumpZoom picture
    // could be code 3 or 29, so the next effect may be 4 or 30; that is why any match is accepted.
    const Snapshot next = forwardLook(ViewManager::Cycle);
    EXPECT_TRUE(std::ranges::any_of(codes, [&](int code) {
        return next == looks.at(code == ViewManager::RotoZoom ? ViewManager::JumpZoom : code + 1);
    }));
}

TEST_F(ViewManagerTest, ANegativeDurationPlaysForHalfASecond) {
    open({"A"});
    views().GotoView("B", ViewManager::MoveInFromRight, -1);
    // Half a second is 30 frames: at 28 the change is still running and at 32 it is over. The
    // usual 0.35 s would have ended at 21.
    step(28);
    EXPECT_TRUE(director().isInTransition());
    step(4);
    ASSERT_NE(settledView(), nullptr);
    EXPECT_EQ(settledView()->getViewName(), "B");
}

}  // namespace
}  // namespace zavolo
