/*
 * Opens other players' profiles in the three relations that change what the screen offers:
 * stranger, friend, and someone whose request is waiting. The client is signed in as Ada, and the
 * other player sits on a raw connection, which shows that an action really reached the far side.
 * Profiles are reached through the search screens or by direct navigation with a friendLayerInfo.
 * The same button adds, accepts or opens the conversation depending on the relation, so its
 * caption is checked before it is tapped. Names and clubs arrive after the view has opened and are
 * therefore waited for.
 */
#include <optional>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/IViewFactory.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/chat/ChatRoomView.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "hall/ui/friends/UserInfoLayer.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/CommandIds.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

// The friend screens and the profile with the conversation it opens; the screens of others are plain views.
class ProfileViews : public IViewFactory {
public:
    // Passes the four listed screens on to the real factory and answers other names with a bare
    // view. MainView and ClubInfoLayer thus exist for navigation without their content.
    ViewBase* GetView(std::string name, Ref* data) override {
        for (const char* built : {"AddFriendView", "SearchFriendLayer", "UserInfoLayer", "ChatRoomView"}) {
            if (name == built)
                return ViewFactory().GetView(name, data);
        }
        return make<ViewBase>();
    }
};

// Ada, signed in to the stand-in program, looks at other players' profiles, in the language of the parameter; a
// second player is on a connection of their own.
class ProfileJourney : public ClientAgainstStandIn, public testing::WithParamInterface<int> {
protected:
    ProfileJourney() : ClientAgainstStandIn({"--manual-clock", "--seed", "7"}) {
        Languages::getInstance()->setLocalLanguage(GetParam());
        views().SetViewFactory(new ProfileViews);
        // A current view is put in place before signing in, and the factory has to be set before
        // that, as it builds the view.
        views().GotoView("MainView", ViewManager::Default, 0);
        step(2);
        signIn(kAdaPhone);
        // Keeps Ada's id under a name of its own, for use as the sender of a message and as the
        // friend named in Bruno's notice.
        ada = member;
    }
    // The language lives in a singleton that outlasts the fixture, so it is set back to English
    // for tests that run afterwards in the same process.
    ~ProfileJourney() override { Languages::getInstance()->setLocalLanguage(Languages::kEnglish); }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    std::string shot(const std::string& name) const {
        return name + (GetParam() == Languages::kChinese ? "_zh" : "_en");
    }
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    std::string textOf(std::string_view name) const {
        auto* found = dynamic_cast<Text*>(find(name));
        return found ? found->string() : "";
    }
    bool shows(std::string_view name) const {
        Node* found = find(name);
        return found && found->isVisible();
    }
    // Advances a second after the view has become current, past the 0.35 second transition, so
    // that positions are settled for the next tap. It does so after a timeout as well.
    [[nodiscard]] bool waitForView(const std::string& name) {
        const bool shown = waitUntil([&] { return views().IsCurrentView(name); });
        advance(1);
        return shown;
    }
    UserInfoLayer* profile() const { return dynamic_cast<UserInfoLayer*>(views().GetView("UserInfoLayer")); }
    // Club rows sit among other children of the scroll area and are picked out by their shared
    // name, in child order. The profile must be open, as its pointer is used without a check.
    std::vector<std::string> clubs() const {
        std::vector<std::string> names;
        auto* scroll = dynamic_cast<ScrollView*>(profile()->descendantByName("primaryScroll"));
        for (const RefPtr<Node>& node : scroll->innerContainer()->children()) {
            if (node->name() == UserInfoLayer::kClubRowName)
                names.push_back(dynamic_cast<Text*>(node->descendantByName("tfName"))->string());
        }
        return names;
    }

