#include <gmock/gmock.h>

#include "standin/table/Table.h"
#include "tests/standin/table/TableFixture.h"

namespace standin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

constexpr std::uint8_t kFold = 1;
constexpr std::uint8_t kCheck = 2;
constexpr std::uint8_t kCall = 3;
constexpr std::uint8_t kRaise = 4;
constexpr std::uint8_t kAllIn = 5;

constexpr std::uint16_t kGame = cmd::kMainGame;
constexpr std::uint16_t kNoChair = 999;

std::vector<std::int32_t> ints(const zavolo::WireInt (&values)[9], int count) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(values[i]);
    return out;
}

std::vector<int> bytes(const std::uint8_t (&values)[9], int count) {
    return {values, values + count};
}

class StackedHands : public TableFixture {
protected:
    void stack(std::vector<std::uint8_t> deck) {
        remake({.seed = 7, .stackedDeck = std::move(deck), .computerPlayers = false});
    }
    wire::GameEnd end(UserId to) const {
        const auto sent = lastTo(to, kGame, cmd::game::kGameEnd);
        EXPECT_TRUE(sent.has_value());
        return sent ? sent->as<wire::GameEnd>() : wire::GameEnd{};
    }
    // Lets the run-out and the insurance clocks run until the hand has ended.
    void runOut() {
        for (int step = 0; step < 20 && !lastTo(1, kGame, cmd::game::kGameEnd); ++step)
            advance(1500ms);
    }
};

TEST_F(StackedHands, FoldingToTheBigBlindEndsTheHandWithoutAShowdown) {
    stack(cards({"2s", "3h", "4c", "5d", "6s", "7h"}));
    const std::size_t since = mark();
    const std::int32_t code = table({1, 2, 3}, {200, 200, 200});

    // Button 0, blinds 1 and 2; each player sees only the own cards, dealt from the chair after the button.
    const auto start = framesTo(1, kGame, cmd::game::kGameStart, since).at(0).as<wire::GameStart>();
    EXPECT_EQ(start.buttonPlayer, 0);
    EXPECT_EQ(start.smallBlindPlayer, 1);
    EXPECT_EQ(start.bigBlindPlayer, 2);
    EXPECT_EQ(start.potScore, 3);
    EXPECT_THAT(ints(start.chairTotalScore, 3), ElementsAre(200, 200, 200));
    EXPECT_EQ(start.chairHandPoker[0][0], card("4c"));
    EXPECT_EQ(start.chairHandPoker[0][1], card("7h"));
    EXPECT_EQ(start.chairHandPoker[1][0], 0);
    const auto theirs = framesTo(2, kGame, cmd::game::kGameStart, since).at(0).as<wire::GameStart>();
    EXPECT_EQ(theirs.chairHandPoker[1][0], card("2s"));
    EXPECT_EQ(theirs.chairHandPoker[0][0], 0);

    const wire::Action open = lastAction(1);
    EXPECT_EQ(open.actionChair, kNoChair);
    EXPECT_EQ(open.actionOptType, 0);
    EXPECT_EQ(open.nextChair, 0);
    EXPECT_EQ(open.nextActionCallToBlance, 2);
    EXPECT_EQ(open.nextActionMinRaise, 2);
    EXPECT_EQ(open.blanceScore, 2);

    const std::size_t hand = mark();
    act(2, code, kFold);  // not the turn of chair 1: nothing happens
    EXPECT_TRUE(handSubs(1, hand).empty());
    act(1, code, kFold);
    act(2, code, kFold);
    EXPECT_THAT(handSubs(1, hand), ElementsAre(151, 151, 162, 154));
    const wire::Action fold = framesTo(1, kGame, cmd::game::kAction, hand).at(1).as<wire::Action>();
    EXPECT_EQ(fold.actionChair, 1);
    EXPECT_EQ(fold.actionOptType, kFold);
    EXPECT_EQ(fold.nextChair, kNoChair);

    const wire::GameEnd result = end(3);
    EXPECT_THAT(bytes(result.chairShowdown, 3), ElementsAre(0, 0, 1));
    EXPECT_THAT(bytes(result.chairHandOrder, 3), ElementsAre(255, 255, 0));
    EXPECT_THAT(ints(result.chairWinScore, 3), ElementsAre(0, -1, 1));
    EXPECT_THAT(ints(result.chairBackScore, 3), ElementsAre(200, 199, 201));
    EXPECT_THAT(ints(result.chairScore, 3), ElementsAre(200, 199, 201));
    EXPECT_EQ(result.chairHandPoker[2][0], 0) << "a hand won uncontested is not shown";
}

