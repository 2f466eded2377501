#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "core/Singleton.h"
#include "net/socket/MessageQueue.h"
#include "net/socket/MsgBase.h"
#include "net/socket/NetworkStateMsg.h"
#include "net/socket/SocketServer.h"

namespace zavolo {

// A local game-server end for the program's own clients: it listens through a SocketServer, drops the peers'
// heartbeats, turns every other frame and every peer that comes or goes into a message carrying the peer's
// descriptor (flag −1), and hands them, each frame, in arrival order, to its one listener on the GL thread. Nothing
// reconnects. Listening and the listener belong to the GL thread; the sends may come from any thread.
class NetworkServer : public Singleton<NetworkServer>, public Owner {
public:
    using Listener = std::function<void(MsgBase* msg)>;

    // Starts the per-frame step. GL thread.
    NetworkServer();
    // Ends every connection; no callback reaches the server afterwards.
    ~NetworkServer() override;

    // Listens on `port` (0 for one the system picks) of `address` (every IPv4 address of the host when null) and
    // delivers to `listener`. False when listening failed.
    bool startServer(unsigned short port, Listener listener, const char* address = nullptr);
    // The port listened on; 0 before startServer().
    unsigned short getPort() const;

    // Sends one frame to every peer. False when the payload does not fit or no server runs.
    bool sendData(int mainCmdId, int subCmdId, const void* data, int len);
    // Sends one frame to `peer`; the bytes sent, 0 when it is no connected peer or the payload does not fit.
    int sendData(int peer, int mainCmdId, int subCmdId, const void* data, int len);

    // The per-frame step: releases the oldest message delivered in an earlier frame, then delivers what came.
    void update(float dt);

private:
    void socketStart(const char* address);
    void socketStateChanged(int peer, int state);
    void socketMsg(int peer, const char* frame, int len);

    void pushMsg(RefPtr<MsgBase> msg);
    RefPtr<MsgBase> getMsg();
    void pushReleaseMsg(RefPtr<MsgBase> msg);
    RefPtr<MsgBase> getReleaseMsg();
    void dispatch(MsgBase* msg);

    Listener m_listener;
    RefPtr<SocketServer> m_server;
    MessageQueue m_queue;
};

}  // namespace zavolo
