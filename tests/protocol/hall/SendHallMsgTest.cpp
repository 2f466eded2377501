/*
 * Pins down the bytes, command numbers, notifications and log lines of the hall's send functions.
 * One table of commands drives two tests: with the server accepting, each row must yield exactly
 * one frame and its expected post, and with the server refusing, each row must fail without
 * posting. Separate tests cover text that fills or exceeds its field and chat records, whose
 * length varies. The fixture sets the user's own ID first, because many senders take it from
 * UserData and not from an argument.
 */
#include <functional>
#include <optional>

#include "core/Notifications.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using Send = SendHallMsg;

// 258 is 0x0102, so its low bytes differ and a wrong byte order would show up in the expected
// frames.
constexpr int kOwn = 258;    // 02 01 00 00
constexpr int kOther = 9;    // 09 00 00 00
constexpr int kClub = 0x37;  // 37 00 00 00

// `count` zero bytes, written as hex.
std::string zeros(std::size_t count) {
    // Two digits make one byte: zeros(62) is 124 characters, the rest of a 64-byte field after a
    // two-letter text.
    return std::string(2 * count, '0');
}

// What the senders post, by name.
struct Posts : Owner {
    std::vector<std::string> names;
    // Holds the number of the latest refusal. Clearing names leaves it alone, so it can still be
    // checked after the whole table has run.
    std::optional<int> refused;
    Posts() {
        for (auto name : {notification::kFriendVerificationUpdate, notification::kClubAddReqUpdate,
                          notification::kClubRefuseUserUpdate, notification::kUserInfoFaceUpdate}) {
            // Capturing the name by value lets one handler body serve four subscriptions and still
            // know which of them fired.
            observe(name, [this, name](const Payload& payload) {
                names.emplace_back(name);
                if (name == notification::kClubRefuseUserUpdate)
                    refused = payload.integer();
            });
        }
    }
};

class HallSenders : public EngineTest {
protected:
    // Senders such as sendFriendListReq() have no ID parameter, yet their rows expect 02010000,
    // which comes from here.
    HallSenders() { UserData::getInstance()->setUserID(kOwn); }

    RecordingServer server;
    Posts posts;
};

// One row of the table. The call is wrapped in a function so that building the table sends
// nothing; a test decides when it runs and under which server state.
struct Case {
    const char* name;
    std::function<bool()> send;
    int main;
    int sub;
    // Expected payload as hex, with spaces only to set the fields apart. An empty string stands
    // for a frame without payload, which must still go out.
    std::string bytes;
    // What a sent frame posts.
    const char* posted = nullptr;
};

