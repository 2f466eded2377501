/*
 * Stands between the network client and the hall: the constructor registers onMsg as the client's
 * listener, and onMsg sorts what arrives into state changes, which become notifications, and data
 * frames, which go to HallMessageController. The connect and stop methods only pass on to the
 * client.
 */
#include "protocol/hall/MainMessageController.h"

#include "core/Notifications.h"
#include "core/ZavoloConfig.h"
#include "engine/io/Settings.h"
#include "net/socket/NetworkClient.h"
#include "net/socket/NetworkMsg.h"
#include "net/socket/NetworkStateMsg.h"
#include "protocol/hall/HallMessageController.h"

namespace zavolo {
namespace {

// Where a developer's own game server listens unless the settings say otherwise.
constexpr int kDevelopmentPort = 9000;
// What NETWORKESUCCESS carries.
constexpr int kConnected = 3;
// What NETWORKERROR carries: the connect failed, or a running connection was lost.
constexpr int kConnectFailed = 3;
// The number 3 also stands for success under the other notification, so a listener must go by the
// notification's name and use the number only to tell 3 from 4.
constexpr int kConnectionLost = 4;

}  // namespace

MainMessageController::MainMessageController() {
    NetworkClient::getInstance()->setMessageListener([this](MsgBase* msg) { onMsg(msg); });
}

MainMessageController::~MainMessageController() {
    // The listener captures `this`, so it must be removed before the object is gone. The client is
    // looked up with find and tested for null, as it may already be gone itself.
    if (NetworkClient* client = Services::find<NetworkClient>())
        client->setMessageListener({});
}

bool MainMessageController::startConnect(int flag, const char* host, unsigned short port) {
    return NetworkClient::getInstance()->startConnect(flag, host, port);
}

void MainMessageController::stopConnect(int flag) {
    NetworkClient::getInstance()->stopConnect(flag);
}

void MainMessageController::stop() {
    stopConnect(0);
}

bool MainMessageController::start() {
    // Unless a developer names another, the development server runs beside the packaged game server, on its own port.
    const std::string host =
        settings().string("dev-server-host", ZavoloConfig::getInstance()->getDefaultLoginServer().ip);
    // The setting must lie between 0 and 65535, because the cast below keeps only the low 16 bits:
    // 70000 would become 4464.
    const int port = settings().integer("dev-server-port", kDevelopmentPort);
    if (startConnect(0, host.c_str(), static_cast<unsigned short>(port)))
        return true;
    logError("[error]  MainMessageController start startConnect error.");
    return false;
}

void MainMessageController::onMsg(MsgBase* msg) {
    if (!msg)
        return;
    // The type tag chooses the route, and each route checks the class again with dynamic_cast, so
    // a message whose tag and class disagree is dropped.
    if (msg->getType() == MsgBase::kStateMsg)
        onNetworkState(msg);
    else if (msg->getType() == MsgBase::kDataMsg)
        onNetworkMsg(msg);
}

void MainMessageController::onNetworkState(MsgBase* msg) {
    const auto* state = dynamic_cast<NetworkStateMsg*>(msg);
    if (!state)
        return;
    switch (state->getState()) {
        case NET_STATE_CONNECTED:
            logInfo("========= state: connected. =========");
            post(notification::kNetworkSuccess, kConnected);
            break;
        case NET_STATE_CONNECT_FAILED:
            logInfo("========= state: connect failed. =========");
            post(notification::kNetworkError, kConnectFailed);
            break;
        case NET_STATE_DISCONNECTED:
            logInfo("========= state: disconnect. =========");
            post(notification::kNetworkError, kConnectionLost);
            break;
        // Only logged, with no notification: listeners hear of a lost connection through the case
        // above.
        case NET_STATE_CLOSED:
            logInfo("========= state: close connect. =========");
            break;
        case NET_STATE_AUTO_RECONNECT:
            post(notification::kAutoReconnect);
            break;
        case NET_STATE_RECONNECT_SUCCESS:
            post(notification::kReconnectSuccess);
            break;
        default:
            break;
    }
}

bool MainMessageController::onNetworkMsg(MsgBase* msg) {
    auto* frame = dynamic_cast<NetworkMsg*>(msg);
    // Frames of other slots are not the hall's and are left unhandled.
    if (!frame || frame->getFlag() != 0)
        return false;
    // The payload is the message's own; the handlers only read it.
    auto* payload = const_cast<unsigned char*>(frame->getBuffer());
    return HallMessageController::getInstance()->handleMessage(frame->getMainId(), frame->getSubId(), payload,
                                                               frame->getLen());
}

}  // namespace zavolo
