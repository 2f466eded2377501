/*
 * Drives the club screen from both ends of a live connection. A test opens the screen, sends it
 * binary records from the frame server, waits until the client has announced them, and then reads
 * names, counts, heads and switches from the node tree. What the screen sends back is checked by
 * counting the frames that reached the server and decoding the last one. Both frame counts and
 * screen state carry over within a test, so openings, records and taps must come in the order
 * shown.
 */
#include <cstring>
#include <limits>

#include "core/Notifications.h"
#include "core/view/RedSign.h"
#include "core/view/ViewData.h"
#include "engine/io/Files.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "hall/data/clubs/clubMessageInfo.h"
#include "hall/data/clubs/clubSettingInfo.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/club/ClubInfoLayer.h"
#include "hall/ui/club/ClubVerificationLayer.h"
#include "hall/ui/club/clubMemberHeadItem.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallCommands.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr int kClub = 880;
constexpr int kOtherClub = 881;
// Somebody other than the user, who is signed in as kMember. A record founded by kFounder gives a
// plain member's view, one founded by kMember the founder's.
constexpr int kFounder = 57;

// The defaults describe a club with alerts and verification both on; tests change the one field
// they are about.
wire::CMD_SC_GetClubInfoBack fullRecord(int founder = kFounder, int members = 3) {
    return {.clubID = kClub,
            .clubName = "River Rats",
            .memberCount = members,
            .memberLimit = 50,
            .introduction = "Friendly games.",
            .createrID = founder,
            .createrName = "Bruno",
            .createTime = "2026-02-03 04:05:06",
            .newAlerts = 1,
            .verification = 1,
            .cardID = 123456};
}

wire::CMD_SC_GetClubMemberInfoBack member(int id) {
    return {.userID = id, .name = "Player " + std::to_string(id), .lastSignIn = "2026-01-01 00:00:00"};
}

// The club's screen on a live hall connection (peer 0 of the frame server), fed by hand.
class ClubInfoLayerTest : public HallRoad {
protected:
    ClubInfoLayerTest() {
        // The user is set before any screen opens, since the founder's view and the user's own
        // removal both depend on this ID.
        UserData::getInstance()->setUserID(kMember);
        UserData::getInstance()->setUserName("River Queen");
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        // Frames are sent to peer 0, which exists only once the server has taken the connection.
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        // The root gives the club screen something to go back to; several tests expect to land on
        // it.
        openAsRoot("MainView");
    }

    // The type decides which record the screen asks for: "MyClub" the whole one, the others the
    // simple one. Returns after the transition has settled, so a test that needs a half-open
    // screen has to call GotoView itself.
    void open(const std::string& type = "MyClub", int club = kClub) {
        clubBaseInfo* payload = clubBaseInfo::create();
        payload->m_clubID = club;
        payload->m_clubType = type;
        views().GotoView("ClubInfoLayer", payload, ViewManager::Default, kSeconds);
        settle();
    }
    // Looked up afresh on each call, because tests close and reopen the screen and an older
    // pointer need not be the one shown.
    static ClubInfoLayer* screen() { return dynamic_cast<ClubInfoLayer*>(views().GetView("ClubInfoLayer")); }
    // Sends a frame of main 104 and waits until the client has announced it.
    void send(std::uint16_t subId, ByteView record, std::string_view announced) {
        bool came = false;
        Owner listener;
        // Observing starts before the frame goes out, so the announcement cannot come unnoticed.
        listener.observe(announced, [&] { came = true; });
        hall.sendFrame(0, 104, subId, record);
        // A fatal failure here leaves this helper only; the calling test runs on with the screen
        // as it was.
        ASSERT_TRUE(waitUntil([&] { return came; })) << announced;
        step();
    }
    void sendFull(const wire::CMD_SC_GetClubInfoBack& record) {
        send(31, bytesOf(record), notification::kClubDataGetUpdate);
    }
    // The records follow one another without a count in front, so the length of the payload tells
    // how many members there are.
    void sendMembers(const std::vector<int>& ids) {
        std::vector<std::uint8_t> page;
        for (const int id : ids)
            append(page, bytesOf(member(id)));
        send(47, page, notification::kClubGetMemberUpdate);
    }
    // Speaks for kClub alone. With the user's own ID it means that the user was put out of the
    // club.
    void removeMember(int id) {
        send(40, bytesOf(wire::ClubMemberRemovedBack{.userID = id, .clubID = kClub}), notification::kClubDelUserUpdate);
    }
    // A missing label reads as an empty one, so comparing with "" would not prove that the label
    // exists.
    std::string textOf(std::string_view name) const {
        auto* found = dynamic_cast<Text*>(screen()->descendantByName(name));
        return found ? found->string() : "";
    }
    std::vector<int> headIds() const {
        std::vector<int> ids;
        for (const clubMemberHeadItem* head : screen()->heads())
            ids.push_back(head->getUserID());
        return ids;
    }
    // The switch row whose label reads `label`.
    CheckBox* switchOf(const std::string& label) const {
        // Rows are told apart by their translated title, since the nodes inside them share the
        // same names. A row that is hidden is found as well.
        for (const RefPtr<Node>& row : screen()->scroll()->innerContainer()->children()) {
            auto* title = dynamic_cast<Text*>(row->descendantByName("tfTitle"));
            if (title && title->string() == text(label))
                return dynamic_cast<CheckBox*>(row->descendantByName("cBoxPower"));
        }
        return nullptr;
    }
};

