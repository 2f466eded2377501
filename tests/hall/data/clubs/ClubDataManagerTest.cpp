/*
 * Drives the club manager with replies built byte by byte and checks the three things it keeps in
 * step: clubs filed by region, the total of new messages, and the notifications sent to the
 * screens. A reply enters through receive with its sub id, changes the list if its length fits,
 * and is passed on to observers, whose posts PostLog records in order. The manager is one shared
 * instance, so cases that run in a loop over lists clear it first. Further tests cover when the
 * list is requested again and how odd lengths are handled.
 */
#include <functional>
#include <limits>

#include "core/Notifications.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/ClubVerify.h"
#include "tests/hall/data/PostLog.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace note = notification;

// The user id in force with no sign-in. Nothing here signs in, so replies carrying 102 concern the
// current user, while the default creator 9 is somebody else.
constexpr int kMe = 102;
constexpr int kCreatedSub = 29;
constexpr int kListSub = 30;
constexpr int kRemovedSub = 40;
constexpr int kLeftSub = 41;
constexpr int kSettingsSub = 43;
constexpr int kJoinedSub = 45;

// One club record, laid out as the server sends it.
WireBytes clubRecord(int id, const std::string& name, const std::string& area = "110000001", int alerts = 0,
                     int creator = 9) {
    // The texts have fixed widths set by the next offset: name 4 to 67, area 80 to 91,
    // introduction 92 to 603. The creator follows at 604 and the new-message count at 608, which
    // ends the record at 612.
    WireBytes bytes(612);
    bytes.i32(0, id).text(4, name).i32(68, 1234).i32(72, 12).i32(76, 50).text(80, area).text(92,
                                                                                             name + " plays nightly");
    return bytes.i32(604, creator).i32(608, alerts);
}

// Serves two replies with different first values. For kLeftSub it is a flag, 1 meaning that the
// user has left; for kRemovedSub it is the id of the removed user. The club id comes second in
// both.
WireBytes pair(int first, int second) {
    return WireBytes(8).i32(0, first).i32(4, second);
}

Bytes joined(std::initializer_list<WireBytes> parts) {
    Bytes bytes;
    for (auto part : parts)
        append(bytes, part.bytes());
    return bytes;
}

// Takes the builder by value and resizes a copy of its bytes, so the caller's record keeps its
// full length.
Bytes cut(WireBytes bytes, std::size_t size) {
    Bytes cutBytes = bytes.bytes();
    cutBytes.resize(size);
    return cutBytes;
}

class ClubList : public EngineTest {
protected:
    static ClubDataManager& clubs() { return *ClubDataManager::getInstance(); }

    static void receive(int sub, const Bytes& bytes) {
        clubs().onUpdataClubData(sub, bytes.data(), static_cast<unsigned short>(bytes.size()));
    }
    static void receive(int sub, WireBytes bytes) { receive(sub, bytes.bytes()); }

    // "key name" for every club, in the order the screens walk them.
    static std::vector<std::string> filed() {
        // Regions come in text order of their keys, not numeric order, and clubs within a region
        // in order of arrival.
        std::vector<std::string> entries;
        for (const auto& [key, group] : clubs().getClubDataList())
            for (const auto& club : group)
                entries.push_back(key + " " + club->getClubName());
        return entries;
    }
};

TEST_F(ClubList, ReadsEveryFieldOfAClubRecordAtItsOffsetAndNamesItsArea) {
    const std::string fullWidth(64, 'n');
    // Both texts fill their width without a terminator, so the reader must stop at the field's
    // end. Reading on from the name would run into the number at 68, and from the introduction
    // into the creator id at 604.
    receive(kListSub, clubRecord(31, fullWidth, "110000001", 0, kMe).text(92, std::string(512, 'i')));

    const ClubData* club = clubs().getClubDataById(31);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->getClubName(), fullWidth);
    EXPECT_EQ(club->getMemberCount(), 12);
    EXPECT_EQ(club->getMemberLimit(), 50);
    EXPECT_EQ(club->getArea(), "110000001");
    EXPECT_EQ(club->getAreaName(), "Dongcheng");
    EXPECT_EQ(club->getIntroduce(), std::string(512, 'i'));
    EXPECT_EQ(club->getCreaterID(), kMe);
    EXPECT_TRUE(clubs().changeIsJoin(31));
    EXPECT_TRUE(clubs().changeIsOwner(31));
}

