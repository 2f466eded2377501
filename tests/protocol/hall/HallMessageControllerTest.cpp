/*
 * Feeds hand-built payloads to HallMessageController and checks three results: the return value,
 * the user and store data, and the notifications posted, in their order. The fixture observes a
 * fixed set of notifications and keeps a copy of each post. A derived fixture adds helpers for
 * chat records and the voice clips written to disk. The controllers and data managers are
 * singletons, so tests set the user's id first and compare counters with their earlier values. A
 * handled message and a posted one are separate matters: several messages are announced and still
 * return false.
 */
#include <filesystem>
#include <map>
#include <optional>

#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/standings/GameStandingsList.h"
#include "hall/data/standings/PlayerStandingsData.h"
#include "protocol/hall/HallMessageController.h"
#include "protocol/table/GameMessageController.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kMe = 20031;
constexpr int kFriend = 57;

// One post as an observer saw it.
struct Seen {
    std::string name;
    // Holds a reference, so an object stays readable after the post is over. Raw pointers taken
    // from it are valid only until the posts are cleared.
    RefPtr<Ref> object;
    std::optional<int> integer;
    Bytes bytes;

    // Gives -1 both when the post carried no ViewData and when the key is absent, so -1 can't
    // serve as an expected value.
    int value(const char* key) const {
        const auto* data = dynamic_cast<const ViewData*>(object.get());
        return data ? data->getInt(key, -1) : -1;
    }
};

class HallMessages : public EngineTest {
protected:
    HallMessages() {
        // Set before observing starts, so nothing this call might post ends up in the recorded
        // list.
        UserData::getInstance()->setUserID(kMe);
        for (const std::string_view name : {notification::kLoginSuccess,
                                            notification::kLoginFailure,
                                            notification::kSystemLoginOut,
                                            notification::kRelogonBack,
                                            notification::kUserInfoChangeUpdate,
                                            notification::kUserInfoSettingUpdate,
                                            notification::kUserInfoScoreUpdate,
                                            notification::kUserInfoDiamondUpdate,
                                            notification::kDailyRewardStateUpdate,
                                            notification::kDailyRewardObtainUpdate,
                                            notification::kChatDataRelationQuery,
                                            notification::kRelationshipError,
                                            notification::kSystemMessageTip,
                                            notification::kChatDataUpdate,
                                            notification::kFriendNewMsgUpdate,
                                            notification::kFriendSearchUpdate,
                                            notification::kClubCountUpdate,
                                            notification::kShopExchangeBackUpdate,
                                            notification::kUpdatePlayerStandingsData,
                                            notification::kUpdateGameStandingsData}) {
            listener.observe(name, [this, name](const Payload& payload) {
                // The payload only lends a view, so the bytes are copied while the callback runs.
                const ByteView bytes = payload.bytes();
                posts.push_back(
                    {std::string(name), payload.object<Ref>(), payload.integer(), Bytes(bytes.begin(), bytes.end())});
            });
        }
    }

    // Hands a payload to the hall handler as the network client would: followed by a zero byte.
    bool send(int main, int sub, WireBytes& bytes) {
        // The extra byte lies outside the length passed on. The data pointer is fetched after the
        // push, which may reallocate, and the byte is removed again so that a test can send the
        // same payload twice or go on appending to it.
        bytes.bytes().push_back(0);
        const bool handled = hall->handleMessage(main, sub, bytes.data(), bytes.size() - 1);
        bytes.bytes().pop_back();
        return handled;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> seen;
        for (const Seen& post : posts)
            seen.push_back(post.name);
        return seen;
    }

    HallMessageController* hall = HallMessageController::getInstance();
    UserData* me = UserData::getInstance();
    Owner listener;
    std::vector<Seen> posts;
};

