/*
 * Checks the settings view: its sound switches act at once, the chat sound choice is stored, and
 * signing out closes the hall connection and clears the user's data. Tests that need a session
 * sign in through the login view, with canned answers from the account service and a login
 * accepted by the loopback hall server. Sounds, UserData, the contacts and the stored settings are
 * shared state, and they are read directly to confirm what the widgets show.
 */
#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/view/Loading.h"
#include "engine/io/Settings.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendData.h"
#include "hall/ui/account/SettingView.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr const char* kConfigPath = "/config/getParams";
constexpr const char* kLoginPath = "/api/member/login";

// The settings as the Me tab opens them, for a user signed in through the login view on a live hall connection.
class SettingViewTest : public HallRoad {
protected:
    // The answers are set before a test opens LoginView, because signIn expects the view to ask
    // for the configuration without any tap. Its "ip" is the loopback address, which leads the
    // login to the test's own hall server.
    SettingViewTest() {
        answer(kConfigPath, R"({"errcode":0,"data":{"ip":"127.0.0.1","version":"","force_flag":"0"}})");
        answer(kLoginPath, R"({"errcode":0,"data":{"member_id":4100,"signin_key":"key-1"}})");
    }

    // Signs in on the login view as a person would, with the hall server taking `name` in as member `id`.
    void signIn(int peer, int id, const std::string& name) {
        // The peer is the connection's index on the hall server: 0 for the first sign-in, 1 for
        // the one after a sign-out. On that second call the configuration count is already met, so
        // the wait for Loading to disappear is what holds back the typing.
        ASSERT_TRUE(waitForRequests(kConfigPath, 1));
        ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); }));
        for (auto [field, typed] : {std::pair{"txf_phone", "7000"}, std::pair{"txf_password", "secret"}}) {
            tap(field);
            type(typed);
            press(Key::Enter);
        }
        tap("btn_login");
        // The server may accept only after the client's login frame has arrived; MainView replaces
        // the login view after that.
        ASSERT_TRUE(waitForFrames(peer, 101, 1, 1));
        acceptHallLogin(peer, id, name);
        ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<std::string>{"MainView"}; }));
        settle();
    }

    void openSettings() {
        tap("chb_me");
        tap("btnSetting");
        settle();
        ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "SettingView"}));
    }

    // The rows use the same name for their switch, so the search starts at the row. The row itself
    // must exist, as the result of find is used unchecked.
    CheckBox* power(std::string_view row) const {
        return dynamic_cast<CheckBox*>(find(row)->descendantByName("cBoxPower"));
    }
    void tapBox(std::string_view row) { tapAt(power(row)->worldBox().centre()); }
};

TEST_F(SettingViewTest, TheSwitchesShowAndChangeTheSoundsAtOnceAndTheChatSoundIsKept) {
    openAsRoot("LoginView");
    signIn(0, kMember, "Sam");
    // Muted before the view opens, to show that the switch takes its state from Sounds. Selected
    // means audible, the reverse of the mute flag: muted gives an unselected box, and one tap
    // unmutes.
    Sounds::getInstance()->setEffectsMute(true);
    openSettings();
    EXPECT_FALSE(power("imgEffect")->isSelected());
    EXPECT_TRUE(power("imgMessageSound")->isSelected()) << "nothing stored: the chat sound is on";
    EXPECT_TRUE(UserData::getInstance()->getIsPlayNoticeSound());

    tapBox("imgEffect");
    EXPECT_FALSE(Sounds::getInstance()->isEffectsMute());
    tapBox("imgMessageSound");
    EXPECT_FALSE(UserData::getInstance()->getIsPlayNoticeSound());
    // The second argument is the value returned when nothing is stored. Passing true means that a
    // false result can only come from a stored choice.
    EXPECT_FALSE(settings().flag(SettingView::kPlaySoundSetting, true));

    for (const char* hidden : {"btnScore", "btnReport", "btnAbout"})
        EXPECT_FALSE(find(hidden)->isVisible()) << hidden;
    tap("btnBack");
    settle();
    EXPECT_EQ(stack(), std::vector<std::string>{"MainView"});

    // Opened again, and after a restart, the chat sound is off as it was left.
    openSettings();
    EXPECT_TRUE(power("imgEffect")->isSelected());
    EXPECT_FALSE(power("imgMessageSound")->isSelected());
    // A newly made Settings object stands for the restart: it has to find the stored value, not
    // one remembered by the object used so far.
    EXPECT_FALSE(engine::Settings().flag(SettingView::kPlaySoundSetting, true));
}

TEST_F(SettingViewTest, SigningOutClosesTheHallAndTheNextUserFindsNothingOfTheFirst) {
    openAsRoot("LoginView");
    signIn(0, kMember, "Sam");
    const RefPtr<FriendData> friendOfSam = makeRef<FriendData>();
    friendOfSam->setFriendID(77);
    friendOfSam->setFriendName("Sam's friend");
    // Gives the first user a friend, so that the count of 0 after the second sign-in proves the
    // list was cleared.
    ASSERT_TRUE(ContactsDataManager::getInstance()->addContactsDataToList(friendOfSam.get()));
    openSettings();

    tap("btnAccout");
    ASSERT_TRUE(showsMessage(text("IsLogoutAccount")));
    // Declining comes first, to show that the question alone neither leaves the view nor closes
    // the connection.
    tap("btn_cancle");
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "SettingView"}));
    EXPECT_FALSE(hall.hasClosed(0));

    tap("btnAccout");
    tap("btn_ok");
    settle();
    EXPECT_EQ(stack(), std::vector<std::string>{"LoginView"});
    ASSERT_TRUE(waitUntil([this] { return hall.hasClosed(0); }));
    // Gives a reconnect timer 30 seconds to fire. The peer count still includes the closed
    // connection, so 1 means that no new one was made.
    advance(30);
    EXPECT_EQ(hall.peers(), 1) << "no reconnect after a sign-out";

    // Replaces the first user's answer before the next login. The different ID and key reveal any
    // value kept from the first user.
    answer(kLoginPath, R"({"errcode":0,"data":{"member_id":4200,"signin_key":"key-2"}})");
    signIn(1, 4200, "Bruno");
    EXPECT_EQ(UserData::getInstance()->getUserID(), 4200);
    EXPECT_EQ(UserData::getInstance()->getSigninKey(), "key-2");
    EXPECT_EQ(ContactsDataManager::getInstance()->getFriendCount(), 0);
    tap("chb_me");
    EXPECT_EQ(dynamic_cast<Text*>(find("tfName"))->string(), "Bruno");
}

TEST_F(SettingViewTest, LooksFinishedInBothLanguages) {
    for (const auto& [language, name] : {std::pair{Languages::kEnglish, "en"}, std::pair{Languages::kChinese, "zh"}}) {
        Languages::getInstance()->setLocalLanguage(language);
        // MainView is opened afresh after LoginView in each pass, so its views are built in the
        // language just set.
        openAsRoot("LoginView");
        openAsRoot("MainView");
        openSettings();
        EXPECT_EQ(dynamic_cast<Text*>(find("tfTtile"))->string(), text("MeSetup"));
        saveScreen(std::string("Settings_") + name);
        tap("btnAccout");
        saveScreen(std::string("SettingsSignOut_") + name);
        // Closes the sign-out question, so the next pass does not start with it open.
        tap("btn_cancle");
    }
}

}  // namespace
}  // namespace zavolo
