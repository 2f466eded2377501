#include "core/Languages.h"
#include "core/view/IViewFactory.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/ui/friends/ApplyAddPromptLayer.h"
#include "hall/ui/friends/ContactMailLayer.h"
#include "hall/ui/friends/FaceBookFriendLayer.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "platform/Account.h"
#include "platform/Contact.h"
#include "platform/SDKCenter.h"
#include "protocol/wire/CommandIds.h"
#include "tests/platform/JavaHost.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/RawPeer.h"

namespace zavolo {
namespace {

// The add-friend hub and the two screens behind it that list the device's people; the others are plain views.
class DeviceFriendViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        for (const char* built : {"AddFriendView", "ContactMailLayer", "FaceBookFriendLayer"}) {
            if (name == built)
                return ViewFactory().GetView(name, data);
        }
        // A view under any other name is an empty one, so changing to "MainView" works without its
        // real content.
        return make<ViewBase>();
    }
};

// The login screen's part in a social sign-in: it hears the result.
class SocialSignIn : public Ref, public AccountDelegate {
public:
    bool finished = false;
    void didLoginFinished(const char* /*error*/) override { finished = true; }
    void didLoginCancel() override {}
    void didLogoutFinished(_AccountLogoutFrom /*from*/) override {}
};

// Ada signed in to the stand-in, with the desktop's Java device services running, and Dana online to hear a request;
// the screens show in the language of the test's parameter.
class DeviceFriends : public ClientAgainstStandIn, public testing::WithParamInterface<int> {
protected:
    DeviceFriends() : ClientAgainstStandIn({"--manual-clock", "--seed", "7"}) {
        startJavaHost();
        VxRunLoop::getInstance();
        Languages::getInstance()->setLocalLanguage(GetParam());
        // Installed before the first GotoView(), which already asks the factory for its view.
        views().SetViewFactory(new DeviceFriendViews);
        views().GotoView("MainView", ViewManager::Default, 0);
        step(2);
    }
    ~DeviceFriends() override {
        // The contacts, the account and the language live in singletons that outlast the test, so
        // they are put back here. Otherwise the Chinese run would leave its language to whatever
        // runs next.
        Contact::getInstance()->cleanContactList();
        SDKCenter::getAccount()->setDelegate(nullptr);
        SDKCenter::getAccount()->clean();
        Languages::getInstance()->setLocalLanguage(Languages::kEnglish);
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    // Gives each language its own picture, so the second run does not overwrite the first.
    std::string shot(const std::string& name) const {
        return name + (GetParam() == Languages::kChinese ? "_zh" : "_en");
    }
    [[nodiscard]] bool waitForView(const std::string& name) {
        const bool shown = waitUntil([&] { return views().IsCurrentView(name); });
        // Passes even when the wait has failed; the caller has to check the result.
        advance(1);
        return shown;
    }

    // Signs Ada in, Dana beside her, and opens the hub, which asks for Ada's friends.
    void openHub() {
        // An ASSERT in here ends only this helper, not the test that called it.
        signIn();
        ASSERT_NE(dana.signIn(standIn, kDanaPhone), 0);
        views().GotoView("AddFriendView", ViewManager::Default, 0.35F);
        ASSERT_TRUE(waitForView("AddFriendView"));
        // The rows' "added" marks depend on Ada's friends, so a list opened before they are loaded
        // could offer to add someone who is a friend already.
        ASSERT_TRUE(waitUntil([] { return ContactsDataManager::getInstance()->isFriendListLoaded(); }));
    }

    // Both screens name their list alike, so the helpers below serve either. Null while no such
    // list is shown.
    ListView* people() const { return dynamic_cast<ListView*>(find("listNewFriend")); }
    // Each row as its name and what it offers: "add", "invite", "added" or nothing.
    std::vector<std::string> rows() const {
        std::vector<std::string> described;
        ListView* list = people();
        // Without a list the result is empty, which lets a test poll while the screen is still
        // building.
        for (int i = 0; list && i < list->itemCount(); ++i) {
            Node* row = list->item(i);
            std::string line = child<Text>(row, "tfName")->string();
            if (child<Button>(row, "btnAdd")->isVisible())
                line += " add";
            // The invite button is the one widget a row may lack, so it is looked up with a null
            // check.
            if (Node* invite = row->descendantByName("btnInvite"); invite && invite->isVisible())
                line += " invite";
            if (child<Text>(row, "tfState")->isVisible())
                line += " added";
            described.push_back(line);
        }
        return described;
    }
    void tapRowButton(int row, const char* button) {
        // Taps at a place on the screen, as a finger does, so the row has to be in view.
        tapAt(child<Button>(people()->item(row), button)->worldBox().centre());
    }
    // Sends the request that the open request screen holds, and sees it reach Dana and the screen close.
    void sendRequestToDana(const FriendRequestSlot& slot) {
        ASSERT_NE(slot.open(), nullptr);
        // The field starts out with the translated greeting followed by Ada's own name.
        EXPECT_EQ(dynamic_cast<TextField*>(find("editVerification"))->string(), text("VerifyClubMessage") + "Ada");
        tap("item_action");
        // Dana's connection is separate from the client, so this shows that the request has passed
        // through the server and not just left the screen.
        ASSERT_TRUE(dana.next(cmd::kMainLogin, cmd::login::kRedSignBack)) << "Dana hears of the request";
        const auto prompted = [&] {
            // The screen may close between two polls, so an empty list stands in for its children
            // then. The conditional makes a vector of its own, which lives as long as the loop.
            for (const RefPtr<Node>& below : slot.open() ? slot.open()->children() : std::vector<RefPtr<Node>>{}) {
                if (dynamic_cast<ApplyAddPromptLayer*>(below.get()))
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(waitUntil(prompted));
        advance(1.2F);
        EXPECT_EQ(slot.open(), nullptr) << "the prompt closes the request screen";
    }

    RawPeer dana{standIn.gamePort()};
};

TEST_P(DeviceFriends, PhoneContactsListMembersFirstAskOneAndInviteAnother) {
    openHub();
    // Bruno is Ada's friend; Dana and Emil are members; the other two are not.
    writeFile(files().writablePath() + "Contacts.txt",
              "# name, tab, number\n"
              "Grandma\t+44 20 7946 0018\n"
              "Bruno\t0086 138 0000 0002\n"
              "李雷\t139-1234-5678\n"
              "Dana\t0086-138-0000-0004\n"
              "Emil\t008613800000005\n");
    tap("btnContactMail");
    ASSERT_TRUE(waitForView("ContactMailLayer"));
    ASSERT_TRUE(waitUntil([&] { return people() && people()->itemCount() == 5; }));
    ASSERT_TRUE(waitUntil([] { return engine::http().isIdle(); })) << "the members' pictures have come";
    advance(1);
    // Members who can be asked come first, then the member who is a friend already, then the
    // people who can only be invited. The order of the file plays no part.
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"Emil add", "Dana add", "Bruno added", "李雷 invite", "Grandma invite"}));
    saveScreen(shot("phone_contacts"));