TEST_F(StackedHands, ShowdownPaysTheBetterHandAndDealsStreetByStreet) {
    // Heads-up the button posts the small blind; cards go to chair 1 first.
    stack(cards({"Kc", "As", "Kd", "Ah", "2c", "7d", "9h", "Js", "3c"}));
    const std::int32_t code = table({1, 2}, {200, 200});
    const std::size_t hand = mark();
    act(1, code, kCall, 1);
    act(2, code, kCheck);
    for (int street = 0; street < 3; ++street) {
        EXPECT_EQ(lastAction(1).nextChair, 1) << "after the flop the big blind acts first";
        act(2, code, kCheck);
        act(1, code, kCheck);
    }
    const auto boards = framesTo(2, kGame, cmd::game::kSendCard, hand);
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_EQ(boards[0].as<wire::SendCard>().index, 0);
    EXPECT_EQ(boards[0].as<wire::SendCard>().count, 3);
    EXPECT_EQ(boards[2].as<wire::SendCard>().index, 4);
    EXPECT_EQ(boards[2].as<wire::SendCard>().centerPoker[4], card("3c"));
    EXPECT_THAT(handSubs(2, hand), ElementsAre(151, 151, 162, 153, 151, 151, 151, 162, 153, 151, 151, 151, 162, 153,
                                               151, 151, 151, 162, 154));

    const wire::GameEnd result = end(2);
    EXPECT_THAT(bytes(result.chairShowdown, 2), ElementsAre(1, 1));
    EXPECT_THAT(bytes(result.chairHandOrder, 2), ElementsAre(0, 101));
    EXPECT_THAT(bytes(result.chairPatterns, 2), ElementsAre(2, 2));
    EXPECT_THAT(ints(result.chairBackScore, 2), ElementsAre(202, 198));
    EXPECT_THAT(ints(result.chairWinScore, 2), ElementsAre(2, -2));
    EXPECT_EQ(result.chairHandPoker[1][0], card("Kc"));
    EXPECT_EQ(result.chairMaxPoker[0][0], card("Ah"));
}

TEST_F(StackedHands, ThreeWayAllInMakesASidePot) {
    // Chair 0 has the best hand and the shortest stack, chair 1 the second best, chair 2 the worst and the most chips.
    stack(cards({"Kc", "Qc", "As", "Kd", "Qd", "Ah", "2c", "7d", "9h", "Js", "3c"}));
    const std::int32_t code = table({1, 2, 3}, {100, 200, 300});
    const std::size_t hand = mark();
    act(1, code, kAllIn);
    act(2, code, kAllIn);
    EXPECT_EQ(lastAction(1).nextActionCallToBlance, 198);
    act(3, code, kRaise, 298);  // chair 2 cannot raise against nobody: refused
    EXPECT_EQ(lastAction(1).nextChair, 2);
    act(3, code, kCall);
    runOut();

    const auto pots = framesTo(1, kGame, cmd::game::kSidePorts, hand).at(0).entries<wire::SidePort>(8);
    ASSERT_EQ(pots.size(), 2u);
    EXPECT_EQ(pots[0].score, 300);
    EXPECT_THAT(bytes(pots[0].chairFlag, 3), ElementsAre(1, 1, 1));
    EXPECT_EQ(pots[1].score, 200);
    EXPECT_THAT(bytes(pots[1].chairFlag, 3), ElementsAre(0, 1, 1));
    EXPECT_THAT(ints(pots[1].chairScore, 3), ElementsAre(0, 100, 100));

    const auto flip = framesTo(1, kGame, cmd::game::kSendCard, hand).at(0);
    ASSERT_EQ(flip.body.size(), 34u);
    EXPECT_EQ(flip.as<wire::SendCard>().isFlipHandPoker, 1);
    EXPECT_EQ(flip.as<wire::ChairHandPoker>(16).cards[2][0], card("Qc"));

    const wire::GameEnd result = end(1);
    EXPECT_THAT(ints(result.chairBackScore, 3), ElementsAre(300, 200, 100));
    EXPECT_THAT(ints(result.chairWinScore, 3), ElementsAre(200, 0, -200));
    EXPECT_THAT(bytes(result.chairHandOrder, 3), ElementsAre(0, 1, 102));
    EXPECT_EQ(m_service->chipsOnTables(), 600);
}

