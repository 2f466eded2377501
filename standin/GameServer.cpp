/*
 * Each connection runs two asynchronous chains: one reads a prefix, then the rest of the frame,
 * then hands the unmapped frame up; the other writes queued frames one at a time. The server
 * routes what comes up by whether the connection is bound to a user, and finds the connection for
 * a send through two maps, user to connection and back, which have to be changed together. A
 * connection ends in shut, which reports to closed, where the maps, the pending cut and the
 * disconnected handler are dealt with. Since that can happen inside a call to close or shut, the
 * callers here hold their own pointer to the connection.
 */
#include "standin/GameServer.h"

#include <asio/read.hpp>
#include <asio/write.hpp>

#include <array>
#include <cstdio>
#include <deque>
#include <vector>

#include "net/socket/ControlCommands.h"
#include "net/socket/Frame.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallMessages.h"

namespace standin {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kForcedOut = 1;

// The prefix stays zero until the mapping call, which gets the complete frame, so the ids and the
// body have to be in place before it.
Bytes frameOf(std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body) {
    Bytes frame(zavolo::frame::kMinSize + body.size());
    const zavolo::WireU16 ids[2] = {mainId, subId};
    std::memcpy(frame.data() + zavolo::frame::kPrefixSize, ids, sizeof ids);
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!body.empty())
        std::memcpy(frame.data() + zavolo::frame::kMinSize, body.data(), body.size());
    zavolo::Common_MappedBuffer(frame.data(), static_cast<int>(frame.size()));
    return frame;
}

}  // namespace

// Held by shared pointer: the handler of a pending read or write captures one too, so the object
// outlives its removal from the server's map until those handlers have run.
class GameServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(GameServer& server, ConnectionId id, asio::ip::tcp::socket socket)
        : m_server(server), m_id(id), m_socket(std::move(socket)) {}

    void start() { readPrefix(); }

    // Nothing more is taken once the connection is closing or silent.
    void write(Bytes bytes, bool counted = false) {
        if (!m_socket.is_open() || m_closing || m_silent)
            return;
        // Counted on queueing, so a frame that shut drops later has still been counted.
        m_sent += counted ? 1 : 0;
        m_queue.push_back(std::move(bytes));
        // A size of one means that the queue was empty and no write is under way. Otherwise the
        // handler of the running write goes on to this frame; starting a second write here could
        // mix the bytes of two frames.
        if (m_queue.size() == 1)
            writeNext();
    }

    // The frames taken for sending that count (see GameServer::framesSent).
    int sent() const { return m_sent; }

    // Sends what was queued and nothing more, and reads on without hearing what comes.
    void silence() { m_silent = true; }

    // Closes once what was queued has gone out.
    void close() {
        // With an empty queue this shuts at once, and the server has forgotten the connection
        // before the call returns. Otherwise the write chain shuts it after the last frame.
        m_closing = true;
        if (m_queue.empty())
            shut();
    }

    void readPrefix() {
        m_frame.resize(zavolo::frame::kPrefixSize);
        asio::async_read(
            m_socket, asio::buffer(m_frame), [self = shared_from_this()](std::error_code error, std::size_t) {
                if (error)
                    return self->shut();
                // The length is read before the frame is unmapped and counts the whole frame,
                // prefix included.
                const int length = zavolo::frame::lengthOf(self->m_frame.data());
                // The lower bound keeps the subtraction in readRest from going below zero, the
                // upper one limits what a peer can make the buffer grow to.
                if (length < zavolo::frame::kMinSize || length > zavolo::frame::kMaxSize) {
                    std::printf("game: connection %u sent a frame of %d bytes; closed\n", self->m_id, length);
                    return self->shut();
                }
                self->readRest(length);
            });
    }

    // Growing the buffer keeps the prefix already read, which the check in deliver needs along
    // with the rest.
    void readRest(int length) {
        m_frame.resize(static_cast<std::size_t>(length));
        asio::async_read(
            m_socket,
            asio::buffer(m_frame.data() + zavolo::frame::kPrefixSize, m_frame.size() - zavolo::frame::kPrefixSize),
            [self = shared_from_this()](std::error_code error, std::size_t) {
                if (error)
                    return self->shut();
                self->deliver();
            });
    }

    void deliver() {
        if (!zavolo::Common_unMappedBuffer(m_frame.data(), static_cast<int>(m_frame.size()))) {
            std::printf("game: connection %u sent a frame that fails its check; closed\n", m_id);
            return shut();
        }
        zavolo::FrameHead head;
        std::memcpy(&head, m_frame.data(), sizeof head);
        // A view into m_frame, good until the next read resizes it. A handler that needs the body
        // for longer has to copy it.
        const std::span<const std::uint8_t> body(m_frame.data() + sizeof head, m_frame.size() - sizeof head);
        if (!m_silent)
            m_server.received(m_id, head.mainId, head.subId, body);
        // The next read starts after the handler has returned, because it reuses the buffer the
        // body lies in. The handler may have closed this connection meanwhile, and then reading
        // ends.
        if (m_socket.is_open() && !m_closing)
            readPrefix();
    }

    // The frame stays at the front of the queue while it is written, since asio does not own the
    // bytes; the handler pops it once they are out. Appending to a deque leaves that front element
    // where it is.
    void writeNext() {
        asio::async_write(m_socket, asio::buffer(m_queue.front()),
                          [self = shared_from_this()](std::error_code error, std::size_t) {
                              // A connection shut meanwhile has dropped its queue with the frame just written.
                              if (error || !self->m_socket.is_open())
                                  return self->shut();
                              self->m_queue.pop_front();
                              if (!self->m_queue.empty())
                                  self->writeNext();
                              else if (self->m_closing)
                                  self->shut();
                          });
    }

    // Closes at once, dropping whatever waits to be written.
    void shut() {
        // A failed read and a failed write may both end here; the server hears of the first alone.
        if (!m_socket.is_open())
            return;
        // Errors are ignored because the peer may be gone already, and the socket is to be closed
        // either way.
        std::error_code ignored;
        m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
        m_queue.clear();
        m_server.closed(m_id);
    }

