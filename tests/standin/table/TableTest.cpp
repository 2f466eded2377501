/*
 * Checks the table service's rules one scenario at a time: waiting rooms, creation, views,
 * purchases, leaving, pauses, closing, chat, hand review, computer players and random input. Each
 * test sends commands as some user and then reads the frames that this user or another one
 * received. Both sides count, because many rules are about who is told and who is not. Hall
 * balances and chips on tables are compared as well, to show when money really moves. Tests that
 * call `table` begin inside a dealt hand, while the others walk through the set-up by hand.
 */
#include <gmock/gmock.h>

#include <random>

#include "protocol/wire/HallCommands.h"
#include "tests/standin/table/TableFixture.h"

namespace standin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

constexpr std::uint16_t kUser = cmd::kMainGameUser;
constexpr std::uint16_t kGame = cmd::kMainGame;

class Tables : public TableFixture {
protected:
    // Mode 0 joins the waiting room, unlike `enterView`, which asks for the table itself.
    void enterRoom(UserId user, std::int32_t code) {
        command(user, kUser, cmd::game_user::kEnterTable,
                wire::EnterTableReq{.gameID = 1, .mode = 0, .gameCode = code, .userID = user});
    }
    void askWaitList(UserId user, std::int32_t code) {
        command(user, kUser, cmd::game_user::kRequestWaitUser,
                wire::TableReq{.gameID = 1, .gameCode = code, .userID = user});
    }
    void exit(UserId user, std::int32_t code) {
        command(user, kUser, cmd::game_user::kExitTable, wire::TableReq{.gameID = 1, .gameCode = code, .userID = user});
    }
    // `running` is the wanted state: false pauses the game and true resumes it.
    void pause(UserId user, std::int32_t code, bool running) {
        command(user, kUser, cmd::game_user::kPauseGame,
                wire::PauseGameReq{.running = static_cast<std::uint8_t>(running), .gameCode = code});
    }
    // Lists the states in the order sent, whichever user each is about. The tests meet 0 for gone,
    // 2 for seated without chips, 3 for seated with chips and 5 for watching.
    std::vector<std::uint8_t> states(UserId to, std::size_t since) const {
        std::vector<std::uint8_t> found;
        for (const Sent& sent : framesTo(to, kUser, cmd::game_user::kUserState, since))
            found.push_back(sent.as<wire::UserState>().state);
        return found;
    }
};

TEST_F(Tables, AWaitingRoomGathersGuestsUntilTheOwnerStartsIt) {
    const std::int32_t code = create(1, {.enterScore = 100});
    ASSERT_NE(code, 0);
    const auto created = lastTo(1, kUser, cmd::game_user::kCreateTableSuccess)->as<wire::TableRecord>();
    // State 1 is a table still waiting and 2 a started one.
    EXPECT_EQ(created.gameState, 1);
    EXPECT_EQ(created.createrID, 1);
    // The request asks for a fee of 0, yet the record has a tenth of the entry score: 10 for 100.
    EXPECT_EQ(created.feeScore, 10) << "the fee is the table's own";

    enterRoom(2, code);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kGameConfigAtEnter)->as<wire::TableRecord>().gameCode, code);
    const auto joined = lastTo(1, kUser, cmd::game_user::kTableWaitUser)->as<wire::WaitUser>();
    EXPECT_EQ(joined.userID, 2);
    EXPECT_EQ(joined.name.str(), "player2");
    enterRoom(3, code);
    askWaitList(3, code);
    const auto list = lastTo(3, kUser, cmd::game_user::kRequestWaitUserList)->entries<wire::WaitUser>(0);
    // The owner is listed first although no enter command was sent for user 1; creating the table
    // is enough.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].userID, 1);

    // Only the owner starts it, and nobody views it before.
    command(2, kUser, cmd::game_user::kStartTable, wire::TableReq{.gameID = 1, .gameCode = code, .userID = 2});
    EXPECT_TRUE(lastTo(2, kUser, cmd::game_user::kStartTableError));
    enterView(2, code);
    EXPECT_TRUE(lastTo(2, kUser, cmd::game_user::kEnterTableError));
    exit(3, code);
    // Those who stay hear of the departure, and so does the one who leaves.
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kExitTableSuccess)->as<wire::ExitTable>().userID, 3);
    EXPECT_TRUE(lastTo(3, kUser, cmd::game_user::kExitTableSuccess));
    startTable(1, code);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kStartTableSuccess)->as<wire::TableCode>().gameCode, code);
    // User 3 has left by now and must not hear of the start.
    EXPECT_FALSE(lastTo(3, kUser, cmd::game_user::kStartTableSuccess));
    // The table was made without a club, so the club's list stays empty.
    EXPECT_EQ(m_service->clubTables(Accounts::kClub).size(), 0u);

    // A started table has no waiting room to list: it answers with its state.
    askWaitList(2, code);
    const auto started = lastTo(2, kUser, cmd::game_user::kRequestWaitUserError)->as<wire::WaitUserError>();
    EXPECT_EQ(started.gameCode, code);
    EXPECT_EQ(started.gameState, 2);
}

