/*
 * Checks the friend request screen with replies sent over a real hall connection. A list frame
 * fills the rows, and later frames report that a request was accepted or removed; taps and drags
 * on the rows send requests or open profiles. The rows and the count of new requests are separate
 * state: the count sits in the ContactsDataManager singleton, so the fixture cleans that before
 * and after each test. Rows change on the server's answer and not on the tap, which is why the
 * tests send that answer themselves and wait until it has been announced.
 */
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/ui/friends/NewFriendItem.h"
#include "hall/ui/friends/NewFriendLayer.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallCommands.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

using Record = wire::CMD_SC_GetApplyListBack;

constexpr int kAda = 31, kBruno = 32, kChen = 33, kDana = 34;

// The second value is ten times the id, 330 for Chen's 33, so a mix-up of the two fields would
// show in the profile. In these tests state 0 is a waiting request and 1 an accepted one, while 2
// looks like a waiting row but is sorted and opened like a handled one.
Record request(int id, const char* name, std::int32_t state) {
    return {
        .userID = id, .secondValue = id * 10, .nickname = name, .verification = "Good game, add me?", .state = state};
}

// The friend requests of a signed-in user, on a live hall connection whose replies the test sends.
class NewFriendLayerTest : public HallRoad {
protected:
    NewFriendLayerTest() {
        // The manager outlives a single test, so anything an earlier one left there has to go
        // before the screen opens.
        ContactsDataManager::getInstance()->cleanFriendList();
        UserData::getInstance()->setUserID(kMember);
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("NewFriendLayer");
        // Waiting for the screen's own request makes sure that a list sent by a test comes after
        // it, as a real reply would.
        EXPECT_TRUE(waitForFrames(0, 102, 7, 1)) << "the screen asks for its requests";
    }
    // The loading sign and the friend data are shared by the whole process. A test that stops at a
    // failed assertion could otherwise leave them to the next one.
    ~NewFriendLayerTest() override {
        Loading::Hide();
        ContactsDataManager::getInstance()->cleanFriendList();
    }

    void sendAndWait(std::uint16_t subId, ByteView bytes, std::string_view announced) {
        bool came = false;
        // The listener is registered before the frame is sent so that a quick answer is not
        // missed. Settling afterwards lets the screen come to rest before rows are read or
        // touched.
        Owner listener;
        listener.observe(announced, [&] { came = true; });
        hall.sendFrame(0, 102, subId, bytes);
        EXPECT_TRUE(waitUntil([&] { return came; })) << announced;
        settle();
    }
    // An empty set of records sends an empty payload, which is a valid list of no requests and
    // clears the screen.
    void sendRequests(std::initializer_list<Record> records) {
        Bytes bytes;
        for (const Record& record : records)
            append(bytes, bytesOf(record));
        sendAndWait(18, bytes, notification::kFriendNewListUpdate);
    }
    void accepted(int id) {
        sendAndWait(12, bytesOf(wire::FriendAddedBack{.friendID = id}), notification::kFriendAddUpdate);
    }
    void removed(int id) {
        sendAndWait(19, bytesOf(wire::NewFriendRemovedBack{.userID = kMember, .applicantID = id}),
                    notification::kFriendDelNewFriendUpdate);
    }

