/*
 * Sends made-up touches, keys, wheel turns and typing through the input functions and checks which
 * listeners hear them, and in what order. The Touches fixture puts a scene on stage, and its
 * helper hangs listeners on nodes that append their name and the phase to one shared list. A test
 * builds its nodes, sends the input and compares that list with the expected order. The
 * parameterized suites run one body over a table of cases, each carrying its own change to make
 * and the outcome it should have.
 */
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;

constexpr Rect kWhole{{0, 0}, {750, 1334}};
// Lies inside kWhole and inside the smaller areas that tests place around it, so listeners there
// are free to claim it.
constexpr Vec2 kPoint{150, 150};

// How a listener made by the fixture behaves. Without a priority it takes its turn by its node's
// place in the scene; with one, by that number.
struct Hearing {
    bool claims = true;
    bool swallows = true;
    std::optional<int> priority;
};

class Touches : public EngineTest {
protected:
    // The scene has to be running before input arrives, and the step lets the director bring it
    // on.
    Touches() {
        director().runWithScene(stage);
        step();
    }

    // A node over `area` whose listener claims the touches inside it and writes down each phase it hears.
    Node* hearer(const std::string& name, Rect area, Node* parent, Hearing hearing = {}) {
        // A new object that nobody keeps goes at the frame's end, so the parent's hold after
        // addChild is what makes the returned raw pointer usable later.
        auto* node = make<Node>();
        node->setName(name);
        node->setPosition(area.origin);
        node->setContentSize(area.size);
        parent->addChild(node);
        auto listener = makeRef<TouchListener>();
        listener->swallows = hearing.swallows;
        listener->onBegan = [this, name, node, claims = hearing.claims](const Touch& touch) {
            // Written down before the answer is given, so a listener that declines the touch still
            // shows up with "began".
            heard.push_back(name + " began");
            return claims && node->worldBox().contains(touch.location);
        };
        listener->onMoved = [this, name](const Touch&) { heard.push_back(name + " moved"); };
        listener->onEnded = [this, name](const Touch&) { heard.push_back(name + " ended"); };
        listener->onCancelled = [this, name](const Touch&) { heard.push_back(name + " cancelled"); };
        // The overload without a number ties the listener to the scene order, so an empty priority
        // must not be passed on as 0.
        if (hearing.priority)
            node->addTouchListener(listener.get(), *hearing.priority);
        else
            node->addTouchListener(listener.get());
        return node;
    }

    // One whole touch under id 1. The end repeats the moved position, 2 units to the right of the
    // start.
    void tap(Vec2 point = kPoint) {
        input::touchBegan(1, point);
        input::touchMoved(1, point + Vec2{2, 0});
        input::touchEnded(1, point + Vec2{2, 0});
    }

    std::vector<std::string> heard;
    RefPtr<Scene> stage = make<Scene>();
};

TEST_F(Touches, GoToNegativePrioritiesThenTheSceneTopmostFirstThenPositivePrioritiesInEveryPhase) {
    const Rect area{{100, 100}, {200, 200}};
    // No listener swallows in this test, so each one hears every phase and the full order can be
    // seen.
    const Hearing passOn{.swallows = false};
    // Added as 1, -1, -2 so that the expected order can only come from the numbers, not from the
    // order of adding.
    hearer("fixed 1", kWhole, stage, {.swallows = false, .priority = 1});
    hearer("fixed -1", kWhole, stage, {.swallows = false, .priority = -1});
    hearer("fixed -2", kWhole, stage, {.swallows = false, .priority = -2});
    // The z of 1 lifts "top" over the two nodes added after it. Those share z 0, where the later
    // one lies higher, so "middle" comes before "bottom".
    hearer("top", area, stage, passOn)->setZ(1);
    hearer("bottom", area, stage, passOn);
    hearer("middle", area, stage, passOn);

    tap();

    const std::vector<std::string> order = {"fixed -2", "fixed -1", "top", "middle", "bottom", "fixed 1"};
    std::vector<std::string> expected;
    // The phase is the outer loop because every listener hears one phase before any hears the
    // next: 3 phases of 6 names give 18 entries.
    for (const char* phase : {" began", " moved", " ended"}) {
        for (const std::string& name : order)
            expected.push_back(name + phase);
    }
    EXPECT_EQ(heard, expected);
}