TEST_F(ClubList, FilesClubsByTheirProvinceAndKeepsOneOfTheSameId) {
    // The key is the first six characters of the area plus "000": 120000004 becomes 120000000, and
    // the short code 12 becomes 12000. The second record with id 2 is dropped although its area
    // differs, so six records give five clubs. An area without a known name is still filed.
    receive(kListSub, joined({clubRecord(1, "Aces", "120000004"), clubRecord(2, "Blinds", "110000001"),
                              clubRecord(3, "Chips", "110000005"), clubRecord(2, "Again", "110000007"),
                              clubRecord(4, "Dealers", "12"), clubRecord(5, "Nowhere", "999999123")}));

    EXPECT_THAT(filed(), ElementsAre("110000000 Blinds", "110000000 Chips", "12000 Dealers", "120000000 Aces",
                                     "999999000 Nowhere"));
    EXPECT_EQ(clubs().getClubCount(), 5);
    EXPECT_EQ(clubs().getClubDataById(5)->getAreaName(), "");
}

TEST_F(ClubList, TakesOnlyListsOfWholeClubs) {
    const struct {
        int sub;
        std::size_t size;
        int clubCount;
    } cases[] = {
        {kListSub, 1224, 2}, {kListSub, 1223, 0}, {kListSub, 0, 0}, {kJoinedSub, 613, 0}, {kJoinedSub, 612, 1}};
    for (const auto& [sub, size, clubCount] : cases) {
        clubs().clearClubList();
        // Two whole clubs make 1224 bytes. One byte less yields no club at all, not the first one,
        // and 613 bytes of a join reply are likewise refused although a complete record leads
        // them.
        Bytes bytes = joined({clubRecord(1, "Aces"), clubRecord(2, "Blinds")});
        bytes.resize(size);
        receive(sub, bytes);
        EXPECT_EQ(clubs().getClubCount(), clubCount) << sub << " of " << size;
    }
}

// Each story starts from a cleared list, plays its events and compares the total. A message for a
// club that is not held raises the total for the moment; loading a list then computes it afresh
// from the held clubs.
TEST_F(ClubList, TheNewMessageTotalIsTheSumOverTheHeldClubs) {
    const struct {
        const char* story;
        std::function<void()> events;
        int total;
    } cases[] = {
        {"a list of 3 and 4 after 10 for clubs not held",
         [] {
             // The 10 for club 99 disappears when the list arrives: the total is 3 + 4 = 7, not
             // 17.
             clubs().addNewMsgToClub(99, 10);
             receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 4)}));
         },
         7},
        {"a second list beside a held club of 10",
         [] {
             receive(kListSub, clubRecord(3, "Chips", "120000001", 10));
             // A second list adds to the held clubs and does not replace them, so club 3 still
             // counts: 10 + 3 + 4 = 17.
             receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 4)}));
         },
         17},
        {"joining a club of 2",
         [] {
             receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 4)}));
             receive(kJoinedSub, clubRecord(4, "Dealers", "120000001", 2));
         },
         9},
        {"joining a club already held",
         [] {
             receive(kListSub, clubRecord(1, "Aces", "110000001", 3));
             // The held club wins over the repeated record, so its count stays 3 and does not
             // become 5.
             receive(kJoinedSub, clubRecord(1, "Aces", "110000001", 5));
         },
         3},
        {"leaving the club of 3",
         [] {
             receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 4)}));
             // The flag 1 confirms the leaving of club 1, which takes its 3 messages along: 7 - 3
             // = 4.
             receive(kLeftSub, pair(1, 1));
         },
         4},
        {"removed from the club of 4",
         [] {
             receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 4)}));
             receive(kRemovedSub, pair(kMe, 2));
         },
         3},
        {"reading more than a club had",
         [] {
             receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 4)}));
             // Club 1 has only 3 to give, so it stops at 0 and the total drops from 7 to 4. The 5
             // for club 77, which is not held, leaves the total alone.
             clubs().subNewMsgFromClub(1, 5);
             clubs().subNewMsgFromClub(77, 5);
         },
         4},
        {"a red dot for a held and one for another club",
         [] {
             receive(kListSub, clubRecord(1, "Aces", "110000001", 3));
             // The held club goes from 3 to 4 and the total with it; the dot for club 8 has no
             // club to sit on and raises the total alone, giving 5.
             clubs().addNewMsgToClub(1, 1);
             clubs().addNewMsgToClub(8, 1);
         },
         5},
        {"the user's new club",
         [] { receive(kCreatedSub, WireBytes(616).i32(0, 6).text(80, "110000001").i32(608, 2).i32(612, 77)); }, 2},
        {"counts from the server beyond an int",
         [] {
             // The sum would be 4,147,483,647, beyond the int limit of 2,147,483,647, so the total
             // stops at the limit. The additions that follow must not wrap it to a negative
             // number, either through a held club or through one not held.
             receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 2'000'000'000),
                                       clubRecord(2, "Bo", "110000001", std::numeric_limits<int>::max())}));
             clubs().addNewMsgToClub(2, 1);
             clubs().addNewMsgToClub(8, std::numeric_limits<int>::max());
             clubs().addNewMsgToClub(8, 1);
         },
         std::numeric_limits<int>::max()},
        {"lowering the total", [] { clubs().addClubNewMsgCount(-4); }, 0},
        {"signing out",
         [] {
             // 3 for the held club and 1 for another make 4 before clearing. Clearing has to reset
             // the total as well as the clubs.
             receive(kListSub, clubRecord(1, "Aces", "110000001", 3));
             clubs().addNewMsgToClub(8, 1);
             clubs().clearClubList();
         },
         0},
    };
    for (const auto& [story, events, total] : cases) {
        clubs().clearClubList();
        events();
        EXPECT_EQ(clubs().getClubNewMsgCount(), total) << story;
    }
}