// A 105/10 record: the head, the text's length, the text and the clip.
void appendChat(WireBytes& payload, int from, int kind, const std::string& json, const Bytes& clip = {}) {
    Bytes& bytes = payload.bytes();
    // Records are appended one after another, so positions are relative to the current end.
    // Indexing is used instead of a pointer because the vector grows below.
    const std::size_t start = bytes.size();
    bytes.resize(start + 76);
    bytes[start] = static_cast<std::uint8_t>(from);
    bytes[start + 73] = static_cast<std::uint8_t>(kind);
    // The body length, two bytes with the low one first, counts the four bytes of the text length,
    // the text and the clip. The 76-byte head isn't included.
    const std::size_t body = 4 + json.size() + clip.size();
    bytes[start + 74] = static_cast<std::uint8_t>(body);
    bytes[start + 75] = static_cast<std::uint8_t>(body >> 8);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(json.size() >> (8 * i)));
    append(bytes, bytesOfText(json));
    append(bytes, clip);
}

TEST_F(HallMessages, ALoginFillsTheUserAndThenAnnouncesIt) {
    WireBytes login(125);
    // The offsets imply a 64-byte name from 13 to 76 and a 12-byte area from 77 to 88. The score
    // then starts at 89, unaligned.
    login.i32(0, kFriend).u8(4, 1).i32(5, 3).i32(9, 42).text(13, "Alice").text(77, "86").i32(89, 1500).i32(97, 8);
    EXPECT_TRUE(send(101, 1, login));
    EXPECT_EQ(me->getUserID(), kFriend);
    EXPECT_EQ(me->getGender(), 1);
    EXPECT_EQ(me->getVipGrade(), 3);
    EXPECT_EQ(me->getFaceID(), 42);
    EXPECT_EQ(me->getUserName(), "Alice");
    EXPECT_EQ(me->getArea(), "86");
    EXPECT_EQ(me->getScore(), 1500);
    EXPECT_EQ(me->getDiamond(), 8);
    EXPECT_EQ(me->getSignature(), "") << "125 bytes hold no signature";
    // The user's data is already in place when Login_Success is posted, and the balance updates
    // come before it. Names are written as literals here, so changing a notification constant
    // makes the test fail.
    EXPECT_THAT(names(), ElementsAre("UserInfo_score_update", "UserInfo_diamond_update", "Login_Success"));

    // The signature has neither a length field nor a terminator of its own. Its five bytes are
    // found from the payload length, 130 - 125.
    login.bytes().resize(125 + 5);
    login.text(125, "hello");
    send(101, 1, login);
    EXPECT_EQ(me->getSignature(), "hello") << "the signature runs to the payload's end";
}

TEST_F(HallMessages, EachHallAnswerPostsItsValues) {
    struct Case {
        int main;
        int sub;
        WireBytes payload;
        const char* posted;
        std::map<std::string, int> values;
    };
    std::vector<Case> cases;
    // The setters return an lvalue reference even on a temporary, so std::move is needed to move
    // the payload into the row instead of copying it.
    cases.push_back({101, 3, std::move(WireBytes(1).u8(0, 7)), "System_LoginOut", {{"ErrorCode", 7}}});
    cases.push_back({101, 4, std::move(WireBytes(1).u8(0, 1)), "RELOGONBACK", {{"Code", 1}}});
    cases.push_back({204,
                     3,
                     std::move(WireBytes(6).u8(0, 2).i32(1, kFriend).u8(5, 1)),
                     "Chat_Data_Relation_Query",
                     {{"TargetID", kFriend}, {"FromType", 2}, {"CheckResult", 1}}});
    // Here the error code precedes the target id, while in 204/3 above the id comes first and the
    // result last. Swapping them would still fit in six bytes, so only the values reveal it.
    cases.push_back({204,
                     6,
                     std::move(WireBytes(6).u8(0, 1).u8(1, 4).i32(2, kFriend)),
                     "RelationshipError",
                     {{"FromType", 1}, {"TargetID", kFriend}, {"ErrorCode", 4}}});
    // 300 doesn't fit in one byte, so the row proves that both bytes of the id are read. A tip of
    // two bytes, with no text at all, is accepted.
    cases.push_back({206, 1, std::move(WireBytes(2).u16(0, 300)), "System_MessageTip", {{"ID", 300}}});
    for (Case& each : cases) {
        posts.clear();
        EXPECT_TRUE(send(each.main, each.sub, each.payload)) << each.posted;
        ASSERT_THAT(names(), ElementsAre(each.posted));
        for (const auto& [key, value] : each.values)
            EXPECT_EQ(posts[0].value(key.c_str()), value) << each.posted << " " << key;
    }
}

