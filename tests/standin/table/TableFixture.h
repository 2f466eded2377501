#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HandMessages.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableMessages.h"
#include "protocol/wire/TableRecord.h"
#include "standin/table/TableService.h"

namespace standin::testing {

namespace cmd = zavolo::cmd;
namespace wire = zavolo::wire;

// One frame that the tables sent.
struct Sent {
    UserId to = 0;
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
    std::vector<std::uint8_t> body;

    template <class Record>
    Record as(std::size_t offset = 0) const {
        Record record{};
        EXPECT_GE(body.size(), offset + sizeof record) << "frame " << mainId << "/" << subId;
        if (body.size() >= offset + sizeof record)
            std::memcpy(&record, body.data() + offset, sizeof record);
        return record;
    }
    template <class Record>
    std::vector<Record> entries(std::size_t head) const {
        std::vector<Record> all;
        for (std::size_t at = head; at + sizeof(Record) <= body.size(); at += sizeof(Record))
            all.push_back(as<Record>(at));
        return all;
    }
};

class RecordingOutbox : public Outbox {
public:
    using Outbox::send;
    void send(UserId to, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body) override {
        sent.push_back({to, mainId, subId, {body.begin(), body.end()}});
    }
    std::vector<Sent> sent;
};

// Users 1 to 20, each with a hall balance; user 1 founded club 77.
class Accounts : public People {
public:
    static constexpr std::int64_t kBalance = 1'000'000;
    static constexpr std::int32_t kClub = 77;

    Accounts() {
        for (UserId id = 1; id <= 20; ++id)
            balance[id] = kBalance;
    }
    std::optional<Person> find(UserId id) const override {
        if (!balance.contains(id))
            return std::nullopt;
        return Person{.id = id, .name = "player" + std::to_string(id), .gender = static_cast<std::uint8_t>(id % 2)};
    }
    bool take(UserId id, std::int64_t amount) override {
        if (!balance.contains(id) || balance[id] < amount)
            return false;
        balance[id] -= amount;
        taken += amount;
        return true;
    }
    void give(UserId id, std::int64_t amount) override {
        balance[id] += amount;
        given += amount;
    }
    bool foundedClub(UserId id, std::int32_t clubId) const override { return id == 1 && clubId == kClub; }

    std::int64_t total() const {
        std::int64_t sum = 0;
        for (const auto& [id, amount] : balance)
            sum += amount;
        return sum;
    }

    std::map<UserId, std::int64_t> balance;
    std::int64_t taken = 0;
    std::int64_t given = 0;
};

// Card bytes by name: "As" is the ace of the first colour, "Td" the ten of the fourth.
std::uint8_t card(const char* name);
std::vector<std::uint8_t> cards(std::initializer_list<const char*> names);

struct TableSettings {
    std::uint16_t createType = 0;
    std::int32_t clubId = 0;
    std::int32_t enterScore = 100;
    std::uint16_t smallBlind = 1;
    std::uint16_t bigBlind = 2;
    std::uint16_t minRate = 1;
    std::uint16_t maxRate = 10;
    bool control = false;
    bool insurance = false;
    std::int32_t minutes = 60;
};

// A table service with a recording outbox, the accounts above and a clock that the test moves.
class TableFixture : public ::testing::Test {
protected:
    explicit TableFixture(TableOptions options = {.seed = 7, .stackedDeck = {}, .computerPlayers = false});
    void remake(TableOptions options);

    void command(UserId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    template <engine::PlainRecord Record>
    void command(UserId from, std::uint16_t mainId, std::uint16_t subId, const Record& record) {
        command(from, mainId, subId, engine::bytesOf(record));
    }
    void advance(std::chrono::milliseconds by);

    // Creates a table of `owner` and answers its code (0 when refused).
    std::int32_t create(UserId owner, const TableSettings& settings = {});
    void startTable(UserId owner, std::int32_t code);
    void enterView(UserId user, std::int32_t code);
    void sit(UserId user, std::int32_t code, int chair);
    void buy(UserId user, std::int32_t code, std::int32_t amount);
    void startGame(UserId owner, std::int32_t code);
    void act(UserId user, std::int32_t code, std::uint8_t action, std::int32_t amount = 0);
    // A started, dealing table with `users` in chairs 0, 1, ... each with `stacks[i]` bought in.
    std::int32_t table(const std::vector<UserId>& users, const std::vector<std::int32_t>& stacks,
                       const TableSettings& settings = {});

    // The frames sent to `to` with that main and sub id, oldest first; all frames when `since` is left out.
    std::vector<Sent> framesTo(UserId to, std::uint16_t mainId, std::uint16_t subId, std::size_t since = 0) const;
    std::optional<Sent> lastTo(UserId to, std::uint16_t mainId, std::uint16_t subId) const;
    // The sub ids of main 200 sent to `to` from frame `since` on.
    std::vector<int> handSubs(UserId to, std::size_t since) const;
    std::size_t mark() const { return m_outbox.sent.size(); }
    wire::Action lastAction(UserId to) const;

    RecordingOutbox m_outbox;
    Accounts m_accounts;
    std::unique_ptr<TableService> m_service;
    std::vector<ClosedGame> m_closed;
    std::chrono::milliseconds m_now{1'700'000'000'000};
};

}  // namespace standin::testing
