/*
 * Runs a poll loop on one thread, which accepts connections, reads them and cuts the bytes into
 * frames, while callers on other threads look at the results and send. Changes to the listener,
 * and the closing of a peer's sending side, are queued as functions and run by that loop, which a
 * byte in a pipe wakes. m_mutex guards the peers, their bytes and frames, and the queue; each
 * peer's own mutex covers sending and the closing of its descriptor. Where both are held, the
 * peer's is taken first.
 */
#include "tests/support/FrameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "net/socket/ControlCommands.h"
#include "net/socket/Frame.h"

namespace zavolo {

// Held by unique_ptr and kept until the server is destroyed, so a Peer* taken under m_mutex stays
// good after the lock is released, even when m_peers grows, and a peer's number never shifts.
struct FrameServer::Peer {
    int fd = -1;
    bool closed = false;
    engine::Bytes received;
    std::size_t parsed = 0;  // how much of `received` has been read as frames
    std::vector<Frame> frames;
    // Held while sending, and by the server's thread while it closes the descriptor.
    std::mutex sending;
};

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

FrameServer::FrameServer() : FrameServer(Options{}) {}

FrameServer::FrameServer(Options options) : m_options(options) {
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        fail("pipe2");
    // Listening starts before the thread does, so port() is set once the constructor returns and a
    // client may connect at once.
    openListener();
    m_thread = std::thread([this] { serve(); });
}

FrameServer::~FrameServer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // poll() waits without a timeout, so the byte is what brings the loop round to see m_stopping.
    // The descriptors are closed after the join, when the loop no longer uses them.
    const char wake = 0;
    (void)!::write(m_wake[1], &wake, 1);
    m_thread.join();
    for (const auto& peer : m_peers) {
        if (peer->fd >= 0)
            ::close(peer->fd);
    }
    if (m_listener >= 0)
        ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

// The first call binds port 0, for which the system picks a free port, and getsockname() reads it
// back into m_port. A later call from resumeListening() finds m_port set and binds the same one.
void FrameServer::openListener() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        fail("socket");
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(m_port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        fail("bind");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    if (::listen(m_listener, m_options.backlog) != 0)
        fail("listen");
}

engine::Bytes FrameServer::frameBytes(std::uint16_t mainId, std::uint16_t subId, engine::ByteView payload) {
    engine::Bytes bytes(sizeof(FrameHead) + payload.size());
    const FrameHead head{.mainId = mainId, .subId = subId};
    std::memcpy(bytes.data(), &head, sizeof head);
    std::copy(payload.begin(), payload.end(), bytes.begin() + sizeof head);
    // Mapped last and over the whole frame, so the ids and payload must be in place by now.
    Common_MappedBuffer(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

int FrameServer::peers() const {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_peers.size());
}

bool FrameServer::hasClosed(int peer) const {
    const std::lock_guard lock(m_mutex);
    return m_peers.at(peer)->closed;
}

engine::Bytes FrameServer::received(int peer) const {
    const std::lock_guard lock(m_mutex);
    return m_peers.at(peer)->received;
}

std::vector<FrameServer::Frame> FrameServer::frames(int peer) const {
    const std::lock_guard lock(m_mutex);
    return m_peers.at(peer)->frames;
}

int FrameServer::count(int peer, std::uint16_t mainId, std::uint16_t subId) const {
    const std::lock_guard lock(m_mutex);
    const auto& frames = m_peers.at(peer)->frames;
    return static_cast<int>(std::ranges::count_if(
        frames, [&](const Frame& frame) { return frame.mainId == mainId && frame.subId == subId; }));
}

void FrameServer::sendRaw(int peer, engine::ByteView bytes) {
    Peer* target = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        target = m_peers.at(peer).get();
    }
    // m_mutex is already released here, since send() may block and the server's thread needs it to
    // go on reading. Holding `sending` for the whole loop keeps two callers' bytes from mixing,
    // and the descriptor from being closed midway.
    const std::lock_guard sending(target->sending);
    std::size_t sent = 0;
    while (target->fd >= 0 && sent < bytes.size()) {
        const ssize_t count = ::send(target->fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0 && errno != EINTR)
            return;
        // An interrupted send returns -1, which counts as 0 bytes, and the loop tries again from
        // the same place.
        sent += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
    }
}

void FrameServer::sendFrame(int peer, std::uint16_t mainId, std::uint16_t subId, engine::ByteView payload) {
    sendRaw(peer, frameBytes(mainId, subId, payload));
}

void FrameServer::closePeer(int peer) {
    // Only the sending half is shut, so the peer is still read until it closes its end, and
    // readFrom() then closes the descriptor.
    onServerThread([this, peer] {
        const Peer& target = *m_peers.at(peer);
        if (target.fd >= 0)
            ::shutdown(target.fd, SHUT_WR);
    });
}

void FrameServer::stopListening() {
    onServerThread([this] {
        ::close(m_listener);
        m_listener = -1;
    });
}

void FrameServer::resumeListening() {
    onServerThread([this] { openListener(); });
}

void FrameServer::stopAccepting() {
    onServerThread([this] { m_options.accepting = false; });
}

void FrameServer::startAccepting() {
    onServerThread([this] { m_options.accepting = true; });
}

// `change` runs with m_mutex held, so it must not call anything that locks it, such as peers().
// Calling this from the server's thread would wait for itself for ever.
void FrameServer::onServerThread(std::function<void()> change) {
    std::unique_lock lock(m_mutex);
    m_changes.push_back(std::move(change));
    const char wake = 0;
    (void)!::write(m_wake[1], &wake, 1);
    // The wait gives up m_mutex, which lets serve() take it and run the queue.
    m_changed.wait(lock, [this] { return m_changes.empty(); });
}

void FrameServer::serve() {
    std::vector<pollfd> watched;
    std::vector<Peer*> watchedPeers;
    for (;;) {
        // Both lists are built anew each round in a fixed order: the pipe, the listener if it is
        // accepting, then the open peers.
        watched.assign({{.fd = m_wake[0], .events = POLLIN, .revents = 0}});
        watchedPeers.clear();
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            // Run before the descriptors are gathered, so a listener just closed or reopened is
            // right in the coming poll.
            for (const std::function<void()>& change : m_changes)
                change();
            m_changes.clear();
            m_changed.notify_all();
            if (m_listener >= 0 && m_options.accepting)
                watched.push_back({.fd = m_listener, .events = POLLIN, .revents = 0});
            for (const auto& peer : m_peers) {
                if (!peer->closed) {
                    watched.push_back({.fd = peer->fd, .events = POLLIN, .revents = 0});
                    watchedPeers.push_back(peer.get());
                }
            }
        }
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            fail("poll");

        if (watched[0].revents) {
            char drained[64];
            // Emptied until the non-blocking read finds nothing; a byte left behind would make
            // every later poll return at once.
            while (::read(m_wake[0], drained, sizeof drained) > 0) {
            }
        }
        // With the listener and three peers, 5 - 3 gives 2; without the listener, 4 - 3 gives 1,
        // and entry 1 is then a peer, not something to accept from.
        const std::size_t firstPeer = watched.size() - watchedPeers.size();
        if (firstPeer == 2 && watched[1].revents) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                const int on = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                auto peer = std::make_unique<Peer>();
                peer->fd = fd;
                const std::lock_guard lock(m_mutex);
                // The new peer is not in this round's lists; it is first polled in the next one.
                m_peers.push_back(std::move(peer));
            }
        }
        for (std::size_t i = 0; i < watchedPeers.size(); ++i) {
            if (watched[firstPeer + i].revents)
                readFrom(*watchedPeers[i]);
        }
    }
}