TEST_F(HallMessages, ASystemTipCarriesItsText) {
    WireBytes tip(2 + 11);
    // The text takes up the rest of the payload after the two-byte id.
    tip.u16(0, 9).text(2, "Maintenance");
    send(206, 1, tip);
    const auto* data = dynamic_cast<const ViewData*>(posts.at(0).object.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getString("MessageTip"), "Maintenance");
}

TEST_F(HallMessages, AFailedLoginIsAnnouncedAndNotHandled) {
    WireBytes failure(4);
    failure.i32(0, 12);
    // False is the expected answer, although the failure is both posted and logged. A caller can't
    // take false to mean that nothing happened.
    EXPECT_FALSE(send(101, 2, failure));
    ASSERT_THAT(names(), ElementsAre("Login_Failure"));
    EXPECT_FALSE(posts[0].bytes.empty()) << "a text comes with it";
    EXPECT_TRUE(logged("subLoginFaile  errorcode = 12"));
}

TEST_F(HallMessages, TheUsersOwnDataChangesOnlyForTheUser) {
    WireBytes profile(72 + 3);
    // The name field ends at 68, where a 32-bit gender follows, and the signature again runs from
    // 72 to the payload's end.
    profile.i32(0, kFriend).text(4, "Bob").i32(68, 1).text(72, "yo!");
    EXPECT_FALSE(send(204, 1, profile)) << "another user's profile";
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_NE(me->getUserName(), "Bob");

    // Only the id changes between the two sends, so the difference in outcome comes from that
    // comparison alone.
    profile.i32(0, kMe);
    EXPECT_TRUE(send(204, 1, profile));
    EXPECT_EQ(me->getUserName(), "Bob");
    EXPECT_EQ(me->getGender(), 1);
    EXPECT_EQ(me->getSignature(), "yo!");
    ASSERT_THAT(names(), ElementsAre("UserInfo_change_update", "UserInfo_setting_updata"));
    // The settings post passes on the whole received record, all 75 bytes, including the id and
    // the signature.
    EXPECT_EQ(posts[1].bytes, Bytes(profile.bytes().begin(), profile.bytes().end())) << "the record with its length";

    posts.clear();
    WireBytes balance(12);
    balance.i32(0, kFriend).i32(4, 900).i32(8, 30);
    send(204, 2, balance);
    EXPECT_THAT(names(), IsEmpty()) << "another user's balance";
    balance.i32(0, kMe);
    send(204, 2, balance);
    EXPECT_EQ(me->getScore(), 900);
    EXPECT_EQ(me->getDiamond(), 30);
    EXPECT_THAT(names(), ElementsAre("UserInfo_score_update", "UserInfo_diamond_update"));
}

TEST_F(HallMessages, TheDailyRewardIsOfferedAndClaimed) {
    // The offer sets the reward state, yet the handler answers false. Only its effect tells that
    // it was read.
    WireBytes offered(1);
    offered.u8(0, 1);
    EXPECT_FALSE(send(101, 6, offered));
    EXPECT_TRUE(me->getDailyRewardState());

    // Drops whatever the offer posted, so the empty list below speaks for the zero amount alone.
    posts.clear();
    WireBytes nothing(4);
    send(204, 5, nothing);
    EXPECT_TRUE(me->getDailyRewardState()) << "an amount of 0 changes nothing";
    EXPECT_THAT(names(), IsEmpty());

    WireBytes claimed(4);
    claimed.i32(0, 250);
    // Claiming withdraws the offer: the state goes back to false and is announced before the
    // amount, which travels as its four raw bytes.
    send(204, 5, claimed);
    EXPECT_FALSE(me->getDailyRewardState());
    ASSERT_THAT(names(), ElementsAre("Daily_reward_state_update", "Daily_reward_obtain_update"));
    EXPECT_EQ(posts[1].bytes, Bytes({250, 0, 0, 0}));
}

