/*
 * Passes raw server replies to ContactsDataManager and checks the friend list it builds, the
 * notices it posts and the requests it sends. Small builders lay out each record at fixed byte
 * offsets, and receive() hands them to onUpdataFriendData together with a sub-command that selects
 * the kind of reply. The fixture's PostLog gathers notices from the start of a test; a second log,
 * opened after the setup replies, isolates the notices of one step. The manager is a shared
 * instance, so loops over cases call cleanFriendList before each round.
 */
#include "core/Notifications.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendMessages.h"
#include "tests/hall/data/PostLog.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace note = notification;

constexpr int kListSub = 15;
constexpr int kAddedSub = 12;
constexpr int kDeletedSub = 13;
constexpr int kInfoSub = 14;

// One entry of the friend list, laid out as the server sends it.
WireBytes listEntry(int id, const std::string& name, int gender = 1) {
    // The fields leave no gaps: the nickname takes 64 bytes from 8, the time 20 from 72, the
    // introduction 128 from 92, and the gender four from 220, which makes 224. The face id is 500
    // plus the id, so a mix-up of the two shows.
    WireBytes bytes(224);
    bytes.i32(0, id).i32(4, 500 + id).text(8, name).text(72, "2024-03-01 20:15:00").text(92, "Plays on Fridays");
    return bytes.i32(220, gender);
}

// The details head of one friend, followed by `clubs` club records.
WireBytes infoHead(int id, const std::string& name, int gender, int clubs = 0) {
    // The head is 211 bytes and each club adds 88, so two clubs make 387. Unlike in a list entry,
    // the id starts at offset 1 and the gender is a single byte.
    WireBytes bytes(211 + 88 * clubs);
    return bytes.i32(1, id).u8(9, gender).text(11, name);
}

// In a delete reply the friend to remove is the second number; the tests put the user's id, 102,
// in the first.
WireBytes pair(int first, int second) {
    return WireBytes(8).i32(0, first).i32(4, second);
}

Bytes joined(std::initializer_list<WireBytes> parts) {
    Bytes bytes;
    for (auto part : parts)
        append(bytes, part.bytes());
    return bytes;
}

class FriendList : public EngineTest {
protected:
    static ContactsDataManager& friends() { return *ContactsDataManager::getInstance(); }

    static void receive(int sub, const Bytes& bytes) {
        // The handler takes a mutable pointer, hence the cast. The length is narrowed to 16 bits,
        // so a reply built here must stay below 65536 bytes.
        friends().onUpdataFriendData(sub, const_cast<std::uint8_t*>(bytes.data()),
                                     static_cast<unsigned short>(bytes.size()));
    }
    static void receive(int sub, WireBytes bytes) { receive(sub, bytes.bytes()); }

    // "key name" for every friend, in the order the screens walk them.
    static std::vector<std::string> filed() {
        std::vector<std::string> entries;
        for (const auto& [key, group] : friends().getContactsDataList())
            for (const auto& data : group)
                entries.push_back(key + " " + data->getFriendName());
        return entries;
    }

    // In the expected strings, the number after "bytes:" or "lent:" is the length of the reply
    // that travels with the notice; a name alone means that none does.
    PostLog posts{note::kFriendSearchUpdate,  note::kFriendAddUpdate,          note::kFriendListUpdate,
                  note::kFriendDelUpdate,     note::kFriendInfoUpdate,         note::kFriendInfoClubUpdate,
                  note::kFriendNewListUpdate, note::kFriendDelNewFriendUpdate, note::kFriendNewMsgUpdate};
};

