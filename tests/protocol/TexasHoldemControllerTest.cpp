/*
 * Feeds hand-built payloads to TexasHoldemController::handleMessage under the main numbers 199 and
 * 200 and checks what comes out. Results show up in two places: records that reach the table view
 * through TexasHoldemManager, and notifications that the fixture collects in posts. The return
 * value is checked as well, with 1 for a processed payload and 0 for one that is too short or
 * broken. Offsets are written as the start of a field plus the chair's share, so 24 + 12 is chair
 * 3 in a list of 4-byte scores.
 */
#include <filesystem>
#include <random>

#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameBuyScoreApply.h"
#include "protocol/records/GameBuyScorePlayerClass.h"
#include "protocol/records/GameClosingData.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameLeave.h"
#include "protocol/records/GameLookonPlayerClass.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameScene.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSidePort.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"
#include "protocol/records/InsurePlayer.h"
#include "protocol/records/StatePause.h"
#include "protocol/table/TexasHoldemController.h"
#include "protocol/table/TexasHoldemManager.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr int kCode = 385120;

// The controller and the manager are singletons that outlive each test, while the view is a member
// of the fixture. The view is therefore registered for kCode in the constructor and taken away in
// the destructor.
class TableMessages : public EngineTest {
protected:
    TexasHoldemController* controller = TexasHoldemController::getInstance();
    RecordingTable table;
    Owner listener;
    // The notifications in order of arrival, each with its object. The RefPtr keeps the object
    // alive after the sender and the pool have let go of it.
    std::vector<std::pair<std::string, RefPtr<Ref>>> posts;

    TableMessages() {
        TexasHoldemManager::getInstance()->setGameView(kCode, &table);
        // Only the names listed here are recorded, so an empty posts says nothing about other
        // notifications.
        for (const std::string_view name :
             {notification::kUpdateGameBuyScorePlayer, notification::kUpdateGameLookonPlayer,
              notification::kGameStartDataDelete, notification::kGameSharePoker, notification::kUpdateGameChatSound,
              notification::kUpdateGameChatExpression, notification::kStartTableFailed}) {
            listener.observe(name, [this, name](const Payload& payload) {
                posts.emplace_back(std::string(name), payload.object<Ref>());
            });
        }
    }
    // Drops the view before the table member is destroyed, since the manager was given a plain
    // pointer to it.
    ~TableMessages() override { TexasHoldemManager::getInstance()->resetData(); }

    // The zero byte is in the buffer but not in the length passed on: a 45-byte action is stored
    // as 46 bytes and announced as 45. It is removed afterwards so that a test can change the same
    // payload and send it again.
    int send(int main, int sub, WireBytes& bytes) {
        bytes.bytes().push_back(0);  // Every payload is followed by a zero byte.
        const int result = controller->handleMessage(main, sub, bytes.data(), bytes.size() - 1);
        bytes.bytes().pop_back();
        return result;
    }

    // Makes a player known to the manager without a message. Seating hands the view a record of
    // its own, which is cleared so that a test sees only what its message causes.
    void seat(int playerID, int chair) {
        auto* info = new PlayerInfo();
        TexasHoldemManager::getInstance()->updatePlayer(1, kCode, chair, playerID, TexasHoldemManager::Seated, info);
        table.records.clear();
    }
};

TEST_F(TableMessages, AnActionIsReadAtItsOffsets) {
    // The fields are packed, so a 4-byte score may begin at an odd offset such as 21. Reading them
    // through an aligned struct would shift everything after the single byte at 18.
    WireBytes action(45);
    action.i32(0, kCode).u16(8, 2).i32(10, 40).i32(14, 960).u8(18, 4).u16(19, 5).i32(21, 700).i32(25, 20);
    action.i32(29, 20).i32(33, 80).i32(37, 130).i32(41, 40);
    EXPECT_EQ(send(200, 151, action), 1);
    auto* operate = table.last<GameOperate>();
    ASSERT_NE(operate, nullptr);
    EXPECT_EQ(operate->getGameCode(), kCode);
    EXPECT_EQ(operate->getAction(), 2);
    EXPECT_EQ(operate->getActionAddScore(), 40);
    EXPECT_EQ(operate->getActionScore(), 960) << "the actor's stack afterwards";
    EXPECT_EQ(operate->getActionOptType(), GameOperate::GameOptType::Raise);
    EXPECT_EQ(operate->getNextAction(), 5);
    EXPECT_EQ(operate->getNextActionScore(), 700) << "the next player's stack";
    EXPECT_EQ(operate->getNextActionBetScore(), 20);
    EXPECT_EQ(operate->getNextActionCallToBlance(), 20);
    EXPECT_EQ(operate->getNextActionMinRaise(), 80);
    EXPECT_EQ(operate->getPotScore(), 130);
    EXPECT_EQ(operate->getBlanceScore(), 40) << "the bet to match";

    WireBytes closing(45);
    // 999 needs both bytes of the 16-bit chair field; cut down to one byte it would turn into 231.
    closing.i32(0, kCode).u16(8, 999).u16(19, 999);
    send(200, 151, closing);
    EXPECT_EQ(table.last<GameOperate>()->getAction(), 999) << "chair 999 stays 999";
}