    auto* screen = dynamic_cast<ContactMailLayer*>(views().GetCurrentView());
    ASSERT_NE(screen, nullptr);
    // Row 1 is Dana, whose member id is 10004.
    tapRowButton(1, "btnAdd");
    EXPECT_EQ(screen->requestSlot().open()->target().userID, 10004);
    sendRequestToDana(screen->requestSlot());

    // Row 4 is Grandma, who is no member.
    tapRowButton(4, "btnInvite");
    const std::string invitation = text("ShortMessageTXT");
    // Counts characters, not bytes, by skipping the UTF-8 continuation bytes, which have the form
    // 10xxxxxx. 李 is E6 9D 8E: only E6 counts, so three bytes make one character. The Chinese run
    // needs this to match the log.
    const auto characters = std::ranges::count_if(invitation, [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_TRUE(waitUntil([&] {
        return logged(fmt::format("contacts: a text message of {} characters is composed for a contact", characters));
    })) << "the device composes the invitation";
}

// Each lift of the finger after the list has reached its bottom adds a page of up to 20, with the row four above the
// old end in the middle; once every contact has a row, reaching the bottom adds nothing.
TEST_P(DeviceFriends, PhoneContactsComeInPagesOfTwentyAsTheFingerLiftsAtTheBottom) {
    openHub();
    std::string book;
    // 45 contacts make pages of 20, 20 and 5, so the last page is a short one.
    for (int i = 0; i < 45; ++i)
        book += fmt::format("Player {:02}\t139{:08}\n", i, i);
    writeFile(files().writablePath() + "Contacts.txt", book);
    tap("btnContactMail");
    ASSERT_TRUE(waitForView("ContactMailLayer"));
    ASSERT_TRUE(waitUntil([&] { return people() && people()->itemCount() == 20; }));
    const auto nameAt = [&](int row) { return child<Text>(people()->item(row), "tfName")->string(); };
    const std::string first = nameAt(0);
    const auto middleRow = [&] {
        const Rect list = people()->worldBox();
        for (int i = 0; i < people()->itemCount(); ++i) {
            const Rect row = people()->item(i)->worldBox();
            const float middle = (list.minY() + list.maxY()) / 2;
            // The lower edge belongs to the row and the upper one does not, so a middle that falls
            // on a border picks one row only.
            if (row.minY() <= middle && middle < row.maxY())
                return i;
        }
        return -1;
    };
    // Drags up, lifting the finger each time, until a page comes; the row in the middle of the list as it came.
    const auto dragToTheBottom = [&] {
        const int before = people()->itemCount();
        // Six drags are the limit, so a list that has no more pages ends the loop with -1.
        for (int i = 0; i < 6; ++i) {
            drag({375, 300}, {375, 1100});
            // One frame is enough for the page to be added, and the middle row is read right then,
            // before the list can move on.
            step(1);
            if (people()->itemCount() != before)
                return middleRow();
            advance(0.5F);
        }
        return -1;
    };

    // The old end was at 20 rows, and four above it is row 16. The next page ends the old list at
    // 40 and gives 36 in the same way.
    EXPECT_EQ(dragToTheBottom(), 16);
    EXPECT_EQ(people()->itemCount(), 40);
    EXPECT_EQ(nameAt(0), first) << "the new page goes below the first";
    saveScreen(shot("phone_contacts_second_page"));
    advance(1);
    EXPECT_EQ(dragToTheBottom(), 36);
    EXPECT_EQ(people()->itemCount(), 45);
    advance(1);
    // Every contact has a row by now, so no drag brings a page and the count stays.
    EXPECT_EQ(dragToTheBottom(), -1);
    EXPECT_EQ(people()->itemCount(), 45);
    EXPECT_EQ(dynamic_cast<ContactMailLayer*>(views().GetCurrentView())->shownCount(), 45);
}

TEST_P(DeviceFriends, TheHubInvitesThroughTheDevice) {
    openHub();
    tap("btnShareFriend");
    // The desktop's device service only logs the invitation, and that line is what the test can
    // see of it.
    EXPECT_TRUE(waitUntil([&] { return logged("invite SDK: would invite friends to the application"); }));
    EXPECT_TRUE(views().IsCurrentView("AddFriendView"));
}

TEST_P(DeviceFriends, SocialFriendsShowWhoIsAMemberAndAskOne) {
    openHub();
    writeFile(files().writablePath() + "SocialAccount.properties",
              "id=100200301\nname=Ada\n"
              "friend.1.id=100200302\nfriend.1.name=Bruno Braga\n"
              "friend.2.id=555000111\nfriend.2.name=Zo\\u00eb Sommer\n"
              "friend.3.id=100200304\nfriend.3.name=Dana Dias\n");
    // The delegate goes in before login(), or the result would have nobody to reach. The fixture's
    // destructor takes it out again.
    const RefPtr<SocialSignIn> signIn = makeRef<SocialSignIn>();
    SDKCenter::getAccount()->setDelegate(signIn);
    SDKCenter::getAccount()->login();
    ASSERT_TRUE(waitUntil([&] { return signIn->finished; }));

    tap("btnAddPhoneFriend");
    ASSERT_TRUE(waitForView("FaceBookFriendLayer"));
    ASSERT_NE(people(), nullptr);
    // The names come from the account itself, so they do not wait for the look-up of members.
    EXPECT_EQ(people()->itemCount(), 3) << "every friend shows by name at once";
    // Dana's row gains its button only from the look-up, so this text marks that the reply has
    // been applied.
    ASSERT_TRUE(waitUntil([&] { return rows().back() == "Dana Dias add"; })) << "the members are looked up";
    ASSERT_TRUE(waitUntil([] { return engine::http().isIdle(); })) << "the members' pictures have come";
    advance(1);
    // The friends keep the account's order here, unlike the phone contacts with their members
    // first. Zoë is no member, and this screen offers her nothing, not even an invitation.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Bruno Braga added", "Zoë Sommer", "Dana Dias add"}));
    saveScreen(shot("social_friends"));

    auto* screen = dynamic_cast<FaceBookFriendLayer*>(views().GetCurrentView());
    ASSERT_NE(screen, nullptr);
    // Row 2 is Dana, matched through her social id to the same member 10004.
    tapRowButton(2, "btnAdd");
    EXPECT_EQ(screen->requestSlot().open()->target().userID, 10004);
    sendRequestToDana(screen->requestSlot());
}

// Runs each test twice. Expected texts are fetched by key through text(), so the same checks hold
// in both languages.
INSTANTIATE_TEST_SUITE_P(Languages, DeviceFriends, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
