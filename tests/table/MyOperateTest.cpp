/*
 * Exercises the bar on which the player acts: fold, check or call, quick raises, the raise slider,
 * and the boxes ticked in advance. actionOperate() opens it for the player's own turn and
 * updateWaitOperate() for the wait before it. An action closes the bar and lands in the fixture's
 * `actions`, which keeps growing through a test. The clock runs with advance(), so a turn left
 * alone ends by itself. The slider is either dragged through slide() or left open at an exact
 * height with showRaise() and updateMoveRaise().
 */
#include <limits>

#include "engine/scene/ProgressRing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "tests/table/TableFixture.h"

namespace zavolo {
namespace {

using OptType = GameOperate::GameOptType;
using Actions = std::vector<std::pair<OptType, int>>;
constexpr int kMaxChips = std::numeric_limits<int>::max();

class ActionBar : public TableFixture {
protected:
    Layout& barRoot() { return *child<Layout>(root.get(), "ly_my_opt"); }
    template <class T = Node>
    T* widget(const char* name) {
        return child<T>(&barRoot(), name);
    }
    std::string shown(const char* name) { return widget<Text>(name)->string(); }
    bool open() { return barRoot().isVisible(); }
    // Holds the free-raise button, moves the finger up by `dy` and lifts it.
    void slide(float dy) {
        // The knob's position is relative to the bar, while the finger moves in world coordinates.
        const Vec2 from = barRoot().toWorld(widget("btn_raise")->position());
        drag(from, {from.x, from.y + dy});
    }
};

TEST_F(ActionBar, QuickRaisesFollowThePotOrTheBlinds) {
    struct Case {
        int pot;
        int callAmount;
        const char* texts[3];
        const char* word;
        int amounts[3];
    };
    // A pot of 30 offers multiples of 20; one chip more switches to shares of the pot, rounded
    // down: 31 gives 15, 20 and 31. With a bet to call, the call is added to the pot first and to
    // the share afterwards: 100 + 20 is 120, half of it is 60, and 60 + 20 makes 80.
    const Case cases[] = {
        {30, 0, {"x2", "x3", "x4"}, "BB", {40, 60, 80}},
        {31, 0, {"1/2", "2/3", "1"}, "Pot", {15, 20, 31}},
        {100, 20, {"1/2", "2/3", "1"}, "Pot", {80, 100, 140}},
        // Amounts too big to add up hold at the largest there is.
        {2'000'000'000, 2'000'000'000, {"1/2", "2/3", "1"}, "Pot", {kMaxChips, kMaxChips, kMaxChips}},
    };
    for (const Case& c : cases) {
        bar->actionOperate(turn(c.callAmount, 1000, c.pot));
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(shown(("txt_pond_" + n).c_str()), c.texts[i]);
            EXPECT_EQ(shown(("txt_pond_" + n + "_word").c_str()), c.word);
            EXPECT_EQ(widget(("btn_pond_" + n).c_str())->tag(), c.amounts[i]) << "pot " << c.pot;
        }
        bar->hidden();
    }