TEST_F(TableMessages, AHandStartsAndItsBoardCardsComeKnownSoFar) {
    WireBytes start(85);
    // Lists by chair have nine entries, and the last chair, 8, is filled because a wrong size or
    // stride shows there first. Its score sits at 18 + 4 * 8 = 50, right before the pot at 54, and
    // its two cards at 67 + 16 = 83 end the 85 bytes.
    start.i32(0, kCode).u16(8, 1).u16(10, 2).u16(12, 0).i32(14, 5).i32(18 + 4 * 8, 990).i32(54, 15).u8(58 + 8, 1);
    start.u8s(67 + 16, {0x11, 0x2D});
    EXPECT_EQ(send(200, 150, start), 1);
    auto* hand = table.last<GameStart>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getSmallBlindPlayer(), 1);
    EXPECT_EQ(hand->getBigBlindPlayer(), 2);
    EXPECT_EQ(hand->getButtonPlayer(), 0);
    EXPECT_EQ(hand->getSmallBlindScore(), 5);
    EXPECT_EQ(hand->m_chairTotalScore[8], 990);
    EXPECT_EQ(hand->getPotScore(), 15);
    EXPECT_EQ(hand->m_chairState[8], 1);
    EXPECT_EQ(hand->m_chairHandPoker[8][0], 0x11);
    EXPECT_EQ(hand->m_chairHandPoker[8][1], 0x2D);

    WireBytes turn(34);
    // With 3 and 1 at offsets 8 and 9, four board cards count as known. The payload carries a
    // fifth, 0x05, but the record has 0 in its place, so a card not yet dealt never reaches the
    // view.
    turn.i32(0, kCode).u8(8, 3).u8(9, 1).u8s(10, {0x01, 0x12, 0x23, 0x34, 0x05}).u8s(16, {0x09, 0x0A});
    send(200, 153, turn);
    auto* cards = table.last<GameSendPoker>();
    ASSERT_NE(cards, nullptr);
    EXPECT_THAT(cards->m_centerPoker, testing::ElementsAre(0x01, 0x12, 0x23, 0x34, 0));
    EXPECT_EQ(cards->m_chairHandPoker[0][0], 0) << "no hole cards without the flip flag";

    // Same payload, now with the flip flag set at offset 15, so the hole cards from offset 16 on
    // are taken over.
    turn.u8(15, 1);
    send(200, 153, turn);
    EXPECT_EQ(table.last<GameSendPoker>()->m_chairHandPoker[0][1], 0x0A);
    table.records.clear();
    // Sixteen bytes end just after the flag. The flag then calls for two cards for each of nine
    // chairs, which are missing, and the message is refused as a whole with no record for the
    // board cards either.
    WireBytes shortFlip(16);
    shortFlip.u8(15, 1);
    EXPECT_EQ(send(200, 153, shortFlip), 0) << "a flip needs its 18 hole-card bytes";
    EXPECT_TRUE(table.records.empty());
}

