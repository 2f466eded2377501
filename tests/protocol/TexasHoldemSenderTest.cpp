/*
 * Calls the static send functions of TexasHoldemSender and compares what reaches a recording
 * server with byte strings written out by hand. A table of cases covers the commands with small
 * fixed layouts. Separate tests build the longer ones, the table configuration and the voice
 * message, with WireBytes. Multi-byte numbers are expected little-endian. The last test makes the
 * server refuse, and checks that the failure is returned and logged and what the table is still
 * told.
 */
#include <functional>

#include "hall/data/message/ChatMsgSound.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameBuyScoreWait.h"
#include "protocol/table/TexasHoldemManager.h"
#include "protocol/table/TexasHoldemSender.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using Sender = TexasHoldemSender;

constexpr int kGameID = 12;
constexpr int kCode = 345678;  // 4E 46 05 00
constexpr int kUser = 1001;    // E9 03 00 00

class Senders : public EngineTest {
protected:
    // A new fixture is built for each test, so the recorded frames and the accepting flag start
    // afresh every time.
    RecordingServer server;
};

// One row of the command table. The call is held as a std::function because the insurance row
// captures its local arrays, which a plain function pointer could not do. The name only labels
// failures.
struct Case {
    const char* name;
    std::function<bool()> send;
    int main;
    int sub;
    const char* bytes;
};

// Field order and width differ between commands, so a row can't be derived from its neighbour.
// Standing up puts the code and user before the 16-bit game id, dismissing puts the game id first,
// and buying in puts the user before the code. The pause byte is inverted: pausing sends 00 and
// resuming sends 01. Insurance sends both amounts and then both pots, 50, 0, 0, 255, not pairs.
// The time 1500000000 is 0x59682F00, hence 002F6859.
TEST_F(Senders, EachCommandGoesOutAsItsLayoutSays) {
    const int amounts[2] = {50, 0};
    const int pots[2] = {0, 255};
    const Case cases[] = {
        {"dismiss", [] { return Sender::sendDismissTable(kGameID, kCode, kUser); }, 199, 2, "0C00 4E460500 E9030000"},
        {"start table", [] { return Sender::sendStartTable(kGameID, kCode, kUser); }, 199, 3, "0C00 4E460500 E9030000"},
        {"enter", [] { return Sender::sendEnterTable(kGameID, kCode, kUser, 1); }, 199, 4,
         "0C00 0100 4E460500 E9030000"},
        {"exit", [] { return Sender::sendExitTable(kGameID, kCode, kUser); }, 199, 5, "0C00 4E460500 E9030000"},
        {"waiting room", [] { return Sender::sendRequestPrepareUserList(kGameID, kCode, kUser); }, 199, 6,
         "0C00 4E460500 E9030000"},
        {"scene", [] { return Sender::sendGameScene(kCode, kUser); }, 199, 20, "4E460500 E9030000"},
        {"stand up", [] { return Sender::sendStandUpReq(kGameID, kCode, kUser, 4); }, 199, 21,
         "4E460500 E9030000 0C00 0400"},
        {"sit down", [] { return Sender::sendSitDownReq(kGameID, kCode, kUser, 4); }, 199, 22,
         "4E460500 E9030000 0C00 0400"},
        {"buy in", [] { return Sender::sendBuyScore(kCode, kUser, 400); }, 199, 24, "E9030000 4E460500 90010000"},
        {"cancel buy-in", [] { return Sender::sendCancelBuyScore(kCode); }, 199, 25, "4E460500"},
        {"buy-in list", [] { return Sender::sendRequestBuyScoreList(kCode); }, 199, 26, "4E460500"},
        {"agree", [] { return Sender::sendAgreeBuyScore(true, kCode, kUser, 200); }, 199, 27,
         "01 E9030000 4E460500 C8000000"},
        {"refuse", [] { return Sender::sendAgreeBuyScore(false, kCode, kUser, 200); }, 199, 27,
         "00 E9030000 4E460500 C8000000"},
        {"approval", [] { return Sender::sendSetAutoBuyScore(true, kCode, 1, 3); }, 199, 28, "4E460500 01 0100 0300"},
        {"start game", [] { return Sender::sendStartGame(kCode); }, 199, 29, "4E460500"},
        {"pause", [] { return Sender::sendPauseGame(true, kCode); }, 199, 30, "00 4E460500"},
        {"resume", [] { return Sender::sendPauseGame(false, kCode); }, 199, 30, "01 4E460500"},
        {"raise", [] { return Sender::sendAddScore(60, 4, kCode, kUser); }, 200, 1, "4E460500 E9030000 3C000000 04"},
        {"live record", [] { return Sender::sendRequestInstantPlayerRecord(kCode, kUser); }, 200, 4,
         "4E460500 E9030000"},
        {"review", [] { return Sender::sendRequestGameReview(kCode, kUser); }, 200, 5, "4E460500 E9030000"},
        {"show card", [] { return Sender::sendShareHandPoker(kCode, kUser, 1, 1); }, 200, 6, "4E460500 E9030000 01 01"},
        {"side pots", [] { return Sender::sendGetSidePort(kCode, kUser); }, 200, 7, "4E460500 E9030000"},
        {"insurance", [&] { return Sender::sendBuyInsureScore(kCode, kUser, amounts, pots); }, 200, 8,
         "4E460500 E9030000 32000000 00000000 00000000 FF000000"},
        {"club games", [] { return Sender::sendGetGameList(55, 2, DateTime(1500000000L)); }, 111, 1,
         "02 37000000 002F6859"},
        {"club counts", [] { return Sender::sendGetGamePlayerCount(55, 2); }, 111, 2, "02 37000000"},
    };
    for (const Case& each : cases) {
        // Frames are dropped between rows so that the size check below means one frame per
        // command, and index 0 is the current one.
        server.frames.clear();
        EXPECT_TRUE(each.send()) << each.name;
        ASSERT_EQ(server.frames.size(), 1U) << each.name;
        EXPECT_EQ(server.frames[0].main, each.main) << each.name;
        EXPECT_EQ(server.frames[0].sub, each.sub) << each.name;
        EXPECT_EQ(server.frames[0].bytes, hexBytes(each.bytes)) << each.name;
    }
}

