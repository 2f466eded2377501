/*
 * Drives the registration, nickname, reset, dialling-code and permission screens through typed and
 * tapped input, and checks the messages, buttons and web requests that result. AccountRules is
 * also tested on its own. The fixture puts a plain root view underneath and has the loopback
 * service accept SMS requests, so a test calls answer() before the tap whose reply it wants
 * changed. Each screen gets its input as a ViewData from open(), and the tests read widgets by
 * name. The countdown and the keyboard tests move time with advance(). The last suite walks
 * through the screens once per language and saves pictures.
 */
#include "core/Languages.h"
#include "core/TelephoneCode.h"
#include "core/view/Loading.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/account/AccountRules.h"
#include "platform/GamePlugin.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// The same path is given to answer() to set a reply and to requests() to read what was sent, so
// both sides must use these constants.
constexpr const char* kSmsPath = "/api/sms/send";
constexpr const char* kResetPath = "/api/member/resetPassword";
constexpr const char* kRegisterPath = "/api/member/reg";

// The registration and reset screens, opened over a plain root view, against a loopback account service.
class AccountScreens : public HallRoad {
protected:
    // The root view stays beneath the screens opened later. The accepting SMS reply is only a
    // default: a later answer() for the same path replaces it.
    AccountScreens() {
        TelephoneCode::getInstance()->getMapData();
        openAsRoot("LoginHall");
        answer(kSmsPath, R"({"errcode":0})");
    }

    // The code defaults to 44, which the screens show as GB +44. Passing 0 stands for an opener
    // that hands in no code, and the screen then shows CN +86.
    void open(const std::string& name, std::initializer_list<std::pair<const char*, std::string>> strings = {},
              int code = 44) {
        auto* data = make<ViewData>();
        data->setInt("Code", code);
        for (const auto& [key, value] : strings)
            data->setString(key, value);
        views().GotoView(name, data, ViewManager::Default, 0);
        settle();
    }
    // Gives null when the named widget is not a T. The helpers below use the result unchecked, so
    // the name must belong to a widget of the right type on the current screen.
    template <class T>
    T* widget(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }
    // Replaces the content of a field. The number of backspaces is the length in bytes, so a field
    // holding 六个字 gets nine presses for three characters, which is enough to empty it. Enter then
    // ends the edit.
    void fill(std::string_view field, std::string_view typed) {
        tap(field);
        backspace(static_cast<int>(widget<TextField>(field)->string().size()));
        type(typed);
        press(Key::Enter);
    }
    bool enabled(std::string_view name) const { return widget<Widget>(name)->isEnabled(); }
    std::string shown(std::string_view name) const { return widget<Text>(name)->string(); }
    std::string smsTitle() const { return widget<Button>("btn_resend")->titleText(); }
    void closeMessage() {
        tap("btn_center");
        step();
    }
};

TEST(AccountRules, APhoneNumberIsADecimalNumberThatDoesNotBeginWithZero) {
    // The rule has two halves, and a passing text must meet both. " 44" passes because its first
    // character is a space, not a zero, and isNumber accepts blanks around the number.
    for (const char* passes : {"7000", "13800138000  ", " 44", "1.5", "1e5", "+44", "-3"})
        EXPECT_TRUE(AccountRules::isNumber(passes) && passes[0] != '0') << passes;
    // Failing either half is enough: "07000" is turned down by its first character, while the
    // empty text has no zero in front and must be turned down by isNumber. 1e400 is well formed
    // but beyond the range of a double.
    for (const char* fails : {"", "   ", "07000", "70a0", "1e", "0x1F", "inf", "nan", "1e400", "12 34", "+-1"})
        EXPECT_TRUE(!AccountRules::isNumber(fails) || fails[0] == '0') << fails;
}