TEST_F(ClubList, AnnouncesEveryChangeOfAClubsNewMessagesAndNothingElse) {
    // The item notification carries the club's id, not its count: club 1 loaded with 3 messages is
    // heard as int:1. Club 2 loads with none and gets no item post.
    PostLog heard{note::kClubNewMsgUpdate, note::kClubItemNewMsgUpdate};
    receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 0)}));
    clubs().addNewMsgToClub(2, 1);
    clubs().addNewMsgToClub(8, 1);
    // The count is already 3, so setting it again posts nothing.
    clubs().getClubDataById(1)->setIsNewAlerts(3);
    clubs().subNewMsgFromClub(2, 1);
    // Club 2 was emptied by the call before, so this one changes nothing and stays silent.
    clubs().subNewMsgFromClub(2, 1);
    // Leaving changes the total from 4 to 1, so the total is announced, but there is no item post
    // for the club that is gone.
    receive(kLeftSub, pair(1, 1));

    EXPECT_THAT(heard.seen, ElementsAre("Club_new_msg_updata", "ClubItem_new_msg_updata int:1",  // loaded with 3
                                        "Club_new_msg_updata", "ClubItem_new_msg_updata int:2",  // a dot for club 2
                                        "Club_new_msg_updata",                                   // one for club 8
                                        "Club_new_msg_updata", "ClubItem_new_msg_updata int:2",  // club 2 read
                                        "Club_new_msg_updata"));                                 // club 1 gone
}