TEST_F(Tables, CreationIsRefusedForBadSettingsAndForAClubOfSomebodyElse) {
    // A refused creation shows as code 0. The cases are a zero blind, a minimum rate above the
    // maximum, and a club that user 2 did not found.
    EXPECT_EQ(create(1, {.smallBlind = 0}), 0);
    EXPECT_EQ(create(1, {.minRate = 3, .maxRate = 2}), 0);
    EXPECT_EQ(create(2, {.createType = 2, .clubId = Accounts::kClub}), 0);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kCreateTableFailure)->as<wire::CreateTableFailure>().errorCode, 2);

    const std::int32_t code = create(1, {.createType = 2, .clubId = Accounts::kClub});
    ASSERT_NE(code, 0);
    // A club table is in state 2 at once, with no waiting room and no start command.
    EXPECT_EQ(lastTo(1, kUser, cmd::game_user::kCreateTableSuccess)->as<wire::TableRecord>().gameState, 2);
    const auto listed = m_service->clubTables(Accounts::kClub);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].gameCode, code);
    EXPECT_EQ(listed[0].state, 2);
}

TEST_F(Tables, ATableViewGetsEveryPlayerTheStateTheSceneAndThePots) {
    const std::int32_t code = table({1, 2}, {200, 300});
    const std::size_t since = mark();
    enterView(3, code);
    const auto players = lastTo(3, kUser, cmd::game_user::kUserInfo)->entries<wire::UserInfo>(0);
    // Two seated players and the newcomer, who is part of the list too.
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0].playerID, 1);
    EXPECT_EQ(players[0].state, 6);
    // User 2 in chair 1 has posted the big blind of 2.
    EXPECT_EQ(players[1].score, 300 - 2);
    EXPECT_EQ(players[1].gender, 0);
    EXPECT_EQ(players[2].playerID, 3);
    EXPECT_EQ(players[2].state, 5);
    // 999 stands for having no chair.
    EXPECT_EQ(players[2].chair, 999);
    // Those already there get one record, about the newcomer, instead of the whole list.
    EXPECT_EQ(lastTo(1, kUser, cmd::game_user::kUserInfo)->as<wire::UserInfo>().playerID, 3);
    EXPECT_EQ(lastTo(3, kUser, cmd::game_user::kStateStart)->as<wire::StateStart>().isStarted, 1);
    // One who comes after hears of the spectator too, whom a seat that he takes later then names.
    enterView(4, code);
    const auto later = lastTo(4, kUser, cmd::game_user::kUserInfo)->entries<wire::UserInfo>(0);
    // Seated players come first, then the earlier spectator, then the newcomer.
    ASSERT_EQ(later.size(), 4u);
    EXPECT_EQ(later[2].playerID, 3);
    EXPECT_EQ(later[2].chair, 999);
    EXPECT_EQ(later[3].playerID, 4);

    command(3, kUser, cmd::game_user::kGameScene, wire::GameUserReq{.gameCode = code, .userID = 3});
    const auto scene = lastTo(3, kUser, cmd::game_user::kTableScene)->as<wire::TableScene>();
    EXPECT_EQ(scene.optTime, 15);
    // With two players the small blind in chair 0 acts first.
    EXPECT_EQ(scene.actionPlayer, 0);
    // The blinds, 1 and 2. The scene counts them as pot score, while the list of pots below is
    // still empty.
    EXPECT_EQ(scene.potScore, 3);
    EXPECT_EQ(scene.chairHandPoker[0][0], 0) << "a spectator sees nobody's cards";
    command(1, kUser, cmd::game_user::kGameScene, wire::GameUserReq{.gameCode = code, .userID = 1});
    // The same field as above, now filled because the asker holds the cards.
    EXPECT_NE(lastTo(1, kUser, cmd::game_user::kTableScene)->as<wire::TableScene>().chairHandPoker[0][0], 0);

    command(3, kGame, cmd::game::kGetSidePort, wire::GameUserReq{.gameCode = code, .userID = 3});
    EXPECT_THAT(lastTo(3, kGame, cmd::game::kSidePorts)->entries<wire::SidePort>(8), IsEmpty())
        << "the blinds are bets, not yet a pot";

    // A connection that drops and comes back gets the players and the pots with its next scene.
    m_service->disconnected(1);
    // Set after the drop, so that just the frames of the return are counted.
    const std::size_t back = mark();
    command(1, kUser, cmd::game_user::kGameScene, wire::GameUserReq{.gameCode = code, .userID = 1});
    EXPECT_EQ(framesTo(1, kUser, cmd::game_user::kUserInfo, back).size(), 1u);
    EXPECT_EQ(framesTo(1, kGame, cmd::game::kSidePorts, back).size(), 1u);
    // A request in the name of somebody else does nothing.
    command(3, kUser, cmd::game_user::kGameScene, wire::GameUserReq{.gameCode = code, .userID = 1});
    // Still the one scene that user 1 asked for; an answer to user 3's request would make it two.
    EXPECT_EQ(framesTo(1, kUser, cmd::game_user::kTableScene, back).size(), 1u);
    (void)since;
}

