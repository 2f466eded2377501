/*
 * Drives the director through pushes, pops, replacements and transitions and checks which scene
 * ends on stage, with what calls, timers and actions. A change to the stack counts at once, while
 * the stage follows in the next frame, so the tests queue changes, call step() or advance() and
 * then look. Journaled scenes and nodes count their enter, finished and exit calls by name in a
 * journal that the fixture owns, and start() empties it so that later counts begin at zero. The
 * last test leaves scenes aside and checks how the design canvas is fitted into a window.
 */
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "tests/engine/scene/Journaled.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::Pair;
using testing::UnorderedElementsAre;

// Journaled scenes hold a reference to `journal`, a member that is destroyed right after this
// class's destructor body and before the base's destructor. Ending the director any later would
// let the exits write into a dead map.
class Scenes : public EngineTest {
protected:
    // The scenes end while the journal they write in is still there.
    ~Scenes() override { director().end(); }

    // The tests keep the result in a RefPtr where they still compare or pass the scene after it
    // may have left the stack.
    Scene* scene(std::string_view name) { return make<Journaled<Scene>>(name, journal); }
    // Shows `first` and forgets what its showing wrote.
    void start(Scene* first) {
        director().runWithScene(first);
        // The first scene has entered and finished by the end of this frame, so clearing the
        // journal afterwards leaves no trace of its showing.
        step();
        journal.clear();
    }

    Journal journal;
};

// Queues four changes before a single frame and checks that only the net result reaches the stage.
TEST_F(Scenes, SeveralChangesInOneFrameEndOnTheRightSceneAndSkippedScenesNeverEnter) {
    RefPtr<Scene> a = scene("A");
    RefPtr<Scene> c = scene("C");
    start(a);

    // The stack goes from A to A B, then A C, then A C D, and the pop leaves A C.
    director().pushScene(scene("B"));
    director().replaceScene(c);
    director().pushScene(scene("D"));
    director().popScene();
    // The count already shows the two scenes left on the stack, but A stays the running one until
    // the frame comes.
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_EQ(director().sceneCount(), 2);

    step();
    EXPECT_EQ(director().runningScene(), c);
    // The matcher wants exactly these entries, so a stray "B enter" or "D exit" would fail it too.
    EXPECT_THAT(journal, UnorderedElementsAre(Pair("A exit", 1), Pair("C enter", 1), Pair("C finished", 1)));

    journal.clear();
    // A was covered, not removed, so it comes back with an enter and a finished of its own.
    director().popScene();
    step();
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_THAT(journal, UnorderedElementsAre(Pair("C exit", 1), Pair("A enter", 1), Pair("A finished", 1)));
}

// Adds a child of its own the first time it enters.
class Grower : public Journaled<Node> {
public:
    using Journaled::Journaled;
    // Growing the tree in the middle of entering is the hard case: the new child has to enter
    // once, neither missed nor entered a second time by the walk that is bringing its parent on
    // stage.
    void onEnter() override {
        Journaled::onEnter();
        // The node enters again when its scene is revealed. Without this check a second "late"
        // would join then, and the shared count of "late enter" would reach 3 instead of 2.
        if (!childByName("late"))
            addChild(make<Journaled<Node>>("late", journal()));
    }
};

// Counts the calls on a tree three levels deep, with one node that appears only while the tree
// enters.
TEST_F(Scenes, EachShowingEntersAndFinishesTheWholeTreeOnceTheFirstSceneToo) {
    Scene* a = scene("A");
    a->addChild(make<Journaled<Node>>("panel", journal));
    Node* panel = a->childByName("panel");
    panel->addChild(make<Journaled<Node>>("row", journal));
    panel->addChild(make<Grower>("grower", journal));

    director().runWithScene(a);
    step();
    for (const char* name : {"A", "panel", "row", "grower", "late"}) {
        // Indexing a map adds a missing key with 0, so a call that never came shows up as 0
        // against 1.
        EXPECT_EQ(journal[std::string(name) + " enter"], 1) << name;
        EXPECT_EQ(journal[std::string(name) + " finished"], 1) << name;
    }

    // The journal is not cleared here, so the counts below add up over both showings: two enters
    // and two finishes, with the one exit from being covered between them.
    director().pushScene(scene("B"));
    step();
    director().popScene();
    step();
    for (const char* name : {"A", "panel", "row", "grower", "late"}) {
        EXPECT_EQ(journal[std::string(name) + " enter"], 2) << name;
        EXPECT_EQ(journal[std::string(name) + " finished"], 2) << name;
        EXPECT_EQ(journal[std::string(name) + " exit"], 1) << name;
    }
}

