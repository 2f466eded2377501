/*
 * Feeds raw server messages about tables through HallMessageController and checks what comes out:
 * posted notifications, waiting rooms kept or forgotten, the installed table controller, and the
 * callbacks of a club's game list. Payloads are built byte by byte, so the offsets and lengths in
 * the tests spell out the wire format the handlers must read. The fixture records selected
 * notifications in the order they are posted, together with their objects. The handlers work on
 * shared managers, so a test sets up a waiting room or a callback before it sends the message that
 * needs it.
 */
#include <optional>

#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubGameManager.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/HallMessageController.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameMessageController.h"
#include "protocol/table/PrepareGameManager.h"
#include "protocol/table/TexasHoldemController.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kCode = 612345;
constexpr int kClub = 88;

// A 238-byte table record.
WireBytes tableRecord(int gameCode, int createType, int createTime, const char* name, int gameType = 7) {
    // The fields lie end to end without padding. The text at 6 runs to 70, those at 88 and 152
    // take 64 bytes each and end at 216, and the u16 at 236 closes the record at 238. The integer
    // at 225 is therefore not aligned.
    WireBytes record(238);
    record.u16(0, createType).i32(2, kClub).text(6, "Aces").u16(70, gameType).u16(72, 3).u16(74, 1);
    record.i32(76, gameCode).i32(80, 1001).i32(84, createTime).text(88, "Carol").text(152, name);
    record.i32(216, 200).i32(220, 20).u8(224, 1).i32(225, 90).u8(229, 1).u16(230, 5).u16(232, 10);
    record.u16(234, 1).u16(236, 4);
    return record;
}

// A configuration read back from its text; it lives to the end of the frame.
TexasHoldemConfig* configOf(const std::string& text) {
    return new TexasHoldemConfig(text);
}

class GameMessages : public EngineTest {
protected:
    GameMessages() {
        for (const std::string_view name :
             {notification::kGetGameFailed, notification::kGameStartDataDelete, notification::kGetGameConfig,
              notification::kCreateTableSuccess, notification::kStartTableSuccess, notification::kExitTableSuccess}) {
            // The name is captured by value because the loop variable is gone by the time a
            // notification arrives.
            listener.observe(name, [this, name](const Payload& payload) {
                // The RefPtr keeps the posted object alive, so a test can inspect it after the
                // post is over.
                posts.emplace_back(std::string(name), payload.object<Ref>());
            });
        }
    }
    ~GameMessages() override {
        // Both managers are reached through getInstance and are not owned by the fixture, so what
        // a test put into them is taken out here.
        games()->setGameController(nullptr);
        ClubGameManager::getInstance()->reset();
    }

    // Delivers a payload through the hall handler, as the network client would: followed by a zero byte.
    bool send(int main, int sub, WireBytes& bytes) {
        bytes.bytes().push_back(0);
        // The added zero is left out of the length. The tests on short and uneven payloads depend
        // on this: 7 bytes must be reported as 7, not 8.
        const bool handled =
            HallMessageController::getInstance()->handleMessage(main, sub, bytes.data(), bytes.size() - 1);
        bytes.bytes().pop_back();
        return handled;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> seen;
        for (const auto& post : posts)
            seen.push_back(post.first);
        return seen;
    }
    int valueOf(std::size_t post, const char* key) const {
        // A payload that is not ViewData and a key that is missing both read as -1. at() throws
        // when there is no such post, so tests assert the list of names first.
        const auto* data = dynamic_cast<const ViewData*>(posts.at(post).second.get());
        return data ? data->getInt(key, -1) : -1;
    }

    static GameMessageController* games() { return GameMessageController::getInstance(); }

    Owner listener;
    std::vector<std::pair<std::string, RefPtr<Ref>>> posts;
};

TEST_F(GameMessages, AnEntryErrorIsAnnouncedAndForgetsTheWaitingRoom) {
    RecordingServer server;
    // The room has to exist before the error arrives; otherwise finding none at the end would
    // prove nothing.
    PrepareGameManager::getInstance()->enterGame(PrepareGameManager::FromConfig, 3, kCode, 1, {});
    WireBytes error(8);
    error.i32(0, kCode).i32(4, 17);
    send(199, 59, error);
    ASSERT_THAT(names(), ElementsAre("Get_Game_Failed", "Game_Start_Data_Delete"));
    EXPECT_EQ(valueOf(0, "ErrorCode"), 17);
    EXPECT_EQ(valueOf(1, "GameCode"), kCode);
    EXPECT_EQ(PrepareGameManager::getInstance()->find(kCode), nullptr);

    posts.clear();
    // One byte short of the 8 that hold code and error: the message is dropped without a post.
    WireBytes shorter(7);
    send(199, 59, shorter);
    EXPECT_THAT(names(), IsEmpty());
}

