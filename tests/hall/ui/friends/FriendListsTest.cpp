/*
 * Feeds friend lists, additions, deletions and badge flags to the client over a live connection
 * and checks how two screens, FriendsLayer and MyFriendView, show them. Both draw on the friends
 * held by the ContactsDataManager singleton, which the fixture empties before and after each test.
 * Frames pass through sendAndWait(), which returns when the matching notification has been
 * announced, so the screens can be read straight afterwards. Their contents are compared as flat
 * lists of words, section headers and friends together.
 */
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/RedSign.h"
#include "core/view/TopBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/ui/friends/ContactFriendItem.h"
#include "hall/ui/friends/FriendsLayer.h"
#include "hall/ui/friends/MyFriendView.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

wire::CMD_SC_GetFriendListBack friendRecord(int id, const char* name, const char* lastLogin = "2026-03-04 05:06:07") {
    return {.friendID = id, .nickname = name, .loginTime = lastLogin, .introduction = "Plays the late tables"};
}

// The records are laid end to end with no count before them, so no records give an empty body.
Bytes friendList(std::initializer_list<wire::CMD_SC_GetFriendListBack> records) {
    Bytes bytes;
    for (const auto& record : records)
        append(bytes, bytesOf(record));
    return bytes;
}

// The two friend lists of a signed-in user, on a live hall connection.
class FriendListsTest : public HallRoad {
protected:
    FriendListsTest() {
        // The manager outlives a test, so friends left in it would appear in the next one's
        // sections; the destructor clears it again for whatever runs afterwards.
        ContactsDataManager::getInstance()->cleanFriendList();
        UserData::getInstance()->setUserID(kMember);
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
    }
    ~FriendListsTest() override { ContactsDataManager::getInstance()->cleanFriendList(); }

    // The listener is in place before the frame goes out, so a quick answer is not missed. A
    // timeout is recorded as a failure but does not stop the test.
    void sendAndWait(std::uint16_t mainId, std::uint16_t subId, ByteView bytes, std::string_view announced) {
        bool came = false;
        Owner listener;
        listener.observe(announced, [&] { came = true; });
        hall.sendFrame(0, mainId, subId, bytes);
        EXPECT_TRUE(waitUntil([&] { return came; })) << announced;
    }
    void sendList(std::initializer_list<wire::CMD_SC_GetFriendListBack> records) {
        sendAndWait(102, 15, friendList(records), notification::kFriendListUpdate);
    }
    int listRequests() const {
        int count = 0;
        // Each comparison adds 0 or 1. Only frames that have already reached the server are
        // counted, so a caller proving that nothing was sent must first wait for a later frame.
        for (const auto& frame : hall.frames(0))
            count += frame.mainId == 102 && frame.subId == 6;
        return count;
    }
    // What a list shows from the top: a header's letter, or a friend's name.
    static std::string line(Node* item) {
        // The header's control is tried first, then the friend's. The question mark stands for an
        // item with neither, which keeps it apart from a friend whose name is empty.
        auto* words = dynamic_cast<Text*>(item->descendantByName("tfRegion"));
        if (!words)
            words = dynamic_cast<Text*>(item->descendantByName("tfName"));
        return words ? words->string() : "?";
    }
    std::vector<std::string> lines(const ListView& list) const {
        std::vector<std::string> shown;
        for (int index = 0; index < list.itemCount(); ++index)
            shown.push_back(line(list.item(index)));
        return shown;
    }
    FriendsLayer* friends() const { return dynamic_cast<FriendsLayer*>(views().GetView("FriendsLayer")); }
};