TEST_F(TableMessages, AHandEndsWithTheStacksAfterItAndOnlyShowdownChairsRanked) {
    WireBytes end(243);
    // Chair 2 is filled in each list. Its place is 2 times the entry size: 8 bytes on in the score
    // lists, 4 in the hole cards, 10 in the five-card hands and 2 in the single-byte lists.
    end.i32(0, kCode).u8(9 + 2, 1).u8(9 + 4, 2).i32(18 + 8, 77).i32(54 + 8, 150).i32(90 + 8, 1150);
    end.u8s(126 + 4, {0x1A, 0x2B}).u8s(144 + 10, {1, 2, 3, 4, 5}).u8(189 + 2, 6).u8(198 + 2, 0).u8(198 + 4, 1);
    end.i32(207 + 8, -30);
    EXPECT_EQ(send(200, 154, end), 1);
    auto* hand = table.last<GameEnd>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->m_chairScore[2], 77);
    EXPECT_EQ(hand->m_chairWinScore[2], 150);
    EXPECT_EQ(hand->m_chairBackScore[2], 1150);
    EXPECT_EQ(hand->m_chairHandPoker[2][1], 0x2B);
    EXPECT_THAT(hand->m_chairMaxPoker[2], testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(hand->m_chairPatterns[2], 6);
    // Order 0 is a real place in the ranking, so chairs without one need a different mark, 255.
    // Chair 4 has order 1 in the payload and still gets the mark.
    EXPECT_EQ(hand->m_chairHandOrder[2], 0);
    EXPECT_EQ(hand->m_chairHandOrder[4], 255) << "a showdown flag other than 1";
    EXPECT_EQ(hand->m_chairHandOrder[0], 255);
    EXPECT_EQ(hand->m_chairInsureScore[2], -30);
}

TEST_F(TableMessages, TheSceneFillsEveryField) {
    WireBytes scene(215);
    // Chair 3 stands for all chairs: it lies 12 bytes into each list of scores, 6 into each list
    // of pairs and 3 into each list of single bytes. Every list holds nine chairs, and the last
    // two 16-bit times close the 215 bytes.
    scene.i32(0, kCode).i32(4, 1001).i32(12, 5).i32(16, 20).i32(20, 40).i32(24 + 12, 30).i32(60, 95);
    scene.u16(64, 2).u16(66, 3).u16(68, 999).u16(70, 9).u16(72, 15).u16(74, 1).u8(76 + 3, 1).i32(85, 20);
    scene.i32(89 + 12, 470).u8s(125, {0x01, 0x02, 0x03}).u8s(130 + 6, {0x3C, 0x3D}).u8(148 + 3, 3);
    scene.i32(157 + 12, 60).u8s(193 + 6, {0, 1}).u16(211, 7).u16(213, 15);
    EXPECT_EQ(send(199, 110, scene), 1);
    auto* whole = table.last<GameScene>();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getPlayerID(), 1001);
    EXPECT_EQ(whole->getSmallBlindScore(), 5);
    EXPECT_EQ(whole->getCallToBlance(), 20);
    EXPECT_EQ(whole->getMinRaise(), 40);
    EXPECT_EQ(whole->m_chairBetScore[3], 30);
    EXPECT_EQ(whole->getPotScore(), 95);
    EXPECT_EQ(whole->getSmallBlindPlayer(), 2);
    EXPECT_EQ(whole->getBigBlindPlayer(), 3);
    EXPECT_EQ(whole->getActionPlayer(), 999);
    EXPECT_EQ(whole->getRemainOptTime(), 9);
    EXPECT_EQ(whole->getOptTime(), 15);
    EXPECT_EQ(whole->getButton(), 1);
    EXPECT_EQ(whole->m_chairState[3], 1);
    EXPECT_EQ(whole->getBlanceScore(), 20);
    EXPECT_EQ(whole->m_chairTotalScore[3], 470);
    EXPECT_THAT(whole->m_centerPoker, testing::ElementsAre(1, 2, 3, 0, 0));
    EXPECT_EQ(whole->m_chairHandPoker[3][1], 0x3D);
    EXPECT_EQ(whole->m_chairInsureState[3], 3);
    EXPECT_EQ(whole->m_chairInsureScore[3], 60);
    EXPECT_EQ(whole->m_chairInsurePort[3][1], 1);
    EXPECT_EQ(whole->getInsureRemainWaitTime(), 7);
    EXPECT_EQ(whole->getInsureWaitTime(), 15);
}