TEST_F(HallMessages, ARecordShorterThanItsLayoutChangesNothing) {
    const struct {
        int main;
        int sub;
        // The smallest length that the message's layout needs. Each row is sent one byte short of
        // it, so a layout of one byte is tested with an empty payload.
        std::size_t least;
    } cases[] = {{101, 1, 125}, {101, 2, 4},  {101, 3, 1}, {101, 4, 1}, {101, 5, 10}, {101, 6, 1}, {107, 1, 28},
                 {204, 1, 72},  {204, 2, 12}, {204, 3, 6}, {204, 5, 4}, {204, 6, 6},  {206, 1, 2}};
    const int score = me->getScore();
    for (const auto& each : cases) {
        WireBytes shorter(each.least - 1);
        // Filled with 0xFF, so a field that was read after all would show up, for instance as the
        // user id -1. Zeros could pass for unchanged values.
        for (auto& byte : shorter.bytes())
            byte = 0xFF;
        EXPECT_FALSE(send(each.main, each.sub, shorter)) << each.main << "/" << each.sub;
    }
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_EQ(me->getUserID(), kMe);
    EXPECT_EQ(me->getScore(), score);
    EXPECT_FALSE(me->getDailyRewardState());
}

// The return value depends on the main id. Under 101, 105, 107 and 206 an unknown sub id gives
// false, while 204 answers true for one that it ignores. None of them posts anything.
TEST_F(HallMessages, UnknownIdsAreNotHandled) {
    WireBytes payload(16);
    EXPECT_FALSE(send(103, 1, payload));
    EXPECT_FALSE(send(101, 9, payload));
    EXPECT_FALSE(send(105, 1, payload));
    EXPECT_FALSE(send(107, 3, payload));
    EXPECT_FALSE(send(206, 2, payload));
    EXPECT_TRUE(send(204, 9, payload)) << "the user's other data is accepted and ignored";
    EXPECT_THAT(names(), IsEmpty());
}

class HallChat : public HallMessages {
protected:
    // The JSON text of a message from a friend to the user.
    template <class Message>
    static std::string jsonOf(const std::string& content) {
        auto* message = make<Message>();
        message->setSenderID(kFriend);
        message->setReceiverID(kMe);
        message->setContent(content);
        return message->getStringData();
    }

    // The pointers are owned by the recorded posts, so they must not be used after the posts are
    // cleared. An object of another class shows up as a null entry and still counts.
    std::vector<ChatMsgData*> delivered() const {
        std::vector<ChatMsgData*> messages;
        for (const Seen& post : posts)
            if (post.name == notification::kChatDataUpdate)
                messages.push_back(dynamic_cast<ChatMsgData*>(post.object.get()));
        return messages;
    }

    static std::vector<std::filesystem::path> clips() {
        std::vector<std::filesystem::path> found;
        const std::filesystem::path folder = UserData::getInstance()->getLocalChatMsgDataFolder();
        // The folder need not exist before a first clip is written, and a directory iterator
        // opened on a missing path would throw. The search is recursive, so clips in subfolders
        // are found too.
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                if (entry.path().extension() == ".spx")
                    found.push_back(entry.path());
        return found;
    }
};

TEST_F(HallChat, TwoRecordsGiveTwoMessagesAndTheVoiceClipIsWrittenWhole) {
    WireBytes payload(0);
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeText, jsonOf<ChatMsgText>("hi"));
    // 900 bytes of clip push the body length past 255, so both of its bytes matter here. The clip
    // must follow the text immediately, as nothing in the record gives its start.
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeSound, jsonOf<ChatMsgSound>(""), Bytes(900, 7));
    EXPECT_TRUE(send(105, 10, payload));
    const auto messages = delivered();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0]->getContent(), "hi");
    auto* sound = dynamic_cast<ChatMsgSound*>(messages[1]);
    ASSERT_NE(sound, nullptr);
    const auto written = clips();
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(std::filesystem::file_size(written[0]), 900U);
    // The path is plain concatenation of folder and key, so the separator has to be part of one of
    // them.
    EXPECT_EQ(written[0].string(), me->getLocalChatMsgDataFolder() + sound->getLocalSoundFileKey());
}