TEST_F(FriendList, FilesEachFriendUnderTheFirstLetterOfTheNicknameAndHashFirst) {
    // Within a letter friends keep their order of arrival, which is why alice comes before anna.
    receive(kListSub, joined({listEntry(1, "alice"), listEntry(2, "Bob"), listEntry(3, "7even"), listEntry(4, ""),
                              listEntry(5, "张伟"), listEntry(6, "_kid"), listEntry(7, "anna")}));

    EXPECT_THAT(filed(), ElementsAre("# 7even", "# ", "# 张伟", "# _kid", "A alice", "A anna", "B Bob"));
    EXPECT_EQ(friends().getFriendCount(), 7);
    EXPECT_THAT(posts.seen, ElementsAre("Friend_list_updata"));

    // For a digit, an underscore or a space the helper's answer differs from the filing: "7even"
    // gives an empty string here, yet the list above files it under "#". An empty name and a
    // Chinese one give "#" directly.
    const struct {
        const char* name;
        const char* letter;
    } letters[] = {{"alice", "A"}, {"Bob", "B"}, {"7even", ""}, {"", "#"}, {"张伟", "#"}, {" x", ""}};
    for (const auto& [name, letter] : letters) {
        std::string result;
        ContactsDataManager::GetFirstLetter(name, result);
        EXPECT_EQ(result, letter) << name;
    }
}

TEST_F(FriendList, ReadsEveryFieldOfAListEntryAtItsOffset) {
    // This name fills all 64 bytes and leaves no room for a terminator. A read that looked for one
    // would run on into the login time at 72. The 20 characters of time and 128 of introduction
    // test the same limit for their fields.
    const std::string fullWidth(64, 'm');
    receive(kListSub, listEntry(42, fullWidth, 1).text(72, "20 chars of the time").text(92, std::string(128, 'i')));

    const FriendData* data = friends().getFriendDataById(42);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getFaceID(), 542);
    EXPECT_EQ(data->getFriendName(), fullWidth);
    EXPECT_EQ(data->getLoginTime(), "20 chars of the time");
    EXPECT_EQ(data->getIntroduce(), std::string(128, 'i'));
    EXPECT_EQ(data->getGender(), 1);
    EXPECT_TRUE(friends().changeIsFriend(42));
    EXPECT_FALSE(friends().changeIsFriend(43));
    EXPECT_EQ(friends().getFriendDataById(43), nullptr);
}

TEST_F(FriendList, TakesOnlyListsOfWholeEntriesAndPostsForEveryList) {
    // A list must be a multiple of 224 bytes: 448 holds two friends, while 450 is refused whole
    // instead of yielding its first two. Zero bytes is a valid list without friends and still
    // counts as loaded.
    const struct {
        std::size_t size;
        int friendCount;
        bool loaded;
    } cases[] = {{448, 2, true}, {450, 0, false}, {0, 0, true}, {223, 0, false}};
    for (const auto& [size, friendCount, loaded] : cases) {
        friends().cleanFriendList();
        Bytes bytes = joined({listEntry(1, "Ann"), listEntry(2, "Ben")});
        bytes.resize(size);
        PostLog heard{note::kFriendListUpdate};
        receive(kListSub, bytes);
        EXPECT_EQ(friends().getFriendCount(), friendCount) << size;
        EXPECT_EQ(friends().isFriendListLoaded(), loaded) << size;
        EXPECT_THAT(heard.seen, ElementsAre("Friend_list_updata")) << size;
    }
}

TEST_F(FriendList, KeepsTheFirstOfTheSameIdUnderOneLetterAndAddsOnlyNewFriendsFromALaterList) {
    // Kate and Kim share id 5 and the letter K, so the later one is dropped.
    receive(kListSub, joined({listEntry(5, "Kate"), listEntry(5, "Kim"), listEntry(6, "Zed")}));
    EXPECT_THAT(filed(), ElementsAre("K Kate", "Z Zed"));

    // A later list merges and does not replace: Kath does not rename Kate, and Zed stays although
    // this list omits him.
    receive(kListSub, joined({listEntry(5, "Kath"), listEntry(8, "Liz")}));
    EXPECT_THAT(filed(), ElementsAre("K Kate", "L Liz", "Z Zed"));
    EXPECT_EQ(friends().getFriendCount(), 3);
}