void FrameServer::readFrom(Peer& peer) {
    std::uint8_t chunk[65536];
    const ssize_t count = ::recv(peer.fd, chunk, sizeof chunk, 0);
    if (count < 0 && errno == EINTR)
        return;
    if (count <= 0) {
        // The end of the stream and a failed read both end here. Taking `sending` first waits for
        // a send under way; fd becomes -1 so that later sends stop and the destructor does not
        // close it twice.
        const std::lock_guard sending(peer.sending);
        const std::lock_guard lock(m_mutex);
        ::close(peer.fd);
        peer.fd = -1;
        peer.closed = true;
        return;
    }
    int probes = 0;
    {
        const std::lock_guard lock(m_mutex);
        probes = takeFrames(peer, chunk, static_cast<std::size_t>(count));
    }
    const engine::Bytes answer = frameBytes(control::kMainId, control::kCheckConnect);
    // Answered after m_mutex is released, as these sends may block too.
    for (; probes > 0; --probes) {
        const std::lock_guard sending(peer.sending);
        if (peer.fd >= 0)
            (void)::send(peer.fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
}

// Called with m_mutex held. A frame may come in pieces or several at once: if 100 bytes arrive as
// 60 and 40, the first call leaves `parsed` alone and the second takes the whole frame.
int FrameServer::takeFrames(Peer& peer, const std::uint8_t* chunk, std::size_t count) {
    int probes = 0;
    peer.received.insert(peer.received.end(), chunk, chunk + count);
    while (peer.received.size() - peer.parsed >= static_cast<std::size_t>(frame::kPrefixSize)) {
        const std::uint8_t* start = peer.received.data() + peer.parsed;
        const auto length = static_cast<std::size_t>(frame::lengthOf(start));
        // A length shorter than the head could not hold the ids read below. Parsing then stays at
        // that spot for good, while `received` goes on growing.
        if (length < sizeof(FrameHead) || peer.received.size() - peer.parsed < length)
            break;
        // Unmapped in a copy, so `received` keeps the bytes as they came. A frame whose check
        // fails is still kept, with `intact` false.
        engine::Bytes plain(start, start + length);
        Frame frame;
        frame.intact = Common_unMappedBuffer(plain.data(), static_cast<int>(length));
        FrameHead head;
        std::memcpy(&head, plain.data(), sizeof head);
        frame.mainId = head.mainId;
        frame.subId = head.subId;
        frame.payload.assign(plain.begin() + sizeof head, plain.end());
        if (m_options.answersProbes && frame.mainId == control::kMainId && frame.subId == control::kCheckConnect)
            ++probes;
        peer.frames.push_back(std::move(frame));
        peer.parsed += length;
    }
    return probes;
}

}  // namespace zavolo