// Built on first use and shared by both table tests, so a new sender needs just one row here to be
// checked with the connection up and down. A row with a post must name it, since a null name
// asserts that nothing is posted.
const std::vector<Case>& commands() {
    // Numbers go low byte first and texts are padded with zeros. Login shows both: 7 is 07000000,
    // the single byte 01 follows, 500 is 0x1F4 and so F4010000, and "ab" is 6162 plus 62 zero
    // bytes, 73 bytes in all. Payload order is not always argument order: the chat relation called
    // with 1, 2, 3 sends 3 as one byte, then 2, then 1, and accepting a member sends the applicant
    // before the club. The time 1500000000 is 0x59682F00, hence 002F6859.
    static const std::vector<Case> cases = {
        {"login", [] { return Send::sendLoginReq(7, "ab", 1, 500); }, 101, 1, "07000000 01 F4010000 6162" + zeros(62)},
        {"re-login", [] { return Send::sendReLoginReq(5); }, 101, 2, "05000000"},
        {"alerts", [] { return Send::sendRedSignReq(); }, 101, 3, "02010000"},
        {"daily reward state", [] { return Send::sendUserDailyReward(); }, 101, 4, "02010000"},
        {"agree friend", [] { return Send::sendAgreeAddFriendReq(kOther, true); }, 102, 1, "02010000 09000000 01"},
        {"ask friend", [] { return Send::sendApplyAddFriendReq(kOwn, kOther, "hi"); }, 102, 2,
         "02010000 09000000 6869" + zeros(126), "Friend_Verification_updata"},
        {"delete friend", [] { return Send::sendDeleteFriendReq(kOwn, kOther); }, 102, 3, "02010000 09000000"},
        {"search friend", [] { return Send::sendSearchFriendReq("k"); }, 102, 4, "02010000 6B" + zeros(63)},
        {"friend data", [] { return Send::sendGetFriendData(kOther); }, 102, 5, "02010000 09000000"},
        {"friend list", [] { return Send::sendFriendListReq(); }, 102, 6, "02010000"},
        {"friend requests", [] { return Send::sendNewFriendListData(); }, 102, 7, "02010000"},
        {"drop request", [] { return Send::sendDelNewFriendItemReq(kOther); }, 102, 8, "02010000 09000000"},
        {"create club", [] { return Send::sendCreateClubReq("c", ""); }, 104, 1, "02010000 63" + zeros(63 + 12)},
        {"club by name", [] { return Send::sendSearchClubReqByName("c", 20, 10); }, 104, 2,
         "63" + zeros(63) + "14000000 0A000000"},
        {"my clubs", [] { return Send::sendGetMyClubDataReq(); }, 104, 3, "02010000"},
        {"club data", [] { return Send::sendGetClubDataReq(kClub); }, 104, 4, "02010000 37000000"},
        {"join club", [] { return Send::sendApplyJoinClubReq(kOwn, kClub, "x"); }, 104, 5,
         "02010000 37000000 78" + zeros(127), "club_add_req_update"},
        {"accept member", [] { return Send::sendClubMessageAccept(kClub, kOther, true); }, 104, 6,
         "09000000 37000000 01"},
        {"refuse member", [] { return Send::sendClubMessageAccept(kClub, kOther, false); }, 104, 6,
         "09000000 37000000 00", "club_refuse_user_updata"},
        {"quit club", [] { return Send::sendQuitClubReq(kClub); }, 104, 7, "02010000 37000000"},
        {"remove member", [] { return Send::sendDeleteClubMemberReq(kOther, kClub); }, 104, 8, "09000000 37000000"},
        {"members", [] { return Send::sendGetClubMember(kClub, 20, 10); }, 104, 10, "37000000 14000000 0A000000"},
        {"club setting", [] { return Send::sendClubSetting(kClub, "n", "i"); }, 104, 12,
         "02010000 37000000 6E" + zeros(63) + "69" + zeros(511)},
        {"club alerts", [] { return Send::sendClubConfig(kClub, 1); }, 104, 13, "02010000 37000000 01000000"},
        {"club by area", [] { return Send::sendSearchClubReqByArea("86", 0, 10); }, 104, 14,
         "3836" + zeros(10) + "00000000 0A000000"},
        {"club summary", [] { return Send::sendGetClubSimpleDataReq(kClub); }, 104, 15, "02010000 37000000"},
        {"club requests", [] { return Send::sendClubMessageReq(kClub); }, 104, 16, "37000000"},
        {"drop club request", [] { return Send::sendClubMessageDelete(kClub, kOther); }, 104, 17, "37000000 09000000"},
        {"club count", [] { return Send::sendGetClubCountReq(); }, 104, 18, "02010000"},
        {"recommended clubs", [] { return Send::sendClubRecommendReq(); }, 104, 19, "02010000"},
        {"verify members", [] { return Send::sendClubMemberVerificationSetting(kClub, true); }, 104, 25,
         "02010000 37000000 01"},
        {"profile", [] { return Send::sendUserInfoSetting(kOwn, 1, "n", "s"); }, 106, 1,
         "02010000 6E" + zeros(63) + "01000000 73" + zeros(127)},
        {"face", [] { return Send::sendUserFaceSetting(7); }, 106, 2, "02010000 07000000", "UserInfo_face_update"},
        {"chat relation", [] { return Send::sendCheckChatQuery(1, 2, 3); }, 106, 3, "03 02000000 01000000"},
        {"claim reward", [] { return Send::sendObtainDailyReward(); }, 106, 5, "02010000"},
        {"player standings", [] { return Send::sendRequestPlayerStandingsData(kOther); }, 107, 1, "09000000"},
        {"newer games", [] { return Send::sendRequestGameStandingsData(kOwn, true, DateTime(1500000000L)); }, 107, 2,
         "02010000 01 002F6859"},
        {"older games", [] { return Send::sendRequestGameStandingsData(kOwn, false, DateTime(1500000000L)); }, 107, 2,
         "02010000 00 002F6859"},
        {"exchange list", [] { return Send::sendGetShopExchangeReq(); }, 110, 1, ""},
        {"exchange", [] { return Send::sendShopExchangeReq(3); }, 110, 2, "0300 02010000"},
    };
    return cases;
}

TEST_F(HallSenders, EachCommandGoesOutAsItsLayoutSays) {
    for (const Case& each : commands()) {
        // Frames and names pile up across calls, so both are emptied to let index 0 and the exact
        // match below refer to this row alone.
        server.frames.clear();
        posts.names.clear();
        EXPECT_TRUE(each.send()) << each.name;
        // This has to be fatal: the next checks index the first frame, which does not exist if
        // nothing was sent.
        ASSERT_EQ(server.frames.size(), 1U) << each.name;
        EXPECT_EQ(server.frames[0].main, each.main) << each.name;
        EXPECT_EQ(server.frames[0].sub, each.sub) << each.name;
        EXPECT_EQ(server.frames[0].bytes, hexBytes(each.bytes)) << each.name;
        if (each.posted)
            EXPECT_THAT(posts.names, testing::ElementsAre(each.posted)) << each.name;
        else
            EXPECT_THAT(posts.names, testing::IsEmpty()) << each.name;
    }
    // The refusal row passes the club 0x37 and the applicant 9; the post must carry the 9. No
    // other row posts a refusal, so the value survives to the end of the loop.
    EXPECT_EQ(posts.refused, kOther) << "a refusal names the applicant";
}

