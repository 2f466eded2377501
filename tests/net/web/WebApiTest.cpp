/*
 * Checks the three parts of the web API client: the signing of queries, the settings that hold
 * addresses and salt, and the reading of reply envelopes. A query is built as a form, hashed raw
 * together with the salt, and sent encoded with the hash at its end; one test lets a server repeat
 * that calculation. Expected hashes are fixed texts, so a change to the order, the encoding or the
 * salt's place shows up. The reply tests cover bodies that are empty, are not JSON or carry no
 * usable code.
 */
#include "core/util/MD5.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

using WebApi = WebServiceFixture;

TEST_F(WebApi, TheHashCoversTheSaltFollowedByTheQueryAndTheSaltNeverShows) {
    // MD5 of "Salt-For-Tests-17mids=5", worked out apart from the client.
    EXPECT_EQ(WebApiSign::hash("mids=5"), "e67a65b23b64ddaf8042a0c59dcf0c36");
    // The hash is the same as for the bare query, so the base address and the path are not covered
    // by it.
    const std::string signedUrl = WebApiSign::url("http://accounts.test", "/api/member/getheadimg", "mids=5");
    EXPECT_EQ(signedUrl, "http://accounts.test/api/member/getheadimg?mids=5&hash=e67a65b23b64ddaf8042a0c59dcf0c36");
    EXPECT_EQ(signedUrl.find(kSalt), std::string::npos);
}

TEST_F(WebApi, TypedValuesStandEncodedInFullWhileTheHashCoversThemRaw) {
    // Long enough that a cut to some fixed length would show.
    const std::string longName(2000, 'n');
    // add() puts a value in as it stands, so the "|" and ":" of ltime stay. addTyped() is for text
    // a user entered and encodes it in the address: "&" becomes %26, "+" becomes %2B, a space
    // becomes "+". addTypedList() encodes each item but leaves the separators, so {"10&1", "20"}
    // becomes 10%261|20.
    const auto form = WebApiSign::Form()
                          .add("ltime", "2017-03-05|09:07:02")
                          .addTyped("password", "a&b+c d|e")
                          .addTyped("username", longName)
                          .addTypedList("fbids", {"10&1", "20"});
    EXPECT_EQ(form.query(), "ltime=2017-03-05|09:07:02&password=a&b+c d|e&username=" + longName + "&fbids=10&1|20");
    EXPECT_EQ(form.urlQuery(),
              "ltime=2017-03-05|09:07:02&password=a%26b%2Bc+d%7Ce&username=" + longName + "&fbids=10%261|20");

    const auto login =
        WebApiSign::Form().add("m", "2.1.0").addTyped("password", "a&b+c d|e").addTyped("username", "008613800138000");
    // Worked out apart from the client over the raw query.
    EXPECT_THAT(WebApiSign::url("http://accounts.test", "/api/member/login", login),
                testing::EndsWith("&hash=5d2d7744bdc35cd9514d32eabb01d545"));
}

