#include <algorithm>
#include <optional>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/IViewFactory.h"
#include "core/view/MessageBox.h"
#include "core/view/RedSign.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "core/view/WebView.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WebView.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/SystemMsgData.h"
#include "hall/ui/friends/ApplyAddPromptLayer.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "hall/ui/friends/FriendsLayer.h"
#include "hall/ui/friends/MyFriendView.h"
#include "hall/ui/friends/NewFriendItem.h"
#include "hall/ui/friends/NewFriendLayer.h"
#include "hall/ui/friends/SearchFriendLayer.h"
#include "hall/ui/friends/UserInfoLayer.h"
#include "hall/ui/notices/SystemMsgListView.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

// The friend, profile, chat and notice screens of the program; the screens of others are plain views of their names.
class FriendViews : public IViewFactory {
public:
    // Sorts names into three outcomes: those in the two lists are built by the ordinary
    // ViewFactory, MyFriendView is created here directly, and the rest get an empty ViewBase. A
    // journey that needs another real screen must add its name here, otherwise it finds a view
    // without any of the expected nodes.
    ViewBase* GetView(std::string name, Ref* data) override {
        for (const char* built : {"AddFriendView", "SearchFriendLayer", "SystemMsgListView", "WebView"}) {
            if (name == built)
                return ViewFactory().GetView(name, data);
        }
        for (const char* built : {"FriendsLayer", "NewFriendLayer", "UserInfoLayer", "ChatRoomView"}) {
            if (name == built)
                return ViewFactory().GetView(name, data);
        }
        // The client opens it by no name; the journey does by this one.
        if (name == "MyFriendView")
            return MyFriendView::create();
        // "MainView", which setUpClient opens, ends here, so the hall under these journeys has no
        // content and sends nothing by itself.
        return make<ViewBase>();
    }
};

// Ada, signed in to the stand-in program on the web and on its game server, in a plain hall, in the language of
// the test's parameter.
class FriendsJourney : public ClientAgainstStandIn, public testing::WithParamInterface<int> {
protected:
    // The base is constructed first, so its members can be used when setUpClient runs in the body.
    // GetParam() can already be called there, because GoogleTest sets the parameter before it
    // constructs the fixture.
    FriendsJourney() : ClientAgainstStandIn({"--manual-clock", "--seed", "7"}) { setUpClient(); }
    // The client as it starts: a plain hall, in the language of the test's parameter.
    void setUpClient() {
        Languages::getInstance()->setLocalLanguage(GetParam());
        // The page is written before the setting names it. The last journey relies on this pair
        // when it expects a refused link to end on home.html.
        overlay("pages/home.html", "<html><body><h1>Zavolo</h1></body></html>");
        engine::settings().setString(WebView::kDefaultPageSetting, "pages/home.html");
        // The factory has to be in place before the first GotoView below, since "MainView" is
        // meant to come from it.
        views().SetViewFactory(new FriendViews);
        views().GotoView("MainView", ViewManager::Default, 0);
        step(2);
    }
    // The player closes the client, and it starts again for whoever signs in next.
    void restartClient() {
        // Hides the base method of the same name and calls it first; setUpClient then puts back
        // the language, default page, view factory and hall for the fresh client.
        ClientAgainstStandIn::restartClient();
        setUpClient();
    }
    // The Languages singleton outlives the fixture, so a Chinese run would otherwise leave its
    // language to whatever test comes next in the process.
    ~FriendsJourney() override { Languages::getInstance()->setLocalLanguage(Languages::kEnglish); }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    // The suffix keeps the two language runs from writing to the same picture: "friend_list"
    // becomes "friend_list_en" or "friend_list_zh".
    std::string shot(const std::string& name) const {
        return name + (GetParam() == Languages::kChinese ? "_zh" : "_en");
    }
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    // Gives an empty string when the node is missing or is not a Text. A comparison with real
    // words then simply fails, and a waitUntil can poll it before the node exists.
    std::string textOf(std::string_view name) const {
        auto* found = dynamic_cast<Text*>(find(name));
        return found ? found->string() : "";
    }
    // The result is taken before the extra advance, so it says whether the view became current
    // within the wait. The advance runs in either case and gives the new view time to settle
    // before it is tapped or pictured.
    [[nodiscard]] bool waitForView(const std::string& name) {
        const bool shown = waitUntil([&] { return views().IsCurrentView(name); });
        advance(1);
        return shown;
    }