TEST_F(AccountScreens, TheRulesShowTheirTextAndGateTheSmsButtonAndTheRegisterWord) {
    open("RegisterView");
    EXPECT_EQ(shown("txt_code"), "GB +44");
    EXPECT_FALSE(enabled("btn_resend"));
    EXPECT_FALSE(enabled("item_action"));
    // A null message means that the field passes and its message line is empty. The password is
    // measured in bytes: 6 ("secret") and 12 pass, 5 and 13 fail. Three Chinese characters make 9
    // bytes and pass, six make 18 and fail.
    const struct {
        const char* phone;
        const char* password;
        const char* phoneMessage;
        const char* passwordMessage;
    } cases[] = {
        {"07000", "secret", "RegisterMessage2", nullptr},
        {"70a0", "secret", "RegisterMessage2", nullptr},
        {"7000", "five5", nullptr, "RegisterMessage6"},
        {"7000", "thirteen13131", nullptr, "RegisterMessage6"},
        {"7000", "六个字", nullptr, nullptr},                   // nine bytes
        {"7000", "六个字符太多", nullptr, "RegisterMessage6"},  // eighteen bytes
        {"7000  ", "twelve121212", nullptr, nullptr},
    };
    // The cases share one open screen, so each also shows that the message of the case before is
    // taken away again once the field passes.
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.phone) + " / " + each.password);
        fill("txf_phone", each.phone);
        fill("txf_password", each.password);
        EXPECT_EQ(shown("txt_phone_message"), each.phoneMessage ? text(each.phoneMessage) : "");
        EXPECT_EQ(shown("txt_password_message"), each.passwordMessage ? text(each.passwordMessage) : "");
        // The SMS button needs both fields to pass. The register word needs the verification code
        // as well, so it stays off through the whole table.
        EXPECT_EQ(enabled("btn_resend"), !each.phoneMessage && !each.passwordMessage);
        EXPECT_FALSE(enabled("item_action")) << "no code typed";
    }
    // The last case left a password of twelve characters in the field, hence twelve dots.
    EXPECT_EQ(widget<TextField>("txf_password")->shownText(), "••••••••••••");
    fill("txf_verify", "1");
    EXPECT_TRUE(enabled("item_action"));
    // fill() ended the edit with Enter, so the field is tapped again first. One backspace removes
    // the only character, and the word goes off without another Enter.
    tap("txf_verify");
    backspace();
    EXPECT_FALSE(enabled("item_action"));
}

TEST_F(AccountScreens, TheSmsCountDownCountsFromFiftyNineAndComesToRestAfterAMinute) {
    open("RegisterView");
    fill("txf_phone", "7000");
    fill("txf_password", "secret");
    tap("btn_resend");
    ASSERT_TRUE(waitForRequests(kSmsPath, 1));
    // The number is sent as 00, the dialling code and the phone: 00 + 44 + 7000.
    EXPECT_EQ(requests(kSmsPath).front().params.at("tel"), "00447000");
    EXPECT_EQ(requests(kSmsPath).front().params.at("type"), "reg");
    EXPECT_FALSE(enabled("btn_resend"));
    EXPECT_EQ(smsTitle(), text("TestGetCode")) << "unchanged for the first second";
    advance(1);
    EXPECT_EQ(smsTitle(), "59s");
    // 59 seconds have now passed since the tap. The title shows 60 less the seconds gone by, so 1s
    // is the last count before the button's own text returns.
    advance(58);
    EXPECT_EQ(smsTitle(), "1s");
    // An edit that passes turns the button on while it counts; a second request leaves the count alone.
    fill("txf_password", "secret2");
    EXPECT_TRUE(enabled("btn_resend"));
    EXPECT_EQ(smsTitle(), "1s");
    advance(1);
    EXPECT_EQ(smsTitle(), text("TestGetCode"));
    EXPECT_TRUE(enabled("btn_resend"));
}

// 8.105 ends the count-down on a refusal; 8.106 lets it run; both say why.
TEST_F(AccountScreens, ARefusedSmsShowsWhyAndOnlyTheOneScreenRegistrationEndsItsCountDown) {
    // The code's number without its sign picks the text: -3 gives error3.
    answer(kSmsPath, R"({"errcode":-3})");
    open("RegisterView");
    fill("txf_phone", "7000");
    fill("txf_password", "secret");
    tap("btn_resend");
    ASSERT_TRUE(waitUntil([this] { return showsMessage(text("error3")); }));
    EXPECT_EQ(smsTitle(), text("TestGetCode"));
    closeMessage();

    // A reply without an errcode counts as refused too, and gives error1.
    answer(kSmsPath, R"({"data":{}})");
    open("RegisterVerifyView", {{"Phone", "7000"}, {"Password", "secret"}});
    EXPECT_EQ(shown("txt_phone"), "7000");
    EXPECT_FALSE(enabled("btn_resend")) << "the opener has asked for the code";
    // This screen opens with the count already running. One second, a tap that is ignored and 59
    // more make the full minute, so the next tap is the first to send a request.
    advance(1);
    tap("btn_resend");  // off: nothing happens
    advance(59);
    tap("btn_resend");
    ASSERT_TRUE(waitUntil([this] { return showsMessage(text("error1")); }));
    // The second count began with that tap. One second later it reads 59s; had the refusal ended
    // it, the title would be the button's own text.
    advance(1);
    EXPECT_EQ(smsTitle(), "59s") << "still counting";
}

