#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "protocol/wire/HandMessages.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableMessages.h"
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

// The reasons of refusals, as the error codes of 51, 53, 59, 63, 71 and 111 carry them.
enum class Refusal : std::int32_t {
    NoSuchTable = 1,
    NotAllowed = 2,
    BadAmount = 3,
    ShortBalance = 4,
    WrongState = 5,
    Refused = 6,
    TimedOut = 7,
};

// One table: its waiting room, the users watching it, nine chairs, buy-ins with the owner's approval, pauses, the
// hands with their insurance, and the closing results. Every command comes from a signed-in user through the service;
// a command that is not the user's to give, or names what is not there, is refused or dropped.
class Table {
public:
    static constexpr std::uint16_t kGameId = 1;
    static constexpr std::uint16_t kTexasHoldem = 7;
    static constexpr int kTurnSeconds = 15;
    static constexpr int kInsureSeconds = 15;
    static constexpr int kApprovalSeconds = 60;
    static constexpr int kPauseSeconds = 300;
    // The client's clocks run about a tenth long; an insurance decision times out only after the client has given up.
    static constexpr Millis kGrace{2500};
    // A person's turn runs from the moment the client shows it for as long as the client's ring runs, and a short
    // grace: the ring loses a whole percent a tick, 6 a second for 15 s, and so empties after 100 / 6 = 16.7 s.
    static constexpr Millis kShownTurn{100'000 / (100 / kTurnSeconds)};
    static constexpr Millis kTurnGrace{1000};
    // What the client takes to show what comes before a turn, one record after another: the deal, 1.3 s and 0.2 s
    // for each player dealt in; an action's chips, about 0.5 s, and 1 s more when it closes the betting round; the
    // pots, 1 s; a street's cards, 1.9 s.
    static constexpr Millis kShowDeal{1300};
    static constexpr Millis kShowDealtPlayer{200};
    static constexpr Millis kShowAction{500};
    static constexpr Millis kShowRoundEnd{1000};
    static constexpr Millis kShowPots{1000};
    static constexpr Millis kShowStreet{1900};
    // What the client takes to show the end of a hand: 5.3 s, and a second more for each pot.
    static constexpr Millis kShowEnd{5300};
    static constexpr Millis kShowPot{1000};
    static constexpr Millis kRunOutStep{1200};

    Table(TableWorld& world, std::int32_t code, const People::Person& owner,
          const zavolo::wire::CreateTableReq& request);

    // Whether a creation request describes a table that can be played.
    static bool acceptable(const zavolo::wire::CreateTableReq& request);

    std::int32_t code() const { return m_code; }
    // 1 in the waiting room, 2 started, 0 closed.
    int state() const { return m_state; }
    bool closed() const { return m_state == 0; }
    UserId owner() const { return m_owner.id; }
    std::int32_t clubId() const;
    zavolo::wire::TableRecord record() const;
    TableSummary summary() const;
    // The chips on the table: in the chairs, in the pots and held by players who stood up.
    std::int64_t chips() const;
    // A chair's stack: what the running hand leaves it, else what it holds; 0 for a free chair.
    std::int64_t chairStack(int chair) const;
    // What the table shows `viewer` now.
    TableState state(UserId viewer) const;

    // A main 199 or 200 command that names this table, from a signed-in user.
    void command(UserId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    // The next moment at which something is due (a turn, a pause's end, the next hand...), if any.
    std::optional<Millis> nextDue() const;
    // Does what is due at the world's clock.
    void fire();
    void disconnected(UserId id);

private:
    struct Seat {
        UserId user = 0;
        std::int64_t stack = 0;
        // Chips bought while the player was dealt into a hand; they join the stack when it ends.
        std::int64_t pending = 0;
        // The player now in the chair is dealt into the running hand.
        bool dealt = false;
    };
    struct Account {
        std::string name;
        std::uint8_t gender = 0;
        // Chips kept at the table while standing, not in a chair.
        std::int64_t held = 0;
        std::int64_t bought = 0;
        std::int64_t cashedOut = 0;
        std::int64_t insurance = 0;
        std::int32_t hands = 0;
        bool left = false;
    };
    struct Viewer {
        // The connection dropped: the next scene request, after the re-login, sends the players and pots too.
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
        std::array<std::int64_t, 2> paid{};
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
    enum class Phase { Idle, Betting, RunOut, Insurance, Between };

    // Waiting room and entering.
    void enterRoom(UserId from);
    void enterView(UserId from);
    void waitList(UserId from);
    void exit(UserId from);
    void dismiss(UserId from);
    void startTable(UserId from);
    void sendPlayers(UserId to);
    void sendScene(UserId to);
    void sendPots(UserId to);
    void sendBuyApplications(UserId to);
    void chat(UserId from, std::span<const std::uint8_t> body);

    // Seats and buy-ins.
    void sit(UserId from, int chair);
    void standUp(UserId user, std::uint8_t state);
    void buy(UserId from, std::int64_t amount);
    void approve(UserId from, const zavolo::wire::AgreeBuyScoreReq& request);
    void cancelBuy(UserId from);
    void completeBuy(UserId user, std::int64_t amount);
    void refuseBuy(UserId user, Refusal refusal);
    void setAutoBuy(UserId from, const zavolo::wire::SetAutoBuyScoreReq& request);
    void startGame(UserId from);
    void pause(UserId from, bool running);
    void resume();
    void fillWithComputerPlayers();
    void seat(UserId user, int chair, std::int64_t stack);

    // Hands.
    bool canDeal() const;
    void startHand();
    void openTurn();
    bool act(int chair, Move move, std::int64_t add);
    void proceed();
    void timeOut();
    void afterRound();
    void runOutStep();
    bool offerInsurance();
    void buyInsurance(UserId from, const zavolo::wire::BuyInsureReq& request);
    void closeInsurance();
    void dealNext();
    void finishHand();
    void close();

    // Records and lists.
    void sendUserState(UserId user, int chair, std::uint8_t state);
    zavolo::wire::UserInfo userInfo(UserId user, int chair, std::uint8_t state, std::int64_t score) const;
    zavolo::wire::Action turnRecord(int actor, Move move, std::int64_t added) const;
    void sendBoard(int first, int count, bool flip);
    std::vector<std::uint8_t> potsPayload() const;
    void sendLiveRecord(UserId to);
    void sendReview(UserId to);
    void shareCard(UserId from, const zavolo::wire::ShareHandPokerReq& request);
    void send(UserId to, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    template <engine::PlainRecord Record>
    void send(UserId to, std::uint16_t mainId, std::uint16_t subId, const Record& record) {
        send(to, mainId, subId, engine::bytesOf(record));
    }
    void toViewers(std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body, UserId except = 0);
    template <engine::PlainRecord Record>
    void toViewers(std::uint16_t mainId, std::uint16_t subId, const Record& record, UserId except = 0) {
        toViewers(mainId, subId, engine::bytesOf(record), except);
    }

    int chairOf(UserId user) const;
    static bool isComputer(UserId user) { return user < 0; }
    bool inRoom(UserId user) const;
    bool atTable(UserId user) const { return m_viewers.contains(user) || inRoom(user); }
    std::int64_t feeFor(std::int64_t amount) const;
    Millis turnLength() const { return std::chrono::seconds(kTurnSeconds); }
    // The client shows what was just sent once it has shown what came before, which takes it `takes`.
    void willShow(Millis takes);
    Millis closingTime() const;

    TableWorld& m_world;
    const std::int32_t m_code;
    const People::Person m_owner;
    zavolo::wire::CreateTableReq m_request;
    int m_state = 1;
    Millis m_createdAt{0};
    Millis m_startedAt{0};
    // The owner started the dealing (199/29).
    bool m_running = false;
    bool m_paused = false;
    Millis m_pausedAt{0};
    Millis m_pauseUntil{0};
    // What was left of the timer that the pause stopped.
    Millis m_leftWhenPaused{0};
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
    // When the phase's timer runs out: the turn, the insurance decision, the next run-out step, the next hand.
    Millis m_due{0};
    // When the client shows the turn, and when it will have shown all that has been sent.
    Millis m_turnStarted{0};
    Millis m_shownBy{0};
    int m_lastButton = -1;
    std::array<std::optional<InsureOffer>, kChairs> m_offers;
    std::array<std::int64_t, kChairs> m_insureNet{};
    std::array<std::uint8_t, kChairs> m_insureState{};
    // What the scene shows beside the state: the amount bought, or paid out.
    std::array<std::int64_t, kChairs> m_insureShown{};
    // The hands have been turned up for the run-out.
    bool m_flipped = false;
    // The street on which each chair folded, for the review.
    std::array<std::uint8_t, kChairs> m_foldStreet{};
    std::int32_t m_handsPlayed = 0;
    std::int64_t m_biggestPot = 0;
    std::vector<ReviewEntry> m_review;
    std::array<std::uint8_t, 5> m_reviewBoard{};
    // The last hand's hole cards by chair, for cards shown after it ended.
    std::array<std::array<std::uint8_t, 2>, kChairs> m_lastCards{};
    std::array<UserId, kChairs> m_lastPlayers{};
};

}  // namespace standin