    bar->actionOperate(turn(20, 1000, 100));
    tap("btn_pond_3");
    // The button still offers 140, but the stack is 120. The cut happens on the tap, which also
    // turns the raise into an all-in.
    bar->actionOperate(turn(20, 120, 100));
    tap("btn_pond_3");
    EXPECT_EQ(actions, (Actions{{OptType::Raise, 140}, {OptType::AllIn, 120}})) << "never more than the stack";
    EXPECT_FALSE(open());
}

TEST_F(ActionBar, TheFollowButtonChecksCallsOrGoesAllIn) {
    bar->actionOperate(turn(0, 1000));
    EXPECT_EQ(shown("txt_follow_word"), "Check");
    tap("btn_follow");
    bar->actionOperate(turn(30, 1000));
    EXPECT_EQ(shown("txt_follow"), "30");
    tap("btn_follow");

    // The earlier turns left entries here; the check below is about this turn alone.
    ownSeatShown.clear();
    // The call of 100 - 40 takes the whole stack of 60, so no raise is possible and its widgets
    // go.
    bar->actionOperate(
        {.smallBlind = 10, .betLevel = 100, .callAmount = 60, .ownBet = 40, .ownStack = 60, .turnSeconds = 20});
    EXPECT_EQ(shown("txt_follow"), "Allin");
    for (const char* hidden : {"btn_raise", "btn_pond_1", "txt_pond_2_word", "txt_follow_word"})
        EXPECT_FALSE(widget(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(widget("btn_fold")->isVisible());
    EXPECT_EQ(ownSeatShown, (std::vector<bool>{false, true})) << "the own seat's picture stays shown";
    tap("btn_follow");
    EXPECT_EQ(actions, (Actions{{OptType::Check, 0}, {OptType::Call, 30}, {OptType::AllIn, 60}}));

    // Amounts from the server whose sum or difference an int cannot hold.
    bar->actionOperate({.betLevel = kMaxChips - 1, .ownBet = 1, .ownStack = kMaxChips, .turnSeconds = 20});
    EXPECT_EQ(shown("txt_follow"), "2147483645");
    // Here the difference overflows instead: the largest int less -1. The call is cut to the stack
    // of 5.
    bar->updateWaitOperate({.betLevel = kMaxChips, .ownBet = -1, .ownStack = 5});
    EXPECT_EQ(shown("txt_follow"), "5");
}

TEST_F(ActionBar, TheSliderRaisesByHeightAndSendsNothingFromItsBase) {
    bar->actionOperate(turn(20, 1000));
    slide(0);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(open()) << "released at its base the slider leaves the bar open";
    // Half of the 567 track lies halfway between the full raise of 40 and the stack of 1000, about
    // 520. A few chips of tolerance cover the rounding of a drag.
    slide(567.0F / 2);
    ASSERT_EQ(actions.size(), 1U);
    EXPECT_EQ(actions[0].first, OptType::Raise);
    EXPECT_NEAR(actions[0].second, 40 + (1000 - 40) / 2, 4);

    bar->actionOperate(turn(20, 1000));
    // Dragged beyond the track, the knob stops at its top, which is the whole stack.
    slide(900);
    EXPECT_EQ(actions.back(), (std::pair{OptType::AllIn, 1000}));

    bar->actionOperate(turn(20, 30));
    bar->showRaise(true);
    bar->updateMoveRaise(5);
    EXPECT_EQ(bar->raiseAmount(), 30) << "short of a full raise the knob jumps to all-in";
    bar->pauseOperate();
    EXPECT_FALSE(bar->isRaiseOpen());
    EXPECT_EQ(bar->raiseAmount(), 0) << "a pause forgets the amount";
    bar->resumeOperate();

    // 162 chips above a full raise of 40, with the knob 308 of its 567 up: 162 x 308 / 567 is 88 exactly.
    bar->actionOperate(turn(20, 202));
    bar->showRaise(true);
    bar->updateMoveRaise(308);
    EXPECT_EQ(bar->raiseAmount(), 128) << "the share is multiplied before it is divided";

    bar->actionOperate(turn(kMaxChips, kMaxChips));
    bar->showRaise(true);
    bar->updateMoveRaise(5);
    EXPECT_EQ(bar->raiseAmount(), kMaxChips) << "a full raise beyond an int is out of reach: all-in";
}

TEST_F(ActionBar, TimeOutsCheckOrFoldAndTheFourthFoldingOneStandsThePlayerUp) {
    bar->actionOperate(turn(0, 1000));
    advance(21);
    EXPECT_EQ(actions, (Actions{{OptType::Check, 0}}));
    EXPECT_FALSE(open());
    // With the check above these make four time-outs in a row. The last one stands the player up
    // and sets the count back to 0.
    for (int i = 0; i < 3; ++i) {
        bar->actionOperate(turn(20, 1000));
        advance(21);
    }
    EXPECT_EQ(bar->timeoutCount(), 0);
    EXPECT_EQ(standUps, 1);
    EXPECT_EQ(actions.back(), (std::pair{OptType::Fold, 0}));

    bar->actionOperate(turn(20, 1000));
    advance(5);
    tap("btn_fold");
    bar->actionOperate(turn(20, 1000));
    advance(21);
    EXPECT_EQ(bar->timeoutCount(), 1) << "acting by hand starts the count again";

    auto late = turn(20, 1000);
    // 25 s are gone of a turn of 20. The bar closes on the clock's first tick and not inside
    // actionOperate(), so one tick and a frame must pass.
    late.elapsedSeconds = 25;
    bar->actionOperate(late);
    advance(TurnClock::kTickSeconds + Sandbox::kFrame);
    EXPECT_FALSE(open()) << "a turn already over times out at once";

    auto endless = turn(20, 1000);
    endless.turnSeconds = 101;
    bar->actionOperate(endless);
    // Longer than the 101 s of the turn, so a clock that drained at all slowly enough to fit the
    // turn would have closed the bar.
    advance(120);
    EXPECT_TRUE(open()) << "a turn of more than 100 s never drains";
}

TEST_F(ActionBar, AFoldAfterATimeOutIsNotFollowedByTheSlidersRaise) {
    bar->actionOperate(turn(20, 1000));
    const Vec2 knob = barRoot().toWorld(widget("btn_raise")->position());
    // Leaves the slider open with an amount chosen when the time runs out. The fold must then be
    // the sole action, with no raise sent as the slider closes.
    tapAt(knob);
    bar->showRaise(true);
    bar->updateMoveRaise(300);
    advance(21);
    EXPECT_FALSE(bar->isRaiseOpen()) << "hiding the bar closes the slider";
    EXPECT_EQ(actions, (Actions{{OptType::Fold, 0}}));
}

TEST_F(ActionBar, PreSelectionsAreCarriedOutWhenTheTurnComesAtTheSamePrice) {
    bar->updateWaitOperate({.betLevel = 20, .ownBet = 0, .ownStack = 1000});
    EXPECT_EQ(shown("txt_follow_word"), "Auto Call");
    EXPECT_FALSE(widget("btn_fold")->isVisible());
    tap("chb_follow");
    // A tick holds for the price it was made at. At 50 instead of 20 it is dropped, and the player
    // has to tick again before the turn.
    bar->updateWaitOperate({.betLevel = 50, .ownBet = 0, .ownStack = 1000});
    EXPECT_FALSE(widget<CheckBox>("chb_follow")->isSelected()) << "the price went up";
    tap("chb_follow");
    bar->actionOperate(turn(50, 1000));
    EXPECT_EQ(actions, (Actions{{OptType::Call, 50}}));
    EXPECT_FALSE(open());

    bar->updateWaitOperate({.betLevel = 0, .ownBet = 0, .ownStack = 1000});
    tap("chb_follow");
    tap("chb_fold");
    EXPECT_FALSE(widget<CheckBox>("chb_follow")->isSelected()) << "one pre-selection at a time";
    // The fold is carried out although checking would cost nothing: the ticked box decides.
    bar->actionOperate(turn(0, 1000));
    EXPECT_EQ(actions.back(), (std::pair{OptType::Fold, 0}));

    bar->updateWaitOperate({.betLevel = 0, .ownBet = 0, .ownStack = 1000});
    tap("chb_follow");
    bar->actionOperate(turn(30, 1000));
    EXPECT_TRUE(open()) << "a check ticked before a bet is not a call";
    EXPECT_EQ(actions.size(), 2U);
}

TEST_F(ActionBar, ASpectatorsBarClosesAndPausesBeforeItWasEverShown) {
    // None of these calls has an opened bar to work on, and each must leave it closed.
    bar->closeWaitOperate();
    bar->hidden();
    bar->pauseOperate();
    bar->resumeOperate();
    step();
    EXPECT_FALSE(open());
    bar->updateWaitOperate({.betLevel = 20, .ownBet = 0, .ownStack = 0});
    EXPECT_FALSE(open()) << "nothing to pre-select without chips";
}

TEST_F(ActionBar, APauseStopsTheClockAndTheButtons) {
    bar->actionOperate(turn(20, 1000));
    advance(5);
    bar->pauseOperate();
    const float left = bar->turnRing()->percentage();
    // Longer than the whole turn, so a clock still running would have folded by now.
    advance(30);
    EXPECT_FLOAT_EQ(bar->turnRing()->percentage(), left);
    tap("btn_fold");
    EXPECT_TRUE(actions.empty());
    bar->resumeOperate();
    // The same tap that was ignored during the pause now acts, once.
    tap("btn_fold");
    EXPECT_EQ(actions, (Actions{{OptType::Fold, 0}}));
}

}  // namespace
}  // namespace zavolo
