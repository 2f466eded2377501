#pragma once

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "standin/Clock.h"
#include "standin/GameServer.h"
#include "standin/Hall.h"
#include "standin/Web.h"
#include "standin/World.h"
#include "standin/table/TableService.h"

// The whole stand-in: the world, the game server with its hall and tables, and the web services, on one event loop.
// With the test hooks on, the web server also takes orders from a test under "/standin/": move the manual clock,
// drop a user's connection, fail the next requests of a path, send a given frame or bytes, read an SMS code, the
// chips in play and the stacks of a table's chairs.
namespace standin {

class StandIn {
public:
    struct Options {
        std::uint64_t seed = 1;
        // Card bytes to deal first, in dealing order.
        std::vector<std::uint8_t> stackedDeck;
        // The clock stands still until a test moves it.
        bool manualClock = false;
        bool testHooks = false;
        bool computerPlayers = true;
        // Stops when its standard input reaches its end: when whoever started it, holding the other end, has gone.
        bool stopAtInputEnd = false;
        std::uint16_t gamePort = 0;
        std::uint16_t webPort = 0;
        std::string salt;
        std::string clientVersion;
    };

    static constexpr std::chrono::seconds kHeartbeatEvery{10};

    explicit StandIn(Options options);
    ~StandIn();

    std::uint16_t gamePort() const { return m_server->port(); }
    // 0 when the web port could not be had.
    std::uint16_t webPort() const { return m_webPort; }

    // Runs the event loop until stop().
    void run();
    void stop();

private:
    // What the clock has brought: heartbeats, and the tables' time-outs and moves.
    void tick();
    void scheduleTick();
    void addTestHooks();
    // "/standin/crowd": made-up people who join a club or ask to.
    void addClubCrowdHook();
    void addTableStateHook();

    Options m_options;
    asio::io_context m_io;
    asio::steady_timer m_timer;
    Clock m_clock;
    World m_world;
    std::unique_ptr<GameServer> m_server;
    std::unique_ptr<TableService> m_tables;
    std::unique_ptr<Hall> m_hall;
    std::unique_ptr<Web> m_web;
    std::uint16_t m_webPort = 0;
    std::chrono::milliseconds m_nextHeartbeat{0};
};

}  // namespace standin
