/*
 * Runs the login view against a loopback web service and a hall server, from its first
 * configuration request to the opened hall. A sign-in takes two steps: the web service answers
 * with a member id and a key, then the view connects to the hall server and sends wire::LoginReq.
 * The tests play both sides, setting web replies with answer() and hall replies with sendFrame()
 * or acceptHallLogin(). Most begin with arrive(), since the inputs work only once the
 * configuration is in. Because requests and connections add up over a test, waits name the total
 * expected so far.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Languages.h"
#include "core/ZavoloConfig.h"
#include "core/util/MD5.h"
#include "core/view/Loading.h"
#include "core/view/ViewData.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/ui/account/LoginView.h"
#include "platform/Account.h"
#include "platform/AccountFriend.h"
#include "platform/SDKCenter.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr const char* kConfigPath = "/config/getParams";
constexpr const char* kLoginPath = "/api/member/login";
// The version is empty and the flag 0, so no update is offered. The country FR is looked up in the
// tel list, which gives the code +33.
constexpr const char* kConfig = R"({"errcode":0,"data":{"ip":"127.0.0.1","port":"9000","version":"",
    "force_flag":"0","update_url":"https://example.com/get","tel":"CN:86#GB:44#FR:33#","country":"FR"}})";
constexpr const char* kMemberReply = R"({"errcode":0,"data":{"member_id":4100,"signin_key":"key-1"}})";

class LoginViewTest : public HallRoad {
protected:
    // The reply must be in place before a view opens, because the login view asks for it on
    // arrival.
    LoginViewTest() { answer(kConfigPath, kConfig); }

    // The login view opens as the first view of the run and asks for the configuration.
    void arrive(std::size_t configRequests = 1) {
        // Returns once the request has been seen and the loading indicator is gone. The request
        // count is the total for the test, not only what this arrival adds.
        openAsRoot("LoginView");
        ASSERT_TRUE(waitForRequests(kConfigPath, configRequests));
        ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); }));
    }

    template <class T>
    T* widget(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }
    std::string code() const { return widget<Text>("txt_code")->string(); }
    bool barShown() const { return find("ly_networkerror")->isVisible(); }
    // The retry is scheduled on the view under a key, so this is true only while a failed
    // configuration waits for its next attempt.
    static bool retryWaits() { return views().GetCurrentView()->isScheduled(LoginView::kConfigRetryKey); }

    // Unlike a replacing fill, this erases nothing first: the field should be empty when it is
    // called.
    void typeInto(std::string_view field, std::string_view typed) {
        tap(field);
        type(typed);
        press(Key::Enter);
    }

    // Signs in with a phone number as a returning player would, and waits for the hall login to reach the server.
    void signIn(int peer) {
        // peer is the number of the hall connection, counted from 0. The caller must have set a
        // successful web reply first, as no hall login follows without a member id.
        typeInto("txf_phone", "7000");
        typeInto("txf_password", "secret");
        tap("btn_login");
        ASSERT_TRUE(waitForFrames(peer, 101, 1, 1));
    }

    void closeMessage() {
        tap("btn_center");
        step();
    }

    // Puts a program called xdg-open first on the path, which writes down the address it is asked to open.
    std::string fakeBrowser() {
        const std::string folder = scratchPath("bin");
        const std::string opened = scratchPath("opened.txt");
        std::filesystem::create_directories(folder);
        // printf '%s' adds no line end, so the file holds exactly the address and can be compared
        // with ==.
        std::ofstream(folder + "/xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened << "'\n";
        // The shell script must be executable, or the search through the path would pass over it.
        std::filesystem::permissions(folder + "/xdg-open", std::filesystem::perms::owner_all);
        // The folder goes in front of the old path, so this xdg-open is found before an installed
        // one while sh stays reachable.
        setenv("PATH", (folder + ":" + std::getenv("PATH")).c_str(), 1);
        return opened;
    }
    // A file that does not exist reads as empty text, so a test can poll before the browser has
    // run, or check that it did not run at all.
    static std::string readFile(const std::string& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(LoginViewTest, TheFirstArrivalAsksForTheConfigurationAndTheRunKeepsIt) {
    arrive();
    ASSERT_EQ(requests(kConfigPath).size(), 1U);
    const Request request = requests(kConfigPath).front();
    EXPECT_EQ(request.params.at("m"), "");
    // The hash is the MD5 of the salt followed by the parameters as key=value. With only an empty
    // m, the hashed text is the salt and "m=".
    EXPECT_EQ(request.params.at("hash"), MD5::MakeMD5(std::string(kSalt) + "m="));

    const ZavoloConfig* config = ZavoloConfig::getInstance();
    EXPECT_EQ(config->getServerIP(), "127.0.0.1");
    EXPECT_EQ(config->getPort(), 9000);
    EXPECT_FALSE(config->getIsForceFlag());
    EXPECT_EQ(config->getUpdateUrl(), "https://example.com/get");
    EXPECT_EQ(code(), "+33") << "an empty phone field takes the country's code";
    EXPECT_FALSE(showsMessage(text("ForeUpdateMessage2"))) << "this build is the newest";
    EXPECT_FALSE(barShown());
    EXPECT_TRUE(widget<Button>("btn_login")->isEnabled());

    // After a sign-out the next login view finds the configuration known.
    openAsRoot("MainView");
    openAsRoot("LoginView");
    // Waiting longer than the retry pause rules out a delayed request as well as an immediate one.
    advance(LoginView::kConfigRetrySeconds + 1);
    EXPECT_EQ(requests(kConfigPath).size(), 1U);
    EXPECT_FALSE(Loading::IsShow());
}

TEST_F(LoginViewTest, NumbersAreReadFromTheirLeadingDigitsAndOnlyStringsCount) {
    // Each field is odd in its own way: a port without digits, a flag that is neither 0 nor 1, a
    // version that is a JSON number, and no tel or country at all.
    answer(kConfigPath, R"({"errcode":0,"data":{"ip":"127.0.0.1","port":"x","force_flag":"2","version":7,
        "update_url":"https://example.com/u"}})");
    arrive();
    const ZavoloConfig* config = ZavoloConfig::getInstance();
    EXPECT_EQ(config->getPort(), 0);
    EXPECT_FALSE(config->getIsForceFlag()) << "only 1 forces an update";
    EXPECT_EQ(config->getVersion(), "") << "a number is not a version";
    EXPECT_EQ(code(), "+86") << "no country leaves the saved code";
}

// A reply that does not parse used to leave the inputs disabled with nothing more asked; now every failure shows
// the bar and asks again after a pause.
TEST_F(LoginViewTest, AnyFailedConfigurationShowsTheBarAndAsksAgainAfterAPause) {
    // Three kinds of failure: a reply that is not JSON, one that carries a refusal, and one
    // without an errcode.
    for (const char* refusal : {"<html>Bad gateway</html>", R"({"errcode":-1})", R"({"data":{}})"}) {
        SCOPED_TRACE(refusal);
        answer(kConfigPath, refusal);
        // The first round opens the view. The later ones send nothing themselves: they let the
        // pause of the round before run out and count the request that follows.
        const std::size_t before = requests(kConfigPath).size();
        if (before == 0)
            openAsRoot("LoginView");
        else
            advance(LoginView::kConfigRetrySeconds);
        ASSERT_TRUE(waitForRequests(kConfigPath, before + 1));
        // Both are awaited together, because the reply arrives some time after the request was
        // seen.
        ASSERT_TRUE(waitUntil([this] { return barShown() && retryWaits(); }));
        EXPECT_EQ(widget<Text>("txt_message")->string(), text("NetworkErrorWarn"));
        for (const char* input :
             {"txf_phone", "txf_password", "btn_login", "btn_register", "btnFackBookLogin", "btn_forgot_password"})
            EXPECT_FALSE(widget<Widget>(input)->isEnabled()) << input;
        // While the bar shows, the form's top edge sits at the bar's position, so the two do not
        // overlap. Once the bar is gone, the form reaches up to where the bar's top was.
        EXPECT_EQ(widget<Layout>("ly_phonelogin")->worldBox().maxY(), widget<Layout>("ly_networkerror")->position().y);
        // Half a pause passes without a request. The full pause at the start of the next round
        // then carries the wait past its end.
        advance(LoginView::kConfigRetrySeconds / 2);
        EXPECT_EQ(requests(kConfigPath).size(), before + 1) << "not at once";
    }
    saveScreen("LoginView_network_error_en");

    // The good reply is set while the retry still waits, so the view recovers by itself, with no
    // tap.
    answer(kConfigPath, kConfig);
    advance(LoginView::kConfigRetrySeconds);
    ASSERT_TRUE(waitUntil([this] { return !barShown(); }));
    EXPECT_TRUE(widget<Button>("btn_login")->isEnabled());
    EXPECT_EQ(widget<Layout>("ly_phonelogin")->worldBox().maxY(), widget<Layout>("ly_networkerror")->worldBox().maxY());
    EXPECT_EQ(ZavoloConfig::getInstance()->getPort(), 9000);
}

TEST_F(LoginViewTest, AForcedUpdateHoldsBothSignInsAndOpensTheDownloadPage) {
    // In place before the view arrives, since closing the update message is what opens the page.
    const std::string opened = fakeBrowser();
    answer(kConfigPath, R"({"errcode":0,"data":{"ip":"127.0.0.1","version":"9.9","force_flag":"1",
        "update_url":"https://example.com/zavolo"}})");
    arrive();
    EXPECT_TRUE(showsMessage(text("ForeUpdateMessage1")));
    saveScreen("LoginView_forced_update_en");
    closeMessage();
    ASSERT_TRUE(waitUntil([&] { return readFile(opened) == "https://example.com/zavolo"; }));

    // The web service would now accept a sign-in, so only the forced update can be what holds it
    // back.
    answer(kLoginPath, kMemberReply);
    for (const char* button : {"btn_login", "btnFackBookLogin"}) {
        tap(button);
        EXPECT_TRUE(showsMessage(text("ForeUpdateMessage1"))) << button;
        closeMessage();
    }
    // Gives a request that slipped through the time to arrive before the list is found empty.
    advance(1);
    EXPECT_TRUE(requests(kLoginPath).empty());
}

TEST_F(LoginViewTest, AnUpdateAddressThatIsNoWebPageIsNeverOpened) {
    const std::string opened = fakeBrowser();
    // With the flag at 0 the update is only offered, under another message and with an OK button.
    // Its address starts with file:, so the tap on OK must open nothing.
    answer(kConfigPath, R"({"errcode":0,"data":{"ip":"127.0.0.1","version":"9.9","force_flag":"0",
        "update_url":"file:///etc/passwd; touch /tmp/owned"}})");
    arrive();
    ASSERT_TRUE(showsMessage(text("ForeUpdateMessage2")));
    saveScreen("LoginView_update_en");
    tap("btn_ok");
    step(2);
    EXPECT_TRUE(logged("openUrl refuses an address that is not http or https"));
    EXPECT_EQ(readFile(opened), "");
    // The refusal line was expected, so it is cleared once it has been checked.
    clearLog();
}

TEST_F(LoginViewTest, APhoneSignInSendsTheTypedAccountAndOpensTheHall) {
    arrive();
    EXPECT_TRUE(widget<Button>("btn_login")->isEnabled()) << "enabled at first, filled or not";
    typeInto("txf_phone", "7000");
    // The button is on at first, but goes off as soon as an edit leaves one of the two fields
    // empty. The title colour follows the same state.
    EXPECT_FALSE(widget<Button>("btn_login")->isEnabled());
    EXPECT_EQ(widget<Button>("btn_login")->titleLabel()->textColor(), Color::rgb(99, 99, 99));
    typeInto("txf_password", "a&b c+");
    EXPECT_TRUE(widget<Button>("btn_login")->isEnabled());
    EXPECT_EQ(widget<Button>("btn_login")->titleLabel()->textColor(), Color::rgb(48, 61, 70));
    EXPECT_EQ(widget<TextField>("txf_password")->shownText(), "••••••");

    // The dialling-code picker hands its choice back; 0 changes nothing.
    for (int picked : {44, 0}) {
        views().GotoView("TelephoneCodeView", ViewManager::Default, 0);
        settle();
        auto* choice = make<ViewData>();
        choice->setInt("Code", picked);
        views().Back(choice, ViewManager::Default, 0);
        settle();
        // The first round replaces the configuration's 33 with 44. The second hands back 0, and 44
        // must remain.
        EXPECT_EQ(code(), "+44");
    }

    answer(kLoginPath, kMemberReply);
    tap("btn_login");
    ASSERT_TRUE(waitForRequests(kLoginPath, 1));
    const Request request = requests(kLoginPath).front();
    EXPECT_EQ(request.params.at("username"), "00447000");
    EXPECT_EQ(request.params.at("password"), "a&b c+");
    // In the target the password is encoded: & as %26, the space as + and the plus sign as %2B.
    // Without the last, the plus would be read back as a space.
    EXPECT_NE(request.target.find("password=a%26b+c%2B&username=00447000"), std::string::npos) << request.target;
    // The hash covers the values as typed, before encoding, in the order m, password, username.
    // Hashing the encoded text would give another result.
    EXPECT_EQ(request.params.at("hash"), MD5::MakeMD5(std::string(kSalt) + "m=&password=a&b c+&username=00447000"));

    ASSERT_TRUE(waitForFrames(0, 101, 1, 1));
    const auto login = readRecord<wire::LoginReq>(lastFrame(0, 101, 1).payload);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->memberID, kMember);
    EXPECT_EQ(login->flag, 1);
    EXPECT_EQ(login->faceID, 0);
    EXPECT_EQ(login->name.str(), "7000") << "no nickname: the phone number";
    EXPECT_EQ(UserData::getInstance()->getSigninKey(), "key-1");

    // The account is saved and the hall opened only after the server accepts, so both are checked
    // below this line.
    acceptHallLogin(0, kMember, "Sam");
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<std::string>{"MainView"}; }));
    const ZavoloConfig::LoginAccount saved = ZavoloConfig::getInstance()->getLoginAccount();
    EXPECT_EQ(saved.id, kMember);
    EXPECT_EQ(saved.telcode, 44);
    // The phone number is kept without its prefix; the dialling code is saved in a field of its
    // own.
    EXPECT_EQ(saved.name, "7000");
    EXPECT_EQ(saved.password, "a&b c+");
}

// A refused hall login used to leave its connection open, so every later attempt was refused as busy; and a reply
// without a member id signed in as the attempt before.
TEST_F(LoginViewTest, ARefusedHallLoginLeavesNothingInTheWayOfTheNext) {
    arrive();
    answer(kLoginPath, kMemberReply);
    signIn(0);
    const wire::LoginFailure refusal{.errorCode = 3};
    hall.sendFrame(0, 101, 2, bytesOf(refusal));
    ASSERT_TRUE(waitUntil([this] { return showsMessage(text("LoginFailed")); }));
    EXPECT_FALSE(Loading::IsShow());
    closeMessage();

    // The form still holds the phone and password, so a tap is all the next attempt needs.
    tap("btn_login");
    ASSERT_TRUE(waitForFrames(1, 101, 1, 1)) << "a second connection signs in";
    EXPECT_TRUE(waitUntil([this] { return hall.hasClosed(0); }));
    hall.sendFrame(1, 101, 2, bytesOf(refusal));
    ASSERT_TRUE(waitUntil([this] { return showsMessage(text("LoginFailed")); }));
    closeMessage();

    // This reply succeeds but names no member. The view must stop there and not fall back on the
    // id of an earlier reply.
    answer(kLoginPath, R"({"errcode":0,"data":{"signin_key":"key-2"}})");
    tap("btn_login");
    // The third web request of the test: one from signIn() and one from each later tap.
    ASSERT_TRUE(waitForRequests(kLoginPath, 3));
    ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); }));
    advance(1);
    // Two connections were made by the refused logins; a third would mean that the view had tried
    // to sign somebody in.
    EXPECT_EQ(hall.peers(), 2) << "nobody to sign in";
}

// The account bridge held the login view after the hall opened, so that view, gone from the stack, went on hearing
// sign-ins and saved its stale form at the next one. It lets go once the hall login succeeds.
TEST_F(LoginViewTest, ASocialSignInGoesThroughTheAccountBridgeWhichLetsTheViewGoOnceSignedIn) {
    arrive();
    Account* account = SDKCenter::getAccount();
    tap("btnFackBookLogin");
    EXPECT_TRUE(Loading::IsShow());
    // The tap makes the view the bridge's delegate. The test then calls the delegate itself, in
    // place of the platform, first to cancel and then to finish.
    ASSERT_NE(account->getDelegate(), nullptr);
    account->getDelegate()->didLoginCancel();
    EXPECT_FALSE(Loading::IsShow());

    answer("/api/fb/login", kMemberReply);
    tap("btnFackBookLogin");
    account->getDelegate()->didLoginFinished(nullptr);
    ASSERT_TRUE(waitForRequests("/api/fb/login", 1));
    const Request request = requests("/api/fb/login").front();
    // Only the presence of the keys is checked, as the sign-in finishes without any user data.
    for (const char* key : {"email", "fbid", "headimg", "m", "hash"})
        EXPECT_TRUE(request.params.contains(key)) << key;
    EXPECT_EQ(UserData::getInstance()->getLoginType(), 1);

    ASSERT_TRUE(waitForFrames(0, 101, 1, 1));
    // A social sign-in sends 500 as its faceID, where a phone sign-in sends 0.
    EXPECT_EQ(readRecord<wire::LoginReq>(lastFrame(0, 101, 1).payload)->faceID, 500);
    acceptHallLogin(0, kMember, "Sam");
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<std::string>{"MainView"}; }));
    EXPECT_EQ(account->getDelegate(), nullptr);
}

TEST_F(LoginViewTest, TheNextUserFindsNoneOfThePreviousUsersSocialFriends) {
    Account* account = SDKCenter::getAccount();
    const RefPtr<AccountFriend> previous = makeRef<AccountFriend>();
    previous->setId("friend-of-the-last-user");
    account->addFriend(previous.get());
    // Confirms that there is a friend to lose; otherwise the zero after the arrival would prove
    // nothing.
    ASSERT_EQ(account->getFriendCount(), 1);
    arrive();
    EXPECT_EQ(account->getFriendCount(), 0);
}

TEST_F(LoginViewTest, AGameServerThatCannotBeReachedEndsTheWaitWithAMessage) {
    // The overlaid file must be in place before init() so that the new port is the one read.
    overlay("configs/Zavolo.xml", fmt::format("<root><ip>127.0.0.1</ip><port>{}</port></root>", closedPort()));
    ZavoloConfig::getInstance()->init();
    arrive();
    answer(kLoginPath, kMemberReply);
    typeInto("txf_phone", "7000");
    typeInto("txf_password", "secret");
    tap("btn_login");
    ASSERT_TRUE(waitUntil([this] { return showsMessage(text("LoginFailedMessage2")); }));
    EXPECT_FALSE(Loading::IsShow());
    // The view stays open, so the player can try again.
    EXPECT_EQ(stack(), std::vector<std::string>{"LoginView"});
}

TEST_F(LoginViewTest, ARefusedWebSignInSaysWhyOnlyForTheServicesOwnCodes) {
    arrive();
    typeInto("txf_phone", "7000");
    typeInto("txf_password", "secret");
    // Codes below zero and a missing errcode get a message. A positive code and a reply that does
    // not parse end the wait in silence.
    const struct {
        const char* reply;
        const char* shown;  // null: no message
    } cases[] = {
        {R"({"errcode":-3})", "error3"},
        {R"({"errmsg":"no code"})", "error1"},
        {R"({"errcode":5})", nullptr},
        {"not json", nullptr},
    };
    // Requests add up over the cases, so each one waits for one more than the case before. Without
    // this, the wait would be met by an earlier request.
    std::size_t sent = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.reply);
        answer(kLoginPath, each.reply);
        tap("btn_login");
        ASSERT_TRUE(waitForRequests(kLoginPath, ++sent));
        ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); }));
        if (each.shown) {
            EXPECT_TRUE(showsMessage(text(each.shown)));
            closeMessage();
        } else {
            EXPECT_FALSE(showsMessage(text("error1")));
        }
        // A refused web sign-in must end before the hall server is contacted.
        EXPECT_EQ(hall.peers(), 0);
    }
}

TEST_F(LoginViewTest, WhatTheNicknameStepAndThePasswordResetHandBackFillsTheForm) {
    arrive();
    views().GotoView("EditNicknameView", ViewManager::Default, 0);
    settle();
    auto* nickname = make<ViewData>();
    nickname->setInt("id", kMember);
    nickname->setString("nickname", "River Queen");
    nickname->setInt("code", 44);
    nickname->setString("phone", "7000");
    nickname->setString("password", "secret");
    // Back() hands the data to the view underneath, which is the login view, so its form is filled
    // without being opened again.
    views().Back(nickname, ViewManager::Default, 0);
    settle();
    EXPECT_EQ(code(), "+44");
    EXPECT_EQ(widget<TextField>("txf_phone")->string(), "7000");
    EXPECT_EQ(widget<TextField>("txf_password")->string(), "secret");

    answer(kLoginPath, kMemberReply);
    tap("btn_login");
    ASSERT_TRUE(waitForFrames(0, 101, 1, 1));
    // The name sent is the nickname handed back. Without one it would be the phone number, 7000.
    EXPECT_EQ(readRecord<wire::LoginReq>(lastFrame(0, 101, 1).payload)->name.str(), "River Queen");

    views().GotoView("ResetPasswordView", ViewManager::Default, 0);
    settle();
    auto* reset = make<ViewData>();
    // After a reset the old password no longer applies, so this flag makes the view empty the
    // field.
    reset->setBool("IsResetPassword", true);
    views().Back(reset, ViewManager::Default, 0);
    settle();
    EXPECT_EQ(widget<TextField>("txf_password")->string(), "");
}

TEST_F(LoginViewTest, LooksFinishedInBothLanguages) {
    arrive();
    typeInto("txf_phone", "13800138000");
    typeInto("txf_password", "secret");
    saveScreen("LoginView_en");
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // The open view was built in English. Leaving it for another root and coming back builds a new
    // one with the Chinese texts.
    openAsRoot("MainView");
    openAsRoot("LoginView");
    saveScreen("LoginView_zh");
    EXPECT_EQ(widget<Button>("btn_login")->titleText(), "登录");
}

}  // namespace
}  // namespace zavolo
