/*
 * Drives TexasHoldemManager directly, without wire messages, and reads the records it hands to the
 * table view. updatePlayer brings a player with name, score and gender, while updateMixPlayerState
 * changes the seat or state of one already stored, so the first has to come before the second. The
 * view is tied to one game code, and calls for another code leave no record.
 */
#include "protocol/records/GameBuyScoreSuccess.h"
#include "protocol/records/GameLeave.h"
#include "protocol/records/GameLookOn.h"
#include "protocol/records/GameSetUp.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/StateStart.h"
#include "protocol/table/TexasHoldemManager.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using State = TexasHoldemManager::MixPlayerState;

constexpr int kCode = 385120;

// The manager is shared by all tests, so resetData must run after each one to forget its players
// and the pointer to this table.
class TablePlayers : public EngineTest {
protected:
    TexasHoldemManager* players = TexasHoldemManager::getInstance();
    RecordingTable table;

    TablePlayers() { players->setGameView(kCode, &table); }
    ~TablePlayers() override { players->resetData(); }

    // The new player is held only by the pool, so it lasts until the end of the frame unless the
    // manager or a test takes a reference.
    static PlayerInfo* info(const std::string& name, PlayerInfo::Gender gender, int score) {
        auto* player = new PlayerInfo();
        player->setName(name);
        player->setGender(gender);
        player->setScore(score);
        return player;
    }
};

TEST_F(TablePlayers, ThePlayerListBecomesSeatRecordsThatCarryNameStackAndGender) {
    players->updatePlayer(1, kCode, 3, 7, State::Seated, info("Bob", PlayerInfo::Male, 500));
    players->updatePlayer(1, kCode, 4, 8, State::Playing, info("Eve", PlayerInfo::Female, 300));
    players->updatePlayer(1, kCode, 5, 9, State::StoodUp, info("Al", PlayerInfo::Male, 0));
    players->updatePlayer(1, kCode, 999, 10, State::Spectating, info("Cy", PlayerInfo::Male, 0));
    players->updatePlayer(1, kCode, 999, 11, State::Left, info("Di", PlayerInfo::Male, 0));
    // Five updates give four records. Seated and Playing both become GameSitDown and differ in the
    // playing flag, StoodUp becomes GameSetUp and Spectating becomes GameLookOn. Left gives
    // nothing for a player who was never stored.
    ASSERT_EQ(table.records.size(), 4U);

    auto* bob = recordAs<GameSitDown>(table.records[0].get());
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->getGameCode(), kCode);
    EXPECT_EQ(bob->getPlayerName(), "Bob");
    EXPECT_EQ(bob->getChairNum(), 3);
    EXPECT_EQ(bob->getTogalScore(), 500);
    EXPECT_EQ(bob->getPlayerGender(), PlayerInfo::Male) << "not everyone seated is a woman";
    EXPECT_FALSE(bob->getIsPlaying());
    EXPECT_TRUE(recordAs<GameSitDown>(table.records[1].get())->getIsPlaying());
    EXPECT_EQ(recordAs<GameSetUp>(table.records[2].get())->getChairNum(), 5);
    EXPECT_NE(recordAs<GameLookOn>(table.records[3].get()), nullptr);
    EXPECT_EQ(players->getPlayerChairNum(7), 3);
}

TEST_F(TablePlayers, PlayersOfAnotherTableOrWithoutARecordAreNotStored) {
    // The code differs by one from that of the registered table, which is enough for the player to
    // be ignored.
    players->updatePlayer(1, kCode + 1, 3, 7, State::Seated, info("Bob", PlayerInfo::Male, 500));
    players->updatePlayer(1, kCode, 3, 8, State::Seated, nullptr);
    EXPECT_TRUE(table.records.empty());
    // -1 is the answer for a player the manager does not know.
    EXPECT_EQ(players->getPlayerChairNum(7), -1);
}