TEST_F(TableMessages, PlayersFromTheListKeepTheirGender) {
    // The message has no count; the number of players follows from its length, 98 bytes each, so
    // 196 bytes make two.
    WireBytes players(98 * 2);
    for (const int i : {0, 1}) {
        const std::size_t at = 98 * i;
        // The gender byte is 1 for Bob and 0 for Eve, and 1 is read as Male.
        players.i32(at, 7 + i).u8(at + 4, 1 - i).text(at + 5, i == 0 ? "Bob" : "Eve").i32(at + 69, kCode);
        players.u16(at + 73, 1).u16(at + 75, 3 + i).u8(at + 77, 3).i32(at + 78, 500 + i);
    }
    EXPECT_EQ(send(199, 81, players), 1);
    ASSERT_EQ(table.records.size(), 2U);
    auto* bob = recordAs<GameSitDown>(table.records[0].get());
    auto* eve = recordAs<GameSitDown>(table.records[1].get());
    EXPECT_EQ(bob->getPlayerGender(), PlayerInfo::Male);
    EXPECT_EQ(eve->getPlayerGender(), PlayerInfo::Female);
    EXPECT_EQ(eve->getPlayerName(), "Eve");
    EXPECT_EQ(eve->getChairNum(), 4);
    EXPECT_EQ(eve->getTogalScore(), 501);
    // A list without any player is reported as not processed.
    WireBytes none(0);
    EXPECT_EQ(send(199, 81, none), 0);
}

// The list that comes after a re-login names the player and everybody at the table: one who left while the connection
// was lost, and whose leaving was never heard, is not in it and leaves; a list of newcomers alone frees nobody.
TEST_F(TableMessages, TheWholeTablesListLetsGoOfThoseItLeavesOut) {
    constexpr int kOwn = 40;
    // The player's own ID must be set first, because a list counts as the whole table only if it
    // names this player.
    UserData::getInstance()->setUserID(kOwn);
    const auto list = [](std::vector<std::pair<int, int>> players) {
        WireBytes bytes(98 * players.size());
        for (std::size_t i = 0; i < players.size(); ++i) {
            const std::size_t at = 98 * i;
            bytes.i32(at, players[i].first).text(at + 5, "Someone").i32(at + 69, kCode);
            bytes.u16(at + 73, 1).u16(at + 75, players[i].second).u8(at + 77, 3).i32(at + 78, 500);
        }
        return bytes;
    };
    auto first = list({{kOwn, 0}, {7, 3}, {8, 4}});
    EXPECT_EQ(send(199, 81, first), 1);
    // This list lacks kOwn, so it only adds player 9; the table now holds 40, 7, 8 and 9.
    auto newcomer = list({{9, 5}});
    EXPECT_EQ(send(199, 81, newcomer), 1);
    EXPECT_FALSE(std::ranges::any_of(table.records, [](const RefPtr<GameDataBase>& record) {
        return recordAs<GameLeave>(record.get()) != nullptr;
    }));
    table.records.clear();

    // This one names kOwn and so replaces the picture of the table: 40 and 8 stay, while 7 and 9
    // are missing from it and leave.
    auto again = list({{kOwn, 0}, {8, 4}});
    EXPECT_EQ(send(199, 81, again), 1);
    std::vector<int> left;
    for (const RefPtr<GameDataBase>& record : table.records) {
        if (auto* leave = recordAs<GameLeave>(record.get()))
            left.push_back(leave->getPlayerID());
    }
    // Sorted because the test does not depend on the order in which the leaving players are
    // reported.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<int>{7, 9}));
    EXPECT_EQ(TexasHoldemManager::getInstance()->findPlayer(7), nullptr);
    EXPECT_NE(TexasHoldemManager::getInstance()->findPlayer(8), nullptr);
    UserData::getInstance()->setUserID(0);
}

TEST_F(TableMessages, PauseApprovalAndBuyInRequests) {
    // Only 1 means that the game is running; 0 and 2 both read as a pause.
    for (const auto& [running, paused] : {std::pair{1, false}, {0, true}, {2, true}}) {
        WireBytes pause(13);
        pause.i32(0, kCode).u8(4, running).i32(5, 300).i32(9, 1);
        send(199, 111, pause);
        EXPECT_EQ(table.last<StatePause>()->getIsPause(), paused) << running;
        EXPECT_EQ(table.last<StatePause>()->getTimeLimit(), 300);
    }
    // Entries take 80 bytes, so 190 bytes hold two whole ones and 30 bytes over. The second starts
    // at 80 with its player ID at 84.
    WireBytes applies(80 * 2 + 30);
    applies.i32(0, kCode).i32(4, 7).text(8, "Bob").i32(72, 400).i32(76, 50).i32(80, kCode).i32(84, 8);
    // The pause messages above left records behind, which would spoil the count.
    table.records.clear();
    EXPECT_EQ(send(199, 74, applies), 1);
    ASSERT_EQ(table.records.size(), 2U) << "the stray bytes make no entry";
    auto* apply = recordAs<GameBuyScoreApply>(table.records[0].get());
    EXPECT_EQ(apply->getPlayerName(), "Bob");
    EXPECT_EQ(apply->getScore(), 400);
    EXPECT_EQ(apply->getLeftTime(), 50);
}