TEST_F(GameMessages, TheConfigurationOnEntryInstallsTheTableController) {
    // The foreign type goes first, while no controller is installed, so the null check below can
    // tell whether that record installed one.
    WireBytes other = tableRecord(kCode, 0, 1500000000, "Other", 3);
    send(199, 60, other);
    EXPECT_THAT(names(), IsEmpty()) << "another game type";
    EXPECT_EQ(games()->getGameController(), nullptr);

    WireBytes record = tableRecord(kCode, 0, 1500000000, "Friday");
    send(199, 60, record);
    ASSERT_THAT(names(), ElementsAre("Get_Game_Config"));
    // Here the post carries the configuration itself, not a ViewData with keys, so valueOf would
    // give -1 for it.
    auto* config = dynamic_cast<TexasHoldemConfig*>(posts[0].second.get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getGameCode(), kCode);
    EXPECT_EQ(config->getGameName(), "Friday");
    EXPECT_EQ(config->getGameTime(), 90);
    EXPECT_TRUE(config->getIsInsurance()) << "the configuration on entry keeps its insurance flag";
    EXPECT_EQ(config->getBigBlind(), 10);
    EXPECT_EQ(games()->getGameController(), TexasHoldemController::getInstance());
}

TEST_F(GameMessages, WithNoTableControllerOnlyTablesMessagesAreHandled) {
    WireBytes payload(12);
    // A false result tells only how the message was answered. PlayerCountsReachTheClubsGames sends
    // 208, 2 without installing a controller either, and its counts still reach the callback.
    EXPECT_FALSE(send(200, 151, payload));
    EXPECT_FALSE(send(208, 2, payload));
    WireBytes started(4);
    started.i32(0, kCode);
    EXPECT_TRUE(send(199, 52, started));
}

TEST_F(GameMessages, TablesCreatedOrStartedAfterLeavingOneAreNotLost) {
    RecordingServer server;
    RecordingTable table;
    // Getting the demo table installs the controller, and leaving the game removes it, which is
    // the situation the messages below must cope with.
    GameFactory::getInstance()->getGameView(nullptr);
    GameFactory::getInstance()->exitGame();
    EXPECT_EQ(games()->getGameController(), nullptr);

    WireBytes created = tableRecord(kCode, 0, 1500000000, "Next", 7);
    EXPECT_TRUE(send(199, 50, created));
    const auto* entry = PrepareGameManager::getInstance()->find(kCode);
    ASSERT_NE(entry, nullptr) << "the created table has its waiting room";
    // Only the code is sent, so the message relies on the waiting room made by the creation
    // message above; its state is looked up afresh afterwards.
    WireBytes started(4);
    started.i32(0, kCode);
    EXPECT_TRUE(send(199, 52, started));
    EXPECT_EQ(PrepareGameManager::getInstance()->find(kCode)->state, GameConfig::Started);
    EXPECT_THAT(names(), ElementsAre("Create_Table_Success", "Start_Table_Success"));

    // Main number 199 carries both waiting-room messages and records for an open table, so the sub
    // number decides: 50 and 52 are handled without a table, 102 is not.
    WireBytes state(12);
    state.i32(0, kCode).i32(4, 5).u16(8, 3).u16(10, 2);
    EXPECT_FALSE(send(199, 102, state)) << "a table record without a view is dropped";
}

