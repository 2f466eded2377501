/*
 * Drives the player profile screen against a fake hall server: a test opens the profile for a user
 * id, answers its request with hand-built frames under main command 102, and reads the result from
 * the named nodes of the screen. The helpers fall into two halves, those that send a server answer
 * and wait for its notification, and those that read texts, visibility, club rows and pictures
 * back. The answers must follow open(), because the reading helpers look the profile up among the
 * live views and dereference it unchecked. The hall's message store, the view stack and the
 * current language are shared with the code under test, so several tests put them back between
 * rounds.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/MessageBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeChatData.h"
#include "hall/ui/chat/ChatRoomView.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "hall/ui/friends/MyCircleView.h"
#include "hall/ui/friends/UserInfoLayer.h"
#include "net/pictures/IconView.h"
#include "protocol/wire/HallCommands.h"
#include "tests/hall/ui/notices/NoticesFixture.h"

namespace zavolo {
namespace {

// The tests also use kDana + 1 as a third player, so that id has to stay free as well.
constexpr int kDana = 58;
constexpr const char* kDanaName = "Dana";

// The hall's screens, and the circle list, which no name opens in the program.
class ProfileViews : public HallViews {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        // This name is caught before the base factory is asked; other names fall through to it
        // unchanged.
        if (name == "MyCircleView")
            return MyCircleView::create();
        return HallViews::GetView(name, data);
    }
};

// Lays the records end to end with no count in front, so the number of clubs follows from the
// length alone: two clubs make exactly twice the record size. An empty list gives empty bytes,
// which stands for a player without clubs.
Bytes clubRecords(std::initializer_list<std::pair<int, const char*>> clubs) {
    Bytes bytes;
    for (const auto& [id, name] : clubs) {
        wire::CMD_SC_GetFriendClubListBack club{};
        club.clubID = id;
        club.clubName = name;
        club.memberCount = 3;
        club.memberLimit = 50;
        append(bytes, bytesOf(club));
    }
    return bytes;
}

// The profile over the hall of a signed-in user, on a live hall connection; Bruno is a friend, Dana is not.
class UserInfoLayerTest : public NoticesRoad {
protected:
    // The factory is replaced before the hall opens, so views asked for from then on come from
    // ProfileViews.
    UserInfoLayerTest() {
        views().SetViewFactory(new ProfileViews);
        openHall();
    }

    // Goes to the profile by name and lets the transition finish. When the profile is already on
    // the stack, this returns to that same screen and drops what lies over it, which the tests on
    // changing players rely on.
    void open(int userID, std::string_view origin = "") {
        friendLayerInfo* info = friendLayerInfo::create(userID);
        info->setOrigin(origin);
        views().GotoView("UserInfoLayer", info, ViewManager::Default, kSeconds);
        settle();
    }
    // Looks the screen up afresh on every call, so no test keeps a pointer to a profile that has
    // been closed. It finds a covered profile too, not just the one on top.
    UserInfoLayer* profile() const { return dynamic_cast<UserInfoLayer*>(views().GetView("UserInfoLayer")); }
    // A missing label or a node of another type reads as a question mark, which keeps it apart
    // from a label that is there with no text in it.
    std::string words(std::string_view name) const {
        auto* found = dynamic_cast<Text*>(profile()->descendantByName(name));
        return found ? found->string() : "?";
    }
    // A node that does not exist counts as not shown, so an EXPECT_FALSE on this passes for a
    // hidden node and for an absent one alike.
    bool shows(std::string_view name) const {
        Node* found = profile()->descendantByName(name);
        return found && found->isVisible();
    }
    // Collects the names in the order of the container's children, so comparing with a vector
    // checks the order as well as the content. The filter on the row name is needed because the
    // container holds more than club rows.
    std::vector<std::string> clubs() const {
        std::vector<std::string> names;
        auto* scroll = dynamic_cast<ScrollView*>(profile()->descendantByName("primaryScroll"));
        for (const RefPtr<Node>& node : scroll->innerContainer()->children()) {
            if (node->name() == UserInfoLayer::kClubRowName)
                names.push_back(dynamic_cast<Text*>(node->descendantByName("tfName"))->string());
        }
        return names;
    }
    // Counts the direct children of the header that are icon views. A profile reused for another
    // player must still give 1; a picture added without removing the old one would give 2.
    int pictures() const {
        int count = 0;
        for (const RefPtr<Node>& node : profile()->descendantByName("btnUserInfo")->children())
            count += dynamic_cast<IconView*>(node.get()) != nullptr ? 1 : 0;
        return count;
    }

    // Sends one frame to peer 0 and returns when the named notification has been heard. A missing
    // notification fails the test but does not stop it.
    void sendAndWait(std::uint16_t subId, ByteView bytes, std::string_view announced) {
        // Declared before the listener, and so destroyed after it, because the observer writes to
        // it by reference.
        bool came = false;
        Owner listener;
        // Observing starts before the frame goes out; the other way round, a quick answer could be
        // announced before anyone listens and the wait would run to its end.
        listener.observe(announced, [&] { came = true; });
        hall.sendFrame(0, 102, subId, bytes);
        EXPECT_TRUE(waitUntil([&] { return came; })) << announced;
    }
    // The server's two answers about one player: the head with the clubs, then the clubs alone.
    void details(int userID, const char* name, bool isFriend, const Bytes& clubs, long long score = 1200,
                 const char* signature = "Calls the river") {
        wire::CMD_SC_GetFriendInfoBack head{};
        head.isFriend = isFriend;
        head.userID = userID;
        head.gender = 1;
        head.nickname = name;
        head.score = score;
        head.signature = signature;
        // The first answer is one head followed directly by the club records in the same payload.
        Bytes bytes;
        append(bytes, bytesOf(head));
        append(bytes, clubs);
        // The same clubs arrive twice, under 14 behind the head and under 17 alone, so a profile
        // that added rows without clearing the earlier ones would show every club double.
        sendAndWait(14, bytes, notification::kFriendInfoUpdate);
        sendAndWait(17, clubs, notification::kFriendInfoClubUpdate);
    }
    // Plays the server's confirmation that a friendship has ended. The settling afterwards gives
    // the profile time to leave the stack before the caller looks at it.
    void removed(int friendID) {
        sendAndWait(13, bytesOf(wire::CMD_SC_DeleteFriendBack{.userID = kMember, .friendID = friendID}),
                    notification::kFriendDelUpdate);
        settle();
    }
    // The key is made from the target's id alone, so a friend and a club with the same id share
    // one notice and the later message decides its type. The deletion test depends on this.
    static NoticeChatData* chatNotice(int target) {
        return dynamic_cast<NoticeChatData*>(MsgDataManager::getInstance()->getNoticeMsgFromLocal(chatKey(target)));
    }
};

TEST_F(UserInfoLayerTest, AsksForThePlayerAndShowsAFriendWithClubsInTheOrderTheyCame) {
    open(kBruno, "MyFriend");
    // The request leaves on opening, before any answer is sent; its two ids are the signed-in user
    // first and the player looked at second.
    ASSERT_TRUE(waitForFrames(0, 102, 5, 1));
    const auto asked = readRecord<wire::TwoIdReq>(lastFrame(0, 102, 5).payload);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->first, kMember);
    EXPECT_EQ(asked->second, kBruno);
    EXPECT_FALSE(shows("btnSendMsg")) << "nothing to do before the details";

    // The score of 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so the
    // label comes out right only if the score stays 64 bits wide from the frame to the text.
    details(kBruno, kBrunoName, true, clubRecords({{880, "River Rats"}, {881, "Night Owls"}}), 5000000000LL, "");
    EXPECT_EQ(words("tfName"), kBrunoName);
    EXPECT_EQ(words("tfCoin"), "5000000000");
    EXPECT_EQ(words("tfSignature"), text("DefaultSignatureTXT"));
    EXPECT_EQ(words("tfSendMsg"), text("SendMessage"));
    EXPECT_TRUE(shows("item_action")) << "a friend can be deleted";
    EXPECT_EQ(clubs(), (std::vector<std::string>{"River Rats", "Night Owls"}));
    EXPECT_FALSE(shows("tfRegionPrompt"));
    auto* scroll = dynamic_cast<ScrollView*>(profile()->descendantByName("primaryScroll"));
    const float header = profile()->descendantByName("btnUserInfo")->contentSize().height;
    // The height of one club row, in the same units as the content size. The test below uses the
    // same figure.
    const float row = 140;
    // Three rows for two clubs: one height goes to the heading over the list, so the content is at
    // least the header plus 420.
    EXPECT_GE(scroll->innerContainerSize().height, header + 3 * row);

    const std::string before = words("tfName");
    // One whole record and a single stray byte, so the length is no longer a multiple of the
    // record size. The notification still goes out, which ends the wait, but the handler logs the
    // failed check and the two earlier clubs stay; Sharks never appears.
    Bytes broken = clubRecords({{882, "Sharks"}});
    broken.push_back(0);
    sendAndWait(17, broken, notification::kFriendInfoClubUpdate);
    EXPECT_TRUE(logged("strlength % sizeof(CMD_SC_GetFriendClubListBack) == 0"));
    EXPECT_EQ(clubs().size(), 2U);
    EXPECT_EQ(words("tfName"), before);
}

// The content holds the header, a club's height for the clubs header and each club, and the action button's height:
// scrolled to the end, the last club stands clear of the button's strip.
TEST_F(UserInfoLayerTest, TheContentIsTheHeaderTheClubsAndTheActionButton) {
    // None, then five, then nine, since the layout without clubs follows a formula of its own.
    for (const int count : {0, 5, 9}) {
        Bytes records;
        for (int i = 0; i < count; ++i)
            append(records, clubRecords({{900 + i, "Club"}}));
        // Each round opens a profile and leaves it again at the end, so no rows or sizes carry
        // over from the count before.
        open(kBruno);
        details(kBruno, kBrunoName, true, records);
        auto* scroll = dynamic_cast<ScrollView*>(profile()->descendantByName("primaryScroll"));
        const float header = profile()->descendantByName("btnUserInfo")->contentSize().height;
        const float clubsHeader = profile()->descendantByName("imgSignBack")->contentSize().height;
        const float button = profile()->descendantByName("btnSendMsg")->contentSize().height;
        const float row = 140;
        // With five clubs the content is the header, 6 * 140 = 840 and the button; with nine it is
        // the header, 1400 and the button. Without clubs a single row's height remains, and the
        // height of the clubs heading is added to it.
        const float content = count == 0 ? header + row + button + clubsHeader : header + (count + 1) * row + button;
        // Content shorter than the window is stretched to the window's height, hence the larger of
        // the two.
        EXPECT_FLOAT_EQ(scroll->innerContainerSize().height, std::max(content, scroll->contentSize().height))
            << count << " clubs";
        if (count == 9) {
            // A jump rather than a glide, so a single step is enough before the frame is saved.
            scroll->jumpToBottom();
            step();
            saveScreen("UserInfoLayer_nine_clubs_at_the_end_en");
        }
        views().Back(ViewManager::Default, 0);
        settle();
    }
}

// Walks one profile through two players and then feeds it an answer about the first. What matters
// is the gap between opening for Dana and her details: nothing of Bruno may be left in it, and
// nothing of him may come back.
TEST_F(UserInfoLayerTest, OpenedForAnotherPlayerItForgetsTheFirstAndIgnoresLateAnswersAboutThem) {
    open(kBruno);
    details(kBruno, kBrunoName, true, clubRecords({{880, "River Rats"}}));
    ASSERT_EQ(clubs().size(), 1U);
    ASSERT_EQ(pictures(), 1);

    // A club of Bruno's, and from there somebody else's profile, as a member row opens it.
    tapAt(profile()->descendantByName(UserInfoLayer::kClubRowName)->worldBox().centre());
    settle();
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "UserInfoLayer", "ClubInfoLayer"}));
    // The profile already lies under the club screen, so going to it removes the club screen
    // instead of stacking a second profile: three views become two.
    open(kDana, "ClubMember");
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "UserInfoLayer"}));
    EXPECT_EQ(profile()->shownUserID(), kDana);
    EXPECT_TRUE(clubs().empty());
    EXPECT_FALSE(shows("item_action"));
    EXPECT_EQ(words("tfName"), "");
    EXPECT_EQ(pictures(), 1) << "Dana's picture took the place of Bruno's";
    EXPECT_FALSE(profile()->isFriend());

    // The notifications are sent for Bruno's answer too, so both waits end normally; it is the
    // profile that has to compare the player with the one it shows. The club records built here
    // carry no player id, so the second answer has to be turned away without one.
    details(kBruno, kBrunoName, true, clubRecords({{880, "River Rats"}}));
    EXPECT_EQ(words("tfName"), "") << "a late answer about Bruno";
    EXPECT_TRUE(clubs().empty());
    EXPECT_FALSE(shows("item_action"));

    // Dana is no friend and has no clubs, which turns each of the choices around: the button
    // offers to add her, the prompt takes the place of the rows, and the delete action stays
    // hidden.
    details(kDana, kDanaName, false, {});
    EXPECT_EQ(words("tfName"), kDanaName);
    EXPECT_EQ(words("tfSendMsg"), text("AddFriend"));
    EXPECT_TRUE(shows("tfRegionPrompt"));
    EXPECT_EQ(words("tfRegionPrompt"), text("ClubNotJionClub"));
    EXPECT_FALSE(shows("item_action"));
}

TEST_F(UserInfoLayerTest, AShortSignatureStandsCentredAndAWideOneIsCutToItsLabel) {
    const std::string wide(128, 'w');
    // A name that fills its field, with no end within it.
    const std::string wideName(64, 'W');
    const struct {
        int userID;
        std::string signature;
        bool centred;
    } cases[] = {{kBruno, "Calls", true}, {kDana, wide, false}, {kBruno, "Calls", true}};
    // The order short, wide, short matters, because all three rounds run on the same profile: the
    // wide text must undo the centring left by the first, and the last must centre again after a
    // cut.
    for (const auto& each : cases) {
        open(each.userID);
        details(each.userID, each.centred ? "Someone" : wideName.c_str(), false, {}, 100, each.signature.c_str());
        const Node* label = profile()->descendantByName("tfSignature");
        if (each.centred) {
            // The label's x tells the two layouts apart: beyond 100 for a centred text, between 24
            // and 40 for one that starts at the left edge.
            EXPECT_GT(label->position().x, 100) << each.signature;
        } else {
            EXPECT_NEAR(label->position().x, 32, 8) << "a wide one after a short one";
            EXPECT_EQ(dynamic_cast<const Text*>(label)->string().substr(0, 4), "wwww");
            // Only a shorter string proves the cut, as the first four letters would match in the
            // full text too. The name below is cut as well and ends in three dots.
            EXPECT_LT(dynamic_cast<const Text*>(label)->string().size(), wide.size());
            const std::string name = dynamic_cast<const Text*>(profile()->descendantByName("tfName"))->string();
            EXPECT_TRUE(name.starts_with("WWWW") && name.ends_with("...") && name.size() < wideName.size()) << name;
        }
        // Covers the profile instead of closing it, so the next open() comes back to the same
        // labels with their earlier positions.
        views().GotoView("ClubInfoLayer", ViewManager::Default, 0);
        settle();
    }
}

TEST_F(UserInfoLayerTest, TheActionFollowsTheRelationAndTheOrigin) {
    // A waiting request is accepted on the spot.
    open(kDana, UserInfoLayer::kWaitingRequest);
    details(kDana, kDanaName, false, {});
    tap("btnSendMsg");
    ASSERT_TRUE(waitForFrames(0, 102, 1, 1));
    const auto agreed = readRecord<wire::TwoIdFlagReq>(lastFrame(0, 102, 1).payload);
    ASSERT_TRUE(agreed);
    EXPECT_EQ(agreed->second, kDana);
    EXPECT_EQ(agreed->flag, 1);
    EXPECT_EQ(profile()->requestSlot().open(), nullptr);
    // The server's word, not the tap, makes Dana a friend. The button's text and isFriend() change
    // when this answer has been announced, without the profile being opened again.
    wire::FriendAddedBack added{};
    added.friendID = kDana;
    added.nickname = kDanaName;
    sendAndWait(12, bytesOf(added), notification::kFriendAddUpdate);
    EXPECT_EQ(words("tfSendMsg"), text("SendMessage"));
    EXPECT_TRUE(profile()->isFriend());

    // Any other origin asks through the request screen, which its Cancel takes away.
    views().Back(ViewManager::Default, 0);
    settle();
    // Dana is a friend by now, so the second half needs a player with another id.
    open(kDana + 1, "SearchFriend");
    details(kDana + 1, "Emil", false, {});
    tap("btnSendMsg");
    ASSERT_NE(profile()->requestSlot().open(), nullptr);
    EXPECT_EQ(profile()->requestSlot().open()->target().userID, kDana + 1);
    EXPECT_EQ(profile()->requestSlot().open()->target().nickname.str(), "Emil");
    // The count covers the whole test, so 1 is the acceptance sent for Dana and opening the
    // request screen has added nothing to it.
    EXPECT_EQ(hall.count(0, 102, 1), 1) << "nothing accepted";
    tapAt(profile()->requestSlot().open()->descendantByName("item_back")->worldBox().centre());
    EXPECT_EQ(profile()->requestSlot().open(), nullptr);
}

// Follows both actions a friend's profile offers: the button leads to the chat room, and the
// delete action sends its request after a yes in the message box.
TEST_F(UserInfoLayerTest, AFriendIsTalkedToAndDeletedAfterTheConfirmation) {
    open(kBruno);
    details(kBruno, kBrunoName, true, {});
    tap("btnSendMsg");
    settle();
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "UserInfoLayer", "ChatRoomView"}));
    const auto* room = dynamic_cast<ChatRoomView*>(views().GetCurrentView());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->targetID(), kBruno);
    EXPECT_EQ(room->roomType(), ChatMsgData::FromFriend);
    views().Back(ViewManager::Default, 0);
    settle();
    EXPECT_EQ(words("tfName"), kBrunoName) << "back from the room the profile is as it was";
    // Still the one request from opening; being uncovered does not make the profile ask the server
    // again.
    EXPECT_EQ(hall.count(0, 102, 5), 1);

    tap("item_action");
    EXPECT_TRUE(showsMessage(text("IsDeleteFriend") + kBrunoName));
    // Cancelling comes first, so the count of 0 below proves that the question alone sends
    // nothing. The second tap must bring the question up again.
    tap("btn_cancle");
    settle();
    EXPECT_EQ(hall.count(0, 102, 3), 0);
    tap("item_action");
    tap("btn_ok");
    ASSERT_TRUE(waitForFrames(0, 102, 3, 1));
    const auto asked = readRecord<wire::TwoIdReq>(lastFrame(0, 102, 3).payload);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->first, kMember);
    EXPECT_EQ(asked->second, kBruno);
}

// Each case sets up a friend's message, opens the profile, sends one removal and then checks three
// places: the notice, the stored conversation and the view stack. A removal naming Dana must leave
// all three untouched.
TEST_F(UserInfoLayerTest, ADeletionClosesItOnlyForTheShownFriendAndSparesAClubOfTheSameId) {
    const struct {
        const char* name;
        int removedID;
        bool clubNoticeLast;
        bool covered;
        bool closes;
    } cases[] = {
        {"another friend", kDana, false, false, false},
        {"the shown friend", kBruno, false, false, true},
        {"the shown friend, a club of the same id", kBruno, true, false, true},
        {"the shown friend while covered", kBruno, false, true, true},
    };
    for (const auto& each : cases) {
        // Clears the notices of the round before, so a notice found later belongs to this case.
        MsgDataManager::getInstance()->clearLocalNoticeMsgData();
        receive(ChatMsgData::FromFriend, "hello", kBruno);
        // A club whose id equals Bruno's writes last and takes over the notice they share.
        // Removing Bruno must then leave that notice alone, though his own conversation still
        // goes.
        if (each.clubNoticeLast)
            receive(ChatMsgData::FromClub, "club news", 99, kBruno);
        open(kBruno);
        details(kBruno, kBrunoName, true, {});
        if (each.covered) {
            views().GotoView("ClubInfoLayer", ViewManager::Default, 0);
            settle();
        }
        removed(each.removedID);
        if (each.covered) {
            EXPECT_EQ(stack().back(), "ClubInfoLayer") << each.name;
            // Main view, profile and club screen: the removal has been handled, but the profile
            // cannot leave from under another view.
            EXPECT_EQ(stack().size(), 3U) << each.name << ": the covered profile waits";
            views().Back(ViewManager::Default, 0);
            // One settling for the club screen to go, and a second for the profile, which starts
            // its own way back once it is on top.
            settle();
            settle();
        }
        const NoticeChatData* notice = chatNotice(kBruno);
        if (each.removedID != kBruno)
            EXPECT_NE(notice, nullptr) << each.name;
        else if (each.clubNoticeLast)
            EXPECT_TRUE(notice && notice->getFromType() == ChatMsgData::FromClub) << each.name;
        else
            EXPECT_EQ(notice, nullptr) << each.name;
        const auto conversation = MsgDataManager::getInstance()->getChatMsgListFromLocal(
            ChatMsgData::makeLocalFileKey(kBruno, ChatMsgData::FromFriend), "", 5);
        // Holds for the club case too: the conversation's key includes the kind of sender, so
        // Bruno's messages can go while the club's notice stays.
        EXPECT_EQ(conversation.empty(), each.removedID == kBruno) << each.name;
        const std::vector<std::string> left =
            each.closes ? std::vector<std::string>{"MainView"} : std::vector<std::string>{"MainView", "UserInfoLayer"};
        EXPECT_EQ(stack(), left) << each.name;
        // Where the profile stayed, it is closed here so that the next case starts from the main
        // view.
        if (!each.closes) {
            views().Back(ViewManager::Default, 0);
            settle();
        }
    }
}

// The shown friend's removal closes the profile once it is on top; named for another player meanwhile, it shows
// that player and stays.
TEST_F(UserInfoLayerTest, AGoingBackThatWaitsIsForTheRemovedFriendOnly) {
    open(kBruno);
    details(kBruno, kBrunoName, true, {});
    views().GotoView("ClubInfoLayer", ViewManager::Default, 0);
    settle();
    // The profile is covered, so the removal leaves a going back that waits for it to reach the
    // top.
    removed(kBruno);
    ASSERT_EQ(stack().back(), "ClubInfoLayer");

    open(kDana);
    // open() has settled already; this second round gives a leftover going back the time to run,
    // so the stack checked next would show it.
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "UserInfoLayer"}));
    details(kDana, kDanaName, false, {});
    EXPECT_EQ(words("tfName"), kDanaName);
}

TEST_F(UserInfoLayerTest, TheCircleListStaysEmptyAndItsCreateWordDoesNothing) {
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
        Languages::getInstance()->setLocalLanguage(language);
        views().GotoView("MyCircleView", ViewManager::Default, 0);
        settle();
        auto* circles = dynamic_cast<MyCircleView*>(views().GetCurrentView());
        ASSERT_NE(circles, nullptr);
        EXPECT_EQ(dynamic_cast<Text*>(circles->descendantByName("tfTtile"))->string(), text("MyCircle"));
        // The list has to be empty after this tap as well as before it, with the empty text still
        // in place and the same view on top.
        tap("item_action");
        EXPECT_EQ(circles->list()->itemCount(), 0);
        EXPECT_EQ(dynamic_cast<Text*>(circles->descendantByName("tfEmpty"))->string(), text("CircleListEmpty"));
        EXPECT_TRUE(views().IsCurrentView("MyCircleView"));
        saveScreen(language == Languages::kChinese ? "MyCircleView_zh" : "MyCircleView_en");
        tap("item_back");
        settle();
        EXPECT_EQ(stack(), std::vector<std::string>{"MainView"});
    }
    // The language belongs to a shared instance and outlives this fixture, so it is set back for
    // the tests that follow.
    Languages::getInstance()->setLocalLanguage(Languages::kEnglish);
}

// Saves two frames per language, a friend with clubs and a player whose request waits; they are
// for the eye, and nothing in the pictures is compared here.
TEST_F(UserInfoLayerTest, LooksFinishedInBothLanguages) {
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
        Languages::getInstance()->setLocalLanguage(language);
        const std::string suffix = language == Languages::kChinese ? "_zh" : "_en";
        open(kBruno);
        details(kBruno, kBrunoName, true, clubRecords({{880, "River Rats"}, {881, "Zavolo Official"}}), 15000,
                "Calls too much.");
        // A second of running time before the frame is taken, so movement still under way does not
        // end up in it.
        advance(1);
        saveScreen("UserInfoLayer_friend" + suffix);
        views().Back(ViewManager::Default, 0);
        settle();
        open(kDana, UserInfoLayer::kWaitingRequest);
        details(kDana, kDanaName, false, {}, 8000, "");
        advance(1);
        saveScreen("UserInfoLayer_request" + suffix);
        views().Back(ViewManager::Default, 0);
        settle();
    }
    Languages::getInstance()->setLocalLanguage(Languages::kEnglish);
}

}  // namespace
}  // namespace zavolo
