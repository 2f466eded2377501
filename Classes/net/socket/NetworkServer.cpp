/*
 * Carries frames and peer changes from a SocketServer's threads to the GL thread. The socket
 * callbacks wrap what arrives in messages and push them on m_queue; update(), which the
 * constructor schedules for every frame, pops them, calls the listener and then keeps them as
 * delivered. Sends bypass the queue: the frame is composed in a buffer on the caller's stack and
 * the SocketServer writes it before the call returns.
 */
#include "net/socket/NetworkServer.h"

#include <array>

#include "net/socket/ControlCommands.h"
#include "net/socket/Frame.h"
#include "net/socket/NetworkMsg.h"

namespace zavolo {
namespace {

// Lies outside the client's slots 0 and 1, so a listener can tell server messages from a slot's.
constexpr int kServerFlag = -1;

}  // namespace

NetworkServer::NetworkServer() {
    scheduleEveryFrame("NetworkServer::update", [this](float dt) { update(dt); });
}

NetworkServer::~NetworkServer() {
    // The callbacks capture this, so they are cleared before the queue they push to is destroyed.
    if (m_server)
        m_server->detach();
}

bool NetworkServer::startServer(unsigned short port, Listener listener, const char* address) {
    m_listener = std::move(listener);
    if (m_server)
        m_server->detach();
    m_server = makeRef<SocketServer>();
    m_server->setListenAddress(address);
    m_server->setServer(
        port, [this](const char* host) { socketStart(host); },
        [this](int peer, int state) { socketStateChanged(peer, state); },
        [this](int peer, const char* frame, int length) { socketMsg(peer, frame, length); });
    return m_server->start();
}

unsigned short NetworkServer::getPort() const {
    return m_server ? m_server->getPort() : 0;
}

bool NetworkServer::sendData(int mainCmdId, int subCmdId, const void* data, int len) {
    std::array<char, frame::kMaxSize> buffer;
    const int length = frame::compose(buffer.data(), static_cast<std::uint16_t>(mainCmdId),
                                      static_cast<std::uint16_t>(subCmdId), data, len);
    if (length < 0 || !m_server) {
        logError("NetworkServer::sendData send data error. mainCmdId {}, subCmdId {}", mainCmdId, subCmdId);
        return false;
    }
    // The broadcast answers nothing, so true means that the frame was handed over, not that each
    // peer got it.
    m_server->sendMessage(buffer.data(), length);
    return true;
}

int NetworkServer::sendData(int peer, int mainCmdId, int subCmdId, const void* data, int len) {
    std::array<char, frame::kMaxSize> buffer;
    const int length = frame::compose(buffer.data(), static_cast<std::uint16_t>(mainCmdId),
                                      static_cast<std::uint16_t>(subCmdId), data, len);
    if (length < 0 || !m_server) {
        logError("NetworkServer::sendData send data error. mainCmdId {}, subCmdId {}", mainCmdId, subCmdId);
        return 0;
    }
    return m_server->sendMessage(peer, buffer.data(), length);
}

void NetworkServer::socketStart(const char* /*address*/) {}

void NetworkServer::socketStateChanged(int peer, int state) {
    switch (state) {
        case SocketServer::kPeerConnected:
            pushMsg(makeRef<NetworkStateMsg>(kServerFlag, NET_STATE_PEER_CONNECTED, peer));
            break;
        case SocketServer::kPeerDisconnected:
            pushMsg(makeRef<NetworkStateMsg>(kServerFlag, NET_STATE_PEER_DISCONNECTED, peer));
            break;
        case 0:
            pushMsg(makeRef<NetworkStateMsg>(kServerFlag, NET_STATE_SERVER_FAILED, peer));
            break;
        default:
            break;
    }
}

void NetworkServer::socketMsg(int peer, const char* frame, int len) {
    // Keeps len - kMinSize below from going negative; a frame of exactly kMinSize bytes gives an
    // empty payload.
    if (len < frame::kMinSize)
        return;
    FrameHead head;
    // Copied rather than cast, since a char pointer promises no alignment for FrameHead.
    std::memcpy(&head, frame, sizeof head);
    if (head.mainId == control::kMainId && head.subId == control::kHeartbeat)
        return;
    auto msg = makeRef<NetworkMsg>(kServerFlag, peer);
    msg->setMainId(head.mainId);
    msg->setSubId(head.subId);
    // The message needs its own copy, because the reader fills the same buffer again with the
    // peer's next frame.
    msg->setBuffer(reinterpret_cast<const unsigned char*>(frame) + sizeof head,
                   static_cast<std::uint16_t>(len - frame::kMinSize));
    pushMsg(std::move(msg));
}

void NetworkServer::pushMsg(RefPtr<MsgBase> msg) {
    m_queue.push(std::move(msg));
}

RefPtr<MsgBase> NetworkServer::getMsg() {
    return m_queue.pop();
}

void NetworkServer::pushReleaseMsg(RefPtr<MsgBase> msg) {
    m_queue.keepDelivered(std::move(msg));
}

RefPtr<MsgBase> NetworkServer::getReleaseMsg() {
    return m_queue.popDelivered();
}

void NetworkServer::dispatch(MsgBase* msg) {
    // Calls a copy, so that a listener that calls startServer() does not destroy the function that
    // is running.
    if (const Listener listener = m_listener)
        listener(msg);
}

void NetworkServer::update(float /*dt*/) {
    // The returned reference is dropped at once. One message goes per frame: five delivered
    // together take the next five frames to be released.
    getReleaseMsg();
    while (RefPtr<MsgBase> msg = getMsg()) {
        dispatch(msg);
        pushReleaseMsg(std::move(msg));
    }
}

}  // namespace zavolo