TEST_F(HallSenders, WithTheConnectionDownNothingIsSentOrPosted) {
    // From here each sender has to report false, and the four that post on success must stay
    // silent. A post made before the send result is known would break this.
    server.accepting = false;
    for (const Case& each : commands())
        EXPECT_FALSE(each.send()) << each.name;
    // The names are not cleared inside the loop, so one check covers the whole table.
    EXPECT_THAT(posts.names, testing::IsEmpty());
    // The login line joins class and function with colons where the other two use a space, so the
    // expected texts differ in form.
    EXPECT_TRUE(logged("[error] SendHallMsg sendQuitClubReq error."));
    EXPECT_TRUE(logged("[error] SendHallMsg sendGetClubCountReq error."));
    EXPECT_TRUE(logged("[error] SendHallMsg::sendLoginReq error."));
}

// The counterpart of the test above: the same two senders, with the server accepting, must leave
// no failure line.
TEST_F(HallSenders, FailureLinesAreLoggedOnlyForFramesThatDidNotGoOut) {
    Send::sendQuitClubReq(kClub);
    Send::sendGetClubCountReq();
    EXPECT_FALSE(logged("sendQuitClubReq error"));
    EXPECT_FALSE(logged("sendGetClubCountReq error"));
}

TEST_F(HallSenders, TextsAreCutToTheirFieldsAndAFullFieldHasNoZero) {
    // 64 characters fill the name field exactly, while 600 overrun the 512 bytes of the
    // introduction, so the two cases are tested in one frame.
    const std::string name(64, 'N');
    const std::string introduction(600, 'i');
    Send::sendClubSetting(kClub, name, introduction);
    const Bytes& bytes = server.frames.at(0).bytes;
    // Two IDs of 4 bytes, 64 for the name and 512 for the introduction make 584. The name thus
    // occupies bytes 8 to 71 and the introduction the rest.
    ASSERT_EQ(bytes.size(), 584U);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 72), name);
    // The field is text up to its last byte, so whoever reads it must stop at the field's width
    // and not look for a closing zero.
    EXPECT_EQ(std::string(bytes.begin() + 72, bytes.end()), std::string(512, 'i'));
}

TEST_F(HallSenders, AChatCarriesItsTextAndAVoiceMessageItsClipAfterIt) {
    auto* text = make<ChatMsgText>();
    text->setContent("hello");
    // The expected text comes from the message object itself, so the test fixes how the JSON is
    // framed and not what it contains.
    const std::string json = text->getStringData();
    ASSERT_TRUE(Send::sendChatData(kOwn, kOther, 0, ChatMsgData::TypeText, text));
    // The fixed start of a chat record is ten bytes: one byte, two IDs of four bytes each, and one
    // more byte. The two-byte body length follows, making a header of 12.
    Bytes expected = hexBytes("00 02010000 09000000 00");
    // The body length counts the 4-byte JSON length as well as the JSON. For 50 bytes of JSON the
    // record carries 54, then 50, then the text. The cast to 16 bits matters because bytesOf
    // writes as many bytes as its argument's type has.
    const auto body = static_cast<std::uint16_t>(4 + json.size());
    append(expected, bytesOf(body));
    append(expected, bytesOf(static_cast<std::int32_t>(json.size())));
    append(expected, bytesOfText(json));
    EXPECT_EQ(server.frames.at(0).main, 105);
    EXPECT_EQ(server.frames.at(0).sub, 1);
    EXPECT_EQ(server.frames.at(0).bytes, expected);

    auto* voice = make<ChatMsgSound>();
    const Bytes clip(900, 0x5A);
    // Only the address of the clip's bytes is handed over here, so the vector must stay alive and
    // unchanged until the send is done.
    voice->m_soundData = clip.data();
    voice->m_soundDataSize = static_cast<int>(clip.size());
    const std::string voiceJson = voice->getStringData();
    ASSERT_TRUE(Send::sendChatData(kOwn, kClub, 2, ChatMsgData::TypeSound, voice));
    const Bytes& sent = server.frames.at(1).bytes;
    ASSERT_EQ(sent.size(), 12 + 4 + voiceJson.size() + 900);
    // The low byte comes first. With 50 bytes of JSON the length would be 954, or 0x03BA, stored
    // as BA 03. A 900-byte clip pushes the value past 255, so the high byte is tested too.
    EXPECT_EQ(sent[10] | (sent[11] << 8), static_cast<int>(4 + voiceJson.size() + 900)) << "bodyLen counts the clip";
    EXPECT_EQ(Bytes(sent.end() - 900, sent.end()), clip);

    // The clip alone is 16000 bytes, so the header and JSON around it take the record over the
    // limit.
    const Bytes tooLong(16000, 1);
    voice->m_soundData = tooLong.data();
    voice->m_soundDataSize = static_cast<int>(tooLong.size());
    EXPECT_FALSE(Send::sendChatData(kOwn, kClub, 2, ChatMsgData::TypeSound, voice));
    // The count stays at the two frames sent earlier, which shows that the oversized record was
    // dropped whole and not cut short.
    EXPECT_EQ(server.frames.size(), 2U) << "a record over 16000 bytes is not sent";
}

}  // namespace
}  // namespace zavolo