TEST_F(ClubInfoLayerTest, OnlyTheUsersOwnClubIsAskedForWhole) {
    for (const char* type : {"MyClub", "FriendClub", "SearchClub", "Other"}) {
        const bool own = std::string(type) == "MyClub";
        // Frames add up over the loop, so each opening is measured against the counts taken just
        // before it: the right request goes up by one, the other stays.
        const int whole = hall.count(0, 104, 4), simple = hall.count(0, 104, 15);
        open(type);
        ASSERT_TRUE(waitForFrames(0, 104, own ? 4 : 15, (own ? whole : simple) + 1)) << type;
        EXPECT_EQ(hall.count(0, 104, own ? 15 : 4), own ? simple : whole) << type;
        views().Back(ViewManager::Default, 0);
        settle();
    }
}

TEST_F(ClubInfoLayerTest, TheStripShowsFiveHeadsAndFollowsJoinsAndRemovals) {
    open();
    sendFull(fullRecord(kFounder, 12));
    // The screen asks for members by itself once the whole record is in; the page is sent after
    // that request.
    ASSERT_TRUE(waitForFrames(0, 104, 10, 1)) << "the first page of members";
    EXPECT_EQ(textOf("tfCardNum"), "123456") << "read from its odd offset";
    sendMembers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(headIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Walks the strip as it should be laid out: each head begins where the one before ends, plus
    // the gap.
    float x = ClubInfoLayer::kFirstHeadX;
    for (const clubMemberHeadItem* head : screen()->heads()) {
        EXPECT_EQ(head->position(), (Vec2{x, ClubInfoLayer::kHeadY}));
        x += head->contentSize().width + ClubInfoLayer::kHeadGap;
    }
    // A page that the members list asks for lands in the same payload, each member once; a broken page in none.
    sendMembers({11, 12});
    // Ten members known already add nothing, so the list stays at 10 + 2 = 12.
    sendMembers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // 95 bytes do not make a whole member record, so member 13 is left out. The announcement comes
    // all the same, which send() relies on.
    send(47, ByteView(bytesOf(member(13)).data(), 95), notification::kClubGetMemberUpdate);
    EXPECT_EQ(screen()->members()->m_memberList.size(), 12U);

    // A join moves both numbers, the count on the line and the list, from 12 to 13.
    send(37, bytesOf(member(14)), notification::kClubAddUserUpdate);
    EXPECT_EQ(textOf("tfPeopleCount"), "13/50");
    EXPECT_EQ(screen()->members()->m_memberList.size(), 13U);
    EXPECT_EQ(headIds().size(), 5U) << "a full strip takes no more";

    removeMember(2);
    // The refill comes from the list, not from the server: with 2 gone, member 6 is the next one
    // not yet shown.
    EXPECT_EQ(headIds(), (std::vector<int>{1, 3, 4, 5, 6})) << "the fifth remaining member fills the strip";
    EXPECT_EQ(textOf("tfPeopleCount"), "12/50");
    removeMember(99);
    // The count follows the server's word and the list follows the IDs it holds, so from here they
    // differ: 11 on the line, 12 in the list.
    EXPECT_EQ(textOf("tfPeopleCount"), "11/50") << "an unknown member changes the count only";
    EXPECT_EQ(screen()->members()->m_memberList.size(), 12U);
    // Sent by hand because removeMember() always names kClub. Member 3 is on the strip, so a
    // missing club check would show.
    send(40, bytesOf(wire::ClubMemberRemovedBack{.userID = 3, .clubID = kOtherClub}), notification::kClubDelUserUpdate);
    EXPECT_EQ(headIds().size(), 5U) << "another club's removal";
}

TEST_F(ClubInfoLayerTest, FourHeadsOverFourMembersLoseOneWithoutRefill) {
    open();
    sendFull(fullRecord(kFounder, 4));
    sendMembers({1, 2, 3, 4});
    removeMember(3);
    // The strip already held the whole list, so there is no fifth member to move up, and the gap
    // is closed by the heads that remain.
    EXPECT_EQ(headIds(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(textOf("tfPeopleCount"), "3/50");
}

// The members screen counts the members that it lists: those who joined since the club came, and those removed
// while it is open or before it opened again.
TEST_F(ClubInfoLayerTest, TheMembersScreenCountsAsManyAsItLists) {
    open();
    sendFull(fullRecord(kFounder, 3));
    sendMembers({1, 2, 3});
    // Joins after the page came, so the members screen has to take this one from the shared list:
    // 3 + 1 = 4.
    send(37, bytesOf(member(4)), notification::kClubAddUserUpdate);
    ASSERT_EQ(textOf("tfPeopleCount"), "4/50");
    // Opens the members screen from the club screen, so the club screen must be current when this
    // is called. The title and the rows are compared separately, because each could be right
    // alone.
    const auto shown = [this](const std::string& count, int rows) {
        tap("btnMember");
        settle();
        ViewBase* members = views().GetView("ClubMemberLayer");
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(dynamic_cast<Text*>(members->descendantByName("tfTtile"))->string(),
                  text("MemberManagement") + "(" + count + "/50)");
        EXPECT_EQ(dynamic_cast<ListView*>(members->descendantByName("listNewFriend"))->itemCount(), rows);
    };
    shown("4", 4);
    removeMember(2);
    // The title changes while the screen is open, without reopening it.
    EXPECT_EQ(dynamic_cast<Text*>(views().GetCurrentView()->descendantByName("tfTtile"))->string(),
              text("MemberManagement") + "(3/50)");
    views().Back(ViewManager::Default, 0);
    settle();
    // This removal comes while the members screen is closed; the next opening must list 2 without
    // member 3.
    removeMember(3);
    shown("2", 2);
}

// Only the whole record says who founded the club: the member's view shows the founder's own head with the founder's
// mark, and a visitor's shows the name alone in their place rather than a default head that would pass for the
// founder's picture.
TEST_F(ClubInfoLayerTest, OnlyTheMembersViewShowsTheFoundersHead) {
    // Found anew each time, as every pass of the loop opens the screen again.
    const auto founderRow = [] { return screen()->descendantByName("imgCreater"); };
    const auto heads = [&founderRow] {
        std::vector<int> ids;
        for (const RefPtr<Node>& each : founderRow()->children()) {
            if (const auto* head = dynamic_cast<const clubMemberHeadItem*>(each.get()))
                ids.push_back(head->getUserID());
        }
        return ids;
    };
    // "MyClub" comes between the two visitor types, so a founder's head left over from it would be
    // caught in the "FriendClub" pass.
    for (const char* type : {"SearchClub", "MyClub", "FriendClub"}) {
        SCOPED_TRACE(type);
        const bool own = std::string(type) == "MyClub";
        open(type);
        if (own)
            sendFull(fullRecord());
        else
            send(34, bytesOf(wire::CMD_SC_GetClubSimpleInfoBack{.clubID = kClub, .createrName = "Bruno"}),
                 notification::kClubSimpleDataGetUpdate);
        // A placeholder that stays hidden in each view; it marks where the founder's head, or else
        // the name, belongs.
        const Node* place = founderRow()->childByName("imgUserHead");
        const Node* name = founderRow()->childByName("tfCreaterName");
        EXPECT_FALSE(place->isVisible());
        EXPECT_EQ(founderRow()->childByName("imgCreaterIcon")->isVisible(), own);
        EXPECT_EQ(heads(), own ? std::vector<int>{kFounder} : std::vector<int>{});
        // A position names the anchor point, so the left edge lies anchor times width before it:
        // at x 100, with anchor 0.5 and width 80, it is 60.
        const float headLeft = place->position().x - place->anchor().x * place->contentSize().width;
        if (own)
            EXPECT_GT(name->position().x, place->position().x) << "beside the head";
        else
            EXPECT_EQ(name->position().x, headLeft) << "in the head's place";
        saveScreen(std::string("ClubInfoLayer_founder_") + type);
        views().Back(ViewManager::Default, 0);
        settle();
    }
}

// The count of the club line moves with joins and removals within what the count can hold, whatever the server
// claimed.
TEST_F(ClubInfoLayerTest, TheMemberCountStopsAtItsEnds) {
    open();
    // One more than the largest int would overflow, so the join must leave the count as it is.
    sendFull(fullRecord(kFounder, std::numeric_limits<int>::max()));
    send(37, bytesOf(member(14)), notification::kClubAddUserUpdate);
    EXPECT_EQ(textOf("tfPeopleCount"), "2147483647/50");

    sendFull(fullRecord(kFounder, 0));
    // At 0 a removal takes nothing off; the count does not go below zero by itself.
    removeMember(14);
    EXPECT_EQ(textOf("tfPeopleCount"), "0/50");
    // A negative count from the server is shown as sent. Taking one off the smallest int would
    // overflow, so it stays too.
    sendFull(fullRecord(kFounder, std::numeric_limits<int>::min()));
    removeMember(15);
    EXPECT_EQ(textOf("tfPeopleCount"), "-2147483648/50");
}

// The longest name the record holds, without a space to wrap at, stays on the line above the member count; a
// new name from the settings too.
TEST_F(ClubInfoLayerTest, ALongClubNameIsCutToItsOneLine) {
    open();
    auto record = fullRecord();
    const std::string longName(63, 'h');
    record.clubName = longName;
    sendFull(record);
    // The same node is checked again after the settings arrive, so this pointer must stay valid
    // through that update.
    const auto* name = dynamic_cast<const Text*>(views().GetCurrentView()->descendantByName("tfName"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->string().ends_with("...")) << name->string();
    EXPECT_EQ(name->lineCount(), 1);

    // The settings write the name by another path than the whole record, and the cut has to hold
    // on both.
    send(43, bytesOf(wire::ClubSettingBack{.clubID = kClub, .clubName = longName, .introduction = "Daily."}),
         notification::kClubSettingUpdate);
    EXPECT_EQ(name->lineCount(), 1);
    EXPECT_TRUE(name->string().ends_with("...")) << name->string();
    saveScreen("ClubInfoLayer_long_name_en");
}

TEST_F(ClubInfoLayerTest, SwitchesShowTheirSettingsAndSendTheirChanges) {
    struct Case {
        int alerts;
        bool alertOn;
    };
    // 1 alone means on; 0 and 2 both show as off.
    for (const Case& each : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        open();
        auto record = fullRecord(kMember);
        record.newAlerts = each.alerts;
        sendFull(record);
        // The box is inverted: selected means off. The same holds for the verification switch
        // below.
        EXPECT_EQ(!switchOf("ClubNewAlerts")->isSelected(), each.alertOn) << each.alerts;
        views().Back(ViewManager::Default, 0);
        settle();
    }

    // The founder, whose club the club list does not hold: the verification switch, but no owner controls.
    open();
    sendFull(fullRecord(kMember));
    CheckBox* verification = switchOf("CLubApplication");
    ASSERT_NE(verification, nullptr);
    EXPECT_TRUE(verification->parent()->isVisible());
    // These belong to an owner whose club is in the club list, which the test of the owner's mail
    // sends before it opens the screen.
    EXPECT_FALSE(screen()->descendantByName("btnMailBack")->isVisible());
    EXPECT_EQ(screen()->mailBadge(), nullptr);
    EXPECT_EQ(screen()->descendantByName("item_action"), nullptr);

    CheckBox* alerts = switchOf("ClubNewAlerts");
    // The taps below go to screen positions, so the rows must be scrolled into view, and the step
    // lets the jump take effect before the positions are read.
    screen()->scroll()->jumpToBottom();
    step();
    tapAt(alerts->worldBox().centre());
    ASSERT_TRUE(waitForFrames(0, 104, 13, 1));
    // The record said 1, so the first tap asks for 0 and the second for 1 again.
    EXPECT_EQ(readRecord<wire::ThreeIdReq>(lastFrame(0, 104, 13).payload)->third, 0) << "on to off";
    tapAt(alerts->worldBox().centre());
    ASSERT_TRUE(waitForFrames(0, 104, 13, 2));
    EXPECT_EQ(readRecord<wire::ThreeIdReq>(lastFrame(0, 104, 13).payload)->third, 1);

    tapAt(verification->worldBox().centre());
    ASSERT_TRUE(waitForFrames(0, 104, 25, 1));
    // Verification was on in the record, so the tap asks for 0 and leaves the box selected, which
    // means off.
    EXPECT_EQ(readRecord<wire::TwoIdFlagReq>(lastFrame(0, 104, 25).payload)->flag, 0);
    send(55, bytesOf(wire::ClubVerificationBack{.clubID = kOtherClub, .on = 1}),
         notification::kClubNewMemberVerificationUpdate);
    EXPECT_TRUE(verification->isSelected()) << "another club's answer";
    send(55, bytesOf(wire::ClubVerificationBack{.clubID = kClub, .on = 1}),
         notification::kClubNewMemberVerificationUpdate);
    // The server's answer wins over what the tap showed: on again, thus unselected.
    EXPECT_FALSE(verification->isSelected());

    // A member who did not found the club: no verification switch, and no room for it.
    views().Back(ViewManager::Default, 0);
    settle();
    open();
    sendFull(fullRecord(kFounder));
    // Taken with the verification row hidden. The founder's page must be taller by exactly that
    // row, so a hidden row may not keep its space.
    const float height = screen()->scroll()->innerContainerSize().height;
    EXPECT_FALSE(switchOf("CLubApplication")->parent()->isVisible());
    views().Back(ViewManager::Default, 0);
    settle();
    open();
    sendFull(fullRecord(kMember));
    EXPECT_EQ(screen()->scroll()->innerContainerSize().height,
              height + switchOf("CLubApplication")->parent()->contentSize().height);
}

TEST_F(ClubInfoLayerTest, TheOwnersMailCarriesTheClubsUnreadRequests) {
    // In a list record newAlerts is the number of unread requests, here 2 for the badge; in the
    // whole record the field of that name is the state of the alerts switch. The list is sent
    // before the screen opens, so that the owner controls are there.
    wire::CMD_CS_GetClubListBack mine{.clubID = kClub,
                                      .clubName = "River Rats",
                                      .memberCount = 50,
                                      .memberLimit = 50,
                                      .createrID = kMember,
                                      .newAlerts = 2};
    send(30, bytesOf(mine), notification::kClubListGetUpdate);
    open();
    sendFull(fullRecord(kMember, 50));
    ASSERT_NE(screen()->mailBadge(), nullptr);
    EXPECT_EQ(screen()->mailBadge()->msgCount(), 2);
    EXPECT_TRUE(screen()->mailBadge()->isVisible());
    EXPECT_NE(screen()->descendantByName("item_action"), nullptr) << "Edit";
    engine::post(notification::kClubItemNewMsgUpdate, kOtherClub);
    EXPECT_EQ(screen()->mailBadge()->msgCount(), 2) << "another club's count";
    // The notification carries just the club's ID, so the stored count has to be changed before it
    // is posted.
    ClubDataManager::getInstance()->getClubDataById(kClub)->setIsNewAlerts(0);
    engine::post(notification::kClubItemNewMsgUpdate, kClub);
    EXPECT_FALSE(screen()->mailBadge()->isVisible()) << "no unread request";

    tap("btnMailBack");
    settle();
    ASSERT_TRUE(views().IsCurrentView("ClubMessageLayer"));
    const auto* requests = dynamic_cast<const clubMessageInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(requests, nullptr);
    // 50 members of 50 leave no room, and the requests screen is told so through its payload.
    EXPECT_FALSE(requests->m_hasRoom) << "a full club";
}

// Records and settings of another club, such as another screen asked for, are not taken for the one shown, so that
// Edit offers this club's own name and introduction.
TEST_F(ClubInfoLayerTest, AnotherClubsRecordsAndSettingsLeaveTheClubShown) {
    wire::CMD_CS_GetClubListBack mine{.clubID = kClub, .clubName = "River Rats", .createrID = kMember};
    send(30, bytesOf(mine), notification::kClubListGetUpdate);
    open();
    sendFull(fullRecord(kMember));
    // Same founder as the club shown, so the club ID is what must keep these records out.
    auto other = fullRecord(kMember);
    other.clubID = kOtherClub;
    other.clubName = "Night Owls";
    sendFull(other);
    send(34, bytesOf(wire::CMD_SC_GetClubSimpleInfoBack{.clubID = kOtherClub, .clubName = "Night Owls"}),
         notification::kClubSimpleDataGetUpdate);
    send(43, bytesOf(wire::ClubSettingBack{.clubID = kOtherClub, .clubName = "Night Owls", .introduction = "Late."}),
         notification::kClubSettingUpdate);
    EXPECT_EQ(textOf("tfName"), "River Rats");
    EXPECT_EQ(textOf("tfIntroduceInfo"), "Friendly games.");
    // The same kind of record for the club shown is taken, which proves that the ones above were
    // refused for their ID.
    send(43, bytesOf(wire::ClubSettingBack{.clubID = kClub, .clubName = "River Kings", .introduction = "Daily."}),
         notification::kClubSettingUpdate);
    EXPECT_EQ(textOf("tfName"), "River Kings");

    tap("item_action");
    settle();
    ASSERT_TRUE(views().IsCurrentView("ClubSettingView"));
    // Edit gets the values as last set, "River Kings" and "Daily.", not those of the record that
    // opened the screen.
    const auto* setting = dynamic_cast<const clubSettingInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->m_clubID, kClub);
    EXPECT_EQ(setting->m_clubName, "River Kings");
    EXPECT_EQ(setting->m_introduce, "Daily.");
}

TEST_F(ClubInfoLayerTest, TheIntroductionGrowsButNeverShrinks) {
    open("SearchClub");
    wire::CMD_SC_GetClubSimpleInfoBack record{
        .clubID = kClub, .clubName = "River Rats", .memberCount = 3, .memberLimit = 50, .createrName = "Bruno"};
    send(34, bytesOf(record), notification::kClubSimpleDataGetUpdate);
    // A club without an introduction shows the default text in its place.
    EXPECT_EQ(textOf("tfIntroduceInfo"), text("DefaultSignatureTXT"));
    const Node* block = screen()->descendantByName("imgIntroduce");
    const float least = block->contentSize().height;
    // Without a space in it, the text has to be broken within the word to fit the width.
    record.introduction = std::string(400, 'w');
    send(34, bytesOf(record), notification::kClubSimpleDataGetUpdate);
    const float grown = block->contentSize().height;
    EXPECT_GT(grown, least);
    EXPECT_GE(grown, dynamic_cast<Text*>(screen()->descendantByName("tfIntroduceInfo"))->textSize().height);
    record.introduction = "Short.";
    send(34, bytesOf(record), notification::kClubSimpleDataGetUpdate);
    // The height reached for the 400 letters is kept for the six of "Short.".
    EXPECT_EQ(block->contentSize().height, grown);
    // 687 bytes fall short of a whole record. It is announced even so, and the text stays as it
    // was.
    send(34, ByteView(bytesOf(record).data(), 687), notification::kClubSimpleDataGetUpdate);
    EXPECT_EQ(textOf("tfIntroduceInfo"), "Short.") << "a broken record changes nothing";
}

// The pictures sit inside the scrolled page: a finger that goes up from them scrolls the page, one that goes across
// turns the pictures and leaves the page where it was.
TEST_F(ClubInfoLayerTest, AVerticalDragOnThePicturesScrollsThePage) {
    open();
    sendFull(fullRecord());
    step(2);
    ScrollView* page = screen()->scroll();
    // If everything fitted the page, the upward drag below could not move it and the test would
    // prove nothing.
    ASSERT_GT(page->innerContainer()->contentSize().height, page->contentSize().height) << "a page that scrolls";
    const Vec2 top = page->innerContainerPosition();
    const Vec2 pictures = screen()->pager()->worldBox().centre();
    drag(pictures, pictures + Vec2{300, 0});
    // The second gives a page scroll set off by mistake time to show.
    advance(1);
    EXPECT_EQ(page->innerContainerPosition(), top);
    drag(pictures, pictures + Vec2{0, 300});
    advance(1);
    // y grows upwards, so content that follows the finger up has a larger y than at the start.
    EXPECT_GT(page->innerContainerPosition().y, top.y);
}

TEST_F(ClubInfoLayerTest, TheButtonFollowsTheViewersStandingInTheClub) {
    open("SearchClub");
    send(34, bytesOf(wire::CMD_SC_GetClubSimpleInfoBack{.clubID = kClub, .clubName = "River Rats"}),
         notification::kClubSimpleDataGetUpdate);
    // Relation 1 is a member, who may enter the chat; 0 is a stranger, who may ask to join.
    send(36, bytesOf(wire::ClubBelongBack{.relation = 1}), notification::kClubGetBelongUpdate);
    EXPECT_EQ(screen()->action(), ClubInfoLayer::EnterChat);
    EXPECT_EQ(textOf("tfRequestJoin"), text("ClubEnteringtheclub"));
    send(36, bytesOf(wire::ClubBelongBack{.relation = 0}), notification::kClubGetBelongUpdate);
    EXPECT_EQ(screen()->action(), ClubInfoLayer::AskToJoin);
    EXPECT_EQ(textOf("tfRequestJoin"), text("ApplyJoin"));
    send(45, bytesOf(wire::CMD_CS_GetClubListBack{.clubID = kOtherClub}), notification::kClubIntoUpdate);
    EXPECT_EQ(screen()->action(), ClubInfoLayer::AskToJoin) << "admitted to another club";
    send(45, bytesOf(wire::CMD_CS_GetClubListBack{.clubID = kClub}), notification::kClubIntoUpdate);
    EXPECT_EQ(screen()->action(), ClubInfoLayer::EnterChat);
    // The action is the same as for relation 1, but the label differs for somebody just admitted.
    EXPECT_EQ(textOf("tfRequestJoin"), text("JoinClub"));

    // A standing the screen does not know leaves the button doing nothing.
    send(36, bytesOf(wire::ClubBelongBack{.relation = 13757}), notification::kClubGetBelongUpdate);
    tap("btnRequestJoin");
    settle();
    // The two things a tap could lead to are ruled out in turn: another screen, and the box for a
    // request.
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "ClubInfoLayer"}));
    EXPECT_EQ(screen()->descendantByName("editVerification"), nullptr) << "no request to join";
}