// The type stands in two places, the kind byte of the head and a field in the JSON text, and here
// they contradict each other. The head wins for the class, for the type that the message reports,
// and for whether a clip is written.
TEST_F(HallChat, AMessagesClassFollowsItsHeadNotItsText) {
    std::string claimsVoice = jsonOf<ChatMsgText>("not a clip");
    const auto kind = claimsVoice.find("\"_chatMsgType\":0");
    ASSERT_NE(kind, std::string::npos);
    // 16 is the length of the quoted key, the colon and one digit, so only the digit changes and
    // the text keeps its length.
    claimsVoice.replace(kind, 16, "\"_chatMsgType\":6");
    std::string claimsText = jsonOf<ChatMsgSound>("");
    claimsText.replace(claimsText.find("\"_chatMsgType\":6"), 16, "\"_chatMsgType\":0");

    WireBytes payload(0);
    // These 40 bytes behind a text message must not become a file, which is why exactly one clip
    // of 50 bytes is expected below.
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeText, claimsVoice, Bytes(40, 1));
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeSound, claimsText, Bytes(50, 2));
    send(105, 10, payload);
    const auto messages = delivered();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(dynamic_cast<ChatMsgText*>(messages[0]), nullptr);
    EXPECT_EQ(messages[0]->getChatMsgType(), ChatMsgData::TypeText);
    EXPECT_NE(dynamic_cast<ChatMsgSound*>(messages[1]), nullptr);
    EXPECT_EQ(messages[1]->getChatMsgType(), ChatMsgData::TypeSound);
    const auto written = clips();
    ASSERT_EQ(written.size(), 1U) << "only the voice message writes a clip";
    EXPECT_EQ(std::filesystem::file_size(written[0]), 50U);
}

TEST_F(HallChat, RecordsWithoutAMessageAreSkippedAndARecordThatRunsOverStops) {
    WireBytes payload(0);
    // An unknown kind and an empty text lose only their own record: reading goes on behind them
    // and the call still returns true.
    appendChat(payload, ChatMsgData::FromFriend, 9, jsonOf<ChatMsgText>("unknown kind"));
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeText, "");
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeText, jsonOf<ChatMsgText>("kept"));
    EXPECT_TRUE(send(105, 10, payload));
    ASSERT_EQ(delivered().size(), 1U);
    EXPECT_EQ(delivered()[0]->getContent(), "kept");

    posts.clear();
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeText, jsonOf<ChatMsgText>("cut"));
    // Without its last byte the record claims one byte more than the payload holds. The zero byte
    // added on sending lies outside the length, so it can't make up for it.
    payload.bytes().pop_back();
    EXPECT_FALSE(send(105, 10, payload)) << "the last record does not fit";
    ASSERT_EQ(delivered().size(), 1U) << "the records before it are delivered";
    EXPECT_EQ(delivered()[0]->getContent(), "kept");
}

TEST_F(HallChat, ATextLengthBeyondTheBodyGivesNothing) {
    WireBytes payload(0);
    appendChat(payload, ChatMsgData::FromFriend, ChatMsgData::TypeText, jsonOf<ChatMsgText>("x"));
    // Offset 76 is the text length of the first record, right behind its head. The body length
    // stays correct, so the record itself can be stepped over and the call returns true, but no
    // message is made.
    payload.i32(76, 10000);
    EXPECT_TRUE(send(105, 10, payload));
    EXPECT_THAT(delivered(), IsEmpty());
}

// Payloads of zeros are enough here, since only the routing and the posts are checked.
TEST_F(HallMessages, FriendClubAndShopRepliesReachTheirStores) {
    WireBytes search(8);
    WireBytes count(4);
    WireBytes exchange(8);
    EXPECT_TRUE(send(102, 10, search));
    EXPECT_TRUE(send(104, 42, count));
    EXPECT_TRUE(send(207, 1, exchange));
    EXPECT_THAT(names(), ElementsAre("Friend_search_updata", "club_count_updata", "Shop_exchange_back_updata"));
}