TEST_F(TableMessages, ListsAndTheClosingResults) {
    // One entry of 80 bytes follows the 8-byte head. The last 40 bytes are too few for another and
    // yield no player.
    WireBytes buyIns(8 + 80 + 40);
    buyIns.i32(0, kCode).i32(4, 3).i32(8, 7).text(12, "Bob").i32(76, 400).i32(80, -120).i32(84, 25);
    EXPECT_EQ(send(200, 157, buyIns), 1);
    auto* list = dynamic_cast<GameBuyScorePlayerClass*>(posts.at(0).second.get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_players.size(), 1U);
    EXPECT_EQ(list->m_players[0].m_playerName, "Bob");
    EXPECT_EQ(list->m_players[0].m_winScore, -120);
    // The value comes from offset 84, inside the bytes of the first entry, but belongs to the list
    // as a whole.
    EXPECT_EQ(list->m_insureScore, 25);

    WireBytes lookers(8 + 69);
    lookers.i32(0, kCode).u8(8 + 68, 0);
    send(200, 159, lookers);
    // The flag is the reverse of the byte: 0 in the payload reads as true.
    EXPECT_TRUE(dynamic_cast<GameLookonPlayerClass*>(posts.at(1).second.get())->m_players.at(0).m_flag);

    WireBytes closing(252);
    // Three ranked players of 72 bytes each start at 36, 108 and 180 and end the message at 252.
    // The payload gives second place first, then first and third, and the record puts them in the
    // order of their rank.
    closing.i32(0, kCode).i32s(8, {1, 2, 3, 4, 5, 6}).i32(32, -40).i32(36, 22).text(44, "second");
    closing.i32(108, 11).text(116, "first").i32(180, 33).text(188, "third");
    EXPECT_EQ(send(200, 160, closing), 1);
    auto* results = table.last<GameClosingData>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->m_buyScorePlayers.empty());
    EXPECT_EQ(results->m_figures[GameClosingData::kTotalBuyScore], 6);
    EXPECT_EQ(results->m_insureScore, -40);
    EXPECT_EQ(results->m_rankPlayers[0].m_playerName, "first");
    EXPECT_EQ(results->m_rankPlayers[1].m_playerID, 22);
    EXPECT_EQ(results->m_rankPlayers[2].m_playerName, "third");
    // The closing results have two effects: the record goes to the view, and a notification with
    // the game code goes out for the stored start data.
    ASSERT_EQ(posts.back().first, notification::kGameStartDataDelete);
    EXPECT_EQ(dynamic_cast<ViewData*>(posts.back().second.get())->getInt("GameCode"), kCode);

    WireBytes pots(8 + 50 * 2);
    // A side pot takes 50 bytes after the 8-byte head: nine flags, nine 4-byte scores, the index
    // at 45 and the pot's score at 46. Chair 3 of the first pot has its score at 8 + 9 + 12 = 29,
    // and the second pot starts at 58.
    pots.i32(0, kCode).i32(4, 9).u8(8 + 3, 1).i32(8 + 9 + 12, 200).u8(8 + 45, 0).i32(8 + 46, 600).u8(58 + 45, 1);
    send(200, 162, pots);
    auto* sidePots = table.last<GameSidePort>();
    ASSERT_EQ(sidePots->m_sidePorts.size(), 2U);
    EXPECT_EQ(sidePots->getTargetID(), 9);
    EXPECT_EQ(sidePots->m_sidePorts[0].m_chairFlag[3], 1);
    EXPECT_EQ(sidePots->m_sidePorts[0].m_chairScore[3], 200);
    EXPECT_EQ(sidePots->m_sidePorts[0].m_score, 600);
    EXPECT_EQ(sidePots->m_sidePorts[1].m_index, 1);

    WireBytes offer(20);
    // The offer names side pot 0 and puts 100 in the second place, the value a new InsurePlayer
    // also holds there.
    offer.i32(0, kCode).i32(8, 4).i32(12, 0).i32(16, 100);
    send(200, 171, offer);
    EXPECT_EQ(table.last<InsurePlayer>()->m_sidePortIndex[1], 100);
}