private:
    GameServer& m_server;
    ConnectionId m_id;
    asio::ip::tcp::socket m_socket;
    Bytes m_frame;
    // The front is the frame being written, the others wait in order of sending.
    std::deque<Bytes> m_queue;
    bool m_closing = false;
    bool m_silent = false;
    int m_sent = 0;
};

// Port 0 lets the system choose a free port, which port() then tells. Accepting begins here but
// makes progress only while the event loop runs.
GameServer::GameServer(asio::io_context& io, std::uint16_t port, Handlers handlers)
    : m_io(io),
      m_acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port)),
      m_handlers(std::move(handlers)) {
    accept();
}

GameServer::~GameServer() {
    std::error_code ignored;
    m_acceptor.close(ignored);
    // Emptied before the connections are closed, so that closing them calls no handler.
    m_handlers = {};
    // A copy, because a connection with nothing queued shuts inside close and is erased from
    // m_connections during the loop.
    const auto connections = m_connections;
    for (const auto& [id, connection] : connections)
        connection->close();
}

std::uint16_t GameServer::port() const {
    return m_acceptor.local_endpoint().port();
}

void GameServer::accept() {
    // One accept is pending at a time and its handler starts the next. An error, such as the one
    // from closing the acceptor, ends the chain.
    m_acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error)
            return;
        const ConnectionId id = ++m_lastId;
        auto connection = std::make_shared<Connection>(*this, id, std::move(socket));
        m_connections[id] = connection;
        connection->start();
        accept();
    });
}

void GameServer::received(ConnectionId from, std::uint16_t mainId, std::uint16_t subId,
                          std::span<const std::uint8_t> body) {
    // Main id 0 belongs to the connection itself and goes no further: a probe is echoed with an
    // empty body, the rest is dropped, signed in or not.
    if (mainId == zavolo::control::kMainId) {
        if (subId == zavolo::control::kCheckConnect)
            sendTo(from, zavolo::control::kMainId, zavolo::control::kCheckConnect, {});
        return;
    }
    const auto bound = m_boundTo.find(from);
    if (bound != m_boundTo.end()) {
        if (m_handlers.command)
            m_handlers.command(bound->second, mainId, subId, body);
    } else if (m_handlers.anonymous) {
        m_handlers.anonymous(from, mainId, subId, body);
    }
}

void GameServer::closed(ConnectionId connection) {
    // The connection may be the last owner of itself; it goes once its handler has returned.
    const auto found = m_connections.find(connection);
    // Already forgotten, so there is nothing left to report.
    if (found == m_connections.end())
        return;
    asio::post(m_io, [keep = found->second] {});
    m_connections.erase(found);
    m_cuts.erase(connection);
    const auto bound = m_boundTo.find(connection);
    if (bound == m_boundTo.end())
        return;
    // Copied before its entry is erased. Both maps are cleared before the handler runs, so
    // online() already answers false there. A connection that bind has replaced is no longer in
    // m_boundTo, and its user is not reported a second time.
    const UserId user = bound->second;
    m_boundTo.erase(bound);
    m_users.erase(user);
    if (m_handlers.disconnected)
        m_handlers.disconnected(user);
}

