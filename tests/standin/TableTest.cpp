#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "protocol/wire/HandMessages.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableRecord.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

namespace cmd = zavolo::cmd;

// Stands in nextChair when nobody is to act, so it must be ruled out before nextChair is used as
// an index.
constexpr std::uint16_t kNobody = 999;
constexpr std::uint8_t kCheck = 2, kCall = 3;

// The chips of all accounts and all tables together.
std::int64_t chipsInPlay(const StandInProcess& standIn) {
    rapidjson::Document chips;
    chips.Parse(standIn.hook("/standin/chips").c_str());
    // Chips move between the two on buying in and on closing, so only their sum can be compared
    // across a test.
    return chips["balances"].GetInt64() + chips["tables"].GetInt64();
}

// Two people at one table over real sockets, with no computer players: the stand-in's hands as clients see them.
class Table : public testing::Test {
protected:
    // The first player creates the table, and everyone then sits in the chair of his index with
    // 1000 chips. Returns the table's code, or 0 when no table came, which the tests check before
    // going on.
    std::int32_t openTable(const std::vector<RawPeer*>& players, const std::vector<std::int32_t>& ids) {
        RawPeer& owner = *players.front();
        owner.send(cmd::kMainGameUser, cmd::game_user::kCreateTable,
                   wire::CreateTableReq{.gameType = 7,
                                        .gameName = "Two of us",
                                        .enterScore = 1,
                                        .gameTime = 60,
                                        .smallBlind = 5,
                                        .bigBlind = 10,
                                        .isAdvancedSetup = 1,
                                        .minEnterRate = 1,
                                        .maxEnterRate = 1000});
        const auto created = owner.next(cmd::kMainGameUser, cmd::game_user::kCreateTableSuccess);
        EXPECT_TRUE(created);
        const std::int32_t code = created ? engine::readRecord<wire::TableRecord>(created->body)->gameCode.value() : 0;
        owner.send(cmd::kMainGameUser, cmd::game_user::kStartTable,
                   wire::TableReq{.gameID = 1, .gameCode = code, .userID = ids.front()});
        for (std::size_t i = 0; i < players.size(); ++i) {
            players[i]->send(cmd::kMainGameUser, cmd::game_user::kEnterTable,
                             wire::EnterTableReq{.gameID = 1, .mode = 1, .gameCode = code, .userID = ids[i]});
            players[i]->send(
                cmd::kMainGameUser, cmd::game_user::kSitDown,
                wire::SeatReq{.gameCode = code, .userID = ids[i], .gameID = 1, .chair = static_cast<std::uint16_t>(i)});
            players[i]->send(cmd::kMainGameUser, cmd::game_user::kBuyScore,
                             wire::BuyScoreReq{.playerID = ids[i], .gameCode = code, .score = 1000});
            // Waiting here for each buy-in means that all have chips before the owner starts the
            // game.
            EXPECT_TRUE(players[i]->next(cmd::kMainGameUser, cmd::game_user::kBuyScoreSuccess));
        }
        owner.send(cmd::kMainGameUser, cmd::game_user::kStartGame, wire::GameCodeReq{code});
        return code;
    }

    // Whoever is named checks or calls, as the first chair hears it, until the hand ends; the number of actions.
    int checkOrCallToTheEnd(const std::vector<RawPeer*>& chairs, const std::vector<std::int32_t>& ids,
                            std::int32_t code) {
        int actions = 0;
        for (; actions < 20; ++actions) {
            // Each action frame that the first chair hears names who is next, and the move goes
            // out on that player's own connection. The others' frames stay unread here.
            const auto frame =
                chairs.front()->nextOf({{cmd::kMainGame, cmd::game::kAction}, {cmd::kMainGame, cmd::game::kGameEnd}});
            if (!frame || frame->subId == cmd::game::kGameEnd)
                return frame ? actions : -1;
            const auto action = engine::readRecord<wire::Action>(frame->body);
            if (!action || (action->nextChair != kNobody && action->nextChair >= chairs.size()))
                return -1;
            // Such a frame asks for no move. The decrement cancels the loop's increment, so with 2
            // moves counted it goes to 1 and back to 2.
            if (action->nextChair == kNobody) {
                --actions;
                continue;
            }
            // With blinds of 5 and 10 the small blind owes 5 at first, so he calls with 5; the big
            // blind then owes 0 and checks.
            const std::int32_t toCall = action->nextActionCallToBlance;
            chairs[action->nextChair]->send(cmd::kMainGame, cmd::game::kAddScore,
                                            wire::AddScoreReq{.gameCode = code,
                                                              .userID = ids[action->nextChair],
                                                              .score = toCall,
                                                              .action = toCall > 0 ? kCall : kCheck});
        }
        return -1;
    }