    void signInAda() { signIn(kAdaPhone); }

    // Expects AddFriendView to be current with an empty search field, as the key is typed in
    // without clearing what is there. The caller waits for the result screen itself.
    void search(std::string_view key) {
        tap("editSearchFriend");
        type(key);
        tap("btnSearch");
    }
};

TEST_P(FriendsJourney, AdaFindsDanaAndSendsHerAFriendRequest) {
    signInAda();
    // Dana must be connected before Ada asks, because the test later reads the server's notice
    // from this connection. A sign-in that returns 0 counts as failed.
    RawPeer dana(standIn.gamePort());
    ASSERT_NE(dana.signIn(standIn, kDanaPhone), 0);

    views().GotoView("AddFriendView", ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("AddFriendView"));
    EXPECT_EQ(textOf("tfTtile"), text("FriendsAddfriends"));
    saveScreen(shot("add_friend"));
    tap("btnSearch");
    EXPECT_TRUE(views().IsCurrentView("AddFriendView")) << "an empty field searches for nobody";

    search("n");
    ASSERT_TRUE(waitForView("SearchFriendLayer"));
    auto* results = dynamic_cast<SearchFriendLayer*>(views().GetCurrentView());
    ASSERT_NE(results, nullptr);
    auto* list = dynamic_cast<ListView*>(find("listNewFriend"));
    // Bruno, Chen Wei and Dana have an "n" in their names.
    ASSERT_TRUE(waitUntil([&] { return list->itemCount() == 3; }));
    std::vector<std::string> names;
    std::vector<bool> askable;
    // Names and button visibility are gathered in row order, so one comparison covers content and
    // order together. A hidden btnAdd is how a row shows that the player can't be asked.
    for (int i = 0; i < list->itemCount(); ++i) {
        names.push_back(child<Text>(list->item(i), "tfName")->string());
        askable.push_back(child<Button>(list->item(i), "btnAdd")->isVisible());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bruno", "Chen Wei", "Dana"}));
    EXPECT_EQ(askable, (std::vector<bool>{false, false, true})) << "Bruno and Chen are friends already";
    advance(1);
    saveScreen(shot("search_results"));

    // Row 2 is Dana in the order checked above. Every row has its own btnAdd, so the tap goes to
    // the centre of this row's button rather than to a node looked up by name on the whole screen.
    tapAt(child<Button>(list->item(2), "btnAdd")->worldBox().centre());
    ASSERT_NE(results->requestSlot().open(), nullptr);
    EXPECT_EQ(dynamic_cast<TextField*>(find("editVerification"))->string(), text("VerifyClubMessage") + "Ada");
    saveScreen(shot("friend_request"));

    tap("item_action");
    const auto asked = dana.next(cmd::kMainLogin, cmd::login::kRedSignBack);
    ASSERT_TRUE(asked) << "Dana hears of the request";
    // Looks the prompt up afresh on each call and gives null once the request screen is gone.
    // Keeping the node instead would be wrong after the prompt closes that screen. Only direct
    // children of the request are searched.
    const auto prompt = [&]() -> Node* {
        FriendVerificationLayer* request = results->requestSlot().open();
        if (!request)
            return nullptr;
        for (const RefPtr<Node>& below : request->children()) {
            if (dynamic_cast<ApplyAddPromptLayer*>(below.get()))
                return below.get();
        }
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }));
    EXPECT_EQ(child<Text>(prompt(), "tfName")->string(), "Dana");
    EXPECT_EQ(child<Text>(prompt(), "tfPrompt")->string(), text("SendFriendApply"));
    saveScreen(shot("request_sent"));
    advance(1.2F);
    EXPECT_EQ(results->requestSlot().open(), nullptr) << "the prompt closes the request screen";
    EXPECT_TRUE(views().IsCurrentView("SearchFriendLayer"));
}

// What a list shows from the top: a header's letter, or a friend's name.
std::vector<std::string> lines(const ListView& list) {
    std::vector<std::string> shown;
    for (int index = 0; index < list.itemCount(); ++index) {
        // A header is recognised by its tfRegion text, and only a row without one is asked for
        // tfName. A list with Bruno and Chen Wei therefore gives "B", "Bruno", "C", "Chen Wei". A
        // row with neither gives "?", which keeps its place in the list and makes a mismatch easy
        // to spot.
        auto* words = dynamic_cast<Text*>(list.item(index)->descendantByName("tfRegion"));
        if (!words)
            words = dynamic_cast<Text*>(list.item(index)->descendantByName("tfName"));
        shown.push_back(words ? words->string() : "?");
    }
    return shown;
}

