#include <cstdlib>
#include <regex>

#include "engine/io/Credentials.h"
#include "engine/io/Files.h"
#include "tests/journeys/AccountJourney.h"
#include "tests/support/SecretSearch.h"

namespace zavolo {
namespace {

// Runs under tests/engine/io/keyring.sh, with a keyring that keeps the saved password and with none: either way
// neither the client's log nor any file of its data folder holds a password, a text message's code or a sign-in key.
using SecretsStayUnwritten = AccountJourney;

// What the stand-in's console says it sent: each code and each sign-in key.
std::vector<Secret> sentSecrets(const std::vector<std::string>& console) {
    static const std::regex sent(R"(^(sms: the code for \S+|signin: the key of \d+) is (\S+)$)");
    std::vector<Secret> secrets;
    for (const std::string& line : console) {
        std::smatch found;
        if (std::regex_match(line, found, sent))
            secrets.push_back({found[1].str().starts_with("sms") ? "an SMS code" : "a sign-in key", found[2]});
    }
    return secrets;
}

TEST_F(SecretsStayUnwritten, AfterRegisteringResettingAndSigningIn) {
    const std::string phone = "13900000091", firstPassword = "tide&7 x", secondPassword = "a&b c1/+";
    tap("btn_register");
    ASSERT_TRUE(waitForView("RegisterView"));
    fill("txf_phone", phone);
    fill("txf_password", firstPassword);
    tap("btn_resend");
    fill("txf_verify", smsCode("0086" + phone));
    tap("item_action");
    ASSERT_TRUE(waitForView("EditNicknameView"));
    fill("txf_nickname", "Tide");
    tap("item_action");
    ASSERT_TRUE(waitForView("LoginView"));

    tap("btn_forgot_password");
    ASSERT_TRUE(waitForView("ResetPasswordView"));
    fill("txf_Phone", phone);
    tap("item_action");
    ASSERT_TRUE(waitForView("ResetPasswordVerifyView"));
    const std::string code = smsCode("0086" + phone);
    fill("txf_password", secondPassword);
    fill("txf_verify", code);
    tap("item_action");
    ASSERT_TRUE(waitForView("LoginView"));
    fill("txf_phone", phone);
    fill("txf_password", secondPassword);
    signIn();
    advance(5);
    // The saved account keeps its password in the keyring when there is one, and nowhere when there is none: read
    // again, as the next start reads it, it is there or not at all.
    const char* mode = std::getenv("ZAVOLO_TEST_KEYRING");
    const bool keyring = mode && std::string_view(mode) == "open";
    EXPECT_EQ(credentials::load(ZavoloConfig::kPasswordKey), keyring ? secondPassword : "");
    ZavoloConfig::getInstance()->init();
    EXPECT_EQ(ZavoloConfig::getInstance()->getLoginAccount().name, phone);
    EXPECT_EQ(ZavoloConfig::getInstance()->getLoginAccount().password, keyring ? secondPassword : "");

    std::vector<Secret> secrets = sentSecrets(standIn.output());
    EXPECT_EQ(std::count_if(secrets.begin(), secrets.end(), [](const Secret& s) { return s.what == "an SMS code"; }),
              2);
    EXPECT_GE(std::count_if(secrets.begin(), secrets.end(), [](const Secret& s) { return s.what == "a sign-in key"; }),
              2);
    secrets.push_back({"the first password", firstPassword});
    secrets.push_back({"the password", secondPassword});
    Findings findings;
    for (const std::string& line : logLines())
        searchText(secrets, line, "the log line \"" + line + "\"", findings);
    searchFolder(secrets, files().writablePath(), findings);
    EXPECT_THAT(findings, testing::IsEmpty());
}

}  // namespace
}  // namespace zavolo