TEST_F(HallMessages, NewMessageFlagsRaiseTheFriendAndClubCounts) {
    // Both managers are singletons and may carry counts from before, so the test checks the
    // increase and not a fixed number.
    const int friends = ContactsDataManager::getInstance()->getFriendNewMsgCount();
    const int clubs = ClubDataManager::getInstance()->getClubNewMsgCount();
    WireBytes flags(10);
    // The id at offset 4 names a club that the user hasn't joined, and the club count rises all
    // the same. The two flags are single bytes at 8 and 9.
    flags.i32(4, 4242).u8(8, 1).u8(9, 1);
    EXPECT_TRUE(send(101, 5, flags));
    EXPECT_EQ(ContactsDataManager::getInstance()->getFriendNewMsgCount(), friends + 1);
    EXPECT_EQ(ClubDataManager::getInstance()->getClubNewMsgCount(), clubs + 1) << "a club the user is not in";
    EXPECT_THAT(names(), ElementsAre("Friend_new_msg_updata"));

    posts.clear();
    // Cleared flags neither lower a count nor post anything. They only mean that nothing new
    // arrived.
    flags.u8(8, 0).u8(9, 0);
    send(101, 5, flags);
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_EQ(ContactsDataManager::getInstance()->getFriendNewMsgCount(), friends + 1);
}

TEST_F(HallMessages, PlayerStandingsAreReadInTheirOrder) {
    WireBytes totals(28);
    // Seven signed 32-bit values fill the 28 bytes. The negative last one shows that the win score
    // keeps its sign.
    totals.i32s(0, {kMe, 12, 300, 90, 120, 40, -250});
    EXPECT_TRUE(send(107, 1, totals));
    ASSERT_THAT(names(), ElementsAre("UpdatePlayerStandingsData"));
    auto* standings = dynamic_cast<PlayerStandingsData*>(posts[0].object.get());
    ASSERT_NE(standings, nullptr);
    EXPECT_EQ(standings->getPlayerGameCount(), 12);
    EXPECT_EQ(standings->getTotalHandCount(), 300);
    EXPECT_EQ(standings->getEnterPool(), 120);
    EXPECT_EQ(standings->getEnterPoolWin(), 40);
    EXPECT_EQ(standings->getWinScore(), -250);
}

// A finished game of a 107/2 reply, with `players` bytes of player entries after it.
void appendGame(WireBytes& payload, int gameCode, std::size_t players, int playersLength) {
    // 460 fixed bytes come first, followed by player entries of 76 bytes. The length field at 458
    // is written from a separate argument, so a test can claim more bytes than it appends.
    WireBytes game(460 + players);
    game.i32(0, kMe).i32(4, 75).u16(8, 2).text(10, "Aces Club").i32(74, gameCode).text(78, "Friday");
    game.i32(142, 60).i32(146, 1462397405).i32(150, 1462401005).i32(154, 1001).text(158, "Carol").i32(222, 3);
    game.u16(226, 5).u16(228, 48).i32(230, 4000).i32(234, 880).i32(238, -20);
    game.i32(242, 11).i32(246, 12).text(250, "Mia").i32(314, 21).i32(318, 22).text(322, "Buck");
    game.i32(386, 31).i32(390, 32).text(394, "Fin").u16(458, playersLength);
    // Fills whole entries only, numbered from 500: 152 bytes give two, while 150 give one and
    // leave 74 zero bytes behind it. Inside an entry the id is at 0, the name at 4, the buy-in at
    // 68 and the win score at 72.
    for (std::size_t entry = 0; entry + 76 <= players; entry += 76)
        game.i32(460 + entry, 500 + static_cast<int>(entry / 76))
            .text(464 + entry, "P")
            .i32(528 + entry, 200)
            .i32(532 + entry, -15);
    append(payload.bytes(), game.bytes());
}