TEST_F(Tables, ASeatWaitsForABuyInThatTheOwnerApproves) {
    // A unit is 100 chips and at most three units may be bought, with the owner's consent.
    const std::int32_t code = create(1, {.enterScore = 100, .minRate = 1, .maxRate = 3, .control = true});
    startTable(1, code);
    enterView(1, code);
    enterView(2, code);
    sit(1, code, 0);
    sit(2, code, 0);  // taken
    sit(2, code, 4);
    const std::size_t since = mark();
    // Three tries but two states: the try for the taken chair changes nothing that the others are
    // told.
    EXPECT_THAT(states(1, 0), ElementsAre(2, 2));

    buy(1, code, 200);  // the owner needs nobody's approval
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kBuyScoreSuccess)->as<wire::BuyScoreSuccess>().score, 200);
    // 200 chips are two units with a fee of 10 each, so 220 leave the hall.
    EXPECT_EQ(m_accounts.balance[1], Accounts::kBalance - 220) << "two units and their fee";

    // Not a whole number of units, so it is refused at once and the owner is not asked.
    buy(2, code, 150);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kBuyScoreError)->as<wire::BuyScoreError>().errorCode, 3);
    buy(2, code, 400);
    EXPECT_EQ(framesTo(2, kUser, cmd::game_user::kBuyScoreError, since).size(), 2u) << "more than three units";

    // Exactly three units: the upper limit itself is allowed.
    buy(2, code, 300);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kBuyScoreWait)->as<wire::BuyScoreWait>().leftTime, 60);
    const auto asked = lastTo(1, kUser, cmd::game_user::kBuyScoreApply)->as<wire::BuyScoreApply>();
    EXPECT_EQ(asked.playerID, 2);
    EXPECT_EQ(asked.score, 300);
    command(1, kUser, cmd::game_user::kRequestBuyScoreList, wire::GameCodeReq{code});
    EXPECT_EQ(lastTo(1, kUser, cmd::game_user::kBuyScoreApply)->entries<wire::BuyScoreApply>(0).size(), 1u);
    // Only the owner answers.
    command(2, kUser, cmd::game_user::kAgreeBuyScore,
            wire::AgreeBuyScoreReq{.agree = 1, .playerID = 2, .gameCode = code, .score = 300});
    // User 2 cannot approve the own request, and nothing is taken while it waits.
    EXPECT_EQ(m_accounts.balance[2], Accounts::kBalance);
    command(1, kUser, cmd::game_user::kAgreeBuyScore,
            wire::AgreeBuyScoreReq{.agree = 1, .playerID = 2, .gameCode = code, .score = 300});
    // The money moves on approval: 300 and a fee of 30.
    EXPECT_EQ(m_accounts.balance[2], Accounts::kBalance - 330);
    EXPECT_EQ(lastTo(1, kUser, cmd::game_user::kBuyScoreSuccess)->as<wire::BuyScoreSuccess>().playerID, 2);
    // One change to state 3 for each purchase. The earlier seat changes lie before the mark.
    EXPECT_THAT(states(1, since), ElementsAre(3, 3));
    // 200 and 300; the fees do not count as chips on the table.
    EXPECT_EQ(m_service->chipsOnTables(), 500);

    // A refusal and a lapse.
    buy(2, code, 100);
    command(1, kUser, cmd::game_user::kAgreeBuyScore,
            wire::AgreeBuyScoreReq{.agree = 0, .playerID = 2, .gameCode = code, .score = 100});
    // Code 6 is the owner's refusal.
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kBuyScoreError)->as<wire::BuyScoreError>().errorCode, 6);
    buy(2, code, 100);
    // One second short of the limit, so the newest error is still the refusal of the request
    // before.
    advance(59s);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kBuyScoreError)->as<wire::BuyScoreError>().errorCode, 6);
    advance(1s);
    // At 60 seconds the request lapses with a code of its own, 7.
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kBuyScoreError)->as<wire::BuyScoreError>().errorCode, 7);
    EXPECT_EQ(m_accounts.balance[2], Accounts::kBalance - 330);
}