// A scene under another keeps its timers and actions but they stand still, while its observers go
// on being called.
TEST_F(Scenes, ACoveredSceneWaitsButStillHearsNotifications) {
    Scene* a = scene("A");
    int ticks = 0;
    int actionTicks = 0;
    int heard = 0;
    a->scheduleEveryFrame("tick", [&](float) { ++ticks; });
    // The repeated call takes no time, so it runs once a frame and can be counted like the timer.
    a->runAction(actions::repeatForever(actions::call([&] { ++actionTicks; })));
    a->observe("news", [&] { ++heard; });
    start(a);

    director().pushScene(scene("B"));
    step();
    // Taken after the frame that covers A, so the test does not depend on whether A still ticked
    // in that frame.
    const int ticksWhenCovered = ticks;
    const int actionTicksWhenCovered = actionTicks;
    step(10);
    post("news");
    EXPECT_EQ(ticks, ticksWhenCovered);
    EXPECT_EQ(actionTicks, actionTicksWhenCovered);
    EXPECT_EQ(heard, 1);

    director().popScene();
    // Ten frames give exactly ten more ticks: A already ticks in the frame that reveals it, and
    // nothing is caught up for the time it was covered.
    step(10);
    EXPECT_EQ(ticks, ticksWhenCovered + 10);
    EXPECT_EQ(actionTicks, actionTicksWhenCovered + 10);
}

// One way to take the top scene off the stack. The function is stored here and runs inside the
// test, when the director already has its two scenes.
struct Removal {
    const char* name;
    std::function<void()> remove;
    // Googletest finds this overload by argument lookup and prints the name in its messages.
    friend void PrintTo(const Removal& value, std::ostream* out) { *out << value.name; }
};

class RemovedScenes : public Scenes, public testing::WithParamInterface<Removal> {};