    // Searches for `name` from the add-friend screen and opens the profile of the one player found.
    void openFromSearch(const std::string& name) {
        // The assertions end this method alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test when the profile was not reached.
        views().GotoView("AddFriendView", ViewManager::Default, 0.35F);
        ASSERT_TRUE(waitForView("AddFriendView"));
        tap("editSearchFriend");
        type(name);
        tap("btnSearch");
        ASSERT_TRUE(waitForView("SearchFriendLayer"));
        auto* list = dynamic_cast<ListView*>(find("listNewFriend"));
        // Exactly one hit is required, because row 0 is then tapped without comparing its name.
        ASSERT_TRUE(waitUntil([&] { return list->itemCount() == 1; }));
        advance(1);
        tapAt(child<Button>(list->item(0), "btnItem")->worldBox().centre());
        ASSERT_TRUE(waitForView("UserInfoLayer"));
        // The view opens before its data is there; the name on screen is the sign that the
        // player's details have come.
        ASSERT_TRUE(waitUntil([&] { return textOf("tfName") == name; }));
        advance(1);
    }

    // Set by the constructor after signing in.
    int ada = 0;
};

TEST_P(ProfileJourney, AStrangerFoundBySearchIsSentAFriendRequest) {
    RawPeer emil(standIn.gamePort());
    ASSERT_NE(emil.signIn(standIn, kEmilPhone), 0);
    ASSERT_NO_FATAL_FAILURE(openFromSearch("Emil"));
    // The caption tells the relation: "AddFriend" for someone who is not a friend yet,
    // "SendMessage" for a friend.
    EXPECT_EQ(textOf("tfSendMsg"), text("AddFriend"));
    EXPECT_FALSE(shows("item_action")) << "no Delete for a stranger";
    EXPECT_TRUE(clubs().empty());
    EXPECT_EQ(textOf("tfRegionPrompt"), text("ClubNotJionClub"));
    EXPECT_EQ(textOf("tfSignature"), "Bluffs on Tuesdays.");
    saveScreen(shot("profile_stranger"));

    tap("btnSendMsg");
    // The slot gives null while no request dialog is open, so it serves both to find the dialog
    // and, further down, to see that it has closed.
    FriendVerificationLayer* request = profile()->requestSlot().open();
    ASSERT_NE(request, nullptr);
    // The button is looked up inside the dialog, since the profile behind it has an item_action
    // too, the one for deleting a friend.
    tapAt(request->descendantByName("item_action")->worldBox().centre());
    EXPECT_TRUE(emil.next(cmd::kMainLogin, cmd::login::kRedSignBack)) << "Emil hears of the request";
    ASSERT_TRUE(advanceUntil([&] { return profile()->requestSlot().open() == nullptr; }, 3));
    EXPECT_TRUE(views().IsCurrentView("UserInfoLayer"));
}

TEST_P(ProfileJourney, AFriendIsTalkedToAndThenDeletedWithTheConversation) {
    RawPeer bruno(standIn.gamePort());
    const auto brunoId = bruno.signIn(standIn, kBrunoPhone);
    ASSERT_NE(brunoId, 0);
    // Stores a message locally, so there is a conversation that the deletion can remove. Its key
    // is built from the other side's id, Bruno's, although Ada is the sender.
    auto* said = make<ChatMsgText>();
    said->setContent("See you at the table");
    said->setSenderID(ada);
    said->setReceiverID(brunoId);
    said->setReceiveName("Bruno");
    MsgDataManager::getInstance()->updateChatMsg(ChatMsgData::FromFriend, said);
    const std::string conversation = ChatMsgData::makeLocalFileKey(brunoId, ChatMsgData::FromFriend);
    // Shows that the message was stored and is found under this key; without it the check for an
    // empty list at the end could pass for the wrong reason.
    ASSERT_FALSE(MsgDataManager::getInstance()->getChatMsgListFromLocal(conversation, "", 5).empty());

    ASSERT_NO_FATAL_FAILURE(openFromSearch("Bruno"));
    ASSERT_TRUE(waitUntil([&] { return clubs().size() == 1; }));
    EXPECT_EQ(clubs(), std::vector<std::string>{"River Rats"});
    EXPECT_EQ(textOf("tfSendMsg"), text("SendMessage"));
    EXPECT_TRUE(shows("item_action"));
    saveScreen(shot("profile_friend"));

    tap("btnSendMsg");
    ASSERT_TRUE(waitForView("ChatRoomView"));
    auto* room = dynamic_cast<ChatRoomView*>(views().GetCurrentView());
    // The room must be bound to Bruno as a friend's conversation, which the mere presence of the
    // view would not show.
    EXPECT_EQ(room->targetID(), brunoId);
    EXPECT_EQ(room->roomType(), ChatMsgData::FromFriend);
    views().Back(ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("UserInfoLayer"));
    EXPECT_EQ(textOf("tfName"), "Bruno");
    EXPECT_EQ(clubs().size(), 1U) << "the profile is as it was";

    tap("item_action");
    // Deleting asks for confirmation first, and nothing is sent until btn_ok is tapped. The box
    // comes from the client, so no wait is needed.
    ASSERT_TRUE(MessageBox::IsShow());
    saveScreen(shot("profile_delete"));
    tap("btn_ok");
    const auto told = bruno.next(cmd::kMainFriend, cmd::friends::kFriendDeleted);
    ASSERT_TRUE(told) << "Bruno hears of it";
    // Each side is told about the other: the notice that Bruno receives names Ada as the friend
    // who is gone.
    EXPECT_EQ(engine::readRecord<wire::CMD_SC_DeleteFriendBack>(told->body)->friendID, ada);
    ASSERT_TRUE(waitForView("SearchFriendLayer")) << "the profile closes";
    EXPECT_TRUE(MsgDataManager::getInstance()->getChatMsgListFromLocal(conversation, "", 5).empty());
}