TEST_F(Tables, StandingUpKeepsTheChipsAtTheTableAndLeavingCashesThemOut) {
    const std::int32_t code = create(1, {.enterScore = 100, .control = false});
    startTable(1, code);
    enterView(1, code);
    enterView(2, code);
    sit(2, code, 3);
    // Cancelling with no chips frees the seat.
    command(2, kUser, cmd::game_user::kCancelBuyScore, wire::GameCodeReq{code});
    // Back to watching: the user keeps the view and loses just the chair.
    EXPECT_EQ(lastTo(1, kUser, cmd::game_user::kUserState)->as<wire::UserState>().state, 5);
    sit(2, code, 3);
    buy(2, code, 500);
    const std::size_t since = mark();
    command(2, kUser, cmd::game_user::kStandUp, wire::SeatReq{.gameCode = code, .userID = 2, .gameID = 1, .chair = 3});
    const auto stood = lastTo(1, kUser, cmd::game_user::kUserState)->as<wire::UserState>();
    EXPECT_EQ(stood.state, 5);
    // The record still names the chair that was given up, so that the others know which one is
    // free.
    EXPECT_EQ(stood.chair, 3);
    // The chips stay booked to user 2 at the table and do not return to the hall yet.
    EXPECT_EQ(m_service->chipsOnTables(), 500);
    sit(2, code, 5);
    // The second seat goes straight to state 3, without the 2 of a player who still has to buy.
    EXPECT_THAT(states(1, since), ElementsAre(5, 3)) << "back in a chair with the chips kept";
    exit(2, code);
    EXPECT_THAT(states(1, since), ElementsAre(5, 3, 0));
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kExitTableSuccess)->as<wire::ExitTable>().gameCode, code);
    // 500 chips cost 550, and leaving brings back 500.
    EXPECT_EQ(m_accounts.balance[2], Accounts::kBalance - 50) << "only the fee stays behind";
    EXPECT_EQ(m_service->chipsOnTables(), 0);
}

