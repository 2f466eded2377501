/*
 * Drives a table service from inside a test and reads back what it sent. The command helpers pack
 * a wire record and hand it to the service, whose replies land in the recording outbox; the
 * readers then search that log by receiver and message ids. A test usually takes a mark, sends a
 * command and looks at the frames from the mark on. Tables need a fixed order of calls: create,
 * start, view, sit, buy, and only then start the game. Time is a number that moves when a test
 * advances it.
 */
#include "tests/standin/table/TableFixture.h"

#include <cstring>

namespace standin::testing {

// The colour goes in the high four bits and the rank, counted from 1, in the low four: "Qc" is
// colour 2 and rank 12, so 0x2C. No valid name gives 0, which leaves 0 free for a hidden card. An
// unknown letter fails the test, but a byte is still returned.
std::uint8_t card(const char* name) {
    static const std::string kValues = "A23456789TJQK";
    static const std::string kColours = "shcd";
    const auto value = kValues.find(name[0]);
    const auto colour = kColours.find(name[1]);
    EXPECT_NE(value, std::string::npos) << name;
    EXPECT_NE(colour, std::string::npos) << name;
    return static_cast<std::uint8_t>((colour << 4) | (value + 1));
}

std::vector<std::uint8_t> cards(std::initializer_list<const char*> names) {
    std::vector<std::uint8_t> bytes;
    for (const char* name : names)
        bytes.push_back(card(name));
    return bytes;
}

TableFixture::TableFixture(TableOptions options) {
    remake(std::move(options));
}

// Replaces the service alone. The outbox, the accounts, the closed games and the clock carry over,
// so frames of the former service remain in the log.
void TableFixture::remake(TableOptions options) {
    m_service = std::make_unique<TableService>(m_outbox, m_accounts, std::move(options));
    m_service->onClosed = [this](const ClosedGame& game) { m_closed.push_back(game); };
    // Gives the new service the current time before it gets its first command.
    m_service->advanceTo(m_now);
}

void TableFixture::command(UserId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body) {
    m_service->handle(from, mainId, subId, body);
}

void TableFixture::advance(std::chrono::milliseconds by) {
    m_now += by;
    m_service->advanceTo(m_now);
}

std::int32_t TableFixture::create(UserId owner, const TableSettings& settings) {
    // Limits the search to this request, so a refusal is not hidden by the success frame of an
    // earlier table.
    const std::size_t since = mark();
    const wire::CreateTableReq request{
        .createType = settings.createType,
        .gameFromID = settings.clubId,
        .gameFromName = "club",
        .gameType = 7,
        .gameName = "table",
        .enterScore = settings.enterScore,
        .feeScore = 0,
        .isControlBuyScore = settings.control,
        .gameTime = settings.minutes,
        .isInsurance = settings.insurance,
        .smallBlind = settings.smallBlind,
        .bigBlind = settings.bigBlind,
        .isAdvancedSetup = 1,
        .minEnterRate = settings.minRate,
        .maxEnterRate = settings.maxRate,
    };
    command(owner, cmd::kMainGameUser, cmd::game_user::kCreateTable, request);
    const auto created = framesTo(owner, cmd::kMainGameUser, cmd::game_user::kCreateTableSuccess, since);
    return created.empty() ? 0 : created.back().as<wire::TableRecord>().gameCode.value();
}

void TableFixture::startTable(UserId owner, std::int32_t code) {
    command(owner, cmd::kMainGameUser, cmd::game_user::kStartTable,
            wire::TableReq{.gameID = 1, .gameCode = code, .userID = owner});
}

// Mode 1 asks for the table view, which is refused until the table has been started.
void TableFixture::enterView(UserId user, std::int32_t code) {
    command(user, cmd::kMainGameUser, cmd::game_user::kEnterTable,
            wire::EnterTableReq{.gameID = 1, .mode = 1, .gameCode = code, .userID = user});
}

void TableFixture::sit(UserId user, std::int32_t code, int chair) {
    command(user, cmd::kMainGameUser, cmd::game_user::kSitDown,
            wire::SeatReq{.gameCode = code, .userID = user, .gameID = 1, .chair = static_cast<std::uint16_t>(chair)});
}

// The amount is in chips, not units, and excludes the fee, which the hall account pays on top.
void TableFixture::buy(UserId user, std::int32_t code, std::int32_t amount) {
    command(user, cmd::kMainGameUser, cmd::game_user::kBuyScore,
            wire::BuyScoreReq{.playerID = user, .gameCode = code, .score = amount});
}

void TableFixture::startGame(UserId owner, std::int32_t code) {
    command(owner, cmd::kMainGameUser, cmd::game_user::kStartGame, wire::GameCodeReq{code});
}

// Actions used by the tests: 1 folds, 2 checks, 3 calls, 4 raises to the given amount and 5 goes
// all-in. Just the raise needs an amount.
void TableFixture::act(UserId user, std::int32_t code, std::uint8_t action, std::int32_t amount) {
    command(user, cmd::kMainGame, cmd::game::kAddScore,
            wire::AddScoreReq{.gameCode = code, .userID = user, .score = amount, .action = action});
}

// Needs a stack for each user. The first hand is already dealt on return, with the blinds taken
// from the stacks.
std::int32_t TableFixture::table(const std::vector<UserId>& users, const std::vector<std::int32_t>& stacks,
                                 const TableSettings& settings) {
    TableSettings open = settings;
    // These override the caller's values. A unit of 1 lets any stack from 1 to 1000 through and
    // makes the fee round down to nothing, so tests can add up chips without it.
    open.minRate = 1;
    open.maxRate = 1000;
    open.enterScore = 1;
    const std::int32_t code = create(users.front(), open);
    // An ASSERT would not compile here, since it returns without a value.
    EXPECT_NE(code, 0);
    startTable(users.front(), code);
    for (std::size_t i = 0; i < users.size(); ++i) {
        enterView(users[i], code);
        sit(users[i], code, static_cast<int>(i));
        buy(users[i], code, stacks[i]);
    }
    // Comes after all purchases, so that everyone is in the first hand.
    startGame(users.front(), code);
    return code;
}

// Returns copies, which stay valid while later commands make the outbox grow.
std::vector<Sent> TableFixture::framesTo(UserId to, std::uint16_t mainId, std::uint16_t subId,
                                         std::size_t since) const {
    std::vector<Sent> found;
    for (std::size_t i = since; i < m_outbox.sent.size(); ++i) {
        const Sent& sent = m_outbox.sent[i];
        if (sent.to == to && sent.mainId == mainId && sent.subId == subId)
            found.push_back(sent);
    }
    return found;
}

// Searches the whole log, so an old frame can answer for a new command; use `framesTo` with a mark
// where that matters.
std::optional<Sent> TableFixture::lastTo(UserId to, std::uint16_t mainId, std::uint16_t subId) const {
    for (auto sent = m_outbox.sent.rbegin(); sent != m_outbox.sent.rend(); ++sent)
        if (sent->to == to && sent->mainId == mainId && sent->subId == subId)
            return *sent;
    return std::nullopt;
}

std::vector<int> TableFixture::handSubs(UserId to, std::size_t since) const {
    std::vector<int> subs;
    for (std::size_t i = since; i < m_outbox.sent.size(); ++i)
        if (m_outbox.sent[i].to == to && m_outbox.sent[i].mainId == cmd::kMainGame)
            subs.push_back(m_outbox.sent[i].subId);
    return subs;
}

wire::Action TableFixture::lastAction(UserId to) const {
    const auto sent = lastTo(to, cmd::kMainGame, cmd::game::kAction);
    EXPECT_TRUE(sent.has_value());
    // With no action yet the test fails, and an empty record spares the caller from reading an
    // empty optional.
    return sent ? sent->as<wire::Action>() : wire::Action{};
}

}  // namespace standin::testing