TEST_P(ProfileJourney, OpenedForARequestAfterAFriendItShowsNothingOfTheFriendAndAccepts) {
    RawPeer dana(standIn.gamePort());
    const auto danaId = dana.signIn(standIn, kDanaPhone);
    ASSERT_NE(danaId, 0);
    // A friend with two clubs comes first, so the profile has clubs and a delete button that could
    // wrongly remain when Dana's is shown.
    ASSERT_NO_FATAL_FAILURE(openFromSearch("Chen Wei"));
    ASSERT_TRUE(waitUntil([&] { return clubs().size() == 2; }));

    // One of Chen's clubs, and from there Dana's profile, with her request still waiting.
    tapAt(profile()->descendantByName(UserInfoLayer::kClubRowName)->worldBox().centre());
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    // The target and the origin travel together. With kWaitingRequest the button accepts the
    // request that Dana has sent, though its caption is the same as for a stranger.
    friendLayerInfo* info = friendLayerInfo::create(danaId);
    info->setOrigin(UserInfoLayer::kWaitingRequest);
    views().GotoView("UserInfoLayer", info, ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("UserInfoLayer"));
    // The absence of clubs and of the delete button means something only once Dana's own data is
    // on screen, so her name is awaited first.
    ASSERT_TRUE(waitUntil([&] { return textOf("tfName") == "Dana"; }));
    advance(1);
    EXPECT_TRUE(clubs().empty());
    EXPECT_FALSE(shows("item_action"));
    EXPECT_EQ(textOf("tfSendMsg"), text("AddFriend"));
    // Dana's profile shows the default line in place of a signature, so Chen's text would be
    // noticed here.
    EXPECT_EQ(textOf("tfSignature"), text("DefaultSignatureTXT"));
    saveScreen(shot("profile_request"));

    tap("btnSendMsg");
    EXPECT_TRUE(dana.next(cmd::kMainFriend, cmd::friends::kFriendAdded)) << "Dana hears she was accepted";
    // The caption changes in the open profile, without leaving it, once the server has confirmed
    // the friendship.
    ASSERT_TRUE(waitUntil([&] { return textOf("tfSendMsg") == text("SendMessage"); }));
    EXPECT_TRUE(profile()->isFriend());
    // Accepting goes through without the verification dialog that a request to a stranger opens.
    EXPECT_EQ(profile()->requestSlot().open(), nullptr);
}

// The parameter reaches the constructor, which sets the language, and shot(), which gives each run
// its own picture names.
INSTANTIATE_TEST_SUITE_P(Languages, ProfileJourney, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
