#pragma once

#include <string>

#include "core/VxRunLoopObserver.h"
#include "core/Zavolo.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace zavolo {

// Registers the device's push token with the account web service, once per member and device. The push service
// hands over each token it issues; after each sign-in the login screen asks for the token to be sent for the member.
// "DeviceTokenNode.xml" under the writable path remembers the members whose token was registered, who are not sent
// again. This base sends nothing; QzNotificationAndroid sends as "android". One instance, made on first use and kept
// until the engine stops. GL thread, but for getInstance().
class QzNotification : public Ref, public Owner {
public:
    static constexpr const char* kStoreName = "DeviceTokenNode.xml";
    static constexpr const char* kPath = "/api/gcm/reg";
    static constexpr const char* kCommand = "SendToken";

    static QzNotification* getInstance();

    ~QzNotification() override;

    void setDevToken(std::string token) { m_devToken = std::move(token); }
    std::string getDevToken() const { return m_devToken; }
    void didNoticeFireBaseInstanceID(std::string token) { setDevToken(std::move(token)); }

    virtual void sendDevTokenToServer(int /*memberId*/) {}
    // Sends the registration when there is a token and the member has none registered on this device.
    void devTokenToServer(int memberId, const std::string& os);
    bool monitorTokenExist();
    void onHttpDevTokenCallback(engine::HttpClient* client, const engine::HttpResponse& response);

private:
    static std::string storePath();

    std::string m_devToken;
    int m_memberId = 0;
};

// A push token from the push service, on its way to the GL thread.
class NotificationRunLoopParams : public VxRunLoopObserver {
public:
    static constexpr const char* kMethod = "didNoticeFireBaseInstanceID";

    NotificationRunLoopParams(std::string token, QzNotification* notification)
        : m_token(std::move(token)), m_notification(notification) {}
    void operate() override;

private:
    std::string m_method = kMethod;
    std::string m_token;
    QzNotification* m_notification;
};

}  // namespace zavolo
