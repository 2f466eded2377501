#include "tests/standin/ClientAgainstStandIn.h"

#include <fmt/format.h>

#include <cstdio>

#include "core/Notifications.h"
#include "core/ZavoloConfig.h"
#include "engine/io/Settings.h"
#include "hall/data/UserData.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {

void pointWebServicesAt(const std::string& webBase) {
    for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
        engine::settings().setString(setting, webBase);
    engine::settings().setString(WebApiConfig::kSignSaltSetting, StandInProcess::kSalt);
}

void pointClientAt(Sandbox& client, std::uint16_t gamePort, const std::string& webBase) {
    pointWebServicesAt(webBase);
    // The file is put in place before init() so that the configuration is read with this port.
    client.overlay("configs/Zavolo.xml",
                   fmt::format("<root><ip>127.0.0.1</ip><port>{}</port><telcode>86</telcode></root>", gamePort));
    ZavoloConfig::getInstance()->init();
    MainMessageController::getInstance();
}

void ClientAgainstStandIn::beforeFrame(float elapsed) {
    if (elapsed > 0)
        awaitTheProbesAnswer();
}

ClientAgainstStandIn::ClientAgainstStandIn(std::vector<std::string> arguments) : standIn(std::move(arguments)) {
    useStandIn();
}

ClientAgainstStandIn::~ClientAgainstStandIn() {
    // The process's output is printed only for a failed test, which keeps passing runs quiet.
    if (HasFailure()) {
        for (const std::string& line : standIn.output())
            std::printf("stand-in: %s\n", line.c_str());
    }
    // The listener is the owner that webGet() registers its requests under, so the same object is
    // used to clear them.
    HttpHelper::clean(&listener);
    MainMessageController::getInstance()->stop();
}

// Also runs after a restart, so it first drops old requests, subscriptions and posts. Without
// that, a second call would leave two handlers per name and record each post twice.
void ClientAgainstStandIn::useStandIn() {
    HttpHelper::clean(&listener);
    listener.stopObservingAll();
    posts.clear();
    pointWebServicesAt(standIn.webBase());
    for (const std::string_view name :
         {notification::kNetworkSuccess, notification::kNetworkError, notification::kLoginSuccess,
          notification::kLoginFailure, notification::kSystemMessageTip, notification::kReconnectSuccess,
          notification::kRelogonBack}) {
        listener.observe(name, [this, name](const Payload& payload) {
            posts.push_back({std::string(name), payload.integer()});
        });
    }
}

// Makes an asynchronous request look like a plain call. The callback writes into locals by
// reference, which is why the function waits for the answer before returning. An empty optional
// means that the request failed, as distinct from an empty reply.
std::optional<std::string> ClientAgainstStandIn::webGet(const std::string& path, const WebApiSign::Form& form) {
    std::optional<std::string> body;
    bool answered = false;
    HttpHelper::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), path, form), &listener,
                            [&](bool ok, const std::string& reply) {
                                answered = true;
                                if (ok)
                                    body = reply;
                            });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return body;
}

// Requests, subscriptions and the connection are taken down before the engine restarts. The set-up
// comes last so that settings and handlers are made on the new engine.
void ClientAgainstStandIn::restartClient() {
    HttpHelper::clean(&listener);
    listener.stopObservingAll();
    MainMessageController::getInstance()->stop();
    restartEngine();
    useStandIn();
}

// Gives back the member ID on success and the reply's error code otherwise. The sign-in key is
// stored in UserData only on success.
int ClientAgainstStandIn::webSignIn(const std::string& phone, const std::string& password) {
    const auto body =
        webGet("/api/member/login",
               WebApiSign::Form().add("m", "").addTyped("password", password).addTyped("username", phone));
    const WebApiReply reply(body.value_or(""));
    if (!reply.succeeded())
        return reply.errcode();
    UserData::getInstance()->setSigninKey(WebApiReply::stringOf(reply.data(), "signin_key"));
    return WebApiReply::intOf(reply.data(), "member_id");
}

// Without a value, a post of that name matches whatever it carries. If the list holds a network
// success with 3, asking for the name alone or with 3 is true, and asking with 4 is false. The
// search covers everything since the last useStandIn().
bool ClientAgainstStandIn::posted(std::string_view name, std::optional<int> value) const {
    for (const auto& [postedName, postedValue] : posts) {
        if (postedName == name && (!value || postedValue == value))
            return true;
    }
    return false;
}

// Returns void because the fatal ASSERT macros need it. A successful connectServer() is only the
// start; the notification tells that the connection stands.
void ClientAgainstStandIn::connect() {
    ASSERT_TRUE(SendHallMsg::connectServer("127.0.0.1", standIn.gamePort()));
    ASSERT_TRUE(waitUntil([&] { return posted(notification::kNetworkSuccess); }));
}

void ClientAgainstStandIn::signIn(const std::string& phone) {
    member = webSignIn(phone, "zavolo");
    // The hall login needs a real member ID, so a zero or negative result ends the sign-in before
    // any connection is made.
    ASSERT_GT(member, 0);
    connect();
    ASSERT_TRUE(SendHallMsg::sendLoginReq(member, "", 0, 0));
    ASSERT_TRUE(waitUntil([&] { return posted(notification::kLoginSuccess); }));
}

}  // namespace zavolo