TEST_F(StackedHands, ASplitPotGivesTheOddChipToTheFirstWinnerAfterTheButton) {
    // The board is a royal flush: everybody still in plays it.
    stack(cards({"2c", "3c", "4c", "2d", "3d", "4d", "As", "Ks", "Qs", "Js", "Ts"}));
    const std::int32_t code = table({1, 2, 3}, {200, 200, 200});
    act(1, code, kCall, 2);
    act(2, code, kFold);
    act(3, code, kCheck);
    for (int street = 0; street < 3; ++street) {
        act(3, code, kCheck);
        act(1, code, kCheck);
    }
    const wire::GameEnd result = end(1);
    EXPECT_THAT(ints(result.chairBackScore, 3), ElementsAre(200, 199, 201));
    EXPECT_THAT(bytes(result.chairPatterns, 3), ElementsAre(10, 0, 10));
    EXPECT_THAT(bytes(result.chairHandOrder, 3), ElementsAre(0, 255, 0));
}

TEST_F(StackedHands, RaisesFollowTheMinimumAndAShortAllInReopensNothing) {
    const std::int32_t code = table({1, 2, 3}, {200, 200, 13});
    // A raise must add the call and at least the big blind; chair 0 raises to 6, and chair 1 must go to 10.
    const std::size_t refused = mark();
    act(1, code, kRaise, 3);
    EXPECT_THAT(handSubs(1, refused), ElementsAre(151)) << "a raise below the minimum is refused";
    EXPECT_EQ(lastAction(1).actionOptType, 0) << "and the turn is opened again for the player alone";
    EXPECT_EQ(lastAction(1).nextChair, 0);
    EXPECT_THAT(handSubs(2, refused), ::testing::IsEmpty());
    act(1, code, kRaise, 6);
    EXPECT_EQ(lastAction(1).nextActionMinRaise, 4);
    act(2, code, kRaise, 8);
    EXPECT_EQ(lastAction(1).nextChair, 1);
    act(2, code, kRaise, 9);  // to 10
    EXPECT_EQ(lastAction(1).blanceScore, 10);
    // The big blind goes all-in for 13 in all: 3 more than the bet, less than a full raise.
    act(3, code, kAllIn);
    EXPECT_EQ(lastAction(1).blanceScore, 13);
    EXPECT_EQ(lastAction(1).nextChair, 0);
    // Chair 0 has not acted since chair 1's full raise and may raise again; chair 1 then may only call.
    act(1, code, kCall);
    act(2, code, kRaise, 20);
    EXPECT_EQ(lastAction(1).nextChair, 1) << "chair 1 faced no full raise since it acted";
    const std::size_t call = mark();
    act(2, code, kCall);
    EXPECT_THAT(handSubs(1, call), ElementsAre(151, 162, 153, 151)) << "the call closes the round";
    const auto pots = lastTo(1, kGame, cmd::game::kSidePorts)->entries<wire::SidePort>(8);
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(pots[0].score, 39);
}

// A person's turn runs from the moment the client shows it, once it has shown what came before, for as long as the
// client's ring runs (16.7 s for 15), and a short grace: the seat never folds with time still on the ring. The
// client takes 1.3 s and 0.2 s a player to deal, about 0.5 s to show an action and 1 s more when it closes the
// round, 1 s for the pots and 1.9 s for a street's cards. A player who lets the clock run out folds when owing and
// checks otherwise.
TEST_F(StackedHands, APlayerWhoLetsTheClockRunOutFoldsOrChecksOnlyOnceTheClientsRingHasRunOut) {
    const std::int32_t code = table({1, 2}, {200, 200});
    const auto expectTimeOut = [&](std::chrono::milliseconds shownIn, std::uint8_t move, const char* when) {
        SCOPED_TRACE(when);
        const std::size_t since = mark();
        advance(shownIn + Table::kShownTurn);
        EXPECT_TRUE(framesTo(1, kGame, cmd::game::kAction, since).empty()) << "the ring has only now run out";
        advance(Table::kTurnGrace);
        const auto actions = framesTo(1, kGame, cmd::game::kAction, since);
        ASSERT_FALSE(actions.empty()) << "the turn ran out after the grace";
        EXPECT_EQ(actions[0].as<wire::Action>().actionChair, 0);
        EXPECT_EQ(actions[0].as<wire::Action>().actionOptType, move);
    };
    expectTimeOut(1300ms + 2 * 200ms, kFold, "the first turn, once the two are dealt");

    // Next hand: the button is chair 1; once the deal is shown it calls, and the big blind has the option.
    advance(10s);
    act(2, code, kCall);
    expectTimeOut(500ms, kCheck, "after another's action");
    // That check closed the round: the flop's first turn, the big blind's again, comes after the round's end, the
    // pots and the cards.
    expectTimeOut(500ms + 1000ms + 1000ms + 1900ms, kCheck, "on a new street");
}