TEST_F(WebApi, AServiceThatDecodesTheQueryFindsTheHashRight) {
    answer("/api/member/login", [](const httplib::Request& request, httplib::Response& response) {
        // httplib has decoded the values; the query is rebuilt in the keys' order, which is ascending.
        std::string query;
        // The rebuilt query equals the signed one only because the form below adds its fields in
        // ascending order too: m, password, username. The hash is left out, since it cannot cover
        // itself.
        for (const auto& [key, value] : request.params) {
            if (key != "hash")
                query += (query.empty() ? "" : "&") + key + "=" + value;
        }
        const bool matches = MD5::MakeMD5(kSalt + query) == request.get_param_value("hash");
        response.set_content(matches ? R"({"errcode":0})" : R"({"errcode":-7})", "application/json");
    });
    // The password holds the characters that carry meaning in a query. Left unencoded, they would
    // split or change the value, and the hashes would differ.
    const auto form =
        WebApiSign::Form().add("m", "2.1.0").addTyped("password", "p@ss+&= |x").addTyped("username", "00861380");
    std::optional<engine::HttpResponse> reply;
    engine::http().sendNow({.url = WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/member/login", form)},
                           [&](const engine::HttpResponse& response) { reply = response; });
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(WebApiReply(reply->body).errcode(), 0) << reply->body;
}

TEST_F(WebApi, AddressesAndSaltAreSettingsThatSurviveARestart) {
    // The slash at the end is dropped on reading, so a path that begins with "/" can be appended
    // without doubling it.
    engine::settings().setString(WebApiConfig::kPayBaseUrlSetting, "https://pay.test/");
    EXPECT_EQ(WebApiConfig::payBaseUrl(), "https://pay.test");
    EXPECT_EQ(WebApiConfig::signSalt(), kSalt);
    // After the restart the values have to come from storage and not from memory.
    restartEngine();
    EXPECT_EQ(WebApiConfig::payBaseUrl(), "https://pay.test");
    EXPECT_EQ(WebApiConfig::signSalt(), kSalt);
}

using WebApiPackage = EngineTest;

// Runs on the plain engine fixture and sets no address or salt itself, so it reads what the
// configuration gives by default.
TEST_F(WebApiPackage, TheClientShipsWithEveryServiceAndASaltOf17PrintableCharacters) {
    for (const std::string& base : {WebApiConfig::accountBaseUrl(), WebApiConfig::payBaseUrl(),
                                    WebApiConfig::configBaseUrl(), WebApiConfig::collectionBaseUrl()})
        EXPECT_TRUE(engine::isWebUrl(base)) << base;
    const std::string salt = WebApiConfig::signSalt();
    EXPECT_EQ(salt.size(), 17U);
    // Space and 127 are excluded. A byte of 128 or more fails as well, whether char is signed
    // (negative) or unsigned (above the limit).
    EXPECT_TRUE(std::ranges::all_of(salt, [](char c) { return c > ' ' && c < 127; })) << salt;
}

TEST_F(WebApiPackage, ACodeThatNoTextExplainsShowsTheGeneralErrorRatherThanNothing) {
    EXPECT_EQ(WebApiReply::errorText(-4), "The verification code is wrong or has expired.");
    // A negative code without a text, a positive one, and -1, which stands for a reply without a
    // code.
    for (const int code : {-42, 17, -1})
        EXPECT_EQ(WebApiReply::errorText(code), "Something went wrong. Please try again.") << code;
}

TEST(WebApiReplies, TheEnvelopeReadsItsCodeAndPayload) {
    // parsed tells whether the body is JSON at all; errcode falls back to -1 when there is no
    // integer code. The text "0" is not converted, so {"errcode":"0"} counts as a failure, and
    // "[0]" parses but is no object.
    struct Case {
        const char* body;
        bool parsed;
        int errcode;
    } cases[] = {
        {"", false, -1},
        {"<html>busy</html>", false, -1},
        {R"({"errcode":0,"data":{"ip":"1.2.3.4"}})", true, 0},
        {R"({"data":[]})", true, -1},
        {R"({"errcode":"0"})", true, -1},
        {R"({"errcode":-3,"errmsg":"taken"})", true, -3},
        {"[0]", true, -1},
    };
    for (const Case& each : cases) {
        const WebApiReply reply(each.body);
        EXPECT_EQ(reply.parsed(), each.parsed) << each.body;
        EXPECT_EQ(reply.errcode(), each.errcode) << each.body;
        EXPECT_EQ(reply.succeeded(), each.errcode == 0) << each.body;
    }
    const WebApiReply reply(R"({"errcode":-3,"errmsg":"taken","data":{"id":"7"}})");
    EXPECT_EQ(reply.errmsg(), "taken");
    EXPECT_EQ(WebApiReply::stringOf(reply.data(), "id"), "7");
    // The id is the text "7", which intOf() does not convert, so the caller's fallback of -5 comes
    // back.
    EXPECT_EQ(WebApiReply::intOf(reply.data(), "id", -5), -5);
    // The key drops the sign: -3 gives "error3".
    EXPECT_EQ(WebApiReply::errorKey(-3), "error3");
    EXPECT_EQ(WebApiReply::errorKey(WebApiReply::kMissingCode), "error1");
}

}  // namespace
}  // namespace zavolo