    // googletest builds a fixture for each test, so every test gets a process, accounts and a
    // clock of its own.
    StandInProcess standIn{{"--manual-clock", "--no-computer-players", "--seed", "7"}};
};

TEST_F(Table, PlaysAWholeHandToTheShowdownAndKeepsEveryChip) {
    RawPeer ada(standIn.gamePort()), bruno(standIn.gamePort());
    const std::vector<std::int32_t> ids = {ada.signIn(standIn, "008613800000001"),
                                           bruno.signIn(standIn, "008613800000002")};
    const std::int64_t before = chipsInPlay(standIn);
    std::vector<RawPeer*> chairs = {&ada, &bruno};
    const std::int32_t code = openTable(chairs, ids);
    ASSERT_NE(code, 0);
    ASSERT_TRUE(ada.next(cmd::kMainGame, cmd::game::kGameStart));

    // Preflop's call and check, then a check each on three streets.
    EXPECT_EQ(checkOrCallToTheEnd(chairs, ids, code), 8);
    // The helper read only Ada's connection, so Bruno's own notice of the end is still waiting.
    EXPECT_TRUE(bruno.next(cmd::kMainGame, cmd::game::kGameEnd));
    EXPECT_EQ(chipsInPlay(standIn), before);
}

// A client that comes back on a new connection before the server has seen its old one go still gets the players and
// the pots with the scene: the old connection is gone all the same, and with it whatever it missed.
TEST_F(Table, AReLoginThatOvertakesTheLostConnectionBringsThePlayersBack) {
    RawPeer ada(standIn.gamePort()), bruno(standIn.gamePort());
    const std::vector<std::int32_t> ids = {ada.signIn(standIn, "008613800000001"),
                                           bruno.signIn(standIn, "008613800000002")};
    std::vector<RawPeer*> chairs = {&ada, &bruno};
    const std::int32_t code = openTable(chairs, ids);
    ASSERT_NE(code, 0);
    ASSERT_TRUE(ada.next(cmd::kMainGame, cmd::game::kGameStart));

    RawPeer again(standIn.gamePort());
    // Ada's first connection is still open on her side at this point; the server has to close it
    // itself on this login.
    again.send(cmd::kMainLogin, cmd::login::kReLogin, wire::IdReq{.id = ids[0]});
    ASSERT_TRUE(again.next(cmd::kMainLogin, cmd::login::kReLoginBack));
    EXPECT_TRUE(ada.closedByServer());
    again.send(cmd::kMainGameUser, cmd::game_user::kGameScene, wire::GameUserReq{.gameCode = code, .userID = ids[0]});
    // Waiting for either kind shows which comes first; waiting for the players alone would not
    // prove the order.
    const auto first = again.nextOf(
        {{cmd::kMainGameUser, cmd::game_user::kUserInfo}, {cmd::kMainGameUser, cmd::game_user::kTableScene}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->subId, cmd::game_user::kUserInfo) << "the players come before the scene";
    EXPECT_TRUE(again.next(cmd::kMainGame, cmd::game::kSidePorts));
}

TEST_F(Table, ClosingPaysEverybodyOutAndTellsEachHisNewBalance) {
    RawPeer ada(standIn.gamePort()), bruno(standIn.gamePort());
    const std::vector<std::int32_t> ids = {ada.signIn(standIn, "008613800000001"),
                                           bruno.signIn(standIn, "008613800000002")};
    const std::int64_t before = chipsInPlay(standIn);
    std::vector<RawPeer*> chairs = {&ada, &bruno};
    const std::int32_t code = openTable(chairs, ids);
    ASSERT_NE(code, 0);
    // More than 0 rules out the helper's -1, so the hand is over before the clock moves.
    ASSERT_GT(checkOrCallToTheEnd(chairs, ids, code), 0);

    // The table's hour runs out while the next hand waits to be dealt.
    standIn.setClock(61 * 60 * 1000);
    std::int64_t balances = 0;
    for (RawPeer* player : chairs) {
        EXPECT_TRUE(player->next(cmd::kMainGame, cmd::game::kClosingData));
        const auto score = player->next(cmd::kMainSelf, cmd::self::kScore);
        ASSERT_TRUE(score);
        balances += engine::readRecord<wire::ScoreAndDiamond>(score->body)->score.value();
    }
    // Who won depends on the cards, but what one lost the other gained, so the sum must match that
    // at sign-in.
    EXPECT_EQ(balances, ada.scoreAtSignIn() + bruno.scoreAtSignIn());
    EXPECT_EQ(chipsInPlay(standIn), before);
}

}  // namespace
}  // namespace zavolo