TEST_P(FriendsJourney, AdaAcceptsEmilsFriendRequestAndSwipesDanasAway) {
    // The contacts manager is shared by the whole process, and the checks below name the exact
    // rows, so it is cleaned before Ada's own friends arrive.
    ContactsDataManager::getInstance()->cleanFriendList();
    signInAda();
    const int ada = UserData::getInstance()->getUserID();
    RawPeer emil(standIn.gamePort());
    const auto emilId = emil.signIn(standIn, kEmilPhone);
    ASSERT_NE(emilId, 0);
    emil.send(cmd::kMainFriend, cmd::friends::kApplyAddFriend,
              wire::ApplyReq{.userID = emilId, .targetID = ada, .text = "Good game last night, add me?"});
    // Only Emil's request, sent after Ada signed in, has been counted here. The count is then set
    // to 2 by hand to take in Dana's, so that accepting Emil brings it to 1 and refusing Dana
    // brings it to 0.
    ASSERT_TRUE(waitUntil([] { return ContactsDataManager::getInstance()->getFriendNewMsgCount() == 1; }))
        << "Ada hears of the request";
    // Dana's request has waited since before this sign-in.
    ContactsDataManager::getInstance()->setFriendNewMsgCount(2);

    views().GotoView("FriendsLayer", ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("FriendsLayer"));
    auto* friends = dynamic_cast<FriendsLayer*>(views().GetCurrentView());
    // rows() counts friends without headers: two friends here, while the list widget shows four
    // lines because "B" and "C" are items too.
    ASSERT_TRUE(waitUntil([&] { return friends->rows().size() == 2; })) << "the list is asked for";
    EXPECT_EQ(lines(*friends->list()), (std::vector<std::string>{"B", "Bruno", "C", "Chen Wei"}));
    EXPECT_TRUE(friends->newFriendSign()->isVisible());
    advance(1);
    saveScreen(shot("friend_list"));

    tap("btnNewFriend");
    ASSERT_TRUE(waitForView("NewFriendLayer"));
    auto* requests = dynamic_cast<NewFriendLayer*>(views().GetCurrentView());
    ASSERT_TRUE(waitUntil([&] { return requests->list()->itemCount() == 2; }));
    EXPECT_EQ(lines(*requests->list()), (std::vector<std::string>{"Emil", "Dana"})) << "the latest on top";
    // Fetches the row by index on every call instead of keeping a pointer, because handling a
    // request changes the list. Index 0 is Emil and index 1 is Dana until one is removed.
    const auto row = [&](int index) { return dynamic_cast<NewFriendItem*>(requests->list()->item(index)); };
    EXPECT_EQ(child<Text>(row(0), "tfInfo")->string(), "Good game last night, add me?");
    advance(1);
    saveScreen(shot("friend_requests"));

    tapAt(child<Button>(row(0), "btnAccept")->worldBox().centre());
    // An accepted request stays in the list and shows tfControl in place of its button, so row 0
    // is still Emil. A refused one is removed, which is why the later wait looks at the item count
    // instead.
    ASSERT_TRUE(waitUntil([&] { return child<Text>(row(0), "tfControl")->isVisible(); }));
    EXPECT_FALSE(child<Button>(row(0), "btnAccept")->isVisible());
    EXPECT_EQ(ContactsDataManager::getInstance()->getFriendNewMsgCount(), 1);
    EXPECT_TRUE(emil.next(cmd::kMainFriend, cmd::friends::kFriendAdded)) << "Emil has a new friend too";

    const Rect dana = child<Text>(row(1), "tfName")->worldBox();
    // The start is measured from the name's own box, so it follows the row wherever it lies. With
    // a name starting at x = 150 the drag runs from 350 to 50, level all the way, so it reads as a
    // sideways swipe and not as scrolling.
    const Vec2 from{dana.origin.x + 200, dana.centre().y};
    drag(from, from + Vec2{-300, 0}, 6);
    advance(0.5F);
    ASSERT_TRUE(row(1)->isOpen());
    saveScreen(shot("friend_request_swiped"));
    tapAt(child<Button>(row(1), "btnRefuse")->worldBox().centre());
    ASSERT_TRUE(waitUntil([&] { return requests->list()->itemCount() == 1; }));
    EXPECT_EQ(ContactsDataManager::getInstance()->getFriendNewMsgCount(), 0);
    advance(1);
    saveScreen(shot("friend_requests_handled"));

    tap(TopBar::kBackWordName);
    ASSERT_TRUE(waitForView("FriendsLayer"));
    // This is the same FriendsLayer object as before the request screen was opened, so it must
    // have taken in Emil, with his new "E" header, without being opened again. Dana was refused
    // and stays out.
    EXPECT_EQ(lines(*friends->list()), (std::vector<std::string>{"B", "Bruno", "C", "Chen Wei", "E", "Emil"}));
    EXPECT_FALSE(friends->newFriendSign()->isVisible());

    views().GotoView("MyFriendView", ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("MyFriendView"));
    saveScreen(shot("friend_list_scroll"));
}