// Case does not matter for the initial: "Ada" and "alan" share A. A digit, a Chinese character and
// an empty name all fall under "#", which comes after the letters.
TEST_F(FriendListsTest, FriendsStandUnderTheirInitialsWithEveryOtherNameLast) {
    sendList({friendRecord(11, "bruno"), friendRecord(12, "Ada"), friendRecord(13, "7 Card Stud"),
              friendRecord(14, "陈伟"), friendRecord(15, "Zoe"), friendRecord(16, "alan"), friendRecord(17, "")});
    openAsRoot("FriendsLayer");
    EXPECT_EQ(lines(*friends()->list()),
              (std::vector<std::string>{"A", "Ada", "alan", "B", "bruno", "Z", "Zoe", "#", "7 Card Stud", "陈伟", ""}))
        << "in the order they came within a section";
    // rows() holds the friends alone: seven of the eleven lines, the other four being headers.
    EXPECT_EQ(friends()->rows().size(), 7U);
    EXPECT_EQ(dynamic_cast<Text*>(find("tfTtile"))->string(), text("MyFriend"));
    EXPECT_EQ(dynamic_cast<Text*>(find("tfNewFriendTitle"))->string(), text("ContactsNewFriends"));
    saveScreen("friend_list_sections");

    // A friend who goes is gone from the list at once, and a new one comes in under the letter.
    sendAndWait(102, 13, bytesOf(wire::CMD_SC_DeleteFriendBack{.userID = kMember, .friendID = 11}),
                notification::kFriendListUpdate);
    sendAndWait(102, 12, bytesOf(wire::FriendAddedBack{.friendID = 18, .nickname = "Zed"}),
                notification::kFriendListUpdate);
    // Bruno was the only friend under B, so that header goes with him. Zed joins an existing
    // section and stands after Zoe, at its end.
    EXPECT_EQ(lines(*friends()->list()),
              (std::vector<std::string>{"A", "Ada", "alan", "Z", "Zoe", "Zed", "#", "7 Card Stud", "陈伟", ""}));
}

TEST_F(FriendListsTest, TheListIsAskedForUntilItHasComeThoughFriendsWereAddedBefore) {
    // A friend accepted before the list came makes the count 1; the list is still to come.
    sendAndWait(102, 12, bytesOf(wire::FriendAddedBack{.friendID = 18, .nickname = "Zed"}),
                notification::kFriendListUpdate);
    openAsRoot("FriendsLayer");
    ASSERT_TRUE(waitForFrames(0, 102, 6, 1));
    EXPECT_EQ(lines(*friends()->list()), (std::vector<std::string>{"Z", "Zed"})) << "what is known shows meanwhile";
    sendList({friendRecord(12, "Ada")});
    // The list that came names only Ada, yet Zed stays: it is merged with the friends already
    // known and does not replace them.
    EXPECT_EQ(lines(*friends()->list()), (std::vector<std::string>{"A", "Ada", "Z", "Zed"}));

    // Both screens are opened again now that the list has come, and neither may ask for it a
    // second time.
    openAsRoot("MyFriendView");
    openAsRoot("FriendsLayer");
    // Nothing more is asked for: a round trip shows what the client had sent before it.
    SendHallMsg::sendRedSignReq();
    ASSERT_TRUE(waitForFrames(0, 101, 3, 1));
    EXPECT_EQ(listRequests(), 1);
}

TEST_F(FriendListsTest, TheBadgeShowsWhileNewRequestsWaitAndTheEntriesOpenTheirScreens) {
    sendList({friendRecord(12, "Ada")});
    openAsRoot("FriendsLayer");
    EXPECT_FALSE(friends()->newFriendSign()->isVisible());
    // The same flag is sent twice, and the badge adds the two up to 2 instead of merely staying
    // lit.
    for (int flag = 0; flag < 2; ++flag)
        sendAndWait(101, 5, bytesOf(wire::RedSign{.friendFlag = 1}), notification::kFriendNewMsgUpdate);
    EXPECT_EQ(friends()->newFriendSign()->msgCount(), 2);
    EXPECT_TRUE(friends()->newFriendSign()->isVisible());

    for (const auto& [control, view] : {std::pair{"btnNewFriend", "NewFriendLayer"}, {"btnFriend", "AddFriendView"}}) {
        tap(control);
        settle();
        EXPECT_EQ(stack(), (std::vector<std::string>{"FriendsLayer", view})) << control;
        // Returning to FriendsLayer puts the next entry's button back within reach and keeps the
        // expected stack at two views.
        views().Back(ViewManager::Default, 0);
        settle();
    }
    tap(TopBar::kBackWordName);
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"FriendsLayer"})) << "the last view stays open";
}