TEST_F(TablePlayers, SeatChangesOfAKnownPlayer) {
    players->updatePlayer(1, kCode, 3, 7, State::Seated, info("Bob", PlayerInfo::Male, 500));
    table.records.clear();

    players->updateMixPlayerState(1, kCode, 7, 6, State::StoodUp);
    EXPECT_EQ(table.last<GameSetUp>()->getPlayerName(), "Bob");
    players->updateMixPlayerState(1, kCode, 7, 6, State::Seated);
    // The state change passes only a chair and a state; name, gender and score come from the
    // stored PlayerInfo and survive standing up.
    EXPECT_EQ(table.last<GameSitDown>()->getPlayerGender(), PlayerInfo::Male);
    EXPECT_EQ(table.last<GameSitDown>()->getTogalScore(), 500);
    players->updateMixPlayerState(1, kCode, 7, 6, State::Spectating);
    EXPECT_EQ(table.last<GameLookOn>()->getChairNum(), 6) << "the record names the chair left";
    // A spectator is still stored but has no chair, so -1 does not prove that a player is unknown.
    EXPECT_EQ(players->getPlayerChairNum(7), -1);
    players->updateMixPlayerState(1, kCode, 7, 999, State::Left);
    EXPECT_EQ(table.last<GameLeave>()->getPlayerID(), 7);
    EXPECT_EQ(players->findPlayer(7), nullptr);

    const std::size_t before = table.records.size();
    // Player 7 was forgotten on leaving, and a state change has no PlayerInfo to bring him back.
    // Only updatePlayer can do that.
    players->updateMixPlayerState(1, kCode, 7, 2, State::Seated);
    players->updateMixPlayerState(1, kCode, 99, 2, State::Seated);
    EXPECT_EQ(table.records.size(), before) << "strangers change nothing";
}

TEST_F(TablePlayers, AReplacedPlayerLetsGoOfTheOldRecord) {
    RefPtr<PlayerInfo> old = info("Bob", PlayerInfo::Male, 500);
    players->updatePlayer(1, kCode, 3, 7, State::Seated, old);
    EXPECT_EQ(old->referenceCount(), 3) << "the pool, the test and the manager";
    // The same ID with a new record replaces the entry, and the manager's reference to the old one
    // goes, taking the count from 3 to 2. Without that release, each refresh of the player list
    // would leave a record behind.
    players->updatePlayer(1, kCode, 4, 7, State::Seated, info("Bob", PlayerInfo::Male, 800));
    EXPECT_EQ(old->referenceCount(), 2);
}

TEST_F(TablePlayers, ABuyInGrowsTheStackOfTheChairItWentTo) {
    players->updatePlayer(1, kCode, 3, 7, State::StoodUp, info("Bob", PlayerInfo::Male, 0));
    // No chair is passed: the record's chair 3 comes from the stored player, who keeps it while
    // standing. The amount is added to his score, 0 + 400 = 400.
    players->buyScoreSuccess(kCode, 7, 400);
    auto* bought = table.last<GameBuyScoreSuccess>();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->getChairNumber(), 3);
    EXPECT_EQ(bought->getScore(), 400);
    EXPECT_EQ(players->findPlayer(7)->info->getScore(), 400);
    const std::size_t before = table.records.size();
    players->buyScoreSuccess(kCode + 1, 7, 400);
    players->buyScoreSuccess(kCode, 99, 400);
    EXPECT_EQ(table.records.size(), before);
}

TEST_F(TablePlayers, WithoutATableViewEveryRecordIsDropped) {
    // Resetting also removes the view and its game code, so the calls below have nowhere to
    // deliver and must cope with that.
    players->resetData();
    players->stateStart(kCode, true);
    players->buyScoreWait(kCode, 60);
    EXPECT_TRUE(table.records.empty());
    EXPECT_FALSE(players->checkGameCode(kCode));
}

TEST_F(TablePlayers, HandCategoriesAreNamedInTheCurrentLanguage) {
    // The categories are numbered from 1 to 10, so 0 and 11 are the nearest values outside.
    EXPECT_EQ(players->getStrHandPatterns(1), "High Card");
    EXPECT_EQ(players->getStrHandPatterns(10), "Royal Flush");
    EXPECT_EQ(players->getStrHandPatterns(0), "");
    EXPECT_EQ(players->getStrHandPatterns(11), "");
}

}  // namespace
}  // namespace zavolo