TEST_F(FriendList, AddsANewFriendAndLendsTheScreensTheRecordWithItsLength) {
    // An added friend's record is a list entry without the closing gender, 220 bytes instead of
    // 224, so the gender reads as 0.
    WireBytes added(220);
    added.i32(0, 77).i32(4, 3).text(8, "Nora").text(72, "2024-03-02 10:00:00").text(92, "Hi");
    std::optional<wire::FriendAddedBack> screenRead;
    Owner screen;
    screen.observe(note::kFriendAddUpdate,
                   [&](const Payload& payload) { screenRead = payload.record<wire::FriendAddedBack>(); });

    receive(kAddedSub, added);
    const FriendData* nora = friends().getFriendDataById(77);
    ASSERT_NE(nora, nullptr);
    EXPECT_EQ(nora->getGender(), 0);
    EXPECT_EQ(nora->getIntroduce(), "Hi");
    ASSERT_TRUE(screenRead);
    EXPECT_EQ(screenRead->friendID, 77);

    // Eight bytes are too few for a friend, so none is added, but both notices still go out. The
    // observer assigns its result each time, so the short record also wipes the 77 read before.
    receive(kAddedSub, WireBytes(8).i32(0, 78));
    EXPECT_FALSE(friends().changeIsFriend(78));
    EXPECT_FALSE(screenRead) << "a short record reads as nothing";
    EXPECT_THAT(posts.seen, ElementsAre("Friend_add_updata bytes:220", "Friend_list_updata",
                                        "Friend_add_updata bytes:8", "Friend_list_updata"));
}

TEST_F(FriendList, RemovesOnlyTheFriendThatAWholeDeleteRecordNames) {
    // The reply must consist of whole 8-byte records, and the first one alone is obeyed: with 8
    // and then 5, Liz goes and Kate stays. The 12-byte case names Kate at offset 4, so she would
    // vanish if the length were not checked.
    const struct {
        const char* reply;
        Bytes bytes;
        std::vector<std::string> left;
    } cases[] = {
        {"the only K", pair(102, 5).bytes(), {"L Liz"}},
        {"the first of two records", joined({pair(102, 8), pair(102, 5)}), {"K Kate"}},
        {"nobody held", pair(102, 9).bytes(), {"K Kate", "L Liz"}},
        {"empty", {}, {"K Kate", "L Liz"}},
        {"a record and a half", WireBytes(12).i32(4, 5).bytes(), {"K Kate", "L Liz"}},
    };
    for (const auto& [reply, bytes, left] : cases) {
        friends().cleanFriendList();
        receive(kListSub, joined({listEntry(5, "Kate"), listEntry(8, "Liz")}));
        PostLog heard{note::kFriendListUpdate, note::kFriendDelUpdate};
        receive(kDeletedSub, bytes);
        EXPECT_EQ(filed(), left) << reply;
        EXPECT_EQ(friends().getFriendCount(), static_cast<int>(left.size())) << reply;
        // When the last friend under a letter goes, the letter must go too, or screens walking the
        // list would meet an empty group.
        EXPECT_EQ(friends().getContactsDataList().count("K"), left.front() == "K Kate" ? 1U : 0U) << reply;
        // The deletion's notice carries the reply, so that a screen can tell who went.
        const std::string deleted =
            bytes.empty() ? "Friend_del_updata" : "Friend_del_updata bytes:" + std::to_string(bytes.size());
        EXPECT_THAT(heard.seen, ElementsAre("Friend_list_updata", deleted)) << reply;
    }
}