TEST_F(ClubList, PassesEveryReplyOnWithItsLengthAndChangesNothingForOneTooShort) {
    receive(kListSub, clubRecord(1, "Aces"));
    // Created after the club is loaded, so the load's own posts stay out of the record.
    PostLog heard{note::kClubCreateUpdate, note::kClubListGetUpdate, note::kClubDelUserUpdate,
                  note::kClubQuitUpdate,   note::kClubSettingUpdate, note::kClubIntoUpdate};
    std::optional<wire::ClubSettingBack> screenRead;
    Owner screen;
    // Stands in for a screen that reads the payload as a typed record. The optional stays empty
    // when the bytes are too few, so a screen has to test it before use.
    screen.observe(note::kClubSettingUpdate,
                   [&](const Payload& payload) { screenRead = payload.record<wire::ClubSettingBack>(); });
    const struct {
        int sub;
        Bytes bytes;
        std::vector<std::string> posts;
    } cases[] = {
        {kCreatedSub, cut(clubRecord(2, "Bo"), 8), {"club_create_updata bytes:8", "club_list_get_update"}},
        {kCreatedSub, cut(clubRecord(2, "Bo"), 612), {"club_create_updata bytes:612", "club_list_get_update"}},
        {kSettingsSub,
         cut(WireBytes(580).i32(0, 1).text(4, "Renamed"), 8),
         {"club_setting_updata bytes:8", "club_list_get_update"}},
        {kRemovedSub, cut(pair(kMe, 1), 4), {"club_del_user_updata bytes:4"}},
        {kLeftSub, {}, {"club_quit_updata", "club_list_get_update"}},
        {kLeftSub, cut(pair(1, 1), 4), {"club_quit_updata bytes:4", "club_list_get_update"}},
        {kLeftSub, joined({pair(1, 1), WireBytes(4)}), {"club_quit_updata bytes:12", "club_list_get_update"}},
        {kJoinedSub, cut(clubRecord(2, "Bo"), 611), {"club_into_updata bytes:611", "club_list_get_update"}},
    };
    // A wrong length stops the change to the list, not the notification: screens still receive the
    // raw bytes. 612 bytes are a whole club elsewhere but too short for the created reply of 616,
    // and 12 bytes are too long for the 8-byte leave reply.
    for (const auto& [sub, bytes, posts] : cases) {
        heard.seen.clear();
        receive(sub, bytes);
        EXPECT_EQ(heard.seen, posts) << sub << " of " << bytes.size();
        EXPECT_THAT(filed(), ElementsAre("110000000 Aces")) << sub << " of " << bytes.size();
    }
    EXPECT_FALSE(screenRead) << "an 8-byte settings record reads as nothing";
}

TEST_F(ClubList, CreatingJoiningAndRenamingKeepTheListAndTellTheScreens) {
    PostLog heard{note::kClubCreateUpdate, note::kClubListGetUpdate, note::kClubSettingUpdate, note::kClubIntoUpdate};
    // A created club arrives as the usual 612-byte record with one more number at 612.
    receive(kCreatedSub, WireBytes(616).i32(0, 6).text(4, "Mine").text(80, "120000001").i32(604, kMe).i32(612, 77));
    // A join reply may hold several clubs. Both are added, yet the screens get one pair of posts
    // for the reply.
    receive(kJoinedSub, joined({clubRecord(7, "Theirs", "110000001"), clubRecord(8, "Others", "110000002")}));
    // Here the introduction starts at 68, not at 92 as in a club record. Only the name and
    // introduction are renewed; the club stays in its region.
    receive(kSettingsSub, WireBytes(580).i32(0, 6).text(4, "Mine now").text(68, "New rules"));

    EXPECT_THAT(filed(), ElementsAre("110000000 Theirs", "110000000 Others", "120000000 Mine now"));
    EXPECT_EQ(clubs().getClubDataById(6)->getIntroduce(), "New rules");
    EXPECT_TRUE(clubs().changeIsOwner(6));
    EXPECT_FALSE(clubs().changeIsOwner(7));
    // A club that is not held counts as not owned, so callers need no lookup beforehand.
    EXPECT_FALSE(clubs().changeIsOwner(60));
    EXPECT_THAT(heard.seen,
                ElementsAre("club_create_updata bytes:616", "club_list_get_update", "club_into_updata bytes:1224",
                            "club_list_get_update", "club_setting_updata bytes:580", "club_list_get_update"));
}