TEST_F(ClubInfoLayerTest, TheRequestCarriesAtMostNinetyBytesOfWholeCharacters) {
    // One character of three bytes, so a cut by bytes can fall inside it.
    const std::string han = "\xe4\xbd\xa0";
    struct Case {
        std::string typed;
        std::string sent;
    };
    std::string twentyNine;
    for (int i = 0; i < 29; ++i)
        twentyNine += han;
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += han;
    // 100 letters are cut to 90. Forty characters are 120 bytes, and 90 holds exactly thirty.
    // Twenty-nine make 87 bytes and "ab" 89; one more would reach 92, so 89 bytes are sent rather
    // than 90 with a broken character.
    const Case cases[] = {{std::string(100, 'a'), std::string(90, 'a')},
                          {forty, forty.substr(0, 90)},
                          {twentyNine + "ab" + han, twentyNine + "ab"}};
    open("SearchClub");
    send(34, bytesOf(wire::CMD_SC_GetClubSimpleInfoBack{.clubID = kClub, .clubName = "River Rats"}),
         notification::kClubSimpleDataGetUpdate);
    // Frames add up over the cases, so the wait is for one more each time and the last frame is
    // the current request.
    int sentCount = 0;
    for (const Case& each : cases) {
        tap("btnRequestJoin");
        settle();
        ASSERT_NE(screen()->verification(), nullptr);
        dynamic_cast<TextField*>(screen()->verification()->descendantByName("editVerification"))->setString(each.typed);
        tap("item_action");
        ASSERT_TRUE(waitForFrames(0, 104, 5, ++sentCount));
        const auto request = readRecord<wire::ApplyReq>(lastFrame(0, 104, 5).payload);
        EXPECT_EQ(request->targetID, kClub);
        auto* prompt =
            dynamic_cast<Text*>(screen()->verification()->descendantByName("imgGround")->childByName("tfPrompt"));
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->string(), text("VerifyClubMessage1"));
        EXPECT_LE(prompt->textSize().height, prompt->contentSize().height) << "the sent prompt fits its box";
        if (sentCount == 1)
            saveScreen("ClubVerificationLayer_sent");
        EXPECT_EQ(request->text.str(), each.sent);
        // The box must have closed by itself before the next case, which opens it again from the
        // button.
        advance(1.5F);
        EXPECT_EQ(screen()->verification(), nullptr) << "closed with its prompt";
    }
}

