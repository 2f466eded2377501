#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "core/Singleton.h"
#include "net/socket/MessageQueue.h"
#include "net/socket/MsgBase.h"
#include "net/socket/NetworkStateMsg.h"
#include "net/socket/SocketClient.h"

namespace zavolo {

// The game-server connection of the whole program. It has two slots (only slot 0 is used), each driven by a
// SocketClient. It sends the frames that the command senders fill, answers the server's heartbeats on the socket
// thread, and turns every other received frame and every change of a connection into a message. Each frame, on the
// GL thread, it hands the messages queued since the frame before to its one listener in the order in which they
// came, probes the hall's connection, and then reconnects a slot whose connection was lost: in the next frame, then
// every 5 s.
//
// The listener, connecting and stopping belong to the GL thread; sendData() may be called from any thread.
class NetworkClient : public Singleton<NetworkClient>, public Owner {
public:
    static constexpr int kSlots = 2;

    // Starts the per-frame step. GL thread.
    NetworkClient();
    // Lets the slots' clients go; no callback reaches the client afterwards.
    ~NetworkClient() override;

    // Hears, on the GL thread, everything that the connection brings, in the order in which it came. A message and
    // its buffer stay valid until the end of the frame in which they were delivered.
    using Listener = std::function<void(MsgBase* msg)>;

    // Replaces the one listener; an empty one for none. GL thread.
    void setMessageListener(Listener listener) { m_listener = std::move(listener); }

    // Connects slot `flag` on a new thread. False when the slot is no slot, or is busy connecting or connected.
    bool startConnect(int flag, const char* host, unsigned short port);
    // Closes slot `flag`; no reconnect follows, and no attempt under way brings the connection back.
    void stopConnect(int flag);
    // Sends one frame with the ids and `len` bytes of `data` (null when `len` is 0) on slot `flag`. True when the
    // whole frame went out. Any thread.
    bool sendData(int flag, int mainCmdId, int subCmdId, const void* data, int len);
    bool sendHeartbeatPacket(int flag);

    // Probes slot 0 every 10 s and, when an answer has not come within 10 s, drops the connection and reconnects:
    // a peer that has fallen silent, or a frame that never comes whole, would otherwise hold the connection for good.
    // The per-frame step runs it.
    void checkHallConnect(float dt);
    // Whether the hall's connection is up with a probe that still waits for its answer. Any thread.
    bool isAwaitingProbeAnswer() const { return m_probeOutstanding && m_slots[0].connected; }

    // The per-frame step: releases the oldest message delivered in an earlier frame, delivers what came, then runs
    // the probe and the reconnect check.
    void update(float dt);

private:
    struct Slot {
        RefPtr<SocketClient> client;  // Changed on the GL thread, read by any thread, under m_slotMutex.
        std::atomic<bool> connected = false;
        std::atomic<bool> connecting = false;
        std::atomic<bool> reconnectPending = false;
    };

    static bool isSlot(int flag) { return flag >= 0 && flag < kSlots; }
    RefPtr<SocketClient> clientOf(int flag);
    void reset(int flag);

    // The callbacks of the slots' clients, on their threads.
    void socketStateChanged(int flag, int state);
    void socketMsg(int flag, const char* frame, int len);

    void pushMsg(RefPtr<MsgBase> msg);
    void pushState(int flag, NET_STATE_TYPE state);
    // The oldest queued message, or null.
    RefPtr<MsgBase> getMsg();
    void pushReleaseMsg(RefPtr<MsgBase> msg);
    // The oldest delivered message, or null.
    RefPtr<MsgBase> getReleaseMsg();
    void dispatch(MsgBase* msg);
    void autoReconnect(float dt);

    Listener m_listener;

    std::mutex m_slotMutex;
    std::array<Slot, kSlots> m_slots;
    std::atomic<float> m_reconnectTimer = 0;

    std::atomic<bool> m_probeOutstanding = false;
    float m_checkTimer = 0;

    MessageQueue m_queue;
};

}  // namespace zavolo