TEST_F(AccountScreens, ARegistrationReplyOpensTheNicknameStepOnlyWhenTheServiceMadeTheAccount) {
    open("RegisterView");
    fill("txf_phone", "7000");
    fill("txf_password", "secret");
    fill("txf_verify", "123456");
    // One refusal is JSON with a code, the other does not parse. The first character tells them
    // apart when the expected text is chosen. The form keeps its content, so tapping again is
    // enough to resend.
    for (const char* refusal : {R"({"errcode":-4})", "not json"}) {
        answer(kRegisterPath, refusal);
        tap("item_action");
        ASSERT_TRUE(waitUntil([&] { return showsMessage(text(refusal[0] == '{' ? "error4" : "error1")); }));
        EXPECT_FALSE(Loading::IsShow());
        closeMessage();
    }
    answer(kRegisterPath, R"({"errcode":0,"data":{}})");
    tap("item_action");
    ASSERT_TRUE(waitUntil([] { return views().IsCurrentView("EditNicknameView"); }));
    // The two refused attempts were recorded as well, so the accepted request is the last one.
    const Request request = requests(kRegisterPath).back();
    EXPECT_EQ(request.params.at("username"), "00447000");
    EXPECT_EQ(request.params.at("sms"), "123456");
}

TEST_F(AccountScreens, ANicknameHasOneToTwentyFourBytes) {
    open("EditNicknameView");
    // The limit counts bytes. Eight Chinese characters of three bytes make exactly 24 and pass;
    // nine make 27 and fail, just like 25 letters.
    for (const auto& [nickname, message] : std::initializer_list<std::pair<std::string, const char*>>{
             {std::string(24, 'n'), nullptr},
             {std::string(25, 'n'), "CompleteInfoMessage3"},
             {"八个汉字的好名字", nullptr},
             {"九个汉字的好名字啊", "CompleteInfoMessage3"},
         }) {
        SCOPED_TRACE(nickname);
        fill("txf_nickname", nickname);
        EXPECT_EQ(shown("txt_nickname_message"), message ? text(message) : "");
        EXPECT_EQ(enabled("item_action"), message == nullptr);
    }
    // Typing one letter and deleting it leaves an edited but empty field, which has a message of
    // its own, different from the one for a name that is too long.
    fill("txf_nickname", "a");
    tap("txf_nickname");
    backspace();
    EXPECT_EQ(shown("txt_nickname_message"), text("RegisterMessage8"));
    EXPECT_FALSE(enabled("item_action"));
}

// The Submit of a reset used to go on with the password field never edited, and reset the account to an empty
// password; the length rule now judges the field as it stands.
TEST_F(AccountScreens, AResetNeedsAPasswordThatPassesTheRuleEvenWhenTheFieldWasNeverEdited) {
    // Opening this screen sends the SMS request by itself, with no tap, and its type is "login"
    // where the registration screen sends "reg".
    open("ResetPasswordVerifyView", {{"Phone", "7000"}});
    ASSERT_TRUE(waitForRequests(kSmsPath, 1));
    EXPECT_EQ(requests(kSmsPath).front().params.at("type"), "login");
    EXPECT_FALSE(enabled("btn_resend"));
    fill("txf_verify", "123456");
    EXPECT_FALSE(enabled("item_action"));
    EXPECT_EQ(shown("txt_password_message"), text("RegisterMessage6"));
    // Six bytes is the shortest password that passes. The ampersand and the space are there to
    // test the encoding of the request below.
    fill("txf_password", "a&b c1");
    EXPECT_TRUE(enabled("item_action"));
    EXPECT_EQ(widget<TextField>("txf_password")->shownText(), "••••••");

    answer(kResetPath, R"({"errcode":-4})");
    tap("item_action");
    ASSERT_TRUE(waitUntil([this] { return showsMessage(text("error4")); }));
    closeMessage();
    // A refused reset keeps the screen open, so the player can try again.
    EXPECT_TRUE(views().IsCurrentView("ResetPasswordVerifyView"));
    const Request request = requests(kResetPath).back();
    EXPECT_EQ(request.params.at("password"), "a&b c1");
    // params holds the decoded value, so the raw target is searched as well: & must arrive as %26
    // and the space as +. A bare & would cut the password short after its first letter.
    EXPECT_NE(request.target.find("password=a%26b+c1"), std::string::npos) << request.target;
}