TEST_F(ClubInfoLayerTest, ARelationshipErrorDuringTheOpeningClosesTheScreenOnceItHasOpened) {
    open("SearchClub");
    views().Back(ViewManager::Default, 0);
    settle();
    clubBaseInfo* payload = clubBaseInfo::create();
    payload->m_clubID = kClub;
    payload->m_clubType = "SearchClub";
    // Done by hand because open() would wait for the end of the transition. After one step the
    // screen is still opening, and the error meets it there.
    views().GotoView("ClubInfoLayer", payload, ViewManager::Default, kSeconds);
    step();
    auto* error = make<ViewData>();
    error->setInt("TargetID", kClub);
    error->setInt("FromType", 2);
    engine::post(notification::kRelationshipError, error);
    advance(kSeconds + 0.1F);
    EXPECT_TRUE(views().IsCurrentView("ClubInfoLayer")) << "0.2 s after the opening";
    // The error is neither acted on at once nor lost: the screen still stands just past its
    // opening and is gone half a second later.
    advance(0.5F);
    EXPECT_TRUE(views().IsCurrentView("MainView"));
}

TEST_F(ClubInfoLayerTest, LeavingOrBeingRemovedTellsTheWebAndGoesBackButAnotherMembersRemovalDoesNot) {
    open();
    sendFull(fullRecord());
    sendMembers({1, 2});
    removeMember(1);
    EXPECT_TRUE(views().IsCurrentView("ClubInfoLayer"));

    // Result 0 is a refusal: a message appears, and the screen stays once it is dismissed.
    send(41, bytesOf(wire::CMD_SC_ExitClubBack{.result = 0, .clubID = kClub}), notification::kClubQuitUpdate);
    EXPECT_TRUE(showsMessage(text("DeleteError")));
    tap("btn_center");
    settle();
    EXPECT_TRUE(views().IsCurrentView("ClubInfoLayer"));

    // A key holding "&" and a space still arrives as one value.
    UserData::getInstance()->setSigninKey("key&7 x");
    removeMember(kMember);
    ASSERT_TRUE(waitForRequests("/api/club/delbackimg", 1));
    const auto told = requests("/api/club/delbackimg").front();
    EXPECT_EQ(told.params.at("cid"), std::to_string(kClub));
    // Unescaped, the "&" would end the value at "key" and turn the rest into another parameter.
    EXPECT_EQ(told.params.at("signin_key"), "key&7 x");
    settle();
    EXPECT_TRUE(views().IsCurrentView("MainView"));
    // Counted again after the screen has gone, so a second request on the way out would be seen.
    EXPECT_EQ(requests("/api/club/delbackimg").size(), 1U);
}

