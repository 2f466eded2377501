/*
 * Checks the action system by running actions on nodes of a live scene and stepping the clock by
 * frames. One parameterised suite checks the exact state each action leaves and that the node lets
 * go of it. A second samples the easing curves frame by frame for their shape. The remaining tests
 * cover lifetime and control flow: callbacks that remove their own node, nodes that are hidden,
 * detached or destroyed, repeats, and clones. Actions progress only while their node is on the
 * running stage, so the fixture starts a scene first.
 */
#include "engine/action/Action.h"
#include "engine/scene/Director.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using namespace engine::actions;
using testing::ElementsAre;

class Actions : public EngineTest {
protected:
    Actions() {
        // The stage already exists here, although it is declared further down, because member
        // initialisers run before the constructor body. The step lets the scene start before a
        // test adds nodes.
        director().runWithScene(stage);
        step();
    }

    // The default argument is evaluated on each call, so every call without an argument gets a new
    // node. The stage keeps the reference, and the returned raw pointer is valid only while
    // something still holds the node.
    Node* onStage(Node* node = make<Node>()) {
        stage->addChild(node);
        return node;
    }

    RefPtr<Scene> stage = make<Scene>();
};

// A small tolerance absorbs the rounding of floating-point interpolation.
void expectAt(const Node& node, Vec2 expected) {
    EXPECT_NEAR(node.position().x, expected.x, 1e-3);
    EXPECT_NEAR(node.position().y, expected.y, 1e-3);
}

// One case of the end-state suite. It holds a function that makes the action and not the action
// itself, because gtest builds the parameters before any fixture runs.
struct Ending {
    const char* name;
    std::function<TimedAction*()> action;
    std::function<void(const Node&)> expect;
    // Makes gtest print the case's name in failures in place of the raw bytes of the struct.
    friend void PrintTo(const Ending& value, std::ostream* out) { *out << value.name; }
};

// Each action starts on a node at (10, 20), scaled by 2, at opacity 100, turned 350 degrees and hidden.
class EndValues : public Actions, public testing::WithParamInterface<Ending> {};

TEST_P(EndValues, AreReachedExactlyAtTheEndAndTheActionLetGo) {
    Node* node = onStage();
    node->setPosition(10, 20);
    node->setScale(2);
    node->setOpacity(100);
    node->setRotation(350);
    node->setVisible(false);
    TimedAction* action = GetParam().action();
    node->runAction(action);

    // The full duration is played and then one frame more, so that rounding in the frame times
    // cannot leave the action unfinished when it is checked.
    advance(action->duration());
    step();

    GetParam().expect(*node);
    EXPECT_EQ(node->runningActionCount(), 0);
}

const auto atTarget = [](const Node& node) { expectAt(node, {100, 50}); };