// Two players on the stand-in, each on the client in turn: Ada finds Emil and asks him to be her friend; Emil
// accepts her on his request list, swipes Bruno's request away, opens Ada's profile, talks to her and then ends the
// friendship.
TEST_P(FriendsJourney, AdaAsksEmilWhoAcceptsTalksToHerAndDeletesHer) {
    signInAda();
    views().GotoView("AddFriendView", ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("AddFriendView"));
    search("Emil");
    ASSERT_TRUE(waitForView("SearchFriendLayer"));
    auto* results = dynamic_cast<SearchFriendLayer*>(views().GetCurrentView());
    auto* found = dynamic_cast<ListView*>(find("listNewFriend"));
    ASSERT_TRUE(waitUntil([&] { return found->itemCount() == 1; }));
    advance(1);
    tapAt(child<Button>(found->item(0), "btnAdd")->worldBox().centre());
    ASSERT_NE(results->requestSlot().open(), nullptr);
    // Her own words in place of the ones the screen offers.
    const std::string offered = dynamic_cast<TextField*>(find("editVerification"))->string();
    tap("editVerification");
    // Backspace removes a whole character, while the string is UTF-8, so only bytes that start a
    // character are counted. Continuation bytes have the top bits 10: a Chinese character stored
    // as E4 B8 AD counts E4 (masked to C0... of E4 is C0) and skips B8 and AD (both masked to 80),
    // giving one backspace rather than three.
    backspace(static_cast<int>(std::ranges::count_if(offered, [](char byte) { return (byte & 0xC0) != 0x80; })));
    type("Ada from the river table");
    tap("item_action");
    ASSERT_TRUE(advanceUntil([&] { return results->requestSlot().open() == nullptr; }, 3)) << "the request went";

    // Ada closes the client; Bruno asks Emil as well; Emil signs in on the same client, Ada on a phone of her own.
    restartClient();
    RawPeer bruno(standIn.gamePort());
    const auto brunoId = bruno.signIn(standIn, kBrunoPhone);
    ASSERT_NE(brunoId, 0);
    // A fatal assertion inside a helper only leaves that helper, so the macro is needed to stop
    // the test here if Emil's sign-in fails.
    ASSERT_NO_FATAL_FAILURE(signIn(kEmilPhone));
    const int emil = UserData::getInstance()->getUserID();
    // The sides are swapped from here on: the client is Emil, and Ada is the raw connection on
    // which the server's messages to her are read.
    RawPeer ada(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAdaPhone);
    ASSERT_NE(adaId, 0);
    // The hall asks for its marks at sign-in: Ada's request waits.
    ASSERT_TRUE(SendHallMsg::sendRedSignReq());
    // The plain hall sends no request for marks, so the test sent it itself; this is how a request
    // made before Emil's sign-in gets counted. Waiting for 1 before Bruno asks keeps the two cases
    // apart: the waiting request gives 1, the one that arrives live gives 2.
    ASSERT_TRUE(waitUntil([] { return ContactsDataManager::getInstance()->getFriendNewMsgCount() == 1; }));
    bruno.send(cmd::kMainFriend, cmd::friends::kApplyAddFriend,
               wire::ApplyReq{.userID = brunoId, .targetID = emil, .text = "Seat me next time"});
    // And Bruno's comes while Emil is signed in.
    ASSERT_TRUE(waitUntil([] { return ContactsDataManager::getInstance()->getFriendNewMsgCount() == 2; }));

    views().GotoView("FriendsLayer", ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("FriendsLayer"));
    auto* friends = dynamic_cast<FriendsLayer*>(views().GetCurrentView());
    ASSERT_TRUE(waitUntil([&] { return lines(*friends->list()) == std::vector<std::string>{"C", "Chen Wei"}; }));
    tap("btnNewFriend");
    ASSERT_TRUE(waitForView("NewFriendLayer"));
    auto* requests = dynamic_cast<NewFriendLayer*>(views().GetCurrentView());
    ASSERT_TRUE(waitUntil([&] { return requests->list()->itemCount() == 2; }));
    EXPECT_EQ(lines(*requests->list()), (std::vector<std::string>{"Bruno", "Ada"})) << "the latest on top";
    // Finds a row by name because positions shift: Bruno is above Ada at first, and once he is
    // refused Ada moves from index 1 to 0. It gives null for an unknown name, and the callers pass
    // it on without a check, so ask only for names known to be listed.
    const auto row = [&](const std::string& name) -> NewFriendItem* {
        for (int index = 0; index < requests->list()->itemCount(); ++index) {
            auto* each = dynamic_cast<NewFriendItem*>(requests->list()->item(index));
            if (each && child<Text>(each, "tfName")->string() == name)
                return each;
        }
        return nullptr;
    };
    EXPECT_EQ(child<Text>(row("Ada"), "tfInfo")->string(), "Ada from the river table");
    advance(1);

    tapAt(child<Button>(row("Ada"), "btnAccept")->worldBox().centre());
    ASSERT_TRUE(waitUntil([&] { return child<Text>(row("Ada"), "tfControl")->isVisible(); }));
    EXPECT_FALSE(child<Button>(row("Ada"), "btnAccept")->isVisible());
    EXPECT_EQ(ContactsDataManager::getInstance()->getFriendNewMsgCount(), 1);
    EXPECT_TRUE(ada.next(cmd::kMainFriend, cmd::friends::kFriendAdded)) << "Ada hears that Emil accepted";

    const Rect brunoRow = child<Text>(row("Bruno"), "tfName")->worldBox();
    const Vec2 from{brunoRow.origin.x + 200, brunoRow.centre().y};
    drag(from, from + Vec2{-300, 0}, 6);
    advance(0.5F);
    ASSERT_TRUE(row("Bruno")->isOpen());
    tapAt(child<Button>(row("Bruno"), "btnRefuse")->worldBox().centre());
    ASSERT_TRUE(waitUntil([&] { return requests->list()->itemCount() == 1; }));
    EXPECT_EQ(ContactsDataManager::getInstance()->getFriendNewMsgCount(), 0);
    advance(1);

    // Ada's profile, from her accepted request: the server says she is a friend now.
    tapAt(child<Text>(row("Ada"), "tfName")->worldBox().centre());
    ASSERT_TRUE(waitForView("UserInfoLayer"));
    // The label depends on the server's reply, so it is polled rather than read once. The checks
    // on the name and the delete button come after it for that reason.
    ASSERT_TRUE(waitUntil([&] { return textOf("tfSendMsg") == text("SendMessage"); }));
    EXPECT_EQ(textOf("tfName"), "Ada");
    EXPECT_TRUE(find("item_action")->isVisible()) << "a friend can be deleted";
    EXPECT_TRUE(waitUntil([&] { return find(UserInfoLayer::kClubRowName) != nullptr; })) << "Ada's club";
    advance(1);
    saveScreen(shot("profile_new_friend"));

    tap("btnSendMsg");
    ASSERT_TRUE(waitForView("ChatRoomView"));
    tap("txf_chat");
    type("Thanks for the add!");
    tap("btn_send");
    const auto said = ada.next(cmd::kMainChat, cmd::chat::kChatMessages);
    ASSERT_TRUE(said) << "Ada hears Emil";
    // A chat message body can hold several records; the callback overwrites this string, so the
    // last one is kept. Its text is in the form that ChatMsgText reads, hence the parsing before
    // the comparison with what was typed.
    std::string heard;
    wire::forEachChatRecord(said->body, [&](const wire::ChatRecord& record) { heard = record.text(); });
    EXPECT_EQ(make<ChatMsgText>(heard)->getContent(), "Thanks for the add!");
    tap("btn_back");
    ASSERT_TRUE(waitForView("UserInfoLayer"));
    EXPECT_EQ(textOf("tfName"), "Ada") << "the profile is as it was";

    // The node name item_action is shared between screens: on the friend request it sent the
    // request, on this profile it asks to delete the friend. Nothing is sent to Ada until the
    // message box is confirmed with btn_ok.
    tap("item_action");
    ASSERT_TRUE(MessageBox::IsShow());
    tap("btn_ok");
    const auto parted = ada.next(cmd::kMainFriend, cmd::friends::kFriendDeleted);
    ASSERT_TRUE(parted) << "Ada hears of it";
    // The record names the friend as seen by its receiver, so the copy sent to Ada carries Emil's
    // id.
    EXPECT_EQ(engine::readRecord<wire::CMD_SC_DeleteFriendBack>(parted->body)->friendID, emil);
    ASSERT_TRUE(waitForView("NewFriendLayer")) << "the profile closes";
    // Reads the stored conversation under Ada's key instead of looking at a screen, so it shows
    // that the local copy is gone as well.
    EXPECT_TRUE(MsgDataManager::getInstance()
                    ->getChatMsgListFromLocal(ChatMsgData::makeLocalFileKey(adaId, ChatMsgData::FromFriend), "", 5)
                    .empty())
        << "the conversation goes with the friend";
    tap(TopBar::kBackWordName);
    ASSERT_TRUE(waitForView("FriendsLayer"));
    EXPECT_EQ(lines(*friends->list()), (std::vector<std::string>{"C", "Chen Wei"}));
}