// Leaving the club shown waits while a screen covers this one; named again for another club meanwhile, the screen
// shows that club and stays.
TEST_F(ClubInfoLayerTest, AGoingBackThatWaitsIsForItsClubOnly) {
    open();
    sendFull(fullRecord());
    views().GotoView("Cover", ViewManager::Default, 0);
    settle();
    // Two reasons to leave arrive while the screen is covered: the user's removal and an error
    // about the same club. Neither may close the cover.
    removeMember(kMember);
    auto* error = make<ViewData>();
    error->setInt("TargetID", kClub);
    engine::post(notification::kRelationshipError, error);
    step(5);
    ASSERT_TRUE(views().IsCurrentView("Cover"));

    // Naming the screen again brings back the one beneath the cover, now for another club; the
    // cover is gone from the stack.
    open("SearchClub", kOtherClub);
    // Long enough for a leave still pending from the first club to run, so the stack below shows
    // that it was dropped.
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "ClubInfoLayer"}));
    EXPECT_EQ(screen()->clubID(), kOtherClub);
}

TEST_F(ClubInfoLayerTest, ClearingTheChatHistoryAsksFirst) {
    open();
    sendFull(fullRecord());
    // The key names both the record in the store and the file in the user's chat folder, so the
    // file's existence stands for the history.
    const std::string key = ChatMsgData::makeLocalFileKey(kClub, ChatMsgData::FromClub);
    auto* msg = make<ChatMsgText>();
    msg->setContent("hello club");
    msg->setReceiverID(kClub);
    MsgDataManager::getInstance()->saveChatMsgData(key, msg);
    const std::string file = UserData::getInstance()->getLocalChatMsgDataFolder() + key;
    // Without a file to begin with, the last check would pass for nothing.
    ASSERT_TRUE(files().exists(file));

    // The button lies on the scrolled page and has to be in view before it can be tapped.
    screen()->scroll()->jumpToBottom();
    step();
    tap("btnDeleteRecord");
    settle();
    EXPECT_TRUE(showsMessage(text("IsCleanChatLog")));
    tap("btn_cancle");
    settle();
    EXPECT_TRUE(files().exists(file)) << "No keeps it";
    tap("btnDeleteRecord");
    settle();
    tap("btn_ok");
    settle();
    EXPECT_FALSE(files().exists(file));
}

}  // namespace
}  // namespace zavolo