// A message to a user who is not online is dropped without a word; callers that want it kept must
// ask online() first.
void GameServer::send(UserId to, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body) {
    const auto found = m_users.find(to);
    if (found != m_users.end())
        sendTo(found->second, mainId, subId, body);
}

void GameServer::sendTo(ConnectionId to, std::uint16_t mainId, std::uint16_t subId,
                        std::span<const std::uint8_t> body) {
    const auto found = m_connections.find(to);
    if (found == m_connections.end())
        return;
    if (body.size() > static_cast<std::size_t>(zavolo::frame::kMaxPayload)) {
        std::printf("game: %u/%u of %zu bytes does not fit a frame; not sent\n", mainId, subId, body.size());
        return;
    }
    found->second->write(frameOf(mainId, subId, body), mainId != zavolo::control::kMainId);
    // A pending cut counts down on each frame that gets this far, heartbeats and probe answers
    // included, unlike framesSent. With 2 left, the first frame leaves 1 and the second reaches 0;
    // that one is queued before close is called, so it still goes out.
    if (const auto cut = m_cuts.find(to); cut != m_cuts.end() && --cut->second <= 0) {
        m_cuts.erase(cut);
        close(to);
    }
}

// Bypasses the mapping, the size check, the sent count and the countdown of a cut.
void GameServer::sendRaw(UserId to, std::span<const std::uint8_t> bytes) {
    const auto user = m_users.find(to);
    if (user == m_users.end())
        return;
    if (const auto found = m_connections.find(user->second); found != m_connections.end())
        found->second->write(Bytes(bytes.begin(), bytes.end()));
}

void GameServer::bind(ConnectionId connection, UserId user) {
    if (!m_connections.contains(connection))
        return;
    const auto before = m_users.find(user);
    // Binding the same user to the same connection again skips the take-over and changes nothing.
    if (before != m_users.end() && before->second != connection) {
        const ConnectionId old = before->second;
        // Sent while the old connection is still known; close then lets it go out first.
        sendTo(old, zavolo::cmd::kMainLogin, zavolo::cmd::login::kLogonOut,
               engine::bytesOf(zavolo::wire::ByteCode{kForcedOut}));
        // Unbound before closing, so that closed() finds no user there and the one report of the
        // loss is the call below.
        m_boundTo.erase(old);
        m_users.erase(before);
        close(old);
        // The old connection is gone for the user as surely as a lost one: what it missed is told again.
        if (m_handlers.disconnected)
            m_handlers.disconnected(user);
    }
    // The connection spoke for somebody else until now. That user's entry has to go, or it would
    // lead to a connection bound to another.
    if (const auto previous = m_boundTo.find(connection); previous != m_boundTo.end() && previous->second != user)
        m_users.erase(previous->second);
    m_users[user] = connection;
    m_boundTo[connection] = user;
}

bool GameServer::online(UserId user) const {
    return m_users.contains(user);
}

int GameServer::framesSent(UserId user) const {
    const auto found = m_users.find(user);
    if (found == m_users.end())
        return -1;
    const auto connection = m_connections.find(found->second);
    return connection == m_connections.end() ? -1 : connection->second->sent();
}

void GameServer::drop(UserId user) {
    if (const auto found = m_users.find(user); found != m_users.end()) {
        if (const auto connection = m_connections.find(found->second); connection != m_connections.end()) {
            // Shutting erases the map entry, so a pointer of its own keeps the connection alive
            // through the call. Unlike close, shut loses the frames still queued.
            const auto keep = connection->second;
            keep->shut();
        }
    }
}

void GameServer::cutAfter(UserId user, int frames) {
    const auto found = m_users.find(user);
    if (found == m_users.end())
        return;
    if (frames <= 0)
        return close(found->second);
    // A new count replaces one that is still running.
    m_cuts[found->second] = frames;
}

void GameServer::silence(UserId user) {
    if (const auto found = m_users.find(user); found != m_users.end()) {
        if (const auto connection = m_connections.find(found->second); connection != m_connections.end())
            connection->second->silence();
    }
}

void GameServer::close(ConnectionId connection) {
    if (const auto found = m_connections.find(connection); found != m_connections.end()) {
        const auto keep = found->second;
        keep->close();
    }
}

void GameServer::heartbeat() {
    for (const auto& [id, connection] : m_connections)
        sendTo(id, zavolo::control::kMainId, zavolo::control::kHeartbeat, {});
}

}  // namespace standin
