#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableRecord.h"
#include "standin/table/Deck.h"
#include "standin/table/Hand.h"
#include "standin/table/TableService.h"

namespace standin {

using Millis = std::chrono::milliseconds;

// What every table shares: where it answers, whose balances it moves, the clock and the seeded chance.
struct TableWorld {
    Outbox& outbox;
    People& people;
    TableOptions options;
    std::mt19937_64 random;
    Millis now{0};
    std::function<void(const ClosedGame&)>* onClosed = nullptr;
};

// The reasons of refusals, as the error codes of 51, 53, 59, 71 and 111 carry them.
enum class Refusal : std::int32_t {
    NoSuchTable = 1,
    NotAllowed = 2,
    BadAmount = 3,
    ShortBalance = 4,
    WrongState = 5,
};

// One table: its waiting room, the users watching it, nine chairs, buy-ins with the owner's approval, pauses, the
// hands with their insurance, and the closing results. Every command comes from a signed-in user through the service.
class Table {
public:
    static constexpr std::uint16_t kGameId = 1;
    static constexpr int kTurnSeconds = 15;
    static constexpr int kInsureSeconds = 15;
    static constexpr int kApprovalSeconds = 60;
    static constexpr int kPauseSeconds = 300;

    Table(TableWorld& world, std::int32_t code, const People::Person& owner,
          const zavolo::wire::CreateTableReq& request);

    std::int32_t code() const { return m_code; }
    // 1 in the waiting room, 2 started, 0 closed.
    int state() const { return m_state; }
    bool closed() const { return m_state == 0; }
    UserId owner() const { return m_owner.id; }
    std::int32_t clubId() const;
    zavolo::wire::TableRecord record() const;
    TableSummary summary() const;
    std::int64_t chips() const;

    // Main 199 and 200 commands that name this table.
    void command(UserId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    void advance();
    void disconnected(UserId id);

private:
    struct Seat {
        UserId user = 0;
        bool computer = false;
        std::int64_t stack = 0;
        // The player now in the chair was dealt into the running hand.
        bool dealt = false;
    };
    struct Account {
        std::string name;
        std::uint8_t gender = 0;
        std::int64_t bought = 0;
        std::int64_t cashedOut = 0;
        std::int64_t insurance = 0;
        std::int32_t hands = 0;
    };
    struct Viewer {
        bool connected = true;
        // Left by a dropped connection: the next scene request sends the players and pots too.
        bool needsPlayers = false;
    };
    struct PendingBuy {
        UserId user = 0;
        std::int64_t amount = 0;
        Millis until{0};
    };
    struct InsureOffer {
        std::array<int, 2> pots{255, 255};
        std::array<std::vector<std::uint8_t>, 2> outs;
        std::array<std::int64_t, 2> bought{};
        bool answered = false;
    };
    struct ReviewEntry {
        UserId user = 0;
        std::int64_t won = 0;
        std::array<std::uint8_t, 2> cards{};
        std::array<std::uint8_t, 5> best{};
        std::uint8_t pattern = 0;
        bool inHand = false;
        std::uint8_t stage = 0;
        std::int64_t insurance = 0;
    };
    enum class Phase { Idle, Betting, Insurance, Between };

    // Waiting room and entering.
    void enterRoom(UserId from, const zavolo::wire::EnterTableReq& request);
    void waitList(UserId from);
    void exit(UserId from);
    void dismiss(UserId from);
    void start(UserId from);
    void sendPlayers(UserId to);
    void sendScene(UserId to);
    void sendPots(UserId to);
    void sendBuyApplications(UserId to);
    void chat(UserId from, std::span<const std::uint8_t> body);

    // Seats and buy-ins.
    void sit(UserId from, const zavolo::wire::SeatReq& request);
    void standUp(UserId user);
    void buy(UserId from, const zavolo::wire::BuyScoreReq& request);
    void approve(UserId from, const zavolo::wire::AgreeBuyScoreReq& request);
    void cancelBuy(UserId from);
    void completeBuy(UserId user, std::int64_t amount);
    void refuseBuy(UserId user, Refusal refusal);
    void setAutoBuy(UserId from, const zavolo::wire::SetAutoBuyScoreReq& request);
    void startGame(UserId from);
    void pause(UserId from, const zavolo::wire::PauseGameReq& request);
    void resume();
    void fillWithComputerPlayers();

    // Hands.
    void startHand();
    void openTurn();
    void scheduleTurn();
    void act(int chair, Move move, std::int64_t add);
    void afterAction(int chair, const Hand::Applied& applied);
    void dealStreet();
    void runOut();
    void runOutStep();
    bool offerInsurance();
    void buyInsurance(UserId from, const zavolo::wire::BuyInsureReq& request);
    void settleInsurance();
    void finishHand();
    void close();

    // Records and lists.
    void sendUserState(UserId user, int chair, std::uint8_t state);
    zavolo::wire::UserInfo userInfo(UserId user) const;
    zavolo::wire::Action actionRecord(int actor, const Hand::Applied& applied) const;
    zavolo::wire::SendCard boardRecord(int first, int count) const;
    std::vector<std::uint8_t> potsPayload() const;
    void sendLiveRecord(UserId to);
    void sendReview(UserId to);
    void shareCard(UserId from, const zavolo::wire::ShareHandPokerReq& request);
    void scoreChanged(UserId user);
    void toViewers(std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body, UserId except = 0);
    template <class Record>
    void toViewers(std::uint16_t mainId, std::uint16_t subId, const Record& record, UserId except = 0) {
        toViewers(mainId, subId, engine::bytesOf(record), except);
    }

    int chairOf(UserId user) const;
    bool isComputer(UserId user) const { return user < 0; }
    std::string nameOf(UserId user) const;
    std::int64_t fee(std::int64_t amount) const;
    bool seatedHumanWithChips() const;

    TableWorld& m_world;
    const std::int32_t m_code;
    const People::Person m_owner;
    zavolo::wire::CreateTableReq m_request;
    int m_state = 1;
    Millis m_createdAt{0};
    Millis m_startedAt{0};
    bool m_running = false;
    bool m_paused = false;
    Millis m_pauseUntil{0};
    Millis m_turnLeftWhenPaused{0};
    bool m_closing = false;

    std::vector<UserId> m_room;
    std::map<UserId, Viewer> m_viewers;
    std::array<Seat, kChairs> m_seats{};
    std::map<UserId, Account> m_accounts;
    std::vector<PendingBuy> m_pending;
    UserId m_nextComputer = -1;

    Deck m_deck;
    std::optional<Hand> m_hand;
    Phase m_phase = Phase::Idle;
    int m_lastButton = -1;
    Millis m_turnStarted{0};
    Millis m_turnDeadline{0};
    Millis m_nextHandAt{0};
    std::array<std::optional<InsureOffer>, kChairs> m_offers;
    std::array<std::int64_t, kChairs> m_insureNet{};
    std::array<std::uint8_t, kChairs> m_insureState{};
    Millis m_insureDeadline{0};
    std::int32_t m_handsPlayed = 0;
    std::int64_t m_biggestPot = 0;
    std::vector<ReviewEntry> m_review;
    std::array<std::uint8_t, 5> m_reviewBoard{};
    std::array<std::array<std::uint8_t, 2>, kChairs> m_lastCards{};
};

}  // namespace standin