TEST_F(FriendList, RefreshesAFriendFromAWholeDetailsReplyUnderItsLetterOnly) {
    // Details are applied when the length is 211 plus a multiple of 88 and the new name keeps its
    // initial. Cat would belong under C, so that reply changes neither name nor gender.
    const struct {
        const char* reply;
        Bytes bytes;
        std::string name;
        int gender;
    } cases[] = {
        {"same initial", infoHead(5, "Katherine", 1).bytes(), "Katherine", 1},
        {"with two clubs", infoHead(5, "Kat", 1, 2).bytes(), "Kat", 1},
        {"new initial", infoHead(5, "Cat", 1).bytes(), "Kate", 0},
        {"a partial club",
         [] {
             auto b = infoHead(5, "Kat", 1, 1).bytes();
             // 261 bytes leave 50 after the head, less than one club of 88, so even the complete
             // head is not used.
             b.resize(211 + 50);
             return b;
         }(),
         "Kate", 0},
        {"a short head",
         [] {
             auto b = infoHead(5, "Kat", 1).bytes();
             b.resize(100);
             return b;
         }(),
         "Kate", 0},
    };
    for (const auto& [reply, bytes, name, gender] : cases) {
        friends().cleanFriendList();
        // Kate starts with gender 0 and the replies carry 1, so the gender tells whether a reply
        // was applied. The notice is expected either way, with the reply's bytes.
        receive(kListSub, listEntry(5, "Kate", 0));
        PostLog heard{note::kFriendInfoUpdate};
        receive(kInfoSub, bytes);
        const FriendData* kate = friends().getFriendDataById(5);
        EXPECT_EQ(kate->getFriendName(), name) << reply;
        EXPECT_EQ(kate->getGender(), gender) << reply;
        EXPECT_THAT(heard.seen, ElementsAre("Friend_info_updata lent:" + std::to_string(bytes.size()))) << reply;
        EXPECT_EQ(heard.lastBytes, bytes) << reply;
    }
}

TEST_F(FriendList, PassesTheOtherRepliesOnWithTheirBytesAndIgnoresUnknownOnes) {
    // Sub-commands 11, 16 and 99 post none of the notices watched here. The others pass the reply
    // on without touching the friend list, which is still empty at the end.
    const struct {
        int sub;
        std::vector<std::string> posts;
    } cases[] = {
        {10, {"Friend_search_updata lent:422"}},
        {17, {"Friend_info_club_updata lent:422"}},
        {18, {"Friend_NewList_updata lent:422"}},
        {19, {"Friend_del_newFriend_updata bytes:422"}},
        {11, {}},
        {16, {}},
        {99, {}},
    };
    WireBytes reply(422);
    reply.text(0, "search result").i32(418, 7);
    for (const auto& [sub, expected] : cases) {
        PostLog heard{note::kFriendSearchUpdate, note::kFriendInfoClubUpdate, note::kFriendNewListUpdate,
                      note::kFriendDelNewFriendUpdate, note::kFriendListUpdate};
        receive(sub, reply.bytes());
        EXPECT_EQ(heard.seen, expected) << sub;
        // The notice points into the caller's own buffer, so an observer that needs the bytes
        // later has to copy them.
        if (!expected.empty())
            EXPECT_EQ(heard.lastData, reply.bytes().data()) << "lent, not copied: " << sub;
    }
    EXPECT_EQ(friends().getFriendCount(), 0);
}

TEST_F(FriendList, AsksForTheListUntilItHasComeEvenWhenAFriendWasAddedFirst) {
    friends().sendFriendList();
    EXPECT_TRUE(logged("[error] SendHallMsg sendFriendListReq error.")) << "asked through the hall's sender";

    RecordingServer server;
    // Cutting the entry to 220 bytes drops the gender and makes it an added friend's record.
    // Having a friend this way does not mark the list as loaded, so the request still goes out.
    Bytes added = listEntry(77, "Nora").bytes();
    added.resize(220);
    receive(kAddedSub, added);
    friends().sendFriendList();
    ASSERT_EQ(server.frames.size(), 1U);
    EXPECT_EQ(server.frames[0].main, 102);
    EXPECT_EQ(server.frames[0].sub, 6);
    EXPECT_EQ(server.frames[0].bytes, hexBytes("66 00 00 00")) << "the user id, 102";

    // Now that a list has come, the next call sends nothing and the frame count stays at 1. Nora
    // is already held and is not doubled.
    receive(kListSub, joined({listEntry(77, "Nora"), listEntry(78, "Otto")}));
    friends().sendFriendList();
    EXPECT_EQ(server.frames.size(), 1U);
    EXPECT_EQ(friends().getFriendCount(), 2);

    // Clearing also forgets that the list was loaded, so the next user gets a request of their
    // own. The id goes out lowest byte first: 0x1234 becomes 34 12 00 00.
    friends().cleanFriendList();
    EXPECT_FALSE(friends().isFriendListLoaded());
    UserData::getInstance()->setUserID(0x1234);
    friends().sendFriendList();
    ASSERT_EQ(server.frames.size(), 2U);
    EXPECT_EQ(server.frames[1].bytes, hexBytes("34 12 00 00"));
}