TEST_F(Tables, APauseStopsTheClocksUntilTheOwnerResumesOrItsLimitPasses) {
    const std::int32_t code = table({1, 2}, {200, 200});
    advance(5s);
    pause(2, code, false);
    // Only the one who asked without the right to do so gets the error; the owner hears nothing.
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kStatePause)->as<wire::StatePause>().errorCode, 2);
    EXPECT_FALSE(lastTo(1, kUser, cmd::game_user::kStatePause));
    pause(1, code, false);
    const auto paused = lastTo(2, kUser, cmd::game_user::kStatePause)->as<wire::StatePause>();
    EXPECT_EQ(paused.running, 0);
    EXPECT_EQ(paused.timeLimit, 300);
    const std::size_t since = mark();
    // A call that would be legal if the game were running.
    act(1, code, 3, 1);
    // Far more than the turn has left, so a clock that went on would show up as a time-out.
    advance(100s);
    EXPECT_THAT(handSubs(1, since), IsEmpty()) << "no action and no time-out while paused";

    pause(1, code, true);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kStatePause)->as<wire::StatePause>().running, 1);
    // The turn, shown 1.7 s into the hand, had 19.4 s in all, and 14.4 s left when the game paused.
    advance(14s);
    EXPECT_THAT(handSubs(1, since), IsEmpty());
    advance(500ms);
    // The time-out folds for the player, who faces the big blind.
    EXPECT_EQ(lastAction(1).actionOptType, 1) << "the turn's clock went on where it stopped";

    pause(1, code, false);
    // The limit starts anew with each pause: the 100 seconds spent in the first one are not taken
    // off these 300.
    advance(299s);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kStatePause)->as<wire::StatePause>().running, 0);
    advance(1s);
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kStatePause)->as<wire::StatePause>().running, 1);
}

TEST_F(Tables, AClosingTablePaysOutAndRanksItsPlayers) {
    // The table lives for one minute. Chair 0 has the button, chair 1 the small blind and chair 2
    // the big blind.
    const std::int32_t code = table({1, 2, 3}, {200, 300, 400}, {.minutes = 1});
    act(1, code, 5);  // all-in 200
    act(2, code, 1);
    act(3, code, 3);
    // Lets the remaining cards come out in short steps and stops at the end of the hand, before a
    // second one could change the figures. Ten steps are 15 s at most, well inside the table's
    // minute.
    for (int step = 0; step < 10 && !lastTo(1, kGame, cmd::game::kGameEnd); ++step)
        advance(1500ms);
    ASSERT_TRUE(lastTo(1, kGame, cmd::game::kGameEnd));
    // Paused, no further hand starts before the table's minute is up.
    pause(1, code, false);
    // At most 45 s have passed here, so the table is still open. The next 30 s go beyond the
    // minute, and it closes although it is paused.
    advance(30s);
    EXPECT_FALSE(lastTo(2, kGame, cmd::game::kClosingData));
    advance(30s);
    const auto closing = lastTo(2, kGame, cmd::game::kClosingData);
    ASSERT_TRUE(closing);
    const auto data = closing->as<wire::ClosingData>();
    EXPECT_EQ(data.figures[3], 1) << "hands played";
    EXPECT_EQ(data.figures[5], 900) << "total bought";
    // This figure belongs to the receiver, user 2, who folded the small blind of 1.
    EXPECT_EQ(data.figures[2], -1) << "the small blind lost";
    EXPECT_EQ(data.second.value, -1);
    // User 3 wins the 200 of user 1 and the 1 of user 2. The three results add up to 0.
    EXPECT_EQ(data.first.value, 201);
    EXPECT_EQ(data.third.value, -200);
    // The buy-in records follow directly after the fixed part, one for each player.
    EXPECT_EQ(closing->entries<wire::BuyScorePlayer>(sizeof(wire::ClosingData)).size(), 3u);
    EXPECT_EQ(m_service->chipsOnTables(), 0);
    // `table` uses a unit of 1, which carries no fee, so the hall is back at its full total.
    EXPECT_EQ(m_accounts.total(), 20 * Accounts::kBalance);
    ASSERT_EQ(m_closed.size(), 1u);
    EXPECT_EQ(m_closed[0].gameCode, code);
    EXPECT_EQ(m_closed[0].results.size(), 3u);

    // The table is gone.
    enterView(1, code);
    EXPECT_EQ(lastTo(1, kUser, cmd::game_user::kEnterTableError)->as<wire::EnterTableError>().gameCode, code);
    command(2, kUser, cmd::game_user::kRequestWaitUser, wire::TableReq{.gameID = 1, .gameCode = code, .userID = 2});
    // State 0 answers for a table that no longer exists, unlike the 2 of a started one.
    EXPECT_EQ(lastTo(2, kUser, cmd::game_user::kRequestWaitUserError)->as<wire::WaitUserError>().gameState, 0);
}

