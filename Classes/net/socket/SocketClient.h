#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "core/Zavolo.h"
#include "net/socket/SocketBase.h"

namespace zavolo {

// A blocking TCP client of the game server that knows frames but no commands. Each start() or tryStart() makes one
// connect attempt on a detached thread of its own; the attempt that connects goes on to read frames on that thread
// until the connection ends. Connection changes and received frames come through two callbacks on that thread, each
// with the client's flag first; a frame passed to the message callback is valid only during the call.
//
// The owner and the client's threads share the client, which is freed when the last of them lets go. stop() ends
// the connection and every attempt begun before it: an attempt that connects after the stop closes again without a
// report. An owner lets go through detach(), after which no callback runs. Any thread.
class SocketClient : public Ref, public SocketBase {
public:
    using StateCallback = std::function<void(int flag, int state)>;
    using MessageCallback = std::function<void(int flag, const char* frame, int length)>;

    enum State { kConnecting = 0, kRunning = 1, kStopped = 2 };
    // The codes of the state callback. A connection reports kConnected, then kLost or kClosed; a first connect
    // that fails reports kFailed, and so does a frame that fails its check or announces a length that no frame has,
    // before the connection is lost.
    enum Report { kFailed = 0, kConnected = 1, kLost = 2, kClosed = 3 };

    explicit SocketClient(int flag);

    // Sets where to connect and whom to tell. Once, before start().
    void setClient(const char* host, unsigned short port, StateCallback onState, MessageCallback onMsg);

    // From stopped only: connects on a new thread. False, doing nothing, in any other state.
    bool start();
    // Unless running: one more connect attempt on a new thread, for reconnecting; several may be under way.
    bool tryStart();
    // Stops, and shuts the connection down, which wakes its reader. Returns once every report that had begun is
    // over.
    void stop();
    // Sends the frame of `len` bytes whose ids and payload begin at byte 4, mapping it in place. True when all of it
    // went out. Frames sent from several threads never interleave on the wire.
    bool sendMessage(void* frame, int len);

    // What an owner does before it lets go: the flag becomes −1, the client stops, and no callback runs afterwards.
    void detach();

    int getFlag() const { return m_flag; }
    int getState() const { return m_state; }

    // The threads of all clients that have not ended yet.
    static int runningThreads();

private:
    bool launch(std::uint64_t generation);
    void process(std::uint64_t generation);
    // The connected descriptor, or −1.
    int connectSocketAdaptiveIPv6(std::uint64_t generation);
    enum FailureReport { kFirstOnly, kEvenRetrying };
    void failAttempt(std::uint64_t generation, FailureReport report = kFirstOnly);
    void recvMessage(int fd, std::uint64_t generation);
    void endConnection(int fd);

    // The callbacks, called with m_callbackMutex held.
    void onState(int state);
    void onMsg(const char* frame, int length);

    // Held while a callback runs and while the callbacks change. Recursive, so that a callback may stop the client.
    std::recursive_mutex m_callbackMutex;
    StateCallback m_stateCallback;
    MessageCallback m_messageCallback;
    std::atomic<int> m_flag;

    // Guards the changes of state, descriptor and generation, so that each is seen with the others.
    std::mutex m_stateMutex;
    std::atomic<int> m_state = kStopped;
    std::atomic<int> m_fd = -1;
    // Counts the stops; an attempt knows the count at its start and gives up when it has moved on.
    std::atomic<std::uint64_t> m_generation = 0;

    std::string m_host;
    unsigned short m_port = 0;
};

}  // namespace zavolo