TEST_F(FriendList, SignOutLeavesTheNextUserNoFriendsAndNoUnreadMessages) {
    receive(kListSub, listEntry(5, "Kate"));
    friends().addFriendNewMsgCount(2);
    // Clearing resets the unread count, which posts the second message notice; it posts no list
    // notice.
    friends().cleanFriendList();

    EXPECT_THAT(friends().getContactsDataList(), IsEmpty());
    EXPECT_EQ(friends().getFriendCount(), 0);
    EXPECT_EQ(friends().getFriendNewMsgCount(), 0);
    EXPECT_FALSE(friends().changeIsFriend(5));
    EXPECT_THAT(posts.seen, ElementsAre("Friend_list_updata", "Friend_new_msg_updata", "Friend_new_msg_updata"));
}

TEST_F(FriendList, UnreadFriendMessagesNeverGoBelowZero) {
    // Four calls are made but three notices expected. This first one leaves the count where it
    // was, at zero.
    friends().subFriendNewMsgCount(1);
    EXPECT_EQ(friends().getFriendNewMsgCount(), 0);
    friends().addFriendNewMsgCount(2);
    friends().subFriendNewMsgCount(1);
    EXPECT_EQ(friends().getFriendNewMsgCount(), 1);
    friends().setFriendNewMsgCount(-3);
    EXPECT_EQ(friends().getFriendNewMsgCount(), 0);
    EXPECT_THAT(posts.seen, ElementsAre("Friend_new_msg_updata", "Friend_new_msg_updata", "Friend_new_msg_updata"));
}

TEST_F(FriendList, FindsTheInitialOfAChineseCharacterByEitherCode) {
    // FirstLetter covers 1601 to 5589 and leaves its output untouched outside that range, which
    // the "?" set beforehand makes visible. The pairs 1636/1637 and 4389/4390 sit on either side
    // of a change of letter.
    const struct {
        int zoneCode;
        const char* letter;
    } zones[] = {{1601, "A"}, {1636, "A"}, {1637, "B"}, {4389, "S"},
                 {4390, "T"}, {5589, "Z"}, {1600, "?"}, {5590, "?"}};
    for (const auto& [code, letter] : zones) {
        std::string result = "?";
        ContactsDataManager::FirstLetter(code, result);
        EXPECT_EQ(result, letter) << code;
    }
    // convert takes the two-byte form: 45217 is 0xB0A1, and taking 0xA0 from each byte leaves 16
    // and 1, the zone code 1601. Codes between two letters' ranges, such as 52210, give 0.
    const struct {
        int code;
        int letter;
    } codes[] = {{45217, 'A'}, {52208, 'S'}, {52210, 0}, {52218, 'T'}, {53641, 0}, {53689, 'Y'}, {55290, 0}};
    for (const auto& [code, letter] : codes)
        EXPECT_EQ(ContactsDataManager::convert(code), letter) << code;
}

TEST_F(FriendList, ReadsNoReplyPastItsEndWhateverItsLengthAndContent) {
    for (int sub = 0; sub < 64; ++sub) {
        // The sizes lie on and around the record lengths: 8 for a deletion, 211 and 299 for
        // details with no club and one, 220 for an added friend, 224 and 448 for lists.
        for (const std::size_t size : {0, 1, 7, 8, 9, 88, 210, 211, 212, 219, 220, 221, 223, 224, 225, 299, 447, 448}) {
            // Exactly as long as it says, so that a read past the end is caught; every text unterminated.
            Bytes bytes(size, 0x41);
            // With this filler all ids are equal, so the 448-byte list adds no second friend.
            // Deletions come under sub 13, before the lists under 15, so the friend is still there
            // at the end.
            receive(sub, bytes);
        }
    }
    // The last whole list left its one friend, named by all 64 bytes of its nickname.
    EXPECT_THAT(filed(), ElementsAre("A " + std::string(64, 'A')));
}

}  // namespace
}  // namespace zavolo
