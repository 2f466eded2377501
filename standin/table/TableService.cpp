/*
 * Routes users' commands to tables and moves the tables' shared clock. Tables live in a map keyed
 * by a six-digit code; a command is matched to its table by the code read from its body, and an
 * unknown code gets a reply only for a few commands. The clock moves only in advanceTo, which
 * fires due tables one at a time. Tables share one world object: outbox, balances, options, random
 * source and clock. A table that closes while handling a command or firing is erased just after
 * that call returns.
 */
#include "standin/table/TableService.h"

#include <map>

#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "standin/table/Table.h"

namespace standin {

namespace cmd = zavolo::cmd;
namespace wire = zavolo::wire;
using engine::ByteView;
using engine::readRecord;

namespace {

// The record type must have a gameCode field. A body that cannot be read as that record gives
// nothing, so handle drops the command without a reply.
template <class Record>
std::optional<std::int32_t> codeIn(ByteView body) {
    if (const auto record = readRecord<Record>(body))
        return record->gameCode.value();
    return std::nullopt;
}

// The table code that a command names; nothing for a command of no table or a record cut short.
std::optional<std::int32_t> codeOf(std::uint16_t mainId, std::uint16_t subId, ByteView body) {
    if (mainId == cmd::kMainGameUser) {
        switch (subId) {
            case cmd::game_user::kDismissTable:
            case cmd::game_user::kStartTable:
            case cmd::game_user::kExitTable:
            case cmd::game_user::kRequestWaitUser:
                return codeIn<wire::TableReq>(body);
            case cmd::game_user::kEnterTable:
                return codeIn<wire::EnterTableReq>(body);
            // Chat carries its table code in targetID rather than gameCode, so codeIn does not fit
            // here.
            case cmd::game_user::kGameChat:
                if (const auto head = readRecord<wire::ChatReqHead>(body))
                    return head->targetID.value();
                return std::nullopt;
            case cmd::game_user::kGameScene:
                return codeIn<wire::GameUserReq>(body);
            case cmd::game_user::kStandUp:
            case cmd::game_user::kSitDown:
                return codeIn<wire::SeatReq>(body);
            case cmd::game_user::kBuyScore:
                return codeIn<wire::BuyScoreReq>(body);
            case cmd::game_user::kCancelBuyScore:
            case cmd::game_user::kRequestBuyScoreList:
            case cmd::game_user::kStartGame:
                return codeIn<wire::GameCodeReq>(body);
            case cmd::game_user::kAgreeBuyScore:
                return codeIn<wire::AgreeBuyScoreReq>(body);
            case cmd::game_user::kSetAutoBuyScore:
                return codeIn<wire::SetAutoBuyScoreReq>(body);
            case cmd::game_user::kPauseGame:
                return codeIn<wire::PauseGameReq>(body);
            // A sub-command not listed above gives no code and is dropped before any table sees
            // it, so a new table command needs a case here as well as its handling in the table.
            default:
                return std::nullopt;
        }
    }
    if (mainId == cmd::kMainGame) {
        switch (subId) {
            case cmd::game::kAddScore:
                return codeIn<wire::AddScoreReq>(body);
            case cmd::game::kInstantPlayerRecord:
            case cmd::game::kGameReview:
            case cmd::game::kGetSidePort:
                return codeIn<wire::GameUserReq>(body);
            case cmd::game::kShareHandPoker:
                return codeIn<wire::ShareHandPokerReq>(body);
            case cmd::game::kBuyInsureScore:
                return codeIn<wire::BuyInsureReq>(body);
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

constexpr int kMostSteps = 10'000'000;

}  // namespace

// Holds the world and the tables that refer to it. The world is declared first so that it is
// destroyed last, after the tables holding references to it.
class TableService::Impl {
public:
    Impl(Outbox& outbox, People& people, TableOptions options, std::function<void(const ClosedGame&)>* onClosed)
        : world{.outbox = outbox, .people = people, .options = std::move(options), .random = {}, .onClosed = onClosed} {
        // Seeds from world.options because the options parameter has already been moved from. The
        // same seed and the same sequence of draws give the same table codes.
        world.random.seed(world.options.seed);
    }

    // An unreadable request or an unknown user gets no answer; the later checks answer with a
    // reason. The amounts are checked before the club, so a request that fails both is refused
    // with BadAmount.
    void create(UserId from, ByteView body) {
        const auto request = readRecord<wire::CreateTableReq>(body);
        const auto person = world.people.find(from);
        if (!request || !person)
            return;
        const auto refuse = [&](Refusal refusal) {
            world.outbox.send(from, cmd::kMainGameUser, cmd::game_user::kCreateTableFailure,
                              wire::CreateTableFailure{static_cast<std::int32_t>(refusal)});
        };
        if (!Table::acceptable(*request)) {
            refuse(Refusal::BadAmount);
            return;
        }
        if (request->createType == 2 && !world.people.foundedClub(from, request->gameFromID)) {
            refuse(Refusal::NotAllowed);
            return;
        }
        // Codes run from 100000 to 999999: a draw of 1234567 leaves 334567 after the remainder and
        // gives 434567. A code already in use is drawn again, since the map needs unique keys.
        std::int32_t code = 0;
        do
            code = 100000 + static_cast<std::int32_t>(world.random() % 900000);
        while (tables.contains(code));
        auto table = std::make_unique<Table>(world, code, *person, *request);
        // The record must be sent before the next line, which moves the table into the map and
        // leaves this pointer empty.
        world.outbox.send(from, cmd::kMainGameUser, cmd::game_user::kCreateTableSuccess, table->record());
        tables.emplace(code, std::move(table));
    }

    // A command for a table that is not there, or no longer: the answers that let the client forget it.
    void missing(UserId from, std::uint16_t mainId, std::uint16_t subId, std::int32_t code) {
        if (mainId != cmd::kMainGameUser)
            return;
        const auto refusal = static_cast<std::int32_t>(Refusal::NoSuchTable);
        switch (subId) {
            case cmd::game_user::kEnterTable:
                world.outbox.send(from, mainId, cmd::game_user::kEnterTableError,
                                  wire::EnterTableError{.gameCode = code, .errorCode = refusal});
                return;
            case cmd::game_user::kRequestWaitUser:
                world.outbox.send(from, mainId, cmd::game_user::kRequestWaitUserError,
                                  wire::WaitUserError{.gameCode = code, .gameState = 0});
                return;
            case cmd::game_user::kStartTable:
                world.outbox.send(from, mainId, cmd::game_user::kStartTableError,
                                  wire::StartTableError{.gameCode = code});
                return;
            case cmd::game_user::kDismissTable:
                world.outbox.send(from, mainId, cmd::game_user::kDismissTableError, wire::TableRefusal{});
                return;
            // Leaving a table that is gone is answered as a success, since the user is already out
            // of it.
            case cmd::game_user::kExitTable:
                world.outbox.send(from, mainId, cmd::game_user::kExitTableSuccess,
                                  wire::ExitTable{.userID = from, .gameCode = code});
                return;
            default:
                return;
        }
    }

    // Call this only after a table's own method has returned; erasing earlier would destroy the
    // table while its code is still running.
    void forgetClosed() {
        std::erase_if(tables, [](const auto& entry) { return entry.second->closed(); });
    }

    TableWorld world;
    std::map<std::int32_t, std::unique_ptr<Table>> tables;
};

// Impl gets the address of onClosed, not a copy, so a callback assigned after construction is
// still the one reached. The service can be neither copied nor moved, so the address stays valid.
TableService::TableService(Outbox& outbox, People& people, TableOptions options)
    : m_impl(std::make_unique<Impl>(outbox, people, std::move(options), &onClosed)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that class.
TableService::~TableService() = default;

void TableService::handle(UserId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body) {
    // Creation names no existing table, so it is handled before the lookup by code.
    if (mainId == cmd::kMainGameUser && subId == cmd::game_user::kCreateTable) {
        m_impl->create(from, body);
        return;
    }
    const std::optional<std::int32_t> code = codeOf(mainId, subId, body);
    if (!code)
        return;
    const auto found = m_impl->tables.find(*code);
    if (found == m_impl->tables.end()) {
        m_impl->missing(from, mainId, subId, *code);
        return;
    }
    found->second->command(from, mainId, subId, body);
    m_impl->forgetClosed();
}

void TableService::advanceTo(std::chrono::milliseconds now) {
    TableWorld& world = m_impl->world;
    // Everything due up to `now` happens in the order of its moments, each at its own. Every step moves a table on;
    // the bound only keeps a fault from hanging the server.
    for (int step = 0; step < kMostSteps; ++step) {
        // The search starts afresh on each step, because firing can change a table's next moment
        // or close it. With A due at 100, B at 50 and now at 120, B fires first; if B is then due
        // at 110, the order goes on with A at 100 and B at 110.
        Table* next = nullptr;
        Millis at{0};
        for (const auto& [code, table] : m_impl->tables) {
            const std::optional<Millis> due = table->nextDue();
            // The strict comparison leaves a tie to the table with the lower code, as the map is
            // walked in code order.
            if (due && *due <= now && (!next || *due < at)) {
                next = table.get();
                at = *due;
            }
        }
        if (!next)
            break;
        // A moment already behind the clock fires at the present clock time, so the clock never
        // runs backwards.
        world.now = std::max(world.now, at);
        next->fire();
        m_impl->forgetClosed();
    }
    // The clock reaches now even when nothing was due; an earlier now leaves it unchanged.
    world.now = std::max(world.now, now);
}

void TableService::disconnected(UserId id) {
    for (const auto& [code, table] : m_impl->tables)
        table->disconnected(id);
}

std::vector<TableSummary> TableService::clubTables(std::int32_t clubId) const {
    std::vector<TableSummary> summaries;
    // A clubId of 0 matches nothing, even tables that report 0 themselves.
    for (const auto& [code, table] : m_impl->tables)
        if (clubId != 0 && table->clubId() == clubId)
            summaries.push_back(table->summary());
    return summaries;
}

std::int64_t TableService::chipsOnTables() const {
    std::int64_t total = 0;
    for (const auto& [code, table] : m_impl->tables)
        total += table->chips();
    return total;
}

std::optional<std::vector<std::int64_t>> TableService::chairStacks(std::int32_t gameCode) const {
    const auto found = m_impl->tables.find(gameCode);
    // An unknown code gives nothing, which differs from a table with free chairs only: that gives
    // kChairs zeros.
    if (found == m_impl->tables.end())
        return std::nullopt;
    std::vector<std::int64_t> stacks;
    for (int chair = 0; chair < kChairs; ++chair)
        stacks.push_back(found->second->chairStack(chair));
    return stacks;
}

std::optional<TableState> TableService::state(std::int32_t gameCode, UserId viewer) const {
    const auto found = m_impl->tables.find(gameCode);
    if (found == m_impl->tables.end())
        return std::nullopt;
    return found->second->state(viewer);
}

}  // namespace standin