    // Finds the screen by name and not as the current view, so that its rows can be read while a
    // profile covers it.
    NewFriendLayer* screen() const { return dynamic_cast<NewFriendLayer*>(views().GetView("NewFriendLayer")); }
    NewFriendItem* row(int index) const { return dynamic_cast<NewFriendItem*>(screen()->list()->item(index)); }
    // Searches by id because a row's index depends on sorting and changes when others are deleted.
    // Null means that no row holds the id, which the deletion checks rely on.
    NewFriendItem* rowOf(int id) const {
        for (int index = 0; index < screen()->list()->itemCount(); ++index) {
            if (row(index)->getFriendId() == id)
                return row(index);
        }
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (int index = 0; index < screen()->list()->itemCount(); ++index)
            shown.push_back(child<Text>(row(index), "tfName")->string());
        return shown;
    }
    // All three signs must agree: the label is visible, the accept button is hidden and the icon
    // is the accepted one. A row that has only partly changed counts as not accepted.
    static bool showsAccepted(NewFriendItem* item) {
        return child<Text>(item, "tfControl")->isVisible() && !child<Button>(item, "btnAccept")->isVisible() &&
               child<ImageView>(item, "imgLeftIcon")->picture() == NewFriendItem::kAcceptedPicture;
    }
    // A point on the row's name, clear of its buttons, whether the row is open or closed.
    static Vec2 bodyOf(NewFriendItem* item) {
        const Rect name = child<Text>(item, "tfName")->worldBox();
        return {name.origin.x + 20, name.centre().y};
    }
    // Gives null unless the profile is the current view, so one null check covers both a screen
    // that did not open and one that was handed the wrong kind of data.
    const friendLayerInfo* profile() const {
        return views().IsCurrentView("UserInfoLayer")
                   ? dynamic_cast<const friendLayerInfo*>(views().GetCurrentView()->handedData())
                   : nullptr;
    }
    static int newCount() { return ContactsDataManager::getInstance()->getFriendNewMsgCount(); }
    // Returns every matching frame since the connection was made, so callers look at the last one
    // or wait for a running total.
    std::vector<FrameServer::Frame> sent(std::uint16_t subId) const {
        std::vector<FrameServer::Frame> found;
        for (const auto& frame : hall.frames(0)) {
            if (frame.mainId == 102 && frame.subId == subId)
                found.push_back(frame);
        }
        return found;
    }
};

TEST_F(NewFriendLayerTest, WaitingRequestsComeFirstTheLatestOnTopAndEachListTakesThePlaceOfTheLast) {
    EXPECT_FALSE(find("tfEmpty")->isVisible()) << "nothing is said before the list has come";
    // The same list is sent twice to show that it replaces the rows. The order sent is Ada, Bruno,
    // Chen, Dana; waiting Chen and Ada move to the top in reverse order of arrival, and Bruno and
    // Dana keep theirs below.
    for (int times = 0; times < 2; ++times)
        sendRequests({request(kAda, "Ada", 0), request(kBruno, "Bruno", 1), request(kChen, "Chen", 0),
                      request(kDana, "Dana", 2)});
    EXPECT_EQ(names(), (std::vector<std::string>{"Chen", "Ada", "Bruno", "Dana"})) << "a second list adds no rows";
    EXPECT_EQ(dynamic_cast<Text*>(find("tfTtile"))->string(), text("NewFriend"));

    EXPECT_TRUE(showsAccepted(rowOf(kBruno)));
    // Dana's state is 2, yet her row has the same icon and button text as the waiting ones.
    for (const int id : {kAda, kChen, kDana}) {
        EXPECT_FALSE(showsAccepted(rowOf(id))) << id;
        EXPECT_EQ(child<ImageView>(rowOf(id), "imgLeftIcon")->picture(), NewFriendItem::kWaitingPicture);
        EXPECT_EQ(child<Button>(rowOf(id), "btnAccept")->titleText(), text("WordAgree"));
    }
    EXPECT_EQ(child<Text>(rowOf(kBruno), "tfControl")->string(), text("AlreadyAccept"));

    // A waiting request opens the profile as one to accept there; the others do not.
    for (const auto& [id, origin] : {std::pair{kChen, "AddFriend"}, {kBruno, "NewFriend"}, {kDana, "NewFriend"}}) {
        tapAt(bodyOf(rowOf(id)));
        settle();
        ASSERT_NE(profile(), nullptr) << id;
        EXPECT_EQ(profile()->m_userID, id);
        EXPECT_EQ(profile()->m_secondValue, id * 10);
        EXPECT_EQ(profile()->origin(), origin);
        views().Back(ViewManager::Default, 0);
        settle();
    }
    EXPECT_EQ(names().size(), 4U) << "the rows are still there on coming back";

    // The record is a named variable because bytesOf is kept here as a view, which must not
    // outlive the bytes it points to.
    const Record ada = request(kAda, "Ada", 0);
    const ByteView broken = bytesOf(ada);
    // One byte short of a record is not a whole number of records. The update is still announced,
    // but the four rows stay as they were.
    sendAndWait(18, broken.first(broken.size() - 1), notification::kFriendNewListUpdate);
    EXPECT_TRUE(logged("strlength % sizeof(CMD_SC_GetApplyListBack) == 0"));
    clearLog();
    EXPECT_EQ(names().size(), 4U);
    EXPECT_FALSE(find("tfEmpty")->isVisible());

    // A length of zero passes the same check, so unlike the broken list this one does replace the
    // rows, with none.
    sendRequests({});
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(find("tfEmpty")->isVisible()) << "an empty list says so";
    saveScreen("NewFriendLayer_empty_en");
}