TEST_F(TableMessages, AChatMessagesClassComesFromItsHeadNotFromThePeersText) {
    seat(7, 3);
    // Builds a 76-byte head followed by its body. The head has the message class at 73 and the
    // body length at 74; the body is a 4-byte JSON length, the JSON and then the sound clip. The
    // sender's ID travels only in the JSON.
    const auto chat = [](int kind, int sender, std::string_view json, std::size_t clip) {
        WireBytes message(76 + 4 + json.size() + clip);
        message.u8(0, 4).i32(69, kCode).u8(73, kind).u16(74, 4 + json.size() + clip).i32(76, json.size());
        message.text(80, json);
        for (std::size_t i = 0; i < clip; ++i)
            message.u8(80 + json.size() + i, 0x77);
        (void)sender;
        return message;
    };
    // The JSON claims class 6, voice, in both messages below, and only the class in the head
    // differs. Were the JSON believed, the first message would be played as sound too.
    const std::string claimsVoice = R"({"_chatMsgType":6,"m_senderID":7,"_chatMsgFrom":4})";
    WireBytes text = chat(0, 7, claimsVoice, 10);
    EXPECT_EQ(send(199, 80, text), 1);
    EXPECT_TRUE(posts.empty()) << "a text message is never played as voice";

    WireBytes voice = chat(6, 7, claimsVoice, 10);
    EXPECT_EQ(send(199, 80, voice), 1);
    ASSERT_EQ(posts.size(), 1U);
    auto* sound = dynamic_cast<ChatMsgSound*>(posts[0].second.get());
    ASSERT_NE(sound, nullptr);
    const std::string clipPath = UserData::getInstance()->getLocalChatMsgDataFolder() + sound->getLocalSoundFileKey();
    // The ten clip bytes are 0x77, the letter w, and the file holds them alone, without the JSON
    // before them.
    EXPECT_EQ(files().read(clipPath), std::string(10, 'w'));

    // Removes the folder left by the first voice message, so that its absence at the end proves
    // nothing was written for the second.
    std::filesystem::remove_all(UserData::getInstance()->getLocalChatMsgDataFolder());
    const std::string stranger = R"({"_chatMsgType":6,"m_senderID":99,"_chatMsgFrom":4})";
    // Only player 7 was seated, so sender 99 is unknown at this table. The message still counts as
    // processed.
    WireBytes unkept = chat(6, 99, stranger, 10);
    EXPECT_EQ(send(199, 80, unkept), 1);
    EXPECT_EQ(posts.size(), 1U) << "a stranger's voice is dropped";
    EXPECT_FALSE(std::filesystem::exists(UserData::getInstance()->getLocalChatMsgDataFolder()))
        << "and its clip is never written";
}

TEST_F(TableMessages, AChatBodyTooShortForItsLengthIsSkippedAndABrokenOneEndsTheLoop) {
    seat(7, 3);
    const std::string expression = R"({"m_senderID":7,"m_expressionID":3})";
    WireBytes messages(76 + 2 + 76 + 4 + expression.size());
    // The first body is 2 bytes, too short for the 4-byte JSON length. Its stated size is still
    // good enough to step over it: 76 + 2 = 78, where the second message begins.
    messages.u8(0, 4).i32(69, kCode).u8(73, 5).u16(74, 2);
    const std::size_t second = 78;
    messages.u8(second, 4).i32(second + 69, kCode).u8(second + 73, 5).u16(second + 74, 4 + expression.size());
    messages.i32(second + 76, expression.size()).text(second + 80, expression);
    EXPECT_EQ(send(199, 80, messages), 1);
    ASSERT_EQ(posts.size(), 1U);
    EXPECT_EQ(posts[0].first, notification::kUpdateGameChatExpression);

    // The second body now claims one byte more than the payload has. The zero byte added by send()
    // does not fill the gap, because it is not part of the announced length.
    messages.u16(second + 74, 4 + expression.size() + 1);
    posts.clear();
    EXPECT_EQ(send(199, 80, messages), 0) << "the body runs past the payload";
    EXPECT_TRUE(posts.empty());
}