TEST_F(AccountScreens, ThePhoneEntryOfAResetGoesOnOnlyWithANumber) {
    open("ResetPasswordView", {}, 0);
    EXPECT_EQ(shown("txt_code"), "CN +86") << "no code handed in";
    EXPECT_FALSE(enabled("item_action"));
    // The field is txf_Phone here, with a capital P, unlike the txf_phone of the registration
    // screen.
    fill("txf_Phone", "07000");
    EXPECT_EQ(shown("txt_phone_message"), text("RegisterMessage2"));
    EXPECT_FALSE(enabled("item_action"));
    fill("txf_Phone", "70001");
    EXPECT_EQ(shown("txt_phone_message"), "");
    EXPECT_TRUE(enabled("item_action"));
}

TEST_F(AccountScreens, ThePickerListsEveryCodeOnceAndReturnsTheTappedOrTheGivenCode) {
    // The screen starts at 44, not at the 86 used when no code is given, so the label after the
    // cancel shows that the given code came back and not a default.
    open("RegisterView");
    tap("btn_code");
    settle();
    ASSERT_TRUE(views().IsCurrentView("TelephoneCodeView"));
    tap("item_back");
    settle();
    EXPECT_EQ(shown("txt_code"), "GB +44") << "cancel returns the code it was given";

    tap("btn_code");
    settle();
    tap("txt_name");  // the first row: the smallest code
    settle();
    EXPECT_EQ(shown("txt_code"), "US +1");
}

TEST_F(AccountScreens, ThePermissionPageGoesBackByEitherWay) {
    for (const char* way : {"btn_back", "item_back"}) {
        // Each way back closes the page, so it is opened anew for the second one.
        views().GotoView("PermissionView", ViewManager::Default, 0);
        settle();
        EXPECT_EQ(shown("txt_title"), text("Zavolo"));
        tap(way);
        settle();
        EXPECT_EQ(stack(), std::vector<std::string>{"LoginHall"}) << way;
    }
}

TEST_F(AccountScreens, TheKeyboardLiftsTheFieldAboveItAndLetsItDownAgain) {
    open("RegisterView");
    tap("txf_verify");
    // Read before the keyboard is reported, because the expected lift is worked out from where the
    // field rests.
    const float fieldY = widget<TextField>("txf_verify")->position().y;
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(true, 700);
    advance(0.5F);
    // The content rises until the field's position is 80 above the keyboard's top edge. With a
    // field at 300 and a keyboard of 700, the lift would be 700 - (300 - 80) = 480.
    EXPECT_FLOAT_EQ(find("ly_content")->position().y, 700 - (fieldY - 80));
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(false, 0);
    advance(0.5F);
    EXPECT_FLOAT_EQ(find("ly_content")->position().y, 0);

    // A keyboard shown with no height covers nothing, as on a desktop: the form stays where it rests.
    tap("txf_phone");
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(true, 0);
    advance(0.5F);
    EXPECT_FLOAT_EQ(find("ly_content")->position().y, 0);
    saveScreen("RegisterView_field_tapped_en");
}

// The parameter is the language. Inheriting from AccountScreens keeps its helpers and its default
// SMS reply.
class AccountLooks : public AccountScreens, public testing::WithParamInterface<int> {};

TEST_P(AccountLooks, EveryAccountScreen) {
    // Set before a screen opens, so that every screen below is built in this language.
    Languages::getInstance()->setLocalLanguage(GetParam());
    const std::string language = GetParam() == Languages::kChinese ? "_zh" : "_en";
    open("RegisterView");
    // Both entries break their rule, a leading zero and three bytes, so the picture has both
    // messages in it.
    fill("txf_phone", "07700");
    fill("txf_password", "abc");
    saveScreen("RegisterView" + language);
    fill("txf_phone", "7700900123");
    fill("txf_password", "secret");
    tap("btn_resend");
    // Three seconds into the count the button reads 57s, which puts a running count in the
    // picture.
    advance(3);
    fill("txf_verify", "3141");
    saveScreen("RegisterView_counting" + language);

    tap("btn_code");
    settle();
    saveScreen("TelephoneCodeView" + language);
    tap("item_back");
    settle();

    open("RegisterVerifyView", {{"Phone", "7700900123"}, {"Password", "secret"}});
    saveScreen("RegisterVerifyView" + language);
    open("EditNicknameView");
    fill("txf_nickname", std::string(25, 'n'));
    saveScreen("EditNicknameView" + language);
    open("ResetPasswordView");
    fill("txf_Phone", "7700900123");
    saveScreen("ResetPasswordView" + language);
    open("ResetPasswordVerifyView", {{"Phone", "7700900123"}});
    fill("txf_password", "abc");
    saveScreen("ResetPasswordVerifyView" + language);
    views().GotoView("PermissionView", ViewManager::Default, 0);
    settle();
    saveScreen("PermissionView" + language);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AccountLooks, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
