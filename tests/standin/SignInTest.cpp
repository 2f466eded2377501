#include "core/Notifications.h"
#include "engine/io/Settings.h"
#include "hall/data/UserData.h"
#include "net/web/WebApiConfig.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/standin/ClientAgainstStandIn.h"

namespace zavolo {
namespace {

// The client's own protocol layer and web helper against the stand-in program, over real sockets.
class AgainstStandIn : public ClientAgainstStandIn {
protected:
    AgainstStandIn() : ClientAgainstStandIn({"--manual-clock"}) {}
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