TEST_F(FriendListsTest, ARowOpensTheProfileUnlessTheFingerScrolledTheList) {
    sendList({friendRecord(12, "Ada"), friendRecord(16, "alan")});
    openAsRoot("FriendsLayer");
    const Vec2 ada = friends()->rows().front()->worldBox().centre();
    // A finger may travel 10 units and still count as a tap, while 11 makes it a scroll. The
    // longer drag goes first because the shorter one leaves the profile open over the list.
    for (const auto& [travel, opens] : {std::pair{11.0F, false}, {10.0F, true}}) {
        drag(ada, ada + Vec2{0, -travel}, 4);
        settle();
        EXPECT_EQ(views().IsCurrentView("UserInfoLayer"), opens) << travel;
        if (opens) {
            const auto* info = dynamic_cast<friendLayerInfo*>(views().GetCurrentView()->handedData());
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->m_userID, 12);
        }
    }
}

// The first list holds one friend whose login time is not a date, to show that the text is passed
// through unchanged. The second adds eight more while the screen is open, so the layout has to be
// rebuilt in place.
TEST_F(FriendListsTest, TheHandLaidListStacksItsSectionsUnderTheEntryAndOpensProfilesAsMyFriend) {
    sendList({friendRecord(21, "Ada", "yesterday, late")});
    openAsRoot("MyFriendView");
    auto* view = dynamic_cast<MyFriendView*>(views().GetCurrentView());
    ASSERT_NE(view, nullptr);
    // One friend needs only 128 + 112 + 64 + 140 = 444, so here the height comes from the scroll
    // view and not from the rows.
    EXPECT_FLOAT_EQ(view->scroll()->innerContainerSize().height, view->scroll()->contentSize().height)
        << "a short list fills the scroll view";
    EXPECT_EQ(dynamic_cast<Text*>(find("tfTitle"))->string(), text("NewFriend"));

    sendList({friendRecord(22, "Bruno"), friendRecord(23, "Bea"), friendRecord(24, "Chen"), friendRecord(25, "Cleo"),
              friendRecord(26, "Cy"), friendRecord(27, "Cal"), friendRecord(28, "Cora"), friendRecord(29, "Cass")});
    // Title bar 128, entry 112, three headers of 64 and nine rows of 140.
    EXPECT_FLOAT_EQ(view->scroll()->innerContainerSize().height, 128 + 112 + 3 * 64 + 9 * 140);
    std::vector<std::string> shown;
    // Heights are measured upwards from the content's bottom, so the walk starts at the entry's
    // lower edge, 1692 - 128 - 112 = 1452, and goes down. Each item's top must meet the bottom of
    // the one before; a gap or an overlap fails at that item.
    float lastBottom = find("btnNewFriend")->position().y;
    for (Node* item : view->items()) {
        shown.push_back(line(item));
        EXPECT_FLOAT_EQ(item->position().y + item->contentSize().height, lastBottom) << line(item);
        lastBottom = item->position().y;
    }
    EXPECT_FLOAT_EQ(lastBottom, 0) << "the last row ends at the content's bottom";
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "Ada", "B", "Bruno", "Bea", "C", "Chen", "Cleo", "Cy", "Cal",
                                               "Cora", "Cass"}));
    // Item 0 is the header "A", so item 1 is Ada's row.
    auto* time = dynamic_cast<Text*>(view->items()[1]->descendantByName("tfTime"));
    EXPECT_EQ(time->string(), "yesterday, late") << "as the server wrote it";
    // The width is measured in the label's own font and size, so a change to either in the layout
    // is covered too.
    EXPECT_LE(Util::getUTF8StringWidth("2026-12-28 21:30:05", time->fontName().c_str(), time->fontSize()),
              time->contentSize().width)
        << "the server's date and time stand on one line";

    // Every friend's row has a control of this name; the user ID checked below shows that the tap
    // landed on Ada's.
    tap("tfName");
    settle();
    ASSERT_TRUE(views().IsCurrentView("UserInfoLayer"));
    const auto* info = dynamic_cast<friendLayerInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_userID, 21);
    EXPECT_EQ(info->origin(), "MyFriend");

    // The profile has to be closed first, so that the action word tapped next is the one on the
    // friend list's own bar.
    views().Back(ViewManager::Default, 0);
    settle();
    tap(TopBar::kActionWordName);
    settle();
    EXPECT_TRUE(views().IsCurrentView("AddFriendView"));
}

}  // namespace
}  // namespace zavolo