TEST_F(HallMessages, GameStandingsHoldEachGameWithTheWholePlayerEntries) {
    // One byte goes to the flag and leaves 459, one short of a game's fixed part. A reply without
    // a whole game posts nothing.
    WireBytes noGame(460);
    EXPECT_FALSE(send(107, 2, noGame));
    EXPECT_THAT(names(), IsEmpty()) << "460 bytes hold the flag and no whole game";

    WireBytes reply(1);
    reply.u8(0, 1);
    appendGame(reply, 700001, 152, 152);
    // The next game starts after all 150 bytes, not after the one whole entry. If the 74 leftover
    // bytes weren't skipped, the third game would be read from the wrong place.
    appendGame(reply, 700002, 150, 150);
    appendGame(reply, 700003, 0, 0);
    EXPECT_TRUE(send(107, 2, reply));
    ASSERT_THAT(names(), ElementsAre("UpdateGameStandingsData"));
    auto* list = dynamic_cast<GameStandingsList*>(posts[0].object.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getNewerFlag(), 1);
    const auto& games = list->getGameStandingsDataList();
    ASSERT_EQ(games.size(), 3U);
    EXPECT_THAT(games[0]->m_playerIDList, ElementsAre(500, 501));
    EXPECT_THAT(games[0]->m_nameList, ElementsAre("P", "P"));
    EXPECT_THAT(games[0]->m_buyScoreList, ElementsAre(200, 200));
    EXPECT_THAT(games[0]->m_winScoreList, ElementsAre(-15, -15));
    EXPECT_THAT(games[1]->m_playerIDList, ElementsAre(500)) << "150 bytes hold one entry";
    EXPECT_THAT(games[2]->m_playerIDList, IsEmpty());
    // Refers into the list held by the recorded post, so its checks have to come before the posts
    // are cleared.
    const GameStandingsData& game = *games[0];
    EXPECT_EQ(game.getWinScore(), 75);
    EXPECT_EQ(game.getFrom(), 2);
    EXPECT_EQ(game.getTargetName(), "Aces Club");
    EXPECT_EQ(game.getGameName(), "Friday");
    EXPECT_EQ(game.getGameTime(), 60);
    EXPECT_EQ(game.getCreateTime().TimeSeconds(), 1462397405);
    EXPECT_EQ(game.getCreaterID(), 1001);
    EXPECT_EQ(game.getCreaterName(), "Carol");
    EXPECT_EQ(game.getSmallBlind(), 5);
    EXPECT_EQ(game.getTotalHandCount(), 48);
    EXPECT_EQ(game.getTotalBuyScore(), 4000);
    EXPECT_EQ(game.getGameMaxPot(), 880);
    EXPECT_EQ(game.getInsureWinScore(), -20);
    EXPECT_EQ(game.getMvpPlayerID(), 11);
    EXPECT_EQ(game.getMvpPlayerName(), "Mia");
    EXPECT_EQ(game.getBigBuyScorePlayerID(), 21);
    EXPECT_EQ(game.getBigBuyScorePlayerName(), "Buck");
    EXPECT_EQ(game.getBigFishPlayerID(), 31);
    EXPECT_EQ(game.getBigFishPlayerName(), "Fin");

    posts.clear();
    WireBytes overrun(1);
    appendGame(overrun, 700004, 0, 0);
    // Claims 1000 bytes of players but brings 100. Reading stops there and drops this game, while
    // the list with the game before it is still posted and the call returns true.
    appendGame(overrun, 700005, 100, 1000);
    EXPECT_TRUE(send(107, 2, overrun));
    auto* cut = dynamic_cast<GameStandingsList*>(posts.at(0).object.get());
    ASSERT_EQ(cut->getGameStandingsDataList().size(), 1U) << "a game whose player list runs past the reply ends it";
    EXPECT_THAT(cut->getGameStandingsDataList()[0]->m_playerIDList, IsEmpty()) << "the whole game before it";
}

// Stands where the table-game controller does and keeps what it is handed.
struct RecordingController : IMessageController {
    bool handleMessage(int main, int sub, void*, unsigned short len) override {
        // Records the ids and the length only. The data pointer isn't kept, because the sender's
        // buffer is changed again after the call.
        seen.push_back({main, sub, len});
        return true;
    }
    std::vector<std::tuple<int, int, int>> seen;
};

TEST_F(HallMessages, TableTrafficGoesToTheGameMessageController) {
    RecordingController table;
    // The game controller is a singleton and is given the address of a local object, so the
    // pointer is cleared again below, before that object goes out of scope.
    GameMessageController::getInstance()->setGameController(&table);
    WireBytes payload(3);
    EXPECT_TRUE(send(199, 81, payload));
    EXPECT_TRUE(send(200, 151, payload));
    EXPECT_TRUE(send(208, 7, payload));
    GameMessageController::getInstance()->setGameController(nullptr);
    // The length arrives as 3, without the zero byte that the fixture adds. All three main ids,
    // 199, 200 and 208, pass through with their sub ids unchanged.
    EXPECT_THAT(table.seen, ElementsAre(std::tuple(199, 81, 3), std::tuple(200, 151, 3), std::tuple(208, 7, 3)));
}

}  // namespace
}  // namespace zavolo