// The stack is root and then gone; whichever way gone leaves, the node below it must be stopped
// along with it.
TEST_P(RemovedScenes, LoseTheirTimersAndActionsDownTheTree) {
    start(scene("root"));
    Scene* gone = scene("gone");
    // Holding the child here lets the test still question it once its scene has been let go.
    RefPtr<Node> child = make<Node>();
    gone->addChild(child);
    child->scheduleEveryFrame("tick", [](float) {});
    // Ten seconds outlast the few frames of this test, so the action cannot have ended by itself
    // when it is counted.
    child->runAction(actions::moveBy(10, {100, 0}));
    director().pushScene(gone);
    step();
    // Without this the checks below would also pass for a child that had never come on stage.
    ASSERT_TRUE(child->isRunning());

    GetParam().remove();
    step();

    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->runningActionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RemovedScenes,
                         testing::Values(Removal{"Pop", [] { director().popScene(); }},
                                         Removal{"Replace", [] { director().replaceScene(make<Scene>()); }},
                                         Removal{"PopToRoot", [] { director().popToRootScene(); }},
                                         Removal{"PopWithSubstitute",
                                                 [] {
                                                     // One frame after the pop this fade of 0.2 seconds
                                                     // is still playing, so this case also demands that
                                                     // the removed scene stops when the transition
                                                     // starts, not when it ends.
                                                     director().popScene([](Scene* revealed) {
                                                         return makeTransition(TransitionKind::Fade, 0.2F, revealed);
                                                     });
                                                 }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The function given to popScene receives the scene about to be revealed and answers what to show
// in its place.
TEST_F(Scenes, APopLetsItsCallerPutATransitionInPlaceOfTheRevealedScene) {
    RefPtr<Scene> a = scene("A");
    start(a);
    director().pushScene(scene("B"));
    step();
    journal.clear();

    Scene* revealedGiven = nullptr;
    director().popScene([&](Scene* revealed) {
        revealedGiven = revealed;
        return makeTransition(TransitionKind::SlideInFromLeft, 0.5F, revealed);
    });
    step();
    EXPECT_EQ(revealedGiven, a);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_FALSE(input::acceptsTouches());
    // The transition stands in A's place on the stack instead of on top of it, so one scene is
    // counted.
    EXPECT_EQ(director().sceneCount(), 1);
    // During the transition A has entered but not finished; "A finished" is written when the
    // transition ends and A runs by itself.
    EXPECT_THAT(journal, UnorderedElementsAre(Pair("B exit", 1), Pair("A enter", 1)));

    // The step above has already used one frame of the half second, so this reaches the end with a
    // frame to spare.
    advance(0.5F);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(input::acceptsTouches());
    EXPECT_THAT(journal, UnorderedElementsAre(Pair("B exit", 1), Pair("A enter", 1), Pair("A finished", 1)));
}

// One way to disturb a running transition, with the life that the incoming scene should have had
// by the end.
struct Interruption {
    const char* name;
    // Given the scene under the transition, another one and the incoming one; answers the scene to end on.
    std::function<Scene*(Scene* under, Scene* other, Scene* incoming)> interrupt;
    // Compared as a whole map, so a call left out here must not have happened at all, not even as
    // an entry of 0.
    Journal incomingLife;
    friend void PrintTo(const Interruption& value, std::ostream* out) { *out << value.name; }
};

class InterruptedTransitions : public Scenes, public testing::WithParamInterface<Interruption> {};

// Changes the stack in the middle of a transition and checks where it ends and that the incoming
// scene entered and finished once, however it was cut short.
TEST_P(InterruptedTransitions, EndOnTheRightSceneWithTheIncomingSceneShownOnce) {
    RefPtr<Scene> under = scene("under");
    RefPtr<Scene> other = scene("other");
    RefPtr<Scene> incoming = scene("in");
    start(under);
    director().pushScene(makeTransition(TransitionKind::CrossFade, 1, incoming));
    // Ten of the sixty frames of this one-second transition, so it is well under way but far from
    // its end.
    step(10);
    ASSERT_TRUE(director().isInTransition());

    Scene* expected = GetParam().interrupt(under, other, incoming);
    step();
    // Lets a transition that was not cut short, as in PushAndPop, play out its remaining fifty
    // frames.
    advance(1);

    EXPECT_EQ(director().runningScene(), expected);
    EXPECT_FALSE(director().isInTransition());
    Journal incomingLife;
    for (const auto& [call, count] : journal) {
        // The blank after the name belongs to the prefix, so only calls of the scene named "in"
        // are taken.
        if (call.starts_with("in "))
            incomingLife[call] = count;
    }
    EXPECT_EQ(incomingLife, GetParam().incomingLife);
    // When the other scene is pushed and popped within one frame it must never enter, and the
    // missing key then reads as 0.
    EXPECT_EQ(journal["other enter"], expected == other ? 1 : 0);
}

// The first three cases cut the transition short, yet the incoming scene still gets its finished
// before its exit, so the calls stay paired. In PushAndPop the stack is back as it was before the
// frame comes, so the transition carries on and there is no exit.
INSTANTIATE_TEST_SUITE_P(Scenes, InterruptedTransitions,
                         testing::Values(Interruption{"Replace",
                                                      [](Scene*, Scene* other, Scene*) {
                                                          director().replaceScene(other);
                                                          return other;
                                                      },
                                                      {{"in enter", 1}, {"in finished", 1}, {"in exit", 1}}},
                                         Interruption{"Push",
                                                      [](Scene*, Scene* other, Scene*) {
                                                          director().pushScene(other);
                                                          return other;
                                                      },
                                                      {{"in enter", 1}, {"in finished", 1}, {"in exit", 1}}},
                                         Interruption{"Pop",
                                                      [](Scene* under, Scene*, Scene*) {
                                                          director().popScene();
                                                          return under;
                                                      },
                                                      {{"in enter", 1}, {"in finished", 1}, {"in exit", 1}}},
                                         Interruption{"PushAndPop",
                                                      [](Scene*, Scene* other, Scene* incoming) {
                                                          director().pushScene(other);
                                                          director().popScene();
                                                          return incoming;
                                                      },
                                                      {{"in enter", 1}, {"in finished", 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// When a pushed transition ends, its incoming scene takes its place on the stack, leaving A and B
// with nothing between them.
TEST_F(Scenes, AfterAPushedTransitionThePopRevealsTheSceneUnderIt) {
    RefPtr<Scene> a = scene("A");
    RefPtr<Scene> b = scene("B");
    start(a);
    director().pushScene(makeTransition(TransitionKind::MoveInFromRight, 0.25F, b));
    advance(0.25F);
    ASSERT_EQ(director().runningScene(), b);
    EXPECT_EQ(director().sceneCount(), 2);

    director().popScene();
    step();
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_EQ(director().sceneCount(), 1);
    // The scene underneath must come back at the origin, whatever the transition did with it.
    EXPECT_EQ(a->position(), Vec2{});
}

// Two pushes in one frame: the first one's transition is never shown, and going back to it plays the pop's own
// transition and then ends on the scene that the skipped transition brought, whichever of the two ends first.
TEST_F(Scenes, APopOntoATransitionThatNeverShowedEndsOnItsScene) {
    // The skipped transition lasts 0.4 seconds, so a pop of 0.2 ends before it would and one of
    // 0.6 after it.
    for (const float popSeconds : {0.2F, 0.6F}) {
        RefPtr<Scene> a = scene("A");
        RefPtr<Scene> b = scene("B");
        start(a);
        director().pushScene(makeTransition(TransitionKind::MoveInFromBottom, 0.4F, b));
        director().pushScene(makeTransition(TransitionKind::MoveInFromRight, 0.4F, scene("C")));
        // C's transition plays to its end here, which leaves A, the transition to B that never
        // showed, and C on the stack.
        advance(1);
        director().popScene(
            [&](Scene* revealed) { return makeTransition(TransitionKind::SlideInFromLeft, popSeconds, revealed); });
        advance(1);

        EXPECT_EQ(director().runningScene(), b) << popSeconds;
        EXPECT_FALSE(director().isInTransition());
        // A and B are left: the skipped transition has given its place to its own scene.
        EXPECT_EQ(director().sceneCount(), 2);
        EXPECT_TRUE(b->isRunning());
        // Empties the director so that the next round can start with a fresh A.
        director().end();
    }
}

struct Window {
    int width;
    int height;
    Rect viewport;  // In window pixels from the lower left corner; centred, from a whole pixel.
    friend void PrintTo(const Window& value, std::ostream* out) { *out << value.width << "x" << value.height; }
};

class ShowAll : public EngineTest, public testing::WithParamInterface<Window> {};

// The scale is the smaller of width / 750 and height / 1334, and what is left over is split evenly
// into two bars. For 1920x1080 it is 1080 / 1334, about 0.81, so the canvas is 607.196 wide and
// the left bar of 656.4 starts the viewport at the whole pixel 656.
TEST_P(ShowAll, ShowsTheWholeCanvasAsLargeAsFitsWithBarsWhereTheShapesDiffer) {
    const Window window = GetParam();
    director().setDesignResolution({750, 1334});
    director().setWindowSize(window.width, window.height);

    const Rect viewport = director().viewport();
    EXPECT_NEAR(viewport.minX(), window.viewport.minX(), 1e-2);
    EXPECT_NEAR(viewport.minY(), window.viewport.minY(), 1e-2);
    EXPECT_NEAR(viewport.size.width, window.viewport.size.width, 1e-2);
    EXPECT_NEAR(viewport.size.height, window.viewport.size.height, 1e-2);
    EXPECT_EQ(director().visibleSize(), (Size{750, 1334}));
    EXPECT_EQ(director().visibleOrigin(), Vec2{});
    // Window points count y down from the top, the viewport counts it up from the bottom. In the
    // 750x2668 window the upper edge lies at 2668 - (667 + 1334) = 667, and that point must map to
    // design height 1334.
    const float top = static_cast<float>(window.height) - window.viewport.maxY();
    const Vec2 topLeft = director().windowToDesign({window.viewport.minX(), top});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1334, 1e-3);
    // The corners and the centre alone could hide a mirrored or swapped axis; the lopsided point
    // 12, 1000 would not.
    for (const Vec2 point : {Vec2{0, 0}, Vec2{375, 667}, Vec2{750, 1334}, Vec2{12, 1000}}) {
        const Vec2 back = director().windowToDesign(director().designToWindow(point));
        EXPECT_NEAR(back.x, point.x, 1e-2);
        EXPECT_NEAR(back.y, point.y, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShowAll,
                         testing::Values(Window{750, 1334, {{0, 0}, {750, 1334}}},
                                         Window{375, 667, {{0, 0}, {375, 667}}},
                                         Window{1500, 1334, {{375, 0}, {750, 1334}}},
                                         Window{750, 2668, {{0, 667}, {750, 1334}}},
                                         Window{1920, 1080, {{656, 0}, {607.196F, 1080}}}));

}  // namespace
}  // namespace zavolo