TEST_F(ClubList, DropsAClubOnlyWhenTheUserHasLeftItOrWasRemoved) {
    const struct {
        const char* reply;
        int sub;
        Bytes bytes;
        std::vector<std::string> left;
        std::vector<std::string> posts;
    } cases[] = {
        {"left",
         kLeftSub,
         pair(1, 2).bytes(),
         {"110000000 Aces"},
         {"club_quit_updata bytes:8", "club_list_get_update"}},
        {"not left",
         kLeftSub,
         pair(0, 2).bytes(),
         {"110000000 Aces", "120000000 Bo"},
         {"club_quit_updata bytes:8", "club_list_get_update"}},
        {"the user removed",
         kRemovedSub,
         pair(kMe, 2).bytes(),
         {"110000000 Aces"},
         {"club_list_get_update", "club_del_user_updata bytes:8"}},
        {"another member removed",
         kRemovedSub,
         pair(5, 2).bytes(),
         {"110000000 Aces", "120000000 Bo"},
         {"club_del_user_updata bytes:8"}},
    };
    // The order of posts matters when the user is the one removed: the list is announced first,
    // then the removal. Another member's removal leaves the list alone and so announces no list
    // change.
    for (const auto& [reply, sub, bytes, left, posts] : cases) {
        clubs().clearClubList();
        receive(kListSub, joined({clubRecord(1, "Aces", "110000001"), clubRecord(2, "Bo", "120000001")}));
        PostLog heard{note::kClubQuitUpdate, note::kClubListGetUpdate, note::kClubDelUserUpdate};
        receive(sub, bytes);
        EXPECT_EQ(filed(), left) << reply;
        EXPECT_EQ(clubs().getClubCount(), static_cast<int>(left.size())) << reply;
        // A region goes from the map with its last club. Bo is alone in 120000000, so with one
        // club left the key count is 1 - 1 = 0, and with two left it is 2 - 1 = 1.
        EXPECT_EQ(clubs().getClubDataList().count("120000000"), left.size() - 1) << reply;
        EXPECT_EQ(heard.seen, posts) << reply;
    }
}

TEST_F(ClubList, LendsTheScreensTheRepliesTheyReadAndIgnoresOthers) {
    // Sized as two whole club records, so a reply mistaken for a club list would show up in the
    // count checked at the end.
    WireBytes reply(1224);
    reply.i32(0, 3).text(4, "a club the screens read");
    const struct {
        int sub;
        std::vector<std::string> posts;
    } cases[] = {
        {31, {"club_data_get_update lent:1224"}},
        {32, {"club_get_search_update lent:1224"}},
        {33, {"club_get_search_update lent:1224"}},
        {34, {"club_simple_data_get_update lent:1224"}},
        {36, {"club_get_belone_update bytes:1224"}},
        {37, {"club_add_user_updata bytes:1224"}},
        {38, {"club_messagelist_updata lent:1224"}},
        {39, {"club_del_user_req_updata bytes:1224"}},
        {42, {"club_count_updata bytes:1224"}},
        {46, {"club_official_updata lent:1224"}},
        {47, {"club_get_member_update lent:1224"}},
        {48, {"club_recommend_updata lent:1224"}},
        {55, {"club_new_member_verification_updata bytes:1224"}},
        {35, {}},
        {44, {}},
        {49, {}},
        {54, {}},
        {99, {}},
    };
    // A fresh log for each sub id keeps the posts apart. It also listens for the list
    // notification, so an empty expectation means that none of these names was posted, and the
    // others show that no list change was announced.
    for (const auto& [sub, posts] : cases) {
        PostLog heard{note::kClubDataGetUpdate,    note::kClubGetSearchUpdate, note::kClubSimpleDataGetUpdate,
                      note::kClubGetBelongUpdate,  note::kClubAddUserUpdate,   note::kClubMessageListUpdate,
                      note::kClubDelUserReqUpdate, note::kClubCountUpdate,     note::kClubOfficialUpdate,
                      note::kClubGetMemberUpdate,  note::kClubRecommendUpdate, note::kClubNewMemberVerificationUpdate,
                      note::kClubListGetUpdate};
        receive(sub, reply.bytes());
        EXPECT_EQ(heard.seen, posts) << sub;
        // Comparing addresses shows that observers see the reply's own buffer. The data is
        // therefore only good while that buffer lives; a screen that needs it later must copy it.
        if (!posts.empty())
            EXPECT_EQ(heard.lastData, reply.bytes().data()) << "lent, not copied: " << sub;
    }
    EXPECT_EQ(clubs().getClubCount(), 0);
}

