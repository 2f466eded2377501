#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "standin/Outbox.h"

// The tables of the stand-in: waiting rooms, seats and buy-ins, and real no-limit hands, all in memory. The server
// hands it every command of mains 199 and 200 from a signed-in user and steps its clock; it answers through the
// outbox. Single-threaded: every call comes from the server's one event loop.
namespace standin {

// What the tables need to know of an account, and the only way they touch its hall balance.
class People {
public:
    virtual ~People() = default;

    struct Person {
        UserId id = 0;
        std::string name;
        std::string headUrl;
        std::uint8_t gender = 0;
    };
    virtual std::optional<Person> find(UserId id) const = 0;

    // Moves chips between the hall balance and a table; false, and nothing moved, when the balance is short.
    virtual bool take(UserId id, std::int64_t amount) = 0;
    virtual void give(UserId id, std::int64_t amount) = 0;

    // Whether `id` may open and run tables for the club `clubId` (its founder).
    virtual bool foundedClub(UserId id, std::int32_t clubId) const = 0;
};

struct TableOptions {
    std::uint64_t seed = 1;
    // Cards to deal first, in dealing order (card bytes as the client knows them); the shuffled rest follows.
    std::vector<std::uint8_t> stackedDeck;
    // Whether a table created by a person is filled with computer players, and how many take a chair when it starts.
    bool computerPlayers = true;
    int computerSeats = 4;
    // The wall-clock second (since 1970) at which the tables' clock reads 0, for the times that tables report.
    std::int64_t startEpoch = 0;
};

// A played game, as the hall's standings and game history keep it.
struct ClosedGame {
    std::int32_t gameCode = 0;
    std::int32_t clubId = 0;
    std::string name;
    UserId creator = 0;
    std::int32_t smallBlind = 0;
    std::int64_t biggestPot = 0;
    // What the insurance won or lost for the players, all of them together.
    std::int64_t insurance = 0;
    std::chrono::milliseconds startedAt{0};
    std::chrono::milliseconds endedAt{0};
    struct Result {
        UserId id = 0;
        std::int64_t buyIn = 0;
        std::int64_t won = 0;  // chips taken away less chips bought
        std::int32_t hands = 0;
    };
    std::vector<Result> results;
};

// A table as the club game list shows it.
struct TableSummary {
    std::int32_t gameCode = 0;
    std::int32_t clubId = 0;
    std::string name;
    std::int32_t seated = 0;
    std::int32_t chairs = 9;
    std::int32_t state = 0;
    // The blinds, length and rules, as the table was made.
    std::int32_t gameID = 0;
    std::int32_t smallBlind = 0;
    std::int32_t bigBlind = 0;
    std::int32_t gameTime = 0;
    std::int32_t enterScore = 0;
    std::int32_t minEnterRate = 1;
    std::int32_t maxEnterRate = 1;
};

// What a table shows one of its users now, as the server holds it: for tests that compare a client's screen with it.
struct TableState {
    struct Chair {
        UserId user = 0;
        std::string name;
        std::int64_t stack = 0;
        // The chips bet in this betting round.
        std::int64_t bet = 0;
        bool inHand = false;
    };
    std::vector<Chair> chairs;
    // Started by the owner, and paused by the owner.
    bool running = false;
    bool paused = false;
    // A hand is being played (between hands there is none).
    bool handOn = false;
    // Everything put in during the hand, and the pots of the betting rounds that have closed, the main pot first.
    std::int64_t potTotal = 0;
    std::vector<std::int64_t> pots;
    std::vector<std::uint8_t> board;
    // The user's own hole cards in the running hand; none when not dealt in.
    std::vector<std::uint8_t> ownCards;
    // The chair whose turn it is, -1 when nobody's, and what it must add to call.
    int toAct = -1;
    std::int64_t toCall = 0;
    // The user has an insurance offer to answer.
    bool insuranceOffered = false;
};

class TableService {
public:
    TableService(Outbox& outbox, People& people, TableOptions options);
    ~TableService();

    // A command of main 199 or 200 from `from`, whose connection is bound to that id.
    void handle(UserId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);

    // Moves the tables' clock on: turn time-outs, pauses, computer players' moves and the pauses between hands.
    void advanceTo(std::chrono::milliseconds now);

    // The user's connection went; a seated player keeps the chair and times out until re-login.
    void disconnected(UserId id);

    std::vector<TableSummary> clubTables(std::int32_t clubId) const;

    // Called once for each table that closes.
    std::function<void(const ClosedGame&)> onClosed;

    // The chips held by all tables now, seated stacks and pots together (for tests of conservation).
    std::int64_t chipsOnTables() const;
    // The stack in each chair of a table, in chair order (0 for a free chair); nothing for no such table.
    std::optional<std::vector<std::int64_t>> chairStacks(std::int32_t gameCode) const;
    // What an open table shows `viewer`; nothing for no such table.
    std::optional<TableState> state(std::int32_t gameCode, UserId viewer) const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace standin