// One case: how the upper listener behaves, and whether the one beneath it should still hear the
// touch.
struct Swallowing {
    const char* name;
    Hearing top;
    bool belowHears;
    // Lets GoogleTest show the case by its name in a failure instead of dumping its bytes.
    friend void PrintTo(const Swallowing& value, std::ostream* out) { *out << value.name; }
};

class Swallow : public Touches, public testing::WithParamInterface<Swallowing> {};

TEST_P(Swallow, OnlyAClaimedTouchIsKeptFromTheListenersAfter) {
    // Added first, so it lies beneath "top" at the same z. It claims and swallows by default,
    // which matters when "top" has a positive priority.
    hearer("below", kWhole, stage);
    hearer("top", kWhole, stage, GetParam().top);

    tap();

    EXPECT_EQ(std::ranges::count(heard, "below ended"), GetParam().belowHears ? 1 : 0);
    EXPECT_EQ(std::ranges::count(heard, "below began"), GetParam().belowHears ? 1 : 0);
}

// The last two cases differ only in order. At -1 the listener runs ahead of the scene and swallows
// the touch before "below" gets it; at 1 it runs after the scene, when "below" has already heard.
INSTANTIATE_TEST_SUITE_P(
    Touches, Swallow,
    testing::Values(Swallowing{"ClaimedAndSwallowed", {.claims = true, .swallows = true}, false},
                    Swallowing{"ClaimedAndPassedOn", {.claims = true, .swallows = false}, true},
                    Swallowing{"NotClaimed", {.claims = false, .swallows = true}, true},
                    Swallowing{"ClaimedByAFixedPriority", {.claims = true, .swallows = true, .priority = -1}, false},
                    Swallowing{"ClaimedAfterTheScene", {.claims = true, .swallows = true, .priority = 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One case: a change made to the nodes after their listeners are attached and before the touch
// begins, and whether the child still hears it.
struct Concealing {
    const char* name;
    std::function<void(Node& parent, Node& child)> conceal;
    bool childHears;
    friend void PrintTo(const Concealing& value, std::ostream* out) { *out << value.name; }
};

class Concealed : public Touches, public testing::WithParamInterface<Concealing> {};

TEST_P(Concealed, AHiddenAncestorBlocksNewTouchesButOpacityDoesNotAndFixedPrioritiesHearAnyway) {
    // Held here so that the parent, and the child beneath it, live on when a case takes the parent
    // off the stage.
    const RefPtr<Node> parent = make<Node>();
    stage->addChild(parent);
    Node* child = hearer("child", kWhole, parent, {.swallows = false});
    // Sits under the child, so each case conceals it as well, yet it is expected to hear the tap
    // every time.
    hearer("fixed", kWhole, child, {.swallows = false, .priority = -1});
    GetParam().conceal(*parent, *child);

    tap();

    EXPECT_EQ(std::ranges::count(heard, "child ended"), GetParam().childHears ? 1 : 0);
    EXPECT_EQ(std::ranges::count(heard, "fixed ended"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, Concealed,
    testing::Values(Concealing{"HiddenParent", [](Node& parent, Node&) { parent.setVisible(false); }, false},
                    Concealing{"HiddenSelf", [](Node&, Node& child) { child.setVisible(false); }, false},
                    Concealing{"TransparentParent", [](Node& parent, Node&) { parent.setOpacity(0); }, true},
                    Concealing{"OffStage", [](Node& parent, Node&) { parent.removeFromParent(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Touches, NewTouchesAreOffDuringATransitionButOneThatBeganIsFollowedToItsEnd) {
    hearer("scene", kWhole, stage);
    // Passes the touch on, so both listeners claim touch 1 and both are owed its end.
    hearer("fixed", kWhole, stage, {.swallows = false, .priority = -1});
    input::touchBegan(1, kPoint);

    director().replaceScene(makeTransition(TransitionKind::Fade, 0.5F, make<Scene>()));
    step();
    // Only one step of the half-second fade has run. Touch 2 reaches nobody, not even the fixed
    // priority, and with no claim its end is dropped too. The end of touch 1 still goes to both
    // listeners that claimed it.
    input::touchBegan(2, kPoint);
    input::touchEnded(2, kPoint);
    input::touchEnded(1, kPoint);

    EXPECT_THAT(heard, ElementsAre("fixed began", "scene began", "fixed ended", "scene ended"));
}

TEST_F(Touches, ACoveredSceneKeepsItsFixedPriorityListenersLive) {
    hearer("covered fixed", kWhole, stage, {.swallows = false, .priority = -1});
    hearer("covered scene", kWhole, stage);
    // The new scene covers the stage without ending it. The listener in scene order falls silent,
    // while the fixed one goes on hearing.
    director().pushScene(make<Scene>());
    step();

    tap();

    EXPECT_THAT(heard, ElementsAre("covered fixed began", "covered fixed moved", "covered fixed ended"));
}

// One case: what befalls the button between the start and the end of its touch, the phases it
// should hear, and whether a click follows. The button comes as a reference to the test's own
// pointer, so a case can let go of it.
struct MidTouch {
    const char* name;
    std::function<void(RefPtr<Widget>& button)> happen;
    std::vector<TouchPhase> phases;
    bool clicks;
    friend void PrintTo(const MidTouch& value, std::ostream* out) { *out << value.name; }
};

class WidgetTouches : public Touches, public testing::WithParamInterface<MidTouch> {};

TEST_P(WidgetTouches, TheClaimingWidgetHearsTheEndOfItsTouchWhateverBecomesOfIt) {
    RefPtr<Widget> button = make<Widget>();
    button->setContentSize({100, 100});
    button->setPosition(kPoint);
    button->setTouchEnabled(true);
    stage->addChild(button);
    std::vector<TouchPhase> phases;
    bool clicked = false;
    button->onTouch([&](TouchPhase phase) { phases.push_back(phase); });
    button->onClick([&] { clicked = true; });

    // The button claims the touch here, before the case acts on it. What follows is therefore
    // about a touch already under way, not about whether a new one would be accepted.
    input::touchBegan(1, kPoint);
    GetParam().happen(button);
    step();
    input::touchMoved(1, kPoint + Vec2{5, 0});
    input::touchEnded(1, kPoint + Vec2{5, 0});

    EXPECT_EQ(phases, GetParam().phases);
    EXPECT_EQ(clicked, GetParam().clicks);
}

using enum TouchPhase;

// While the button exists it still gets Moved, since it holds the claim. Hidden, disabled, removed
// or no longer under the finger, it hears Cancelled in place of Ended and does not click. Once
// destroyed it hears nothing after Began.
INSTANTIATE_TEST_SUITE_P(
    Touches, WidgetTouches,
    testing::Values(
        MidTouch{"Untouched", [](RefPtr<Widget>&) {}, {Began, Moved, Ended}, true},
        MidTouch{"LiftedOutside",
                 [](RefPtr<Widget>& b) {
                     // Moves the button instead of the finger. The touch ends near x = 155, far
                     // from a button 100 wide that has gone 1000 to the right.
                     b->setPosition(b->position() + Vec2{1000, 0});
                 },
                 {Began, Moved, Cancelled},
                 false},
        MidTouch{"Hidden", [](RefPtr<Widget>& b) { b->setVisible(false); }, {Began, Moved, Cancelled}, false},
        MidTouch{"Disabled", [](RefPtr<Widget>& b) { b->setEnabled(false); }, {Began, Moved, Cancelled}, false},
        MidTouch{"TakenOffStage", [](RefPtr<Widget>& b) { b->removeFromParent(); }, {Began, Moved, Cancelled}, false},
        MidTouch{"Destroyed",
                 [](RefPtr<Widget>& b) {
                     // The stage and the test each hold a reference, so both must let go for the
                     // button to die.
                     b->removeFromParent();
                     b = nullptr;
                 },
                 {Began},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Touches, KeysReachEveryNodeOnStageInSceneOrderGoingDownAndComingUp) {
    // Returns the node so that a call can be nested inside addChild. The name is copied into the
    // handler because the argument is gone by the time a key arrives.
    const auto listen = [this](Node* node, const std::string& name) {
        node->onKey([this, name](Key key, KeyPhase phase) {
            heard.push_back(name + (key == Key::Back ? " back" : " enter") +
                            (phase == KeyPhase::Pressed ? " down" : " up"));
        });
        return node;
    };
    listen(stage, "scene");
    Node* front = listen(make<Node>(), "front");
    stage->addChild(front);
    // A negative z puts this node before its own parent, so it hears each key ahead of "scene".
    stage->addChild(listen(make<Node>(), "behind"), -1);
    // Unlike touches, keys still reach a hidden node and the nodes inside it.
    Node* hidden = listen(make<Node>(), "hidden");
    hidden->setVisible(false);
    stage->addChild(hidden);
    hidden->addChild(listen(make<Node>(), "inside hidden"));
    stage->addChild(listen(make<Node>(), "removed by front"), 0, "doomed");
    // Replaces the handler that listen set, so only a bare "front" is heard. It removes a sibling
    // whose turn in the same key is still to come, and that sibling must then stay silent. For the
    // second key there is nothing left to remove.
    front->onKey([this](Key, KeyPhase) {
        heard.push_back("front");
        stage->removeChildByName("doomed");
    });
    // The reference keeps this node alive, so its silence comes from being off the stage and not
    // from being gone.
    const RefPtr<Node> offStage = listen(make<Node>(), "off stage");

    input::key(Key::Back, KeyPhase::Pressed);
    input::key(Key::Enter, KeyPhase::Released);

    EXPECT_THAT(heard, ElementsAre("behind back down", "scene back down", "front", "hidden back down",
                                   "inside hidden back down", "behind enter up", "scene enter up", "front",
                                   "hidden enter up", "inside hidden enter up"));
}

TEST_F(Touches, TheWheelReachesTheTopmostListeningShownNodeUnderThePoint) {
    const auto wheelAt = [this](const std::string& name, Rect area) {
        Node* node = hearer(name, area, stage);
        node->onWheel([this, name](float amount) { heard.push_back(fmt::format("{} {}", name, amount)); });
        return node;
    };
    wheelAt("lower", {{0, 0}, {300, 300}});
    Node* upper = wheelAt("upper", {{100, 100}, {100, 100}});
    wheelAt("apart", {{400, 400}, {100, 100}});
    // Covers every other node but has only a touch listener. The wheel must pass over it to the
    // topmost node that listens for the wheel.
    hearer("deaf on top", kWhole, stage);

    input::wheel({150, 150}, 1);
    input::wheel({50, 50}, 2);
    input::wheel({450, 450}, 3);
    // Only the deaf node lies under this point, so the 4 is heard by nobody.
    input::wheel({700, 700}, 4);
    // With "upper" hidden the same point falls through to "lower", which hears the 5.
    upper->setVisible(false);
    input::wheel({150, 150}, 5);

    EXPECT_THAT(heard, ElementsAre("upper 1", "lower 2", "apart 3", "lower 5"));
}

// A text field that writes what it is told into the test's list, which it holds by reference and
// which must outlive it.
class Field : public KeyboardTarget {
public:
    Field(std::string name, std::vector<std::string>& heard) : m_name(std::move(name)), m_heard(heard) {}
    // Leaves no pointer to a dead field behind. It goes straight to the input function, so
    // destruction adds no "detached" entry.
    ~Field() override { input::detachKeyboard(this); }
    void insertText(std::string_view utf8) override { m_heard.push_back(fmt::format("{} gets {}", m_name, utf8)); }
    void deleteBackward() override { m_heard.push_back(m_name + " deletes"); }
    // Also reached when another field takes the keyboard, which is how "first detached" comes to
    // be heard without the test calling it.
    void detachKeyboard() override {
        m_heard.push_back(m_name + " detached");
        input::detachKeyboard(this);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_heard;
};

TEST_F(Touches, TypingGoesToTheOneFieldThatHasTheKeyboard) {
    Field first("first", heard);
    Field second("second", heard);
    input::text("lost");
    EXPECT_FALSE(input::isKeyboardWanted());

    input::attachKeyboard(&first);
    input::text("a");
    // Takes the keyboard from the first field, which is told so before the second gets any text.
    input::attachKeyboard(&second);
    input::text("文字");
    input::backspace();
    EXPECT_EQ(input::keyboardTarget(), &second);
    // The first field no longer has the keyboard, so this must not take it from the second.
    input::detachKeyboard(&first);
    EXPECT_TRUE(input::isKeyboardWanted());
    second.detachKeyboard();
    input::text("lost");

    EXPECT_FALSE(input::isKeyboardWanted());
    EXPECT_THAT(heard,
                ElementsAre("first gets a", "first detached", "second gets 文字", "second deletes", "second detached"));
}

}  // namespace
}  // namespace zavolo
