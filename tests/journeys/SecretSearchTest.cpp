#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/SecretSearch.h"

namespace zavolo {
namespace {

// The search that the secret checks rely on finds each written form, wherever a longer text places it.
TEST(SecretSearch, FindsEachFormOfASecretInsideLongerTexts) {
    const std::vector<Secret> secrets{{"the password", "a&b c1/+"}};
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {"password=a&b c1/+;", true},
        {"username=0086139&password=a%26b+c1%2F%2B&hash=1", true},
        {"password=a%26b%20c1%2F%2B", true},
        {"p=a%26b+c1%2f%2b", true},
        {"<password>a&amp;b c1/+</password>", true},
        {R"({"password":"a&b c1\/+"})", true},
        {"YSZiIGMxLys=", true},      // base64 of the password alone
        {"eD1hJmIgYzEvKw==", true},  // of "x=" and the password
        {"eHg9YSZiIGMxLys=", true},  // of "xx=" and the password
        {"MTIzYSZiIGMxLys=", true},  // of "123" and the password
        {"PWEmYiBjMS8r", true},      // of "=" and the password
        {"6126622063312f2b", true},  // hexadecimal
        {"6126622063312F2B", true},
        {"a&b c1/", false},
        {"YSZiIGMx", false},  // base64 of its first six bytes
        {"a%26b+c1", false},
    };
    for (const auto& [text, found] : cases) {
        Findings findings;
        searchText(secrets, text, "the text", findings);
        EXPECT_EQ(!findings.empty(), found) << text;
    }
}

TEST(SecretSearch, ACodeOfDigitsCountsOnlyWhereNoDigitStandsBesideIt) {
    const std::vector<Secret> secrets{{"an SMS code", "482913"}};
    for (const auto& [text, found] : std::vector<std::pair<std::string, bool>>{
             {"sms=482913&tel=1", true}, {"482913", true}, {"id 14829130", false}, {"1482913", false}}) {
        Findings findings;
        searchText(secrets, text, "the text", findings);
        EXPECT_EQ(!findings.empty(), found) << text;
    }
}

TEST(SecretSearch, NamesTheFileBelowTheFolderThatHoldsTheSecret) {
    const auto folder = std::filesystem::temp_directory_path() / ("secret-search-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "10001" / "Log");
    std::ofstream(folder / "10001" / "Log" / "AppLog.txt") << "[info] key=00ff00ff00ff00ff\n";
    std::ofstream(folder / "Zavolo.xml") << "<root><id>10001</id></root>";
    Findings findings;
    searchFolder({{"a sign-in key", "00ff00ff00ff00ff"}, {"the password", "zavolo"}}, folder.string(), findings);
    EXPECT_THAT(findings, testing::ElementsAre("a sign-in key (as typed) in 10001/Log/AppLog.txt"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zavolo
