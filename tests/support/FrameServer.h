#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Bytes.h"

namespace zavolo {

// A game server on 127.0.0.1 at a free port, for tests and benchmarks, on plain POSIX sockets. It accepts
// connections, keeps what each peer sends, both as it came and as frames read with the game server's mapping, and
// sends what it is told to; it answers nothing by itself. Peers are numbered from 0 in the order they came.
// Any thread.
class FrameServer {
public:
    struct Options {
        int backlog = 5;
        // When false, connections wait in the backlog until startAccepting().
        bool accepting = true;
        // When true, the client's connection probe (0/3) is answered at once, as the game server answers it; a
        // server that stays silent lets the client drop the connection after the probe's wait.
        bool answersProbes = false;
    };

    // A frame as the server read it.
    struct Frame {
        std::uint16_t mainId = 0;
        std::uint16_t subId = 0;
        engine::Bytes payload;
        bool intact = false;  // its check byte matched
    };

    FrameServer();
    explicit FrameServer(Options options);
    ~FrameServer();
    FrameServer(const FrameServer&) = delete;
    FrameServer& operator=(const FrameServer&) = delete;

    int port() const { return m_port; }

    // The mapped frame with these ids and payload, as it goes on the wire.
    static engine::Bytes frameBytes(std::uint16_t mainId, std::uint16_t subId, engine::ByteView payload = {});

    // How many connections have been accepted.
    int peers() const;
    // Whether peer `peer` has closed its end.
    bool hasClosed(int peer) const;
    engine::Bytes received(int peer) const;
    std::vector<Frame> frames(int peer) const;
    // The frames of `peer` with these ids.
    int count(int peer, std::uint16_t mainId, std::uint16_t subId) const;

    // Sends bytes as they stand. Blocks until the peer's side has taken them.
    void sendRaw(int peer, engine::ByteView bytes);
    void sendFrame(int peer, std::uint16_t mainId, std::uint16_t subId, engine::ByteView payload = {});
    // Ends the server's side after what was sent; the descriptor goes when the peer closes too.
    void closePeer(int peer);

    // Connecting is refused until resumeListening(), which listens on the same port again.
    void stopListening();
    void resumeListening();
    // Leaves new connections waiting in the backlog, or accepts them again.
    void stopAccepting();
    void startAccepting();

private:
    struct Peer;

    void openListener();
    void serve();
    // Runs `change` on the server's thread between two polls, and returns when it has run.
    void onServerThread(std::function<void()> change);
    void readFrom(Peer& peer);
    // Adds what came to the peer's frames; answers how many of them are probes to answer.
    int takeFrames(Peer& peer, const std::uint8_t* chunk, std::size_t count);

    Options m_options;
    int m_port = 0;
    int m_listener = -1;  // server thread only, once it runs
    int m_wake[2] = {-1, -1};

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Peer>> m_peers;
    std::vector<std::function<void()>> m_changes;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace zavolo