TEST_F(TableMessages, LeavingAWaitingRoomForgetsItsNoticeExceptForItsCreator) {
    UserData::getInstance()->setUserID(1001);
    // Saves a notice for a table still in its waiting room, under a key made from the game code. A
    // second call therefore replaces the first notice and changes only who created the table.
    const auto storeNotice = [](int creator) {
        auto* config = new TexasHoldemConfig();
        config->setGameCode(kCode);
        config->setCreaterID(creator);
        config->setGameState(GameConfig::WaitingRoom);
        MsgDataManager::getInstance()->saveNoticeMsgData(make<NoticeGameChatData>(make<ChatMsgText>(), config));
    };
    const auto stored = [] {
        return MsgDataManager::getInstance()->getNoticeMsgFromLocal(
                   NoticeGameChatData::getDataKeyWithGameCode(kCode)) != nullptr;
    };
    WireBytes exit(8);
    exit.i32(0, 1001).i32(4, kCode);

    storeNotice(1001);
    send(199, 56, exit);
    EXPECT_TRUE(stored()) << "the creator keeps it";
    storeNotice(2002);
    send(199, 56, exit);
    EXPECT_FALSE(stored());

    // The previous exit erased the notice, so it is stored again to show that another player's
    // leaving does not touch it.
    storeNotice(2002);
    WireBytes someoneElse(8);
    someoneElse.i32(0, 7).i32(4, kCode);
    send(199, 56, someoneElse);
    EXPECT_TRUE(stored());
}

TEST_F(TableMessages, ShortRecordsAreNotProcessedAndUnknownSubsAreNotHandled) {
    const std::pair<int, int> fixed[] = {{199, 51},  {199, 53},  {199, 58},  {199, 70},  {199, 71},  {199, 73},
                                         {199, 102}, {199, 110}, {199, 111}, {199, 112}, {199, 113}, {200, 150},
                                         {200, 151}, {200, 153}, {200, 154}, {200, 157}, {200, 160}, {200, 161},
                                         {200, 162}, {200, 170}, {200, 171}, {200, 172}, {200, 173}};
    for (const auto& [main, sub] : fixed) {
        // Three bytes cannot even hold a game code, so each of these messages must be turned down
        // before a field is read.
        WireBytes tooShort(3);
        EXPECT_EQ(send(main, sub, tooShort), 0) << main << "/" << sub;
    }
    EXPECT_TRUE(table.records.empty());
    EXPECT_TRUE(posts.empty());
    WireBytes any(20);
    EXPECT_FALSE(send(200, 152, any));
    EXPECT_FALSE(send(199, 59, any)) << "handled by the game message controller";
    EXPECT_TRUE(send(201, 1, any)) << "other mains are not this controller's";
    // A null pointer is refused even when the length given with it would be enough.
    EXPECT_EQ(controller->subGameMsg(151, nullptr, 45), 0);
    EXPECT_EQ(controller->subGameUserMsg(74, nullptr, 80), 0);
}

TEST_F(TableMessages, PayloadsOfAnyLengthAndContentAreReadWithinTheirBytes) {
    // With a player seated, payloads that happen to name ID 7 or chair 3 can get past the checks
    // for a known player.
    seat(7, 3);
    // The fixed seed gives the same payloads on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (const int main : {199, 200}) {
        for (int sub = 0; sub < 256; ++sub) {
            for (int trial = 0; trial < 6; ++trial) {
                const std::size_t length = random() % 700;
                // Exactly the payload on the heap, so that a read past it is caught.
                std::vector<std::uint8_t> bytes(length);
                // About three bytes in four stay below 8, which makes plausible chairs, counts and
                // kinds that lead deeper into the readers; the rest can take any value.
                for (auto& byte : bytes)
                    byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : random() % 8);
                // Called directly and not through send(), whose extra zero byte would hide a read
                // one past the end. Results are ignored: 2 mains, 256 subs and 6 trials make 3072
                // payloads, and the test only asks that all of them are survived.
                controller->handleMessage(main, sub, bytes.data(), static_cast<unsigned short>(length));
            }
        }
    }
    // Ends the frame so that the pool releases the records made in the loop, then clears what the
    // broken payloads wrote to the log.
    step();
    clearLog();
}

}  // namespace
}  // namespace zavolo