TEST_F(ClubList, AsksForTheUsersClubsUntilTheyHaveComeEvenAfterCreatingOne) {
    // With no recording server in place yet, the request fails and leaves a log line.
    clubs().sendClubList();
    EXPECT_TRUE(logged("[error] SendHallMsg::sendGetMyClubDataReq error.")) << "asked through the hall's sender";

    RecordingServer server;
    // A created club puts something in the list but does not mark it as loaded. If it did, the
    // request below would be skipped and the user's other clubs would not be fetched.
    receive(kCreatedSub, WireBytes(616).i32(0, 6).text(80, "120000001"));
    clubs().sendClubList();
    ASSERT_EQ(server.frames.size(), 1U);
    EXPECT_EQ(server.frames[0].main, 104);
    EXPECT_EQ(server.frames[0].sub, 3);
    // The id is sent as four bytes, lowest first: 102 is hex 66.
    EXPECT_EQ(server.frames[0].bytes, hexBytes("66 00 00 00")) << "the user id, 102";

    receive(kListSub, joined({clubRecord(6, "Mine", "120000001"), clubRecord(7, "Theirs")}));
    clubs().sendClubList();
    // Still one frame: once a list has arrived, asking again sends nothing. Club 6, already held
    // from its creation, is not added twice.
    EXPECT_EQ(server.frames.size(), 1U);
    EXPECT_EQ(clubs().getClubCount(), 2);

    clubs().clearClubList();
    EXPECT_THAT(clubs().getClubDataList(), IsEmpty());
    EXPECT_FALSE(clubs().isClubListLoaded());
    // Clearing also resets the loaded mark, so this call sends the second request.
    clubs().sendClubList();
    EXPECT_EQ(server.frames.size(), 2U);
}

TEST_F(ClubList, AnAlertSettingSetsTheCountOfTheClubItNames) {
    receive(kListSub, joined({clubRecord(1, "Aces", "110000001", 3), clubRecord(2, "Bo", "110000001", 4)}));
    // The club id is read at 4 and the new count at 8, so club 2 goes from 4 to 1 and the total
    // from 7 to 3 + 1 = 4.
    clubs().changeClubConfig(WireBytes(12).i32(0, 9).i32(4, 2).i32(8, 1).bytes());
    // Names club 1 but ends where the count would begin, so the message is ignored and club 1
    // keeps its 3.
    clubs().changeClubConfig(WireBytes(8).i32(4, 1).bytes());
    EXPECT_EQ(clubs().getClubDataById(2)->getIsNewAlerts(), 1);
    EXPECT_EQ(clubs().getClubNewMsgCount(), 4);
}

TEST_F(ClubList, ReadsNoReplyPastItsEndWhateverItsLengthAndContent) {
    for (int sub = 0; sub < 64; ++sub) {
        // The sizes sit on and around the lengths the replies use: 8 for a pair, 580 for settings,
        // 612 for a club, 616 for a created club and 1224 for two clubs.
        for (const std::size_t size : {0, 1, 4, 7, 8, 9, 12, 579, 580, 611, 612, 613, 615, 616, 617, 1224}) {
            // Exactly as long as it says, so that a read past the end is caught; every text unterminated.
            Bytes bytes(size, 0x41);
            // Wherever an id is read from these bytes it is the same number, so repeated lists and
            // joins cannot pile up clubs. The area is twelve letters A, of which the first six go
            // into the key.
            receive(sub, bytes);
        }
    }
    // The last join left its one club, named by all 64 bytes of its name, in the region of its 12-byte code.
    EXPECT_THAT(filed(), ElementsAre("AAAAAA000 " + std::string(64, 'A')));
}

// A join request's verification as the founder would read it: three texts, empty until filled, and counted like the
// other club payloads.
TEST_F(ClubList, AVerificationCarriesItsThreeTexts) {
    const RefPtr<ClubVerify> verify = ClubVerify::create();
    // Joining the three texts checks them at once: the result is empty only if all of them are.
    EXPECT_EQ(verify->m_clubName + verify->m_userName + verify->m_message, "");
    verify->m_clubName = "Night Owls";
    verify->m_userName = "Nadia";
    verify->m_message = "Let me in";
    // Ends the frame, which drops the reference that create left with it. Before this the count
    // would include that one beside the holder's.
    step();
    EXPECT_EQ(verify->referenceCount(), 1) << "the frame let go of the one it made; the holder keeps it";
    // The separators show that each text stayed in its own member; a plain concatenation would not
    // reveal where one ends.
    EXPECT_EQ(verify->m_clubName + "|" + verify->m_userName + "|" + verify->m_message, "Night Owls|Nadia|Let me in");
}

}  // namespace
}  // namespace zavolo