INSTANTIATE_TEST_SUITE_P(
    Actions, EndValues,
    testing::Values(Ending{"MoveTo",
                           [] {
                               return moveTo(0.5F, {100, 50});
                           },
                           atTarget},
                    Ending{"MoveBy",
                           [] {
                               return moveBy(0.5F, {30, -20});
                           },
                           [](const Node& n) {
                               // Relative to the start at (10, 20): 10 + 30 is 40 and 20 - 20 is
                               // 0.
                               expectAt(n, {40, 0});
                           }},
                    Ending{"BezierTo",
                           [] {
                               return bezierTo(0.5F, {0, 300}, {300, 300}, {100, 50});
                           },
                           atTarget},
                    Ending{"Place",
                           [] {
                               return place({100, 50});
                           },
                           atTarget},
                    Ending{"ScaleTo", [] { return scaleTo(0.5F, 3, 4); },
                           [](const Node& n) {
                               EXPECT_FLOAT_EQ(n.scaleX(), 3);
                               EXPECT_FLOAT_EQ(n.scaleY(), 4);
                           }},
                    Ending{"ScaleBy", [] { return scaleBy(0.5F, 1.5F); },
                           [](const Node& n) {
                               // The factor applies to the current scale, so 2 times 1.5 gives 3.
                               // ScaleTo above ignores the starting scale.
                               EXPECT_FLOAT_EQ(n.scaleX(), 3);
                               EXPECT_FLOAT_EQ(n.scaleY(), 3);
                           }},
                    Ending{"FadeTo", [] { return fadeTo(0.5F, 30); },
                           [](const Node& n) { EXPECT_EQ(n.opacity(), 30); }},
                    Ending{"FadeIn", [] { return fadeIn(0.5F); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
                    Ending{"FadeOut", [] { return fadeOut(0.5F); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
                    Ending{"RotateToTheShortWay", [] { return rotateTo(0.5F, 10); },
                           [](const Node& n) {
                               // From 350 the short way to 10 is 20 degrees forward, to 370. The
                               // remainder treats 370 and 10 as the same angle, and the check that
                               // the value exceeds 350 rules out a turn of 340 degrees backwards.
                               EXPECT_NEAR(std::remainder(n.rotation() - 10, 360.0F), 0, 1e-3);
                               EXPECT_GT(n.rotation(), 350);
                           }},
                    Ending{"RotateBy", [] { return rotateBy(0.5F, -90); },
                           [](const Node& n) { EXPECT_FLOAT_EQ(n.rotation(), 260); }},
                    Ending{"OrbitCameraKeepsItsAngle", [] { return orbitCamera(0.5F, 0, 180); },
                           [](const Node& n) { EXPECT_FLOAT_EQ(n.rotationY(), 180); }},
                    Ending{"Show", [] { return show(); }, [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
                    Ending{"HideAfterShow",
                           [] {
                               // The node starts hidden, so it is shown first to give the final
                               // hide something to change.
                               return sequence({show(), delay(0.1F), hide()});
                           },
                           [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
                    Ending{"Sequence",
                           [] {
                               return sequence({moveBy(0.25F, {10, 0}), moveBy(0.25F, {0, 10})});
                           },
                           [](const Node& n) {
                               expectAt(n, {20, 30});
                           }},
                    Ending{"SpawnedMovesAddUp",
                           [] {
                               return spawn({moveBy(0.5F, {10, 0}), moveBy(0.25F, {0, 10}), fadeTo(0.1F, 0)});
                           },
                           [](const Node& n) {
                               // Both moves act on the same position at once, and neither may
                               // overwrite the other: 10 + 10 and 20 + 10. The shorter ones finish
                               // early and must keep their effect until the longest ends.
                               expectAt(n, {20, 30});
                               EXPECT_EQ(n.opacity(), 0);
                           }},
                    Ending{"RepeatCarriesOnFromEachEnd",
                           [] {
                               return repeat(moveBy(0.1F, {10, 0}), 5);
                           },
                           [](const Node& n) {
                               // Each round starts where the last one stopped, so five moves of 10
                               // from x = 10 end at 60. Going back to the first start each time
                               // would end at 20.
                               expectAt(n, {60, 20});
                           }},
                    Ending{"SineIn",
                           [] {
                               return sineIn(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"SineOut",
                           [] {
                               return sineOut(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"SineInOut",
                           [] {
                               return sineInOut(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"ExponentialIn",
                           [] {
                               return exponentialIn(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"ExponentialOut",
                           [] {
                               return exponentialOut(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"ExponentialInOut",
                           [] {
                               return exponentialInOut(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"BackIn",
                           [] {
                               return backIn(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"BackOut",
                           [] {
                               return backOut(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"BackInOut",
                           [] {
                               return backInOut(moveTo(0.5F, {100, 50}));
                           },
                           atTarget},
                    Ending{"EasedSequence",
                           [] {
                               // The easing wraps the sequence as a whole and not each move, and a
                               // curve that overshoots must still finish on the last target.
                               return backOut(sequence({moveTo(0.25F, {50, 50}), moveTo(0.25F, {100, 50})}));
                           },
                           atTarget}),
    [](const auto& info) { return std::string(info.param.name); });

// One easing and the shape expected of it. The function pointer takes the action to ease and
// returns the eased one.
struct Easing {
    const char* name;
    TimedAction* (*ease)(TimedAction*);
    int quarterAgainstLinear;  // -1 behind the straight line at a quarter of the time, +1 ahead.
    bool swingsBelow;
    bool swingsAbove;
    friend void PrintTo(const Easing& value, std::ostream* out) { *out << value.name; }
};

class Easings : public Actions, public testing::WithParamInterface<Easing> {};

TEST_P(Easings, ShapeTheWayFromZeroToAHundred) {
    Node* node = onStage();
    node->runAction(GetParam().ease(moveTo(1, {100, 0})));
    // Both extremes start at 0, the node's starting x, so a curve that never leaves the range 0 to
    // 100 reports no swing.
    float lowest = 0;
    float highest = 0;
    float atQuarter = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        lowest = std::min(lowest, node->position().x);
        highest = std::max(highest, node->position().x);
        // One second is sixty frames, so frame 15 is a quarter of the way, where a straight line
        // would stand at 25.
        if (frame == 15)
            atQuarter = node->position().x;
    }
    EXPECT_EQ(atQuarter < 25 ? -1 : 1, GetParam().quarterAgainstLinear);
    // The margin of 1 beyond either end keeps rounding from being taken for a swing.
    EXPECT_EQ(lowest < -1, GetParam().swingsBelow);
    EXPECT_EQ(highest > 101, GetParam().swingsAbove);
    EXPECT_EQ(node->position().x, 100);
}

// The InOut curves are still in their slow first half at a quarter of the time, so they count as
// behind: the usual sine form stands near 14.6 there, against 25. BackInOut swings out at both
// ends, while BackIn does so only at the start and BackOut only at the end.
INSTANTIATE_TEST_SUITE_P(Actions, Easings,
                         testing::Values(Easing{"SineIn", sineIn, -1, false, false},
                                         Easing{"SineOut", sineOut, 1, false, false},
                                         Easing{"SineInOut", sineInOut, -1, false, false},
                                         Easing{"ExponentialIn", exponentialIn, -1, false, false},
                                         Easing{"ExponentialOut", exponentialOut, 1, false, false},
                                         Easing{"ExponentialInOut", exponentialInOut, -1, false, false},
                                         Easing{"BackIn", backIn, -1, true, false},
                                         Easing{"BackOut", backOut, 1, false, true},
                                         Easing{"BackInOut", backInOut, -1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, ASequenceCallsInPlaceAndEndsWhereItRemovesItsNode) {
    Node* node = onStage();
    // The handle watches the node without keeping it alive, and reads null once the node has been
    // destroyed.
    const OwnerHandle watch(node);
    std::vector<std::string> heard;
    node->runAction(sequence({
        call([&] { heard.push_back("start"); }),
        moveTo(0.5F, {100, 0}),
        call([&] { heard.push_back(fmt::format("at {}", node->position().x)); }),
        removeSelf(),
        call([&] { heard.push_back("after removal"); }),
    }));

    // One frame is enough for the instant call at the head, while the move after it has barely
    // begun.
    step();
    EXPECT_THAT(heard, ElementsAre("start"));
    advance(1);

    // The second call reads exactly 100, so the move is complete before the sequence goes on. The
    // call after the removal is never made, because the sequence stops with its node.
    EXPECT_THAT(heard, ElementsAre("start", "at 100"));
    EXPECT_EQ(watch.get(), nullptr);
}

TEST_F(Actions, TheNodeAndTheFunctionLiveThroughACallbackThatRemovesTheNode) {
    Node* node = onStage();
    node->setName("doomed");
    const OwnerHandle watch(node);
    std::vector<std::string> heard;
    const std::string captured = "still here";
    // Copied into the callback, so the string lives inside the function object. Reading it after
    // the action has been stopped shows that the function outlives its own removal.
    node->runAction(call([&heard, node, captured] {
        // Stopping the actions and leaving the parent gives up the usual owners of both the action
        // and the node while the callback is still running. The two reads that follow need both to
        // be alive.
        node->stopAllActions();
        node->removeFromParent();
        heard.push_back(node->name());
        heard.push_back(captured);
    }));

    step();

    EXPECT_THAT(heard, ElementsAre("doomed", "still here"));
    // The protection lasts only for the callback: once the step is over, the node is gone.
    EXPECT_EQ(watch.get(), nullptr);
}

TEST_F(Actions, RunOnHiddenNodesWaitOffStageAndDieWithTheirNodeWithoutCallingBack) {
    Node* hidden = onStage();
    hidden->setVisible(false);
    hidden->runAction(moveTo(0.5F, {100, 0}));
    const RefPtr<Node> offStage = make<Node>();
    offStage->runAction(moveTo(0.5F, {100, 0}));
    Node* removed = onStage();
    RefPtr<Node> dropped = make<Node>();
    onStage(dropped);
    bool calledBack = false;
    // Both nodes would call back after 0.3 seconds but lose their place at 0.1. One is removed in
    // the default way. The other is removed with false and then loses its last reference, so the
    // action has to end with the node's destruction.
    for (Node* doomed : {removed, dropped.get()})
        doomed->runAction(sequence({delay(0.3F), call([&] { calledBack = true; })}));

    advance(0.1F);
    removed->removeFromParent();
    dropped->removeFromParent(false);
    dropped = nullptr;
    // This takes the clock to 0.6 seconds, well past the 0.3 at which the callbacks would have
    // come.
    advance(0.5F);

    expectAt(*hidden, {100, 0});
    expectAt(*offStage, {0, 0});
    EXPECT_FALSE(calledBack);

    // The move made no progress off the stage, so it needs its full half second from here.
    onStage(offStage);
    advance(0.5F);
    expectAt(*offStage, {100, 0});
}

TEST_F(Actions, RepeatPlaysNTimesAndForeverNeverEnds) {
    Node* node = onStage();
    int instant = 0;
    int timed = 0;
    int forever = 0;
    // An action with no duration still has to be played three times, although it has no time of
    // its own to divide the repeats.
    node->runAction(repeat(call([&] { ++instant; }), 3));
    node->runAction(repeat(sequence({delay(0.1F), call([&] { ++timed; })}), 3));
    Action* endless = node->runAction(repeatForever(sequence({delay(0.1F), call([&] { ++forever; })})));

    advance(1);

    EXPECT_EQ(instant, 3);
    EXPECT_EQ(timed, 3);
    // Ten rounds of 0.1 seconds fit in one second, and the tenth ends right at the edge, so time
    // lost between rounds would show as a lower count.
    EXPECT_EQ(forever, 10);
    // The two finite repeats have been let go, which leaves only the endless one.
    EXPECT_EQ(node->runningActionCount(), 1);
    EXPECT_FALSE(endless->isDone());
}

TEST_F(Actions, AClonePlaysTheSameOnAnotherNode) {
    Node* first = onStage();
    Node* second = onStage();
    second->setPosition(0, 100);
    TimedAction* action = sequence({moveBy(0.25F, {50, 0}), scaleTo(0.25F, 2)});
    first->runAction(action);
    // The clone is taken after the original has been given to the first node, so it must not bring
    // along that node or its progress.
    second->runAction(static_cast<TimedAction*>(action->clone()));

    advance(0.5F);

    expectAt(*first, {50, 0});
    // The second node started at y = 100, so its relative move must be measured from its own
    // position and not from the first node's.
    expectAt(*second, {50, 100});
    EXPECT_FLOAT_EQ(second->scaleX(), 2);
}

}  // namespace
}  // namespace zavolo
