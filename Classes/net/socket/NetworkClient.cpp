#include "net/socket/NetworkClient.h"

#include <cstring>

#include "net/socket/ControlCommands.h"
#include "net/socket/Frame.h"
#include "net/socket/NetworkMsg.h"

namespace zavolo {
namespace {

// A lost connection sets the reconnect timer here, so that the first attempt comes in the next frame; after an
// attempt the timer starts again from kRetryTimer, so that the next comes 5 s later.
constexpr float kReconnectDue = 10.0F;
constexpr float kRetryTimer = 5.0F;
constexpr float kCheckInterval = 10.0F;

}  // namespace

NetworkClient::NetworkClient() {
    scheduleEveryFrame("NetworkClient::update", [this](float dt) { update(dt); });
}

NetworkClient::~NetworkClient() {
    for (int flag = 0; flag < kSlots; ++flag) {
        if (RefPtr<SocketClient> client = clientOf(flag))
            client->detach();
    }
}

RefPtr<SocketClient> NetworkClient::clientOf(int flag) {
    const std::lock_guard lock(m_slotMutex);
    return m_slots[flag].client;
}

void NetworkClient::reset(int flag) {
    Slot& slot = m_slots[flag];
    slot.connected = false;
    slot.connecting = false;
    slot.reconnectPending = false;
}

bool NetworkClient::startConnect(int flag, const char* host, unsigned short port) {
    if (!isSlot(flag))
        return false;
    Slot& slot = m_slots[flag];
    if (slot.connected || slot.connecting) {
        logError("NetworkClient::startConnect already connect or connecting Socket.");
        return false;
    }
    slot.connecting = true;
    // The previous client's thread may still be reporting; once detached it reports nothing more.
    if (RefPtr<SocketClient> previous = clientOf(flag))
        previous->detach();

    auto client = makeRef<SocketClient>(flag);
    client->setClient(
        host, port, [this](int from, int state) { socketStateChanged(from, state); },
        [this](int from, const char* frame, int length) { socketMsg(from, frame, length); });
    {
        const std::lock_guard lock(m_slotMutex);
        slot.client = client;
    }
    if (!client->start()) {
        logError(" NetworkClient::startConnect create Socket error.");
        reset(flag);
        return false;
    }
    return true;
}

void NetworkClient::stopConnect(int flag) {
    if (!isSlot(flag))
        return;
    // Stopped first: a report that was under way is over once stop() returns, so nothing sets the flags again.
    if (RefPtr<SocketClient> client = clientOf(flag)) {
        client->stop();
        logInfo("NetworkClient::stopConnect flag is {}.", flag);
    }
    reset(flag);
    // What the stopped connection said and the listener has not yet heard is no longer so: a "connected" of its own
    // would pass for that of the connection that follows. Only its close is told.
    m_queue.drop([flag](const MsgBase& msg) {
        const auto* state = msg.getType() == MsgBase::kStateMsg ? static_cast<const NetworkStateMsg*>(&msg) : nullptr;
        return msg.getFlag() == flag && !(state && state->getState() == NET_STATE_CLOSED);
    });
}

bool NetworkClient::sendData(int flag, int mainCmdId, int subCmdId, const void* data, int len) {
    if (!isSlot(flag))
        return false;
    std::array<char, frame::kMaxSize> buffer;
    const int length = frame::compose(buffer.data(), static_cast<std::uint16_t>(mainCmdId),
                                      static_cast<std::uint16_t>(subCmdId), data, len);
    if (length < 0) {
        logError(" NetworkClient::sendData send data error. flag {} Socket, mainCmdId {}, subCmdId{}", flag, mainCmdId,
                 subCmdId);
        return false;
    }

    const RefPtr<SocketClient> client = clientOf(flag);
    if (!m_slots[flag].connected || !client) {
        logError(" NetworkClient::sendData is not connect . flag {} Socket", flag);
        return false;
    }
    if (!client->sendMessage(buffer.data(), length)) {
        logError(" NetworkClient::sendData send data error. flag {} Socket, mainCmdId {}, subCmdId{}", flag, mainCmdId,
                 subCmdId);
        return false;
    }
    logInfo("NetworkClient::sendData flag is {}, mainID is {}, subID is {}", flag, mainCmdId, subCmdId);
    return true;
}

bool NetworkClient::sendHeartbeatPacket(int flag) {
    return sendData(flag, control::kMainId, control::kHeartbeat, nullptr, 0);
}

// Each change sets the slot's flags before its message is queued: a listener that acts on the message, or a frame
// that follows it, finds the slot as the message says.
void NetworkClient::socketStateChanged(int flag, int state) {
    if (!isSlot(flag))
        return;
    Slot& slot = m_slots[flag];
    switch (state) {
        case SocketClient::kFailed:
            slot.connecting = false;
            pushState(flag, NET_STATE_CONNECT_FAILED);
            break;
        case SocketClient::kConnected:
            slot.connected = true;
            slot.connecting = false;
            // A probe belongs to the connection it went out on: the new one owes no answer for it.
            if (flag == 0)
                m_probeOutstanding = false;
            // Sent before the listener hears of the connection, so that it goes ahead of everything the listener sends.
            sendHeartbeatPacket(flag);
            pushState(flag, NET_STATE_CONNECTED);
            if (slot.reconnectPending.exchange(false)) {
                logInfo("NetworkClient::socketStateChanged reconnect is success flag is {}.", flag);
                pushState(flag, NET_STATE_RECONNECT_SUCCESS);
            }
            break;
        case SocketClient::kLost:
            slot.connected = false;
            slot.reconnectPending = true;
            m_reconnectTimer = kReconnectDue;
            pushState(flag, NET_STATE_DISCONNECTED);
            break;
        case SocketClient::kClosed:
            slot.connected = false;
            pushState(flag, NET_STATE_CLOSED);
            break;
        default:
            break;
    }
}

void NetworkClient::socketMsg(int flag, const char* frame, int len) {
    if (!isSlot(flag) || len < frame::kMinSize)
        return;
    FrameHead head;
    std::memcpy(&head, frame, sizeof head);
    if (head.mainId == control::kMainId && head.subId == control::kHeartbeat) {
        sendHeartbeatPacket(flag);
        return;
    }
    if (head.mainId == control::kMainId && head.subId == control::kCheckConnect) {
        // Answered before it is said, so that whoever reads the log finds the probe answered.
        m_probeOutstanding = false;
        logInfo("NetworkClient::socketMsg get client check connect.");
        return;
    }
    auto msg = makeRef<NetworkMsg>(flag);
    msg->setMainId(head.mainId);
    msg->setSubId(head.subId);
    msg->setBuffer(reinterpret_cast<const unsigned char*>(frame) + sizeof head,
                   static_cast<std::uint16_t>(len - frame::kMinSize));
    pushMsg(std::move(msg));
}

void NetworkClient::pushMsg(RefPtr<MsgBase> msg) {
    m_queue.push(std::move(msg));
}

void NetworkClient::pushState(int flag, NET_STATE_TYPE state) {
    pushMsg(makeRef<NetworkStateMsg>(flag, state));
}

RefPtr<MsgBase> NetworkClient::getMsg() {
    return m_queue.pop();
}

void NetworkClient::pushReleaseMsg(RefPtr<MsgBase> msg) {
    m_queue.keepDelivered(std::move(msg));
}

RefPtr<MsgBase> NetworkClient::getReleaseMsg() {
    return m_queue.popDelivered();
}

void NetworkClient::dispatch(MsgBase* msg) {
    // A copy, so that a listener that replaces itself runs to its end.
    if (const Listener listener = m_listener)
        listener(msg);
}

void NetworkClient::update(float dt) {
    // A delivered message lives into a later frame, so that its listener may keep using it through its own.
    getReleaseMsg();
    while (RefPtr<MsgBase> msg = getMsg()) {
        dispatch(msg);
        pushReleaseMsg(std::move(msg));
    }
    checkHallConnect(dt);
    autoReconnect(dt);
}

void NetworkClient::autoReconnect(float dt) {
    float timer = m_reconnectTimer.load();
    float next = 0;
    do {
        next = timer + dt;
    } while (!m_reconnectTimer.compare_exchange_weak(timer, next));
    if (next <= kReconnectDue)
        return;
    bool started = false;
    for (int flag = 0; flag < kSlots; ++flag) {
        Slot& slot = m_slots[flag];
        RefPtr<SocketClient> client = clientOf(flag);
        if (slot.connected || !slot.reconnectPending || !client)
            continue;
        logInfo("NetworkClient::autoReconnect try to reconnect flag is {}", flag);
        // Queued under the lock that the attempt's own reports need, so that they cannot overtake it.
        m_queue.pushFrom([&]() -> RefPtr<MsgBase> {
            if (!client->tryStart())
                return nullptr;
            started = true;
            return makeRef<NetworkStateMsg>(flag, NET_STATE_AUTO_RECONNECT);
        });
    }
    // A connection lost meanwhile has set the timer to come due again; that stands.
    m_reconnectTimer.compare_exchange_strong(next, started ? kRetryTimer : 0.0F);
}

void NetworkClient::checkHallConnect(float dt) {
    m_checkTimer += dt;
    if (m_checkTimer <= kCheckInterval)
        return;
    Slot& hall = m_slots[0];
    RefPtr<SocketClient> client = clientOf(0);
    if (!m_probeOutstanding) {
        // Marked before it goes: the answer may come on the socket's thread before the send has returned here.
        if (hall.connected && client) {
            m_probeOutstanding = true;
            if (!sendData(0, control::kMainId, control::kCheckConnect, nullptr, 0))
                m_probeOutstanding = false;
        }
        m_checkTimer = 0;
        return;
    }
    logError("NetworkClient::checkHallConnect check is disconnect.");
    if (hall.connected && client) {
        client->stop();
        hall.connected = false;
        hall.reconnectPending = true;
        m_reconnectTimer = kReconnectDue;
    }
    m_probeOutstanding = false;
    m_checkTimer = -kCheckInterval;
}

}  // namespace zavolo