// The game name is 71 characters long, 64 plus the 7 of "cut off". The field keeps the first 64
// and has no room for a terminating zero, so a reader has to stop at the field's width.
TEST_F(Senders, CreatingATableSendsTheConfigurationWithItsNamesCutToTheirFields) {
    auto* config = new TexasHoldemConfig();
    config->setCreateType(GameConfig::CreateInClub);
    config->setGameFromID(55);
    config->setGameFromName("Club");
    config->setGameName(std::string(64, 'n') + "cut off");
    config->setEnterScore(200);
    config->setFeeScore(20);
    config->setIsControlBuyScore(true);
    config->setGameTime(90);
    config->setIsInsurance(true);
    config->setSmallBlind(5);
    config->setBigBlind(10);
    config->setIsAdvancedSetup(true);
    config->setMinEnterRate(1);
    config->setMaxEnterRate(3);
    ASSERT_TRUE(Sender::sendCreateTexasHoldemGameReq(config));

    WireBytes expected(159);
    // Offsets follow from the widths before them: the 64-byte source name fills 6 to 69, the
    // 64-byte game name 72 to 135, and the score starts at 136. The last field is two bytes at
    // 157, which gives 159 in total. The fields are packed without padding, so 32-bit values sit
    // at odd offsets such as 145.
    expected.u16(0, 2).i32(2, 55).text(6, "Club").u16(70, 7).text(72, std::string(64, 'n')).i32(136, 200);
    expected.i32(140, 20).u8(144, 1).i32(145, 90).u8(149, 1).u16(150, 5).u16(152, 10).u8(154, 1).u16(155, 1);
    expected.u16(157, 3);
    ASSERT_EQ(server.frames.size(), 1U);
    EXPECT_EQ(server.frames[0].sub, 1);
    EXPECT_EQ(server.frames[0].bytes, expected.bytes());
}

TEST_F(Senders, AVoiceMessageCarriesItsClipAfterTheText) {
    auto* sound = make<ChatMsgSound>();
    const Bytes clip(300, 0x5A);
    // The message is given a pointer into a local buffer, so the clip has to outlive the send.
    sound->m_soundData = clip.data();
    sound->m_soundDataSize = static_cast<int>(clip.size());
    const std::string json = sound->getStringData();
    ASSERT_TRUE(Sender::sendGameChatdData(4, kUser, kCode, 6, sound));

    const Bytes& sent = server.frames.at(0).bytes;
    ASSERT_EQ(sent.size(), 12 + 4 + json.size() + 300);
    WireBytes head(16);
    // The 16-bit body length at offset 10 counts the four bytes of the text length as well as the
    // text and the clip. The clip's own size isn't sent: it is what remains of the body after
    // those two.
    head.u8(0, 4).i32(1, kUser).i32(5, kCode).u8(9, 6).u16(10, 4 + json.size() + 300).i32(12, json.size());
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 16), head.bytes());
    EXPECT_EQ(std::string(sent.begin() + 16, sent.begin() + 16 + json.size()), json);
    EXPECT_EQ(Bytes(sent.end() - 300, sent.end()), clip);

    // A clip that doesn't fit is refused as a whole. The frame count stays at 1, so no shortened
    // message goes out.
    const Bytes huge(16000, 1);
    sound->m_soundData = huge.data();
    sound->m_soundDataSize = static_cast<int>(huge.size());
    EXPECT_FALSE(Sender::sendGameChatdData(4, kUser, kCode, 6, sound)) << "more than one frame holds";
    EXPECT_EQ(server.frames.size(), 1U);
}

// The waiting notice, with its 60 seconds, reaches the table even though the send returned false,
// so it doesn't depend on the server accepting the request. The two log lines carry different
// prefixes, and the test pins both texts.
TEST_F(Senders, AFailedSendIsLoggedAndABuyInStillShowsAsWaiting) {
    RecordingTable table;
    TexasHoldemManager::getInstance()->setGameView(kCode, &table);
    server.accepting = false;
    EXPECT_FALSE(Sender::sendBuyScore(kCode, kUser, 400));
    EXPECT_TRUE(logged("TexasHoldemSender::sendBuyScore error."));
    ASSERT_NE(table.last<GameBuyScoreWait>(), nullptr);
    EXPECT_EQ(table.last<GameBuyScoreWait>()->getLeftTime(), 60);

    EXPECT_FALSE(Sender::sendDismissTable(kGameID, kCode, kUser));
    EXPECT_TRUE(logged("SendComGameMsg::sendDismissTable error."));
    // The manager is a singleton that was given the address of a local table, so it is reset while
    // that table still exists.
    TexasHoldemManager::getInstance()->resetData();
}

}  // namespace
}  // namespace zavolo
