#include "tests/journeys/AccountJourney.h"

namespace zavolo {
namespace {

TEST_F(AccountJourney, ANewPlayerRegistersWithAnSmsCodeChoosesANicknameAndSignsIn) {
    tap("btn_register");
    ASSERT_TRUE(waitForView("RegisterView"));
    EXPECT_EQ(dynamic_cast<Text*>(find("txt_code"))->string(), "CN +86");
    fill("txf_phone", "13900000077");
    fill("txf_password", "river7");
    tap("btn_resend");
    const std::string code = smsCode("008613900000077");
    fill("txf_verify", code);
    tap("item_action");
    ASSERT_TRUE(waitForView("EditNicknameView"));

    fill("txf_nickname", "River Queen");
    tap("item_action");
    ASSERT_TRUE(waitForView("LoginView"));
    // One name in the stack means that the registration and nickname views are gone, not merely
    // covered.
    EXPECT_EQ(views().GetViewNames(), std::vector<std::string>{"LoginView"});
    EXPECT_EQ(fieldText("txf_phone"), "13900000077");
    EXPECT_EQ(fieldText("txf_password"), "river7");
    // Nothing is typed first: this sign-in works only if the form was filled with the number and
    // password just registered.
    signIn();
    EXPECT_EQ(UserData::getInstance()->getUserName(), "River Queen");
}

TEST_F(AccountJourney, APlayerResetsAPasswordThatHoldsAnAmpersandAndASpaceAndSignsInWithIt) {
    tap("btn_forgot_password");
    ASSERT_TRUE(waitForView("ResetPasswordView"));
    fill("txf_Phone", kAdaNumber);
    tap("item_action");
    ASSERT_TRUE(waitForView("ResetPasswordVerifyView"));
    const std::string code = smsCode(std::string("0086") + kAdaNumber);
    // An ampersand separates fields in a form-encoded request and a space needs escaping there, so
    // this password survives only if it is encoded on its way out.
    fill("txf_password", "a&b c1");
    fill("txf_verify", code);
    tap("item_action");
    ASSERT_TRUE(waitForView("LoginView"));
    EXPECT_EQ(views().GetViewNames(), std::vector<std::string>{"LoginView"});
    EXPECT_EQ(fieldText("txf_password"), "") << "the old password is gone";

    fill("txf_phone", kAdaNumber);
    fill("txf_password", "zavolo");
    // The button is tapped directly because signIn() would insist on reaching MainView, and this
    // attempt has to be refused.
    tap("btn_login");
    ASSERT_TRUE(waitForMessage("error2")) << "the old password no longer signs in";
    closeMessage();
    fill("txf_password", "a&b c1");
    signIn();
    EXPECT_EQ(UserData::getInstance()->getUserName(), "Ada");
}

// Each refusal of the account service shows its text; registration keeps its form, and the code step of a reset
// goes back to the phone entry when its box closes.
TEST_F(AccountJourney, EachRefusalOfTheAccountServiceShowsWhy) {
    tap("btn_register");
    ASSERT_TRUE(waitForView("RegisterView"));
    fill("txf_phone", kAdaNumber);
    fill("txf_password", "river7");
    tap("btn_resend");
    ASSERT_TRUE(waitForMessage("error3")) << "the number is registered already";
    closeMessage();
    EXPECT_EQ(dynamic_cast<Button*>(find("btn_resend"))->titleText(), text("TestGetCode")) << "the count-down ended";

    fill("txf_phone", "13900000078");
    tap("btn_resend");
    // The code itself is dropped; the call waits until one has been sent, so the refusal below is
    // about a wrong code and not a missing one. The x in "000000x" can never match, as smsCode()
    // accepts digits only.
    smsCode("008613900000078");
    fill("txf_verify", "000000x");
    tap("item_action");
    ASSERT_TRUE(waitForMessage("error4")) << "a wrong code";
    closeMessage();
    EXPECT_TRUE(views().IsCurrentView("RegisterView"));
    EXPECT_EQ(fieldText("txf_phone"), "13900000078");

    tap("item_back");
    ASSERT_TRUE(waitForView("LoginView"));
    tap("btn_forgot_password");
    ASSERT_TRUE(waitForView("ResetPasswordView"));
    fill("txf_Phone", "13900000079");
    tap("item_action");
    // The client moves on to the code step before the refusal arrives, so the message is looked
    // for on this view.
    ASSERT_TRUE(waitForView("ResetPasswordVerifyView"));
    ASSERT_TRUE(waitForMessage("error5")) << "no account has that number";
    closeMessage();
    ASSERT_TRUE(waitForView("ResetPasswordView"));
    EXPECT_EQ(fieldText("txf_Phone"), "13900000079");
}

}  // namespace
}  // namespace zavolo