TEST_F(NewFriendLayerTest, ARowSlidesLeftToUncoverDeleteAndGoesWhenTheServerTakesItOff) {
    sendRequests({request(kAda, "Ada", 0), request(kBruno, "Bruno", 1), request(kChen, "Chen", 0)});
    NewFriendItem* chen = rowOf(kChen);
    const Vec2 start = bodyOf(chen) + Vec2{180, 0};
    const struct {
        Vec2 travel;
        bool open;
    } moves[] = {
        {{-79, 0}, false},  // not far enough to drag
        {{-80, 0}, true},   // far enough: the row follows and opens
        {{0, -31}, false},  // too far up or down closes it
        {{-300, 0}, true},
    };
    // The moves are not independent: each starts from the state the one before left behind. The
    // row stays closed at 79, opens at 80, is closed by a vertical move of 31 and opens again, so
    // reordering the table would change what it tests.
    for (const auto& move : moves) {
        drag(start, start + move.travel, 1);
        // Half a second gives the row time to finish sliding before its state is read.
        advance(0.5F);
        EXPECT_EQ(chen->isOpen(), move.open) << move.travel.x << "," << move.travel.y;
    }
    // The resting offset is negative for a row wider than 750: a width of 900, for instance, would
    // give -150.
    EXPECT_FLOAT_EQ(chen->offset(), 750 - chen->contentSize().width) << "open by the part past the screen's edge";

    // A tap on an open row closes it; touching another row springs an open one back.
    tapAt(start);
    advance(0.5F);
    EXPECT_FALSE(chen->isOpen());
    // The tap that closes an open row is used up by closing it and must not open the profile as
    // well.
    EXPECT_FALSE(views().IsCurrentView("UserInfoLayer"));
    drag(start, start + Vec2{-300, 0}, 6);
    advance(0.5F);
    ASSERT_TRUE(chen->isOpen());
    tapAt(bodyOf(rowOf(kBruno)));
    advance(0.5F);
    EXPECT_FALSE(chen->isOpen());
    // The tap on Bruno's row did two things, closing Chen's row and opening Bruno's profile, so
    // the profile has to be left before going on.
    views().Back(ViewManager::Default, 0);
    settle();

    // Deleting a waiting request lowers the count of new ones; deleting a handled one does not.
    ContactsDataManager::getInstance()->setFriendNewMsgCount(2);
    // Counts the delete requests of both rounds, because waitForFrames is given the total since
    // the connection began: 1 for Chen, then 2 for Bruno.
    int deletions = 0;
    for (const int id : {kChen, kBruno}) {
        const Vec2 on = bodyOf(rowOf(id)) + Vec2{180, 0};
        // The row is slid open first, as the delete button lies under the part that the slide
        // uncovers.
        drag(on, on + Vec2{-300, 0}, 6);
        advance(0.5F);
        tapAt(child<Button>(rowOf(id), "btnRefuse")->worldBox().centre());
        ASSERT_TRUE(waitForFrames(0, 102, 8, ++deletions));
        // The last frame is the one just caused, and its second id must name the applicant whose
        // row was touched.
        const auto asked = readRecord<wire::TwoIdReq>(sent(8).back().payload);
        EXPECT_EQ(asked->second, id);
        EXPECT_NE(rowOf(id), nullptr) << "nothing changes until the server answers";
        removed(id);
        EXPECT_EQ(rowOf(id), nullptr);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"Ada"});
    // The count began at 2. Chen was waiting and took it to 1, and Bruno had already been accepted
    // and left it there.
    EXPECT_EQ(newCount(), 1);
    // Dana is not in the list sent by this test. The removal is still announced, but no row goes.
    removed(kDana);
    EXPECT_EQ(names(), std::vector<std::string>{"Ada"}) << "a request that no row holds changes nothing";
}