TEST_F(Tables, ChatIsRelayedToTheOthersInTheSenderNameOnly) {
    const std::int32_t code = table({1, 2}, {200, 200});
    enterView(3, code);
    const std::string json = R"({"m_text":"hi"})";
    // The message is a head, a four-byte length and the JSON text. The head stays zero here and is
    // filled in for each sender.
    std::vector<std::uint8_t> body(sizeof(wire::ChatReqHead));
    const zavolo::WireInt length = static_cast<std::int32_t>(json.size());
    body.insert(body.end(), reinterpret_cast<const std::uint8_t*>(&length),
                reinterpret_cast<const std::uint8_t*>(&length) + 4);
    body.insert(body.end(), json.begin(), json.end());
    // Writes a new head over the front of the shared buffer and returns a copy. The text has to be
    // in the buffer already, because the head's length is worked out from its size.
    const auto head = [&](UserId sender) {
        const wire::ChatReqHead value{.fromType = 4,
                                      .senderID = sender,
                                      .targetID = code,
                                      .msgType = 0,
                                      .bodyLength = static_cast<std::uint16_t>(body.size() - 12)};
        std::memcpy(body.data(), &value, sizeof value);
        return body;
    };
    command(2, kUser, cmd::game_user::kGameChat, head(1));
    EXPECT_FALSE(lastTo(3, kUser, cmd::game_user::kChatMessages)) << "sent in another's name";
    command(2, kUser, cmd::game_user::kGameChat, head(2));
    const auto relayed = lastTo(3, kUser, cmd::game_user::kChatMessages);
    ASSERT_TRUE(relayed);
    // The length and the text pass through unchanged behind a new head; here they are 4 and 15
    // bytes.
    EXPECT_EQ(relayed->body.size(), sizeof(wire::ChatHead) + 4 + json.size());
    EXPECT_EQ(relayed->as<wire::ChatHead>().gameCode, code);
    // The other player and the spectator get the message, but it is not echoed to its sender.
    EXPECT_TRUE(lastTo(1, kUser, cmd::game_user::kChatMessages));
    EXPECT_FALSE(lastTo(2, kUser, cmd::game_user::kChatMessages));
}

TEST_F(Tables, TheReviewTheLiveRecordAndAShownCardFollowTheLastHand) {
    const std::int32_t code = table({1, 2}, {200, 200});
    // The hand ends at once without a showdown: user 1 loses the small blind of 1 and user 2 wins
    // it.
    act(1, code, 1);  // the button folds
    command(1, kGame, cmd::game::kGameReview, wire::GameUserReq{.gameCode = code, .userID = 1});
    const auto review = lastTo(1, kGame, cmd::game::kReview)->entries<wire::ReviewPlayer>(8);
    ASSERT_EQ(review.size(), 2u);
    EXPECT_EQ(review[0].inHand, 0);
    EXPECT_EQ(review[0].winScore, -1);
    EXPECT_NE(review[0].handPoker[0], 0) << "the player's own cards";
    EXPECT_EQ(review[1].winScore, 1);
    EXPECT_EQ(review[1].handPoker[0], 0) << "nobody else's without a showdown";

    // The second card of chair 0, taken from the player's own start record; the request has to
    // name both its index and its value.
    const std::uint8_t own =
        framesTo(1, kGame, cmd::game::kGameStart).back().as<wire::GameStart>().chairHandPoker[0][1];
    // The index is right but the value is one off, so the card must not be shown to the other
    // player.
    command(
        1, kGame, cmd::game::kShareHandPoker,
        wire::ShareHandPokerReq{.gameCode = code, .userID = 1, .index = 1, .show = static_cast<std::uint8_t>(own + 1)});
    EXPECT_FALSE(lastTo(2, kGame, cmd::game::kSharedCard)) << "not the player's card";
    command(1, kGame, cmd::game::kShareHandPoker,
            wire::ShareHandPokerReq{.gameCode = code, .userID = 1, .index = 1, .show = own});
    const auto shared = lastTo(2, kGame, cmd::game::kSharedCard)->as<wire::SharedCard>();
    EXPECT_EQ(shared.chair, 0);
    EXPECT_EQ(shared.card, own);

    command(2, kGame, cmd::game::kInstantPlayerRecord, wire::GameUserReq{.gameCode = code, .userID = 2});
    const auto bought = lastTo(2, kGame, cmd::game::kBuyScorePlayers)->entries<wire::BuyScorePlayer>(8);
    ASSERT_EQ(bought.size(), 2u);
    // Purchases and results are listed apart: 200 bought and 1 lost, not a stack of 199.
    EXPECT_EQ(bought[0].buyScore, 200);
    EXPECT_EQ(bought[0].winScore, -1);
    EXPECT_TRUE(lastTo(2, kGame, cmd::game::kLookonPlayers));
}

