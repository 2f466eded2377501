#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>

#include "standin/Outbox.h"

// The game server's TCP side: it accepts connections on loopback, reads and writes mapped frames, answers the
// connection's own probe (0/3), ignores the client's heartbeats and sends its own when told to. A connection is
// anonymous until bound to the user who signed in on it; the handlers then hear that user's commands. A frame that is
// too short, too long or fails its check closes the connection. Everything runs on the one event loop of `io`.
namespace standin {

using ConnectionId = std::uint32_t;

class GameServer final : public Outbox {
public:
    struct Handlers {
        // A command on a connection that nobody has signed in on.
        std::function<void(ConnectionId, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t>)>
            anonymous;
        // A command from a signed-in user.
        std::function<void(UserId, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t>)> command;
        // The connection of a signed-in user went.
        std::function<void(UserId)> disconnected;
    };

    GameServer(asio::io_context& io, std::uint16_t port, Handlers handlers);
    ~GameServer() override;

    std::uint16_t port() const;

    using Outbox::send;
    void send(UserId to, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body) override;
    void sendTo(ConnectionId to, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    // Sends bytes as they stand, a frame or not.
    void sendRaw(UserId to, std::span<const std::uint8_t> bytes);

    // From now on the connection speaks for `user`. A connection the user had before is told of the forced log-out
    // (101/3) and closed, and the handlers hear that it went.
    void bind(ConnectionId connection, UserId user);
    bool online(UserId user) const;
    // How many frames have been sent on the user's connection, the connection's own (main id 0) left out; -1 when
    // the user is not online.
    int framesSent(UserId user) const;
    // Closes the user's connection, as a lost network would.
    void drop(UserId user);
    // Lets `frames` more frames reach the user and then closes the connection, which takes nothing more: the network
    // lost at that point of what the server says. 0 closes it once what is under way has gone out.
    void cutAfter(UserId user, int frames);
    // The user's connection stays open but falls silent: once what was queued has gone out nothing more is sent on
    // it, and what comes on it is read and left unanswered, as from a server that has hung.
    void silence(UserId user);
    void close(ConnectionId connection);

    // A heartbeat (0/1) to every connection.
    void heartbeat();

private:
    class Connection;

    void accept();
    void received(ConnectionId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    void closed(ConnectionId connection);

    asio::io_context& m_io;
    asio::ip::tcp::acceptor m_acceptor;
    Handlers m_handlers;
    ConnectionId m_lastId = 0;
    std::map<ConnectionId, std::shared_ptr<Connection>> m_connections;
    std::map<UserId, ConnectionId> m_users;
    std::map<ConnectionId, UserId> m_boundTo;
    // The frames still to go out on a connection that is to be cut.
    std::map<ConnectionId, int> m_cuts;
};

}  // namespace standin
