#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "net/socket/SocketBase.h"

namespace zavolo {

// The listening twin of SocketClient: it accepts TCP connections on an IPv4 port and exchanges frames with every
// connected peer. A detached thread accepts, and one detached thread per peer reads its frames; the callbacks come on
// those threads, a frame valid only during its call. The peer list is guarded by the base's mutex, under which every
// send goes out whole. The threads share the server, which is freed when the last of them lets go; an owner lets go
// through detach(), after which no callback runs. Any thread.
class SocketServer : public Ref, public SocketBase {
public:
    using StartCallback = std::function<void(const char* address)>;
    using StateCallback = std::function<void(int peer, int state)>;
    using MessageCallback = std::function<void(int peer, const char* frame, int length)>;

    enum PeerState { kPeerConnected = 1, kPeerDisconnected = 2 };

    // Where to listen and whom to tell. Once, before start().
    void setServer(unsigned short port, StartCallback onStart, StateCallback onState, MessageCallback onMsg);
    // The local IPv4 address to listen on, in dotted form; every address of the host unless set.
    void setListenAddress(const char* address) { m_listenAddress = address ? address : ""; }

    // Listens, reports the host's first IPv4 address to the start callback and starts accepting. False when the
    // socket cannot be made, bound or listened on.
    bool start();
    // Stops listening; the accept thread ends. Connected peers stay.
    void stop();
    // The port listened on, the one the system chose when the server was set to port 0.
    unsigned short getPort() const { return m_port; }

    // Maps the frame in place and sends it to every peer; a failed peer does not stop the others.
    void sendMessage(char* frame, int len);
    // Maps the frame and sends it to `peer`: the bytes sent, 0 when the peer is not connected, −1 when the send
    // failed.
    int sendMessage(int peer, char* frame, int len);

    // Stops listening, ends every connection and silences the callbacks, waiting for a report under way.
    void detach();

    // The peers connected now, in the order they came.
    std::vector<int> peers();
    // The threads of all servers that have not ended yet.
    static int runningThreads();

private:
    void acceptFunc(int listener);
    void recvMessage(int peer);
    bool launch(std::function<void()> work);

    void onStart(const char* address);
    void onState(int peer, int state);
    void onMsg(int peer, const char* frame, int length);

    std::recursive_mutex m_callbackMutex;
    StartCallback m_startCallback;
    StateCallback m_stateCallback;
    MessageCallback m_messageCallback;
    std::atomic<int> m_listener = -1;
    std::atomic<unsigned short> m_port = 0;
    std::string m_listenAddress;
    std::vector<int> m_peers;
    bool m_detached = false;
};

}  // namespace zavolo