TEST_F(NewFriendLayerTest, AnAcceptedRequestCountsOnceWhereverItWasAccepted) {
    sendRequests({request(kAda, "Ada", 0), request(kChen, "Chen", 0), request(kDana, "Dana", 0)});
    // One new request for each of the three rows. Chen's acceptance takes the count to 2, its
    // repeat and the removal leave it there, and Ada's takes it to 1, with Dana still waiting.
    ContactsDataManager::getInstance()->setFriendNewMsgCount(3);

    tapAt(child<Button>(rowOf(kChen), "btnAccept")->worldBox().centre());
    ASSERT_TRUE(waitForFrames(0, 102, 1, 1));
    // The loading sign stands from the tap until the server's answer, which must take it away.
    EXPECT_TRUE(Loading::IsShow());
    accepted(kChen);
    EXPECT_TRUE(showsAccepted(rowOf(kChen)));
    EXPECT_FALSE(Loading::IsShow());
    EXPECT_EQ(newCount(), 2);
    accepted(kChen);
    removed(kChen);
    EXPECT_EQ(newCount(), 2) << "accepted, then deleted: lowered once";

    // Accepted from the profile, while the list is covered.
    tapAt(bodyOf(rowOf(kAda)));
    settle();
    ASSERT_NE(profile(), nullptr);
    // The answer arrives while the profile is on top, so the covered list has to take it in and
    // show it once it is visible again.
    accepted(kAda);
    views().Back(ViewManager::Default, 0);
    settle();
    EXPECT_TRUE(showsAccepted(rowOf(kAda)));
    EXPECT_EQ(newCount(), 1);
}

TEST_F(NewFriendLayerTest, TouchesOnAnotherScreenNeverReachTheHiddenRows) {
    sendRequests({request(kAda, "Ada", 0), request(kChen, "Chen", 0)});
    // Both points are taken while the rows are still on screen, so the touches below land exactly
    // where the hidden rows would be.
    const Vec2 chen = bodyOf(rowOf(kChen));
    const Vec2 ada = bodyOf(rowOf(kAda));
    views().GotoView("ChatRoomView", ViewManager::Default, 0);
    settle();
    tapAt(chen);
    drag(ada, ada + Vec2{-300, 0}, 6);
    settle();
    // Had the tap on Chen's place got through, a profile would be on the stack as well.
    EXPECT_EQ(stack(), (std::vector<std::string>{"NewFriendLayer", "ChatRoomView"}));
    views().Back(ViewManager::Default, 0);
    advance(0.5F);
    // The drag of 300 is far enough to open a row, so a closed one shows that the hidden list did
    // not receive it.
    EXPECT_FALSE(rowOf(kAda)->isOpen());

    // Back on stage, it listens again.
    tapAt(chen);
    settle();
    ASSERT_NE(profile(), nullptr);
    EXPECT_EQ(profile()->m_userID, kChen);
}

}  // namespace
}  // namespace zavolo
