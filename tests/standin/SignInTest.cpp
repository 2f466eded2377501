#include <optional>

#include "core/Notifications.h"
#include "engine/io/Settings.h"
#include "hall/data/UserData.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr const char* kAdaPhone = "008613800000001";

// The client's own protocol layer and web helper against the stand-in program, over real sockets.
class AgainstStandIn : public EngineTest {
protected:
    AgainstStandIn() {
        for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                    WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
            engine::settings().setString(setting, standIn.webBase());
        engine::settings().setString(WebApiConfig::kSignSaltSetting, StandInProcess::kSalt);
        for (const std::string_view name :
             {notification::kNetworkSuccess, notification::kNetworkError, notification::kLoginSuccess,
              notification::kLoginFailure, notification::kSystemMessageTip, notification::kReconnectSuccess,
              notification::kRelogonBack}) {
            listener.observe(name, [this, name](const Payload& payload) {
                posts.push_back({std::string(name), payload.integer()});
            });
        }
    }

    ~AgainstStandIn() override {
        HttpHelper::clean(&listener);
        MainMessageController::getInstance()->stop();
    }

    // The reply body of a signed GET to the account service, or nothing when the transfer failed.
    std::optional<std::string> webGet(const std::string& path, const WebApiSign::Form& form) {
        std::optional<std::string> body;
        bool answered = false;
        HttpHelper::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), path, form), &listener,
                                [&](bool ok, std::string reply) {
                                    answered = true;
                                    if (ok)
                                        body = std::move(reply);
                                });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return body;
    }

    // Signs in on the web as the sign-in screen does; the member id, or the error code.
    int webSignIn(const std::string& phone, const std::string& password) {
        const auto body =
            webGet("/api/member/login",
                   WebApiSign::Form().add("m", "").addTyped("password", password).addTyped("username", phone));
        const WebApiReply reply(body.value_or(""));
        if (!reply.succeeded())
            return reply.errcode();
        UserData::getInstance()->setSigninKey(WebApiReply::stringOf(reply.data(), "signin_key"));
        return WebApiReply::intOf(reply.data(), "member_id");
    }

    bool posted(std::string_view name, std::optional<int> value = std::nullopt) const {
        for (const auto& [postedName, postedValue] : posts) {
            if (postedName == name && (!value || postedValue == value))
                return true;
        }
        return false;
    }

    void connect() {
        ASSERT_TRUE(SendHallMsg::connectServer("127.0.0.1", standIn.gamePort()));
        ASSERT_TRUE(waitUntil([&] { return posted(notification::kNetworkSuccess); }));
    }

    void signIn(const std::string& phone = kAdaPhone) {
        const int member = webSignIn(phone, "zavolo");
        ASSERT_GT(member, 0);
        connect();
        ASSERT_TRUE(SendHallMsg::sendLoginReq(member, "", 0, 0));
        ASSERT_TRUE(waitUntil([&] { return posted(notification::kLoginSuccess); }));
    }

    StandInProcess standIn{{"--manual-clock"}};
    Owner listener;
    std::vector<std::pair<std::string, std::optional<int>>> posts;
};

TEST_F(AgainstStandIn, SignsInOnTheWebAndThenOnTheGameServer) {
    signIn();
    const UserData* me = UserData::getInstance();
    EXPECT_EQ(me->getUserID(), 10001);
    EXPECT_EQ(me->getUserName(), "Ada");
    EXPECT_EQ(me->getScore(), 20000);
    EXPECT_EQ(me->getSignature(), "Plays the river.");
    EXPECT_EQ(me->getSigninKey().size(), 32U);
}

TEST_F(AgainstStandIn, RefusesAWrongPasswordAndAnIdThatHasNotSignedInOnTheWeb) {
    EXPECT_EQ(webSignIn(kAdaPhone, "wrong"), -2);
    EXPECT_EQ(webSignIn("0086139", "zavolo"), -2);
    connect();
    ASSERT_TRUE(SendHallMsg::sendLoginReq(10002, "", 0, 0));
    ASSERT_TRUE(waitUntil([&] { return posted(notification::kLoginFailure); }));
    EXPECT_FALSE(posted(notification::kLoginSuccess));
}

TEST_F(AgainstStandIn, RefusesAQueryWhoseHashDoesNotMatch) {
    engine::settings().setString(WebApiConfig::kSignSaltSetting, "Another-Salt-1234");
    EXPECT_EQ(webSignIn(kAdaPhone, "zavolo"), -7);
}

TEST_F(AgainstStandIn, FailsTheRequestsItIsToldToFail) {
    ASSERT_FALSE(standIn.hook("/standin/fail?path=/api/member/login&count=1").empty());
    EXPECT_FALSE(webGet("/api/member/login", WebApiSign::Form().add("m", "")));
    EXPECT_EQ(webSignIn(kAdaPhone, "zavolo"), 10001);
}

TEST_F(AgainstStandIn, DropsAConnectionWhenToldAndTakesTheUserBackOnReLogin) {
    signIn();
    ASSERT_FALSE(standIn.hook("/standin/drop?mid=10001").empty());
    ASSERT_TRUE(waitUntil([&] { return posted(notification::kNetworkError, 4); }));
    EXPECT_EQ(standIn.hook("/standin/online?mid=10001"), R"({"online":false})");

    posts.clear();
    connect();
    ASSERT_TRUE(SendHallMsg::sendReLoginReq(10001));
    ASSERT_TRUE(waitUntil([&] { return posted(notification::kRelogonBack); }));
    EXPECT_EQ(standIn.hook("/standin/online?mid=10001"), R"({"online":true})");
}

TEST_F(AgainstStandIn, SendsTheFrameItIsGiven) {
    signIn();
    // A system tip of kind 1 with the text "ok".
    ASSERT_FALSE(standIn.hook("/standin/send?mid=10001&main=206&sub=1&body=01006f6b").empty());
    ASSERT_TRUE(waitUntil([&] { return posted(notification::kSystemMessageTip); }));
}

}  // namespace
}  // namespace zavolo
