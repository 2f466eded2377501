/*
 * Covers a push token from the Java service to the account server. The service hands the token to
 * QzNotification, sendDevTokenToServer sends it for a member in a signed GET request, and a reply
 * with errcode 0 puts the member and token into an XML store. That store keeps a member from being
 * registered twice. The fixture points the account address at a local server, which records each
 * request and answers with `reply`.
 */
#include <filesystem>
#include <mutex>

#include "core/util/MD5.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "engine/jni/Jni.h"
#include "net/web/WebApiConfig.h"
#include "platform/QzNotification.h"
#include "tests/platform/JavaHost.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

namespace jni = engine::jni;

// Used both as the signing salt in the settings and to work out the expected hash, so the two have
// to agree.
constexpr const char* kSalt = "Salt-For-Tokens";

// The login screen's side: after each sign-in the token is sent for the member, to a service that answers `reply`.
class PushToken : public JavaTest {
protected:
    QzNotification& bridge = *QzNotification::getInstance();
    std::mutex mutex;
    std::vector<httplib::Params> registrations;
    std::string reply = R"({"errcode":0})";
    WebServer account{[this](httplib::Server& routes) {
        routes.Get(QzNotification::kPath, [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            registrations.push_back(request.params);
            response.set_content(reply, "application/json");
        });
    }};

    PushToken() {
        engine::settings().setString(WebApiConfig::kAccountBaseUrlSetting, account.url(""));
        engine::settings().setString(WebApiConfig::kSignSaltSetting, kSalt);
    }

    // The push service starts and hands its token over from a Java thread.
    void startPushService() {
        jni::callStaticVoid("com/lib/sdk/firebase/MyFirebaseInstanceIDService", "start", "()V");
        // The token arrives from another thread, and a text that is no longer empty is the sign
        // that it did.
        ASSERT_TRUE(waitUntil([&] { return !bridge.getDevToken().empty(); }));
    }
    // Signs member `id` in and waits until the service is idle again.
    std::size_t signIn(int id) {
        bridge.sendDevTokenToServer(id);
        // Idle is also true when no request was sent, so this serves the tests that expect none.
        // The number returned counts all registrations so far, not just this member's.
        EXPECT_TRUE(waitUntil([] { return engine::http().isIdle(); }));
        const std::lock_guard lock(mutex);
        return registrations.size();
    }
    std::string storePath() const { return files().writablePath() + QzNotification::kStoreName; }
    // Reads the file anew at each call, so the checks see what reached the disk and not what the
    // bridge remembers.
    XmlAnalyser::StringMap stored() const { return makeRef<XmlAnalyser>(storePath())->getStringMapData(); }
};

TEST_F(PushToken, TheTokenIsMadeOncePerDataFolderAndRegisteredOncePerMember) {
    startPushService();
    const std::string token = bridge.getDevToken();
    EXPECT_TRUE(token.starts_with("desktop-"));
    EXPECT_EQ(readFile(files().writablePath() + "PushToken.txt"), token + "\n");

    ASSERT_EQ(signIn(42), 1U);
    const httplib::Params& sent = registrations.front();
    EXPECT_EQ(sent.find("mid")->second, "42");
    EXPECT_EQ(sent.find("os")->second, "android");
    EXPECT_EQ(sent.find("token")->second, token);
    // The signature is the MD5 of the salt followed by the query in the order mid, os, token. The
    // inner brackets make a std::string first; without them two plain character pointers would be
    // added, which does not compile.
    EXPECT_EQ(sent.find("hash")->second, MD5::MakeMD5(kSalt + ("mid=42&os=android&token=" + token)));
    EXPECT_EQ(stored(), (XmlAnalyser::StringMap{{"42", token}}));

    // The store goes by member, not by token: 42 is not sent again and keeps the old token, while
    // 43 is registered with the newer one.
    bridge.didNoticeFireBaseInstanceID("a-newer-token");
    EXPECT_EQ(signIn(42), 1U) << "a member registered on this device is not sent again";
    EXPECT_EQ(signIn(43), 2U);
    EXPECT_EQ(stored(), (XmlAnalyser::StringMap{{"42", token}, {"43", "a-newer-token"}}));
    EXPECT_FALSE(logged(token)) << "a push token never goes into the log";
}

TEST_F(PushToken, ARefusedOrUnreadableReplyStoresNothingSoTheNextSignInTriesAgain) {
    bridge.setDevToken("token-1");
    // The three replies are an error code, a page that is not JSON, and JSON without an errcode.
    // Each leaves the store empty, so member 7 is sent every time and three registrations add up.
    for (const char* answer : {R"({"errcode":5})", "<html>busy</html>", R"({"data":1})"}) {
        // signIn() returns when HTTP is idle, so no request is being answered while the reply
        // changes.
        reply = answer;
        signIn(7);
        EXPECT_TRUE(stored().empty()) << answer;
    }
    EXPECT_EQ(registrations.size(), 3U);
    clearLog();
}

TEST_F(PushToken, WithoutATokenNothingIsSentAndTheStoreIsNotRead) {
    EXPECT_EQ(signIn(42), 0U);
    EXPECT_FALSE(std::filesystem::exists(storePath()));
}

TEST_F(PushToken, TheSameDataFolderKeepsItsTokenAcrossStarts) {
    startPushService();
    const std::string first = bridge.getDevToken();
    restartEngine();
    VxRunLoop::getInstance();
    // The fixture's `bridge` was taken before the restart, so the instance is fetched anew. For
    // the same reason startPushService(), which waits on `bridge`, is not used here.
    QzNotification& again = *QzNotification::getInstance();
    jni::callStaticVoid("com/lib/sdk/firebase/MyFirebaseInstanceIDService", "start", "()V");
    ASSERT_TRUE(waitUntil([&] { return !again.getDevToken().empty(); }));
    EXPECT_EQ(again.getDevToken(), first);
}

}  // namespace
}  // namespace zavolo