TEST_F(StackedHands, InsuranceIsOfferedToTheLeaderAndPaysWhenAnOutComes) {
    // Aces against kings all-in before the flop; the turn gives the kings a set, the river nothing.
    stack(cards({"Kc", "As", "Kd", "Ah", "2c", "7d", "9h", "Kh", "3s"}));
    const std::int32_t code = table({1, 2}, {200, 200}, {.insurance = true});
    act(1, code, kAllIn);
    act(2, code, kCall);
    const std::size_t allIn = mark();
    advance(1500ms);
    EXPECT_THAT(handSubs(1, allIn), ElementsAre(162, 153, 170, 171));
    const auto offer = lastTo(1, kGame, cmd::game::kInsurePlayer)->as<wire::InsurePlayer>();
    EXPECT_EQ(offer.chair, 0);
    EXPECT_EQ(offer.sidePortIndex[0], 0);
    EXPECT_EQ(offer.sidePortIndex[1], 255);
    // A player who comes back to the table now finds the offer in the scene.
    command(1, cmd::kMainGameUser, cmd::game_user::kGameScene, wire::GameUserReq{.gameCode = code, .userID = 1});
    const auto scene = lastTo(1, cmd::kMainGameUser, cmd::game_user::kTableScene)->as<wire::TableScene>();
    EXPECT_EQ(scene.chairInsureState[0], 1);
    EXPECT_EQ(scene.chairInsurePort[0][0], 0);
    EXPECT_EQ(scene.insureRemainWaitTime, 14) << "the offer opened 0.3 s ago";
    EXPECT_EQ(scene.chairHandPoker[1][0], card("Kc")) << "the cards are turned up";
    EXPECT_EQ(scene.actionPlayer, kNoChair);

    // Two outs pay 16 times; a quarter of the pot may be bought with the turn to come, no more than breaks even (25).
    command(1, kGame, cmd::game::kBuyInsureScore,
            wire::BuyInsureReq{.gameCode = code, .userID = 1, .score = {60, 0}, .portIndex = {0, 255}});
    EXPECT_EQ(lastTo(2, kGame, cmd::game::kInsurePlayerState)->as<wire::InsureScore>().score, 25);
    EXPECT_EQ(lastTo(2, kGame, cmd::game::kInsureClearing)->as<wire::InsureScore>().score, 400);

    // Now the kings lead; their owner declines, and the river comes.
    EXPECT_EQ(lastTo(2, kGame, cmd::game::kInsurePlayer)->as<wire::InsurePlayer>().chair, 1);
    command(2, kGame, cmd::game::kBuyInsureScore,
            wire::BuyInsureReq{.gameCode = code, .userID = 2, .score = {0, 0}, .portIndex = {255, 255}});
    runOut();
    EXPECT_THAT(handSubs(1, allIn), ElementsAre(162, 153, 170, 171, 172, 153, 173, 170, 171, 172, 153, 162, 154));
    const wire::GameEnd result = end(1);
    EXPECT_THAT(ints(result.chairBackScore, 2), ElementsAre(0, 400));
    EXPECT_THAT(ints(result.chairInsureScore, 2), ElementsAre(375, 0));
    EXPECT_EQ(m_service->chipsOnTables(), 775);
}

TEST_F(StackedHands, AnUnansweredInsuranceOfferLapses) {
    stack(cards({"Kc", "As", "Kd", "Ah", "2c", "7d", "9h", "4h", "3s"}));
    const std::int32_t code = table({1, 2}, {200, 200}, {.insurance = true});
    act(1, code, kAllIn);
    act(2, code, kCall);
    advance(1500ms);
    ASSERT_TRUE(lastTo(1, kGame, cmd::game::kInsureMode));
    advance(15s);
    EXPECT_FALSE(lastTo(1, kGame, cmd::game::kInsurePlayerState));
    advance(2500ms);
    EXPECT_EQ(lastTo(1, kGame, cmd::game::kInsurePlayerState)->as<wire::InsureScore>().score, 0);
    runOut();
    EXPECT_THAT(ints(end(1).chairBackScore, 2), ElementsAre(400, 0));
}

}  // namespace
}  // namespace standin::testing