TEST_F(Tables, ComputerPlayersFillANewTableAndPlayWithOnePerson) {
    // Has to come before the table is created, because it puts a new service in place of the one
    // that holds the tables.
    remake({.seed = 3, .stackedDeck = {}, .computerPlayers = true, .computerSeats = 3});
    const std::int32_t code = create(1, {.enterScore = 100});
    startTable(1, code);
    enterView(1, code);
    const auto players = lastTo(1, kUser, cmd::game_user::kUserInfo)->entries<wire::UserInfo>(0);
    // Three computer players and the person, who is only watching so far.
    ASSERT_EQ(players.size(), 4u);
    // The computer players leave chair 0 free, so the person can sit there below.
    EXPECT_EQ(players[0].chair, 2);
    // Ten units of 100.
    EXPECT_EQ(players[0].score, 1000);
    EXPECT_FALSE(players[0].name.empty());
    sit(1, code, 0);
    buy(1, code, 500);
    startGame(1, code);
    // The person lets every turn run out; the computer players play on.
    advance(std::chrono::minutes(10));
    EXPECT_GT(framesTo(1, kGame, cmd::game::kGameEnd).size(), 5u);
    // Three times 1000 and the person's 500. Chips only change hands, however many hands were
    // played.
    EXPECT_EQ(m_service->chipsOnTables(), 3500);
}

TEST_F(Tables, BadInputIsDroppedOrRefused) {
    const std::int32_t code = table({1, 2}, {200, 200});
    // A fixed seed, so the frame that causes a failure turns up again in the next run.
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        const std::uint16_t mainId = random() % 2 ? kUser : kGame;
        const auto subId = static_cast<std::uint16_t>(random() % 40);
        // Lengths run from 0 to 199 bytes, so bodies shorter and longer than the expected record
        // both occur.
        std::vector<std::uint8_t> body(random() % 200);
        for (auto& byte : body)
            byte = static_cast<std::uint8_t>(random());
        // Two four-byte numbers need 8 bytes; shorter bodies stay fully random.
        if (body.size() >= 8 && random() % 2) {
            // Often aimed at the real table, by one of its players.
            const zavolo::WireInt ids[2] = {code, static_cast<std::int32_t>(1 + random() % 2)};
            std::memcpy(body.data(), ids, sizeof ids);
        }
        // The sender is drawn apart from the user named in the body, so many frames speak for
        // somebody else, and user 3 is not at the table at all.
        command(static_cast<UserId>(1 + random() % 3), mainId, subId, body);
        // Lets turns lapse and new hands begin between the frames. The 60 steps make three
        // minutes, far less than the hour the table lasts.
        if (round % 50 == 0)
            advance(3s);
    }
    // Whatever was accepted, no chip may appear or vanish. The sum has no term for fees or
    // insurance, because `table` sets a unit of 1 and insurance is off by default.
    EXPECT_EQ(m_accounts.total() + m_service->chipsOnTables(), 20 * Accounts::kBalance);
}

}  // namespace
}  // namespace standin::testing