TEST_P(FriendsJourney, AMessageCardOpensItsPageAndOnlyWebLinksAreFollowed) {
    signInAda();
    const struct {
        int id;
        int type;
        const char* title;
        std::string picture;
        const char* url;
    } messages[] = {
        {41, 2, "Shop opens", "", "http://127.0.0.1:9/"},
        {42, 3, "Weekend tables", standIn.webBase() + "/pictures/1", "file:///etc/hostname"},
    };
    for (const auto& each : messages) {
        auto* message = make<SystemMsgData>();
        message->setID(each.id);
        message->setType(each.type);
        message->setTitle(each.title);
        message->setSubTitle("Exchange diamonds for chips in the shop, and play double stacks at the weekend.");
        message->setPicUrl(each.picture);
        message->setUrl(each.url);
        message->setNotice(DateTime::Now());
        // The cards go straight into the message manager, without passing through the server.
        // Their notice times follow the loop, so card 42 is the later one and is expected on top.
        MsgDataManager::getInstance()->updateSystemMsg(message);
    }
    views().GotoView("SystemMsgListView", ViewManager::Default, 0.35F);
    ASSERT_TRUE(waitForView("SystemMsgListView"));
    const std::string picture = SystemMsgListView::getLocalImage(42);
    // The picture is fetched over the web after the screen opens, so its file, named by the
    // message id, is waited for before the screenshot.
    ASSERT_TRUE(waitUntil([&] { return files().exists(picture); })) << "the card's picture is kept";
    advance(1);
    saveScreen(shot("system_messages"));

    // The newest card stands first.
    auto* cards = dynamic_cast<ListView*>(dynamic_cast<SystemMsgListView*>(views().GetCurrentView())
                                              ->descendantByName("ly_datalist")
                                              ->children()
                                              .front()
                                              .get());
    ASSERT_EQ(cards->itemCount(), 2);
    tapAt(child<Text>(cards->item(0), "txt_view")->worldBox().centre());
    ASSERT_TRUE(waitForView("WebView"));
    auto* shown = dynamic_cast<WebView*>(views().GetCurrentView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(child<Text>(find("img_top_bg"), "txt_title")->string(), text("TitleActivityMessage"));
    // Two classes are called WebView: the one above is the client's view with its title bar, and
    // engine::WebView is the page control inside it, which knows the address actually loaded.
    engine::WebView* page = shown->page();
    ASSERT_NE(page, nullptr);
    // Only the file name is compared, since the full address depends on where the overlay page is
    // kept.
    EXPECT_NE(page->url().find("home.html"), std::string::npos) << "a link to a local file shows the default page";
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    advance(1);
    saveScreen(shot("system_message_page"));
}

// Each of the four journeys runs twice, once per value, which makes eight tests; the value reaches
// the fixture through GetParam().
INSTANTIATE_TEST_SUITE_P(Languages, FriendsJourney, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