TEST_F(GameMessages, LeavingAWaitingRoomIsAnnouncedAndForgetsIt) {
    RecordingServer server;
    // The handler compares the leaving user with this ID. Without it the departure of 1001 could
    // not be told from that of 2002.
    UserData::getInstance()->setUserID(1001);
    PrepareGameManager::getInstance()->enterGame(PrepareGameManager::FromConfig, 3, kCode, 1001, {});
    WireBytes someoneElse(8);
    // In this message the user comes first and the table's code second, the reverse of the entry
    // error above.
    someoneElse.i32(0, 2002).i32(4, kCode);
    send(199, 56, someoneElse);
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_NE(PrepareGameManager::getInstance()->find(kCode), nullptr);

    WireBytes left(8);
    left.i32(0, 1001).i32(4, kCode);
    EXPECT_TRUE(send(199, 56, left)) << "with no table on stage";
    ASSERT_THAT(names(), ElementsAre("Exit_Table_Sucess"));
    EXPECT_EQ(valueOf(0, "TableCode"), kCode);
    EXPECT_EQ(PrepareGameManager::getInstance()->find(kCode), nullptr);
}

TEST_F(GameMessages, AClubsGameListKeepsTheFirstGameOfEachSecond) {
    std::vector<std::string> games;
    ClubGameManager::getInstance()->setUpdateGamelList(
        kClub, [&](int, const std::vector<std::string>& texts) { games = texts; });
    // Three records of 238 bytes. The first two share the creation time 1500000000, so the second
    // is dropped although its code differs; the third is 60 seconds later and stays.
    WireBytes list = tableRecord(700001, 2, 1500000000, "First");
    append(list.bytes(), tableRecord(700002, 2, 1500000000, "Same second").bytes());
    append(list.bytes(), tableRecord(700003, 2, 1500000060, "Later").bytes());
    send(208, 1, list);
    ASSERT_EQ(games.size(), 2U);
    EXPECT_EQ(configOf(games[0])->getGameName(), "First");
    EXPECT_EQ(configOf(games[1])->getGameName(), "Later");
    // The record sets the same bytes as the one on entry, whose configuration does have insurance,
    // so the flag is lost on the way into the list's text.
    EXPECT_FALSE(configOf(games[0])->getIsInsurance()) << "a listed table's text has no insurance";
}

TEST_F(GameMessages, AGameListCountsWholeRecordsAndOnlyAClubsListIsKept) {
    std::vector<std::string> games;
    ClubGameManager::getInstance()->setUpdateGamelList(
        kClub, [&](int, const std::vector<std::string>& texts) { games = texts; });
    // Create type 3 in the first record rejects the whole list, even though the second record, of
    // type 2, would be a club's game.
    WireBytes notAClub = tableRecord(700001, 3, 1500000000, "Group");
    append(notAClub.bytes(), tableRecord(700002, 2, 1500000100, "Club").bytes());
    send(208, 1, notAClub);
    EXPECT_THAT(games, IsEmpty()) << "the first record names the owner";

    WireBytes list = tableRecord(700001, 2, 1500000000, "A");
    append(list.bytes(), tableRecord(700002, 2, 1500000100, "B").bytes());
    // Two records make 476 bytes and five stray ones follow. 481 / 238 gives 2 whole records, and
    // the rest must not be read as a third.
    list.bytes().resize(476 + 5, 0xEE);
    send(208, 1, list);
    EXPECT_EQ(games.size(), 2U);
}

TEST_F(GameMessages, PlayerCountsReachTheClubsGames) {
    std::vector<GamePlayerCount> counts;
    ClubGameManager::getInstance()->setUpdateGamePlayerCount(
        kClub, [&](int, const std::vector<GamePlayerCount>& received) { counts = received; });
    // An entry takes 11 bytes: club, game code, then create type, players and seats in one byte
    // each. The 25 bytes hold two entries, and the last three are left over.
    WireBytes entries(22 + 3);
    entries.i32(0, kClub).i32(4, 700001).u8s(8, {2, 4, 9}).i32(11, kClub).i32(15, 700002).u8s(19, {2, 9, 9});
    send(208, 2, entries);
    ASSERT_EQ(counts.size(), 2U);
    EXPECT_EQ(counts[0].m_gameCode, 700001);
    EXPECT_EQ(counts[0].m_playerCount, 4);
    EXPECT_EQ(counts[0].m_seatCount, 9);
    EXPECT_EQ(counts[1].m_playerCount, 9);

    counts.clear();
    WireBytes group(11);
    // The byte at 8 is the create type; with 1 in place of 2 the entry is not a club's, and the
    // callback is not called.
    group.i32(0, kClub).u8(8, 1);
    send(208, 2, group);
    EXPECT_THAT(counts, IsEmpty());
}

}  // namespace
}  // namespace zavolo
