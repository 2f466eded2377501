/*
 * Runs the contacts tab of MainView against a real hall connection and checks what the user would
 * see. The fixture signs a user in, connects, opens MainView and taps the tab. Each test then
 * plays the server by sending frames, and reads the result back from the node tree by node name or
 * from the view stack. Data goes from a frame through the client's own decoding to a notification,
 * and the helpers wait for that notification before a test looks at the tab. The connection must
 * therefore be up before the view opens, and an answer must be announced before its rows or dots
 * are read.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/RedSign.h"
#include "core/view/ViewBase.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/ui/MainView.h"
#include "hall/ui/club/RecommendClubItem.h"
#include "hall/ui/friends/ContactFriendItem.h"
#include "hall/ui/friends/MyContactView.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr int kBruno = 10002;

// Every club made here has 12 of 50 members, which its row shows as "12/50". An empty introduction
// is allowed and makes the row fall back to the default signature text.
wire::CMD_SC_GetGMClubListBack club(int id, const char* name, const char* introduction) {
    // The empty braces give the fields not set below a defined value, as the whole record goes out
    // as bytes.
    wire::CMD_SC_GetGMClubListBack record{};
    record.clubID = id;
    record.clubName = name;
    record.memberCount = 12;
    record.memberLimit = 50;
    record.introduction = introduction;
    return record;
}

// Packs the records back to back with no count in front, so the receiver has only the payload
// length to tell how many there are. It must be a whole multiple of the record size.
Bytes clubs(std::initializer_list<wire::CMD_SC_GetGMClubListBack> records) {
    Bytes bytes;
    for (const auto& record : records)
        append(bytes, bytesOf(record));
    return bytes;
}

// The contacts tab of a signed-in user's hall, on a live hall connection.
class MyContactViewTest : public HallRoad {
protected:
    // The order matters: the user is set before the connection is made, and the peer must have
    // arrived before MainView opens, because the tests expect the requests sent on opening to
    // reach peer 0. These checks are EXPECT and not ASSERT, since a fatal assertion returns from
    // its function and cannot be used in a constructor.
    MyContactViewTest() {
        UserData::getInstance()->setUserID(kMember);
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("MainView");
        tap("chb_contacts");
    }

    // Looks the tab up afresh on each call instead of keeping a pointer, because a test may open
    // MainView again and get another tab. The contacts view must be the first child of its page.
    MyContactView* tab() const {
        auto* page = dynamic_cast<MainView*>(views().GetView("MainView"))->tabPage(kContactsTab);
        return dynamic_cast<MyContactView*>(page->children().front().get());
    }
    ListView* list() const { return dynamic_cast<ListView*>(tab()->descendantByName("friendList")); }
    // What the list shows from the top: a header's words, or a club's name.
    std::vector<std::string> lines() const {
        std::vector<std::string> shown;
        for (int index = 0; index < list()->itemCount(); ++index) {
            Node* item = list()->item(index);
            // A header is recognised by its tfRegion label. A row without one is read as a club by
            // its tfName, and a row with neither becomes "?", so it fails the comparison instead
            // of vanishing from it.
            auto* words = dynamic_cast<Text*>(item->descendantByName("tfRegion"));
            if (!words)
                words = dynamic_cast<Text*>(item->descendantByName("tfName"));
            shown.push_back(words ? words->string() : "?");
        }
        return shown;
    }
    bool dotShown(std::string_view entry) const {
        // Looks only at the entry's direct children. A missing dot and a hidden one both give
        // false, so a false result alone does not prove that the dot exists.
        for (const RefPtr<Node>& node : tab()->descendantByName(entry)->children()) {
            if (dynamic_cast<RedSign*>(node.get()))
                return node->isVisible();
        }
        return false;
    }
    // Sends a frame and waits until the client has announced it.
    void sendAndWait(std::uint16_t mainId, std::uint16_t subId, ByteView bytes, std::string_view announced) {
        bool came = false;
        // The listener is in place before the frame goes out, so the announcement cannot slip past
        // unnoticed.
        Owner listener;
        listener.observe(announced, [&] { came = true; });
        hall.sendFrame(0, mainId, subId, bytes);
        EXPECT_TRUE(waitUntil([&] { return came; })) << announced;
    }
    // Expects exactly one screen above MainView and then goes back, so that calls can follow one
    // another from the same starting point.
    void openedBy(std::string_view control, const char* view) {
        tap(control);
        settle();
        EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", view})) << control;
        views().Back(ViewManager::Default, 0);
        settle();
    }
};

TEST_F(MyContactViewTest, ItAsksForItsClubsAndItsDotsFollowTheUnreadCounts) {
    // Both requests must have reached the server once as a result of opening the tab; no test step
    // has asked for them.
    ASSERT_TRUE(waitForFrames(0, 104, 19, 1));
    ASSERT_TRUE(waitForFrames(0, 101, 3, 1));
    // A missing title label compares as an empty string and fails the check, where a direct call
    // through a null pointer would end the run.
    EXPECT_EQ(
        tab()->descendantByName("tfTtile") ? dynamic_cast<Text*>(tab()->descendantByName("tfTtile"))->string() : "",
        text("ContactsTitle"));
    EXPECT_FALSE(dotShown("btnFriend"));
    EXPECT_FALSE(dotShown("btnClub"));

    // Friend and club flags travel in the same command, but each is announced by its own
    // notification. With only friendFlag set, the friend dot lights and the club dot stays dark.
    sendAndWait(101, 5, bytesOf(wire::RedSign{.friendFlag = 1}), notification::kFriendNewMsgUpdate);
    EXPECT_TRUE(dotShown("btnFriend"));
    EXPECT_FALSE(dotShown("btnClub"));
    sendAndWait(101, 5, bytesOf(wire::RedSign{.clubID = 800001, .clubFlag = 1}), notification::kClubNewMsgUpdate);
    EXPECT_TRUE(dotShown("btnClub"));
}

TEST_F(MyContactViewTest, EachClubListComesOnceUnderItsHeaderInTheOrderTheyCame) {
    sendAndWait(104, 48, clubs({club(800002, "Night Owls", "Late games only"), club(800003, "Sharks", "")}),
                notification::kClubRecommendUpdate);
    // This empty official list still counts as that list's one arrival: its header appears with no
    // clubs below it, and the filled list sent next is announced but adds nothing. That is why the
    // expected lines end with the header and clubRows holds 2 clubs, not 3.
    sendAndWait(104, 46, {}, notification::kClubOfficialUpdate);
    sendAndWait(104, 46, clubs({club(800001, "Zavolo Official", "News and events")}),
                notification::kClubOfficialUpdate);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{text("ClubFeatured"), "Night Owls", "Sharks", text("ClubOfficialClub")}));
    EXPECT_EQ(tab()->clubRows().size(), 2U);
    auto* sharks = tab()->clubRows().at(800003);
    // Sharks was sent with an empty introduction, so its row shows the default text instead of a
    // blank line.
    EXPECT_EQ(dynamic_cast<Text*>(sharks->descendantByName("tfIntroduce"))->string(), text("DefaultSignatureTXT"));
    EXPECT_EQ(dynamic_cast<Text*>(sharks->descendantByName("tfPeopleCount"))->string(), "12/50");
    EXPECT_FALSE(sharks->descendantByName("tfCity")->isVisible());
}

TEST_F(MyContactViewTest, AClubNameTooWideForItsRowIsCutToOneLine) {
    // The character is a single backslash, one byte each, so size() below counts characters as
    // well as bytes.
    const std::string name(63, '\\');
    sendAndWait(104, 48, clubs({club(800002, name.c_str(), "")}), notification::kClubRecommendUpdate);
    const auto* label = dynamic_cast<Text*>(tab()->clubRows().at(800002)->descendantByName("tfName"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->textSize().height, label->contentSize().height) << "the name does not spill over the row";
    // The height check alone would also pass if the text were merely drawn smaller, so this one
    // shows that the string itself became shorter.
    EXPECT_LT(label->string().size(), name.size());
}

TEST_F(MyContactViewTest, AListOfTheWrongLengthIsLeftOut) {
    Bytes broken = clubs({club(800002, "Night Owls", "")});
    // One byte beyond a single record leaves a remainder of 1 when the length is divided by the
    // record size, which is enough for the whole list to be refused.
    broken.push_back(0);
    // The update is announced even though the list is refused, so waiting for it works here as
    // well.
    sendAndWait(104, 48, broken, notification::kClubRecommendUpdate);
    EXPECT_TRUE(logged("strlength % sizeof(CMD_SC_GetGMClubListBack) == 0"));
    clearLog();
    // The refused list has used up the featured list's turn. This well-formed one adds neither
    // header nor club, and only the official list, which has its own turn, is shown.
    sendAndWait(104, 48, clubs({club(800002, "Night Owls", "")}), notification::kClubRecommendUpdate);
    sendAndWait(104, 46, clubs({club(800001, "Zavolo Official", "")}), notification::kClubOfficialUpdate);
    EXPECT_EQ(lines(), (std::vector<std::string>{text("ClubOfficialClub"), "Zavolo Official"}));
}

TEST_F(MyContactViewTest, TheEntriesAndTheClubRowsOpenTheirScreens) {
    openedBy("btnAddFriendBack", "AddFriendView");
    // The button and the label beside it in the next call must both lead to the same screen.
    openedBy("btnFriend", "FriendsLayer");
    openedBy("tfFriend", "FriendsLayer");
    openedBy("btnClub", "MyClubView");

    sendAndWait(104, 46, clubs({club(800001, "Zavolo Official", "News and events")}),
                notification::kClubOfficialUpdate);
    RecommendClubItem* row = tab()->clubRows().at(800001);
    // The list is laid out before the row's position is read, as the touches below are aimed at
    // world coordinates.
    list()->doLayout();
    const Vec2 centre = row->worldBox().centre();
    drag(centre, centre + Vec2{0, -60});
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView"})) << "a drag released on the row opens nothing";
    // The drag may have moved the list, so it is put back to the top and laid out, and the row's
    // centre is worked out again instead of reusing the earlier one.
    list()->jumpToTop();
    list()->doLayout();
    tapAt(row->worldBox().centre());
    settle();
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "ClubInfoLayer"}));
    // The opened screen is handed a clubBaseInfo, and the cast gives null if it got anything else.
    // The values must be those of the tapped row's record.
    const auto* opened = dynamic_cast<clubBaseInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->m_clubID, 800001);
    EXPECT_EQ(opened->m_clubName, "Zavolo Official");
    EXPECT_EQ(opened->m_clubType, "SearchClub");
}

TEST_F(MyContactViewTest, AFriendRowOpensTheProfileOfAFriendStillHeld) {
    // Bruno has to be in ContactsDataManager before the row is built, because the row is created
    // from the entry found there by his id.
    wire::CMD_SC_GetFriendListBack bruno{};
    bruno.friendID = kBruno;
    bruno.nickname = "Bruno";
    bruno.loginTime = "2017-03-05 14:07:09";
    sendAndWait(102, 15, bytesOf(bruno), notification::kFriendListUpdate);

    views().GotoView("FriendsLayer", ViewManager::Default, 0);
    settle();
    // The callback captures this flag by reference, so changing it later changes the answer the
    // existing row gets when it is tapped.
    bool mayTap = true;
    ContactFriendItem* row = ContactFriendItem::create(ContactsDataManager::getInstance()->getFriendDataById(kBruno),
                                                       [&] { return mayTap; });
    ASSERT_NE(row, nullptr);
    // The row stands directly on the current view and not in a list, so the flag alone plays the
    // part of a list being dragged.
    row->setPosition(0, 600);
    views().GetCurrentView()->addChild(row);
    EXPECT_EQ(dynamic_cast<Text*>(row->descendantByName("tfName"))->string(), "Bruno");
    EXPECT_EQ(dynamic_cast<Text*>(row->descendantByName("tfInfo"))->string(), "");
    // The login time arrives as text and is shown in the short form, so the expected string is
    // built from the same moment: 2017-03-05 14:07:09.
    EXPECT_EQ(dynamic_cast<Text*>(row->descendantByName("tfTime"))->string(),
              DateTime(2017, 3, 5, 14, 7, 9).ToShortCustomeString());
    saveScreen("FriendRow_en");

    mayTap = false;
    tapAt(row->worldBox().centre());
    settle();
    EXPECT_EQ(stack().size(), 2U) << "the list was being dragged";
    mayTap = true;
    tapAt(row->worldBox().centre());
    settle();
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "FriendsLayer", "UserInfoLayer"}));
    const auto* profile = dynamic_cast<friendLayerInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->m_userID, kBruno);
    EXPECT_EQ(profile->origin(), "");
    // The profile has to go first, so that the row's own screen is on top again for the last tap.
    views().Back(ViewManager::Default, 0);
    settle();

    // The row stays on screen after the friend is deleted. Tapping it must find him gone and open
    // nothing, leaving the two screens MainView and FriendsLayer.
    sendAndWait(102, 13, bytesOf(wire::CMD_SC_DeleteFriendBack{.userID = kMember, .friendID = kBruno}),
                notification::kFriendDelUpdate);
    tapAt(row->worldBox().centre());
    settle();
    EXPECT_EQ(stack().size(), 2U) << "no longer a friend";
}

TEST_F(MyContactViewTest, LooksFinishedInBothLanguages) {
    const auto suggest = [this] {
        sendAndWait(104, 46, clubs({club(800001, "Zavolo Official", "News, events and the weekly freeroll")}),
                    notification::kClubOfficialUpdate);
        sendAndWait(104, 48,
                    clubs({club(800002, "Night Owls", "Late games only, and never before midnight on a Friday"),
                           club(800003, "Sharks", "")}),
                    notification::kClubRecommendUpdate);
        sendAndWait(101, 5, bytesOf(wire::RedSign{.friendFlag = 1}), notification::kFriendNewMsgUpdate);
    };
    // A club's introduction stands on the one line that its row has room for, cut short when it is long.
    const auto introductionsStayOnALine = [this] {
        int introductions = 0;
        // The visitor calls itself for each child, so it needs a named std::function; a lambda
        // held in an auto variable could not refer to itself this way.
        const std::function<void(const Node&)> visit = [&](const Node& node) {
            if (const auto* label = dynamic_cast<const Text*>(&node); label && node.name() == "tfIntroduce") {
                EXPECT_EQ(label->lineCount(), 1) << label->string();
                ++introductions;
            }
            for (const RefPtr<Node>& part : node.children())
                visit(*part);
        };
        visit(*tab());
        // One official and two featured clubs make 3. Without this count the line checks would
        // pass unnoticed if no introduction were found at all.
        EXPECT_EQ(introductions, 3);
    };
    suggest();
    introductionsStayOnALine();
    saveScreen("ContactsTab_en");

    // The language is changed before the screens are opened again, so that the new MainView is
    // built with the Chinese texts. Going through LoginView means MainView is not already the root
    // when it is asked for.
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    openAsRoot("LoginView");
    openAsRoot("MainView");
    tap("chb_contacts");
    // The frames are sent again because the earlier lists went to the tab that was open before.
    suggest();
    introductionsStayOnALine();
    EXPECT_EQ(dynamic_cast<Text*>(tab()->descendantByName("tfClub"))->string(), "我的俱乐部");
    saveScreen("ContactsTab_zh");
}

}  // namespace
}  // namespace zavolo
