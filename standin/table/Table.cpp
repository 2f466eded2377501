/*
 * Runs one hold'em table from its waiting room to its closing figures. Requests come in through
 * command() and time through fire(), whose next call nextDue() announces; both drive m_phase
 * through betting, run-out, insurance and the break after a hand. The betting and the live stacks
 * belong to m_hand, which exists from startHand() until finishHand() resets it, so a reference to
 * it must not be used after a call that may end the hand. Chips travel from a person's balance to
 * a seat, into the hand, back to the seat, then through the account's held amount to the balance
 * again. Viewers learn of changes from messages, and the order of these follows the order of the
 * steps.
 */
#include "standin/table/Table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "protocol/game/CGameLogic.h"
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "standin/table/ComputerPlayer.h"

namespace standin {

namespace cmd = zavolo::cmd;
namespace wire = zavolo::wire;
using engine::Bytes;
using engine::ByteView;
using engine::readRecord;
using zavolo::CGameLogic;

namespace {

constexpr std::uint16_t kGameUser = cmd::kMainGameUser;
constexpr std::uint16_t kGame = cmd::kMainGame;

// The seat states of 199/81 and 199/102.
constexpr std::uint8_t kLeft = 0;
// Somebody holds the chair but has no chips in front of him; canDeal() and startHand() pass over
// such a seat until a buy-in is completed.
constexpr std::uint8_t kMustBuy = 2;
constexpr std::uint8_t kSeated = 3;
// Goes out with kNoChair in the player list; when a player stands up it goes out with the chair he
// has just left.
constexpr std::uint8_t kSpectating = 5;
// Used in the player list alone, for a seat dealt into the hand in progress. The start of a hand
// sends no seat state of its own.
constexpr std::uint8_t kPlaying = 6;

// The insurance states of the scene.
constexpr std::uint8_t kInsureDeciding = 1;
// Covers both a player who answered without buying and one whose time ran out, as closeInsurance()
// sets it for any offer with nothing bought.
constexpr std::uint8_t kInsureDeclined = 2;
constexpr std::uint8_t kInsureBought = 3;
// Set by dealNext() when the card that came was one of the insured outs. It stays until the chair
// gets another offer or the next hand clears it.
constexpr std::uint8_t kInsurePaid = 4;

constexpr std::uint8_t kChatFromWaitingRoom = 3;
constexpr std::uint8_t kChatFromTable = 4;
// Marks a slot of an insurance offer that has no pot. The pots offered have positions below
// kChairs, so none of them can be mistaken for it.
constexpr std::int32_t kNoPot = 255;

// None of them is the name of a made-up player, who would otherwise meet a namesake at the table.
constexpr const char* kComputerNames[] = {"Farah", "Goran", "Hana", "Ivo", "Jonas", "Kira", "Lev", "Mira", "Noor"};

// The payout multiple of an insurance on that many outs, as the client's insurance panel shows it.
float oddsFor(std::size_t outs) {
    // The index is the number of outs, from 0 to 20: 1 out pays 31 times the stake, 8 outs pay 3.5
    // times, 14 outs pay 1.6 times. Callers cap the count at kOutsShown, so the entries after 14
    // are not reached through them.
    static constexpr float kOdds[] = {0,    31, 16,   10,   8,    6,    5,    4,    3.5f, 3,   2.5f,
                                      2.3f, 2,  1.8f, 1.6f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 0.8f};
    // A count past the table gives 0, as no outs do. Callers take 0 to mean that there is nothing
    // to insure.
    return outs < std::size(kOdds) ? kOdds[outs] : 0;
}

// The client offers at most this many outs and prices the insurance by them.
constexpr std::size_t kOutsShown = 14;

// The most that may be insured on a pot: the break-even amount of the whole pot, and no more than a quarter of it
// with the turn to come or half of it with the river to come.
std::int64_t mostInsured(std::int64_t pot, float odds, bool riverToCome) {
    // Comes first because the next step divides by the odds.
    if (odds <= 0)
        return 0;
    // The stake whose payout covers the pot, rounded up so that it does not fall short. A pot of
    // 1000 on 8 outs gives 1000 / 3.5 = 285.7, so 286.
    const auto breakEven = static_cast<std::int64_t>(std::ceil(static_cast<double>(static_cast<float>(pot) / odds)));
    const float cap = static_cast<float>(pot) * (riverToCome ? 0.5f : 0.25f);
    // The cast drops the fraction, so the result stays at or under the cap. With a pot of 1000 and
    // 8 outs, the turn to come caps the 286 at 250; with the river to come the cap is 500 and 286
    // stands.
    return static_cast<float>(breakEven) > cap ? static_cast<std::int64_t>(cap) : breakEven;
}

// Amounts are 64-bit inside the table and 32-bit in the records. A value out of range sticks at
// the limit instead of wrapping to the other sign: 3,000,000,000 goes out as 2,147,483,647.
std::int32_t clampInt(std::int64_t value) {
    // The type is spelled out because the limits are plain int constants; std::clamp could not
    // deduce one common type from them and a 64-bit value.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Turns the internal -1 for nobody, and anything else outside 0 to 8, into the 999 of the wire.
// Chair 0 is a real chair, so a plain cast or a zero default would point at a player.
std::uint16_t wireChair(int chair) {
    return chair >= 0 && chair < kChairs ? static_cast<std::uint16_t>(chair) : kNoChair;
}

// The street a player reached, as the review numbers it: 0 before the flop to 3 on the river.
std::uint8_t streetOf(int boardCount) {
    // The flop brings three cards at once, so counts of 1 and 2 do not arise between streets; they
    // would read as before the flop.
    return boardCount >= 5 ? 3 : boardCount == 4 ? 2 : boardCount == 3 ? 1 : 0;
}

}  // namespace

// Does not check the request; acceptable() holds the limits that later arithmetic rests on, such
// as a buy-in unit of at least 1. The owner gets an account and a place in the room at once, so
// messages to the room reach him without his entering first.
Table::Table(TableWorld& world, std::int32_t code, const People::Person& owner, const wire::CreateTableReq& request)
    : m_world(world),
      m_code(code),
      m_owner(owner),
      m_request(request),
      m_deck(world.random(), world.options.stackedDeck) {
    // The fee is the table's own: a tenth of the buy-in unit, whatever the form asked for.
    m_request.feeScore = m_request.enterScore / 10;
    m_request.gameType = kTexasHoldem;
    // Time on the world's running clock, not a calendar time; record() adds the start epoch when
    // it needs one.
    m_createdAt = m_world.now;
    m_accounts[owner.id] = Account{.name = owner.name, .gender = owner.gender};
    m_room.push_back(owner.id);
    // A club's table opens started; the others wait in their waiting room for the owner.
    if (m_request.createType == 2) {
        // m_state is 1 while the table waits, 2 once it is started and 0 when closed. State 2
        // opens the table view, but no hand is dealt before startGame() sets m_running as well.
        m_state = 2;
        // The playing time counts from here, not from the creation of the table; closingTime()
        // adds the minutes to it.
        m_startedAt = m_world.now;
        // Needs m_request in place, since the computer players' stacks are worked out from the
        // buy-in unit and the highest rate.
        fillWithComputerPlayers();
    }
}

// The limits that the rest of the code leans on. A unit of at least 1 keeps the divisions in buy()
// from dividing by zero, and the top values allow one buy-in of 100,000,000 * 1000 =
// 100,000,000,000, which is why chips are counted in 64 bits.
bool Table::acceptable(const wire::CreateTableReq& request) {
    const int smallBlind = request.smallBlind;
    const int bigBlind = request.bigBlind;
    return request.gameType == kTexasHoldem && smallBlind > 0 && bigBlind >= smallBlind && request.enterScore >= 1 &&
           request.enterScore <= 100'000'000 && request.minEnterRate >= 1 &&
           request.maxEnterRate >= request.minEnterRate && request.maxEnterRate <= 1000 && request.gameTime >= 1 &&
           request.gameTime <= 24 * 60;
}

// Gives 0 for a table that was not made from a club, even though gameFromID may hold another value
// then.
std::int32_t Table::clubId() const {
    return m_request.createType == 2 ? m_request.gameFromID.value() : 0;
}

wire::TableRecord Table::record() const {
    // The creation time is the world's start epoch plus the seconds on its clock when the table
    // was made, clamped to the 32-bit field.
    return wire::TableRecord{
        .createType = m_request.createType,
        .gameFromID = m_request.gameFromID,
        .gameFromName = m_request.gameFromName,
        .gameType = kTexasHoldem,
        .gameID = kGameId,
        .gameState = static_cast<std::uint16_t>(m_state),
        .gameCode = m_code,
        .createrID = m_owner.id,
        .createTime = clampInt(m_world.options.startEpoch +
                               std::chrono::duration_cast<std::chrono::seconds>(m_createdAt).count()),
        .createrName = m_owner.name,
        .gameName = m_request.gameName,
        .enterScore = m_request.enterScore,
        .feeScore = m_request.feeScore,
        .isControlBuyScore = m_request.isControlBuyScore,
        .gameTime = m_request.gameTime,
        .isInsurance = m_request.isInsurance,
        .smallBlind = m_request.smallBlind,
        .bigBlind = m_request.bigBlind,
        .minEnterRate = m_request.minEnterRate,
        .maxEnterRate = m_request.maxEnterRate,
    };
}

TableSummary Table::summary() const {
    // Computer players have negative ids and count as seated too; 0 alone marks a free chair.
    const auto seated = std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return seat.user != 0; });
    return TableSummary{.gameCode = m_code,
                        .clubId = clubId(),
                        .name = m_request.gameName.str(),
                        .seated = static_cast<std::int32_t>(seated),
                        .chairs = kChairs,
                        .state = m_state,
                        .gameID = kGameId,
                        .smallBlind = m_request.smallBlind,
                        .bigBlind = m_request.bigBlind,
                        .gameTime = m_request.gameTime,
                        .enterScore = m_request.enterScore,
                        .minEnterRate = m_request.minEnterRate,
                        .maxEnterRate = m_request.maxEnterRate};
}

// Adds up the chips in play at this table: stacks, buy-ins waiting for the hand to end, the pot
// and what accounts hold while their owners are not seated. Fees are not in it, as they never
// reach a seat, and an insurance enters it when the hand settles.
std::int64_t Table::chips() const {
    std::int64_t total = 0;
    // Goes through chairStack() rather than seat.stack, because during a hand the seat still has
    // its starting figure and the bets would be counted twice, once there and once in the pot.
    for (int chair = 0; chair < kChairs; ++chair)
        total += chairStack(chair) + m_seats[chair].pending;
    if (m_hand)
        total += m_hand->potTotal();
    for (const auto& [id, account] : m_accounts)
        total += account.held;
    return total;
}

// During a hand the live stack is the one in Hand; seat.stack keeps the figure from before the
// deal until finishHand() writes the result back.
std::int64_t Table::chairStack(int chair) const {
    const Seat& seat = m_seats[chair];
    // The seat's own dealt flag decides, not whether the hand dealt the chair. Somebody may leave
    // in mid-hand and another person take the chair; the newcomer's flag is false, so his own
    // chips are shown and not those of the player before him.
    if (m_hand && seat.dealt)
        return m_hand->stack(chair);
    return seat.user != 0 ? seat.stack : 0;
}

TableState Table::state(UserId viewer) const {
    // A snapshot built from the seats first, so that it is also complete between hands; the part
    // below the early return needs a hand.
    TableState state{.running = m_running, .paused = m_paused, .handOn = m_hand.has_value()};
    for (int chair = 0; chair < kChairs; ++chair) {
        const Seat& seat = m_seats[chair];
        TableState::Chair& shown = state.chairs.emplace_back();
        shown.user = seat.user;
        shown.stack = chairStack(chair);
        if (const auto account = m_accounts.find(seat.user); seat.user != 0 && account != m_accounts.end())
            shown.name = account->second.name;
        if (m_hand) {
            shown.bet = m_hand->bet(chair);
            shown.inHand = m_hand->inHand(chair);
        }
    }
    if (!m_hand)
        return state;
    const Hand& hand = *m_hand;
    state.potTotal = hand.potTotal();
    for (const Pot& pot : hand.pots())
        state.pots.push_back(pot.amount);
    state.board.assign(hand.board().begin(), hand.board().begin() + hand.boardCount());
    if (const int own = chairOf(viewer); own >= 0 && hand.dealtIn(own)) {
        const auto cards = hand.cards(own);
        state.ownCards.assign(cards.begin(), cards.end());
    }
    // The phase is tested along with the chair, so nobody is reported as due to act while cards
    // are run out or insurance is being decided.
    if (m_phase == Phase::Betting && hand.toAct() >= 0) {
        state.toAct = hand.toAct();
        state.toCall = hand.toCall(hand.toAct());
    }
    // True until this viewer has answered; the offer itself lives on until the next card settles
    // it.
    if (const int own = chairOf(viewer); own >= 0 && m_phase == Phase::Insurance)
        state.insuranceOffered = m_offers[own] && !m_offers[own]->answered;
    return state;
}

// Call it with a real user's id. An empty seat has user 0, so a search for 0 would give the first
// free chair and not -1.
int Table::chairOf(UserId user) const {
    for (int chair = 0; chair < kChairs; ++chair)
        if (m_seats[chair].user == user)
            return chair;
    return -1;
}

bool Table::inRoom(UserId user) const {
    return std::find(m_room.begin(), m_room.end(), user) != m_room.end();
}

// The fee goes by whole buy-in units. With a unit of 200 the fee score is 20, so 1000 chips cost
// 1000 / 200 * 20 = 100. A unit under 10 has a fee score of 0, which makes its buy-ins free of
// charge.
std::int64_t Table::feeFor(std::int64_t amount) const {
    const std::int64_t unit = std::max<std::int64_t>(m_request.enterScore, 1);
    // Dividing before multiplying drops a part unit: 1050 at a unit of 200 is still 5 units.
    return amount / unit * m_request.feeScore;
}

// Commands

void Table::command(UserId from, std::uint16_t mainId, std::uint16_t subId, ByteView body) {
    if (closed())
        return;
    // A request that names another user than the connection's own is dropped.
    const auto own = [from](std::int32_t userID) { return userID == from; };
    // The two main ids number their commands separately, so the switch for one must not see the
    // other's. A body that does not read as the record yields nothing, and the request is dropped
    // without an answer.
    if (mainId == kGameUser) {
        switch (subId) {
            case cmd::game_user::kDismissTable:
                if (const auto request = readRecord<wire::TableReq>(body); request && own(request->userID))
                    dismiss(from);
                return;
            case cmd::game_user::kStartTable:
                if (const auto request = readRecord<wire::TableReq>(body); request && own(request->userID))
                    startTable(from);
                return;
            case cmd::game_user::kEnterTable:
                if (const auto request = readRecord<wire::EnterTableReq>(body); request && own(request->userID)) {
                    // Mode 1 asks for the table view, where hands are seen; any other mode leads
                    // to the waiting room.
                    if (request->mode == 1)
                        enterView(from);
                    else
                        enterRoom(from);
                }
                return;
            case cmd::game_user::kExitTable:
                if (const auto request = readRecord<wire::TableReq>(body); request && own(request->userID))
                    exit(from);
                return;
            case cmd::game_user::kRequestWaitUser:
                if (const auto request = readRecord<wire::TableReq>(body); request && own(request->userID))
                    waitList(from);
                return;
            case cmd::game_user::kGameChat:
                chat(from, body);
                return;
            case cmd::game_user::kGameScene:
                if (const auto request = readRecord<wire::GameUserReq>(body); request && own(request->userID)) {
                    // The scene goes just to somebody who has entered the view. Anyone else gets
                    // no answer.
                    const auto viewer = m_viewers.find(from);
                    if (viewer == m_viewers.end())
                        return;
                    // Takes the mark that disconnected() left and clears it in one step, so the
                    // longer answer goes out once for each lost connection.
                    const bool again = std::exchange(viewer->second.needsPlayers, false);
                    if (again)
                        sendPlayers(from);
                    // After a reconnect the order is players, scene, pots: the scene refers to
                    // chairs by number, and the player list tells the client who sits there.
                    sendScene(from);
                    if (again)
                        sendPots(from);
                }
                return;
            case cmd::game_user::kStandUp:
                if (const auto request = readRecord<wire::SeatReq>(body); request && own(request->userID))
                    if (chairOf(from) >= 0)
                        standUp(from, kSpectating);
                return;
            case cmd::game_user::kSitDown:
                if (const auto request = readRecord<wire::SeatReq>(body); request && own(request->userID))
                    sit(from, request->chair);
                return;
            case cmd::game_user::kBuyScore:
                if (const auto request = readRecord<wire::BuyScoreReq>(body); request && own(request->playerID))
                    buy(from, request->score);
                return;
            case cmd::game_user::kCancelBuyScore:
                // Nothing is read from the body; the connection's own id says whose request to
                // withdraw.
                cancelBuy(from);
                return;
            case cmd::game_user::kRequestBuyScoreList:
                if (from == m_owner.id)
                    sendBuyApplications(from);
                return;
            case cmd::game_user::kAgreeBuyScore:
                // The user in this record is the one who asked for chips, not the sender, so it is
                // not compared with the connection. approve() checks that the sender is the owner.
                if (const auto request = readRecord<wire::AgreeBuyScoreReq>(body))
                    approve(from, *request);
                return;
            case cmd::game_user::kSetAutoBuyScore:
                if (const auto request = readRecord<wire::SetAutoBuyScoreReq>(body))
                    setAutoBuy(from, *request);
                return;
            case cmd::game_user::kStartGame:
                startGame(from);
                return;
            case cmd::game_user::kPauseGame:
                if (const auto request = readRecord<wire::PauseGameReq>(body))
                    pause(from, request->running == 1);
                return;
            default:
                return;
        }
    }
    if (mainId != kGame)
        return;
    switch (subId) {
        case cmd::game::kAddScore:
            // The answer to a turn. It has to find the betting phase, an unpaused table and the
            // sender's own chair on turn before Hand is asked whether the move is legal.
            if (const auto request = readRecord<wire::AddScoreReq>(body); request && own(request->userID)) {
                const int chair = chairOf(from);
                // The order of the tests matters: m_hand may be empty outside the betting phase,
                // so the phase must be settled before toAct() is called.
                if (m_phase != Phase::Betting || m_paused || chair < 0 || m_hand->toAct() != chair) {
                    // Said, so that a test finds a client that acts out of turn or twice.
                    std::printf("game: an action of %d out of turn at table %d; dropped\n", from, m_code);
                    return;
                }
                // Open belongs to the table's own records and is no move of a player, hence the
                // range starts at Fold. The number is turned into a Move after this test.
                const bool known = request->action >= static_cast<std::uint8_t>(Move::Fold) &&
                                   request->action <= static_cast<std::uint8_t>(Move::AllIn);
                // A refused action opens the player's turn again; its clock runs on.
                if (!known || !act(chair, static_cast<Move>(request->action), request->score))
                    send(from, kGame, cmd::game::kAction, turnRecord(-1, Move::Open, 0));
            }
            return;
        case cmd::game::kInstantPlayerRecord:
            if (const auto request = readRecord<wire::GameUserReq>(body); request && own(request->userID))
                sendLiveRecord(from);
            return;
        case cmd::game::kGameReview:
            if (const auto request = readRecord<wire::GameUserReq>(body); request && own(request->userID))
                sendReview(from);
            return;
        case cmd::game::kShareHandPoker:
            if (const auto request = readRecord<wire::ShareHandPokerReq>(body); request && own(request->userID))
                shareCard(from, *request);
            return;
        case cmd::game::kGetSidePort:
            if (const auto request = readRecord<wire::GameUserReq>(body); request && own(request->userID))
                if (m_viewers.contains(from))
                    sendPots(from);
            return;
        case cmd::game::kBuyInsureScore:
            if (const auto request = readRecord<wire::BuyInsureReq>(body); request && own(request->userID))
                buyInsurance(from, *request);
            return;
        default:
            return;
    }
}

// A lost connection neither frees the chair nor folds the hand; the player's clock runs on as
// before. The mark makes the next scene request send the player list again.
void Table::disconnected(UserId id) {
    if (const auto viewer = m_viewers.find(id); viewer != m_viewers.end())
        viewer->second.needsPlayers = true;
}

// Waiting room and entering

void Table::enterRoom(UserId from) {
    const auto person = m_world.people.find(from);
    if (!person)
        return;
    // Creates the account on the first visit and refreshes name and gender on later ones. The
    // chips and totals of an earlier visit stay as they are.
    Account& account = m_accounts[from];
    account.name = person->name;
    account.gender = person->gender;
    // Goes out before the test for a second entry, so a client that asks again still gets the
    // table's settings while the others are not told twice.
    send(from, kGameUser, cmd::game_user::kGameConfigAtEnter, record());
    if (inRoom(from))
        return;
    const wire::WaitUser entry{.gameCode = m_code, .userID = from, .name = person->name};
    // The newcomer joins m_room after this loop, so nobody gets a notice about himself.
    for (const UserId other : m_room)
        send(other, kGameUser, cmd::game_user::kTableWaitUser, entry);
    m_room.push_back(from);
}

void Table::waitList(UserId from) {
    // Once the hands are dealt there is no waiting room: the answer says so, and the client goes to the table.
    if (m_state != 1) {
        send(from, kGameUser, cmd::game_user::kRequestWaitUserError,
             wire::WaitUserError{.gameCode = m_code, .gameState = static_cast<std::uint8_t>(m_state)});
        return;
    }
    Bytes payload;
    const auto add = [&](UserId id) {
        const auto account = m_accounts.find(id);
        const wire::WaitUser entry{
            .gameCode = m_code, .userID = id, .name = account != m_accounts.end() ? account->second.name : ""};
        engine::append(payload, engine::bytesOf(entry));
    };
    // The owner heads the list, so it is never empty.
    add(m_owner.id);
    // The owner is skipped here because he was put at the head; the constructor placed him in
    // m_room too, and he would appear twice.
    for (const UserId id : m_room)
        if (id != m_owner.id)
            add(id);
    send(from, kGameUser, cmd::game_user::kRequestWaitUserList, ByteView(payload));
}

// The steps depend on one another: standing up moves the seat's chips to the held amount, then
// that amount is paid out, then the others are told, and the lists forget the user last. The
// account stays, since close() still needs its totals.
void Table::exit(UserId from) {
    if (!atTable(from) && chairOf(from) < 0) {
        // Somebody who is not here gets the success answer as well, and nothing changes, so
        // repeating the request does no harm.
        send(from, kGameUser, cmd::game_user::kExitTableSuccess, wire::ExitTable{.userID = from, .gameCode = m_code});
        return;
    }
    if (chairOf(from) >= 0)
        standUp(from, kLeft);
    else if (m_viewers.contains(from))
        sendUserState(from, kNoChair, kLeft);
    m_pending.erase(
        std::remove_if(m_pending.begin(), m_pending.end(), [from](const PendingBuy& buy) { return buy.user == from; }),
        m_pending.end());
    if (const auto account = m_accounts.find(from); account != m_accounts.end() && account->second.held > 0) {
        m_world.people.give(from, account->second.held);
        // The payout is added to what was cashed out earlier; close() measures the result by it,
        // also for people who left long before the end.
        account->second.cashedOut += account->second.held;
        // Without this, close() would pay the same chips a second time.
        account->second.held = 0;
    }
    const wire::ExitTable exited{.userID = from, .gameCode = m_code};
    // The leaver heads the list because he may be in neither m_room nor m_viewers.
    std::vector<UserId> told{from};
    for (const UserId id : m_room)
        told.push_back(id);
    for (const auto& [id, viewer] : m_viewers)
        told.push_back(id);
    std::sort(told.begin(), told.end());
    // A person can be in the waiting room's list and among the viewers at once. Sorting puts equal
    // ids side by side, which std::unique needs, and each id is then told once.
    told.erase(std::unique(told.begin(), told.end()), told.end());
    for (const UserId id : told)
        send(id, kGameUser, cmd::game_user::kExitTableSuccess, exited);
    m_room.erase(std::remove(m_room.begin(), m_room.end(), from), m_room.end());
    m_viewers.erase(from);
}

// Open to the owner while the table still waits. Once it is started, it ends by its playing time.
void Table::dismiss(UserId from) {
    if (from != m_owner.id || m_state != 1) {
        send(from, kGameUser, cmd::game_user::kDismissTableError, wire::TableRefusal{});
        return;
    }
    const wire::TableCode dismissed{m_code};
    // The room must be told before close(), which empties m_room. A table that was not started
    // sends no closing figures, so this is the notice its members get.
    for (const UserId id : m_room)
        send(id, kGameUser, cmd::game_user::kDismissTableSuccess, dismissed);
    close();
}

void Table::startTable(UserId from) {
    if (from != m_owner.id || m_state != 1) {
        send(from, kGameUser, cmd::game_user::kStartTableError, wire::StartTableError{.gameCode = m_code});
        return;
    }
    m_state = 2;
    // Set together with the state, because nextDue() works out the closing time as soon as the
    // state is 2.
    m_startedAt = m_world.now;
    const wire::TableCode started{m_code};
    for (const UserId id : m_room)
        send(id, kGameUser, cmd::game_user::kStartTableSuccess, started);
    // Comes after the state change. The view does not open before state 2, so nobody is watching
    // yet, and people learn of these players from sendPlayers() when they enter.
    fillWithComputerPlayers();
}

void Table::enterView(UserId from) {
    const auto person = m_world.people.find(from);
    if (!person)
        return;
    if (m_state != 2) {
        send(from, kGameUser, cmd::game_user::kEnterTableError,
             wire::EnterTableError{.gameCode = m_code, .errorCode = static_cast<std::int32_t>(Refusal::WrongState)});
        return;
    }
    Account& account = m_accounts[from];
    account.name = person->name;
    account.gender = person->gender;
    account.left = false;
    // Has to be read before the next line, which inserts the viewer and would make the answer true
    // for anybody.
    const bool already = m_viewers.contains(from);
    // Entering again replaces the old entry, and with it a mark left by a lost connection; the
    // full list follows at once.
    m_viewers[from] = Viewer{};
    // The list comes before the start and pause states, so that the client knows the people first.
    sendPlayers(from);
    if (!already) {
        const int chair = chairOf(from);
        const wire::UserInfo newcomer =
            chair >= 0 ? userInfo(from, chair, chairStack(chair) > 0 ? kSeated : kMustBuy, chairStack(chair))
                       : userInfo(from, kNoChair, kSpectating, account.held);
        // The newcomer is left out, as sendPlayers() has already listed him; a second entry is not
        // announced to the others at all.
        toViewers(kGameUser, cmd::game_user::kUserInfo, newcomer, from);
    }
    send(from, kGameUser, cmd::game_user::kStateStart, wire::StateStart{.gameCode = m_code, .isStarted = m_running});
    if (m_paused) {
        // The remaining pause, in whole seconds rounded down, so a late arrival counts down to the
        // same end as the others.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_pauseUntil - m_world.now).count();
        send(from, kGameUser, cmd::game_user::kStatePause,
             wire::StatePause{.gameCode = m_code, .running = 0, .timeLimit = clampInt(left)});
    }
}

void Table::sendPlayers(UserId to) {
    Bytes payload;
    for (int chair = 0; chair < kChairs; ++chair) {
        const Seat& seat = m_seats[chair];
        if (seat.user == 0)
            continue;
        // The hand is looked at before the chips: a player who is all-in has a stack of 0 but is
        // still playing, and must not be shown as one who has to buy.
        const std::uint8_t state = m_hand && seat.dealt ? kPlaying : chairStack(chair) > 0 ? kSeated : kMustBuy;
        engine::append(payload, engine::bytesOf(userInfo(seat.user, chair, state, chairStack(chair))));
    }
    // The spectators too, the one told among them: one of them who sits down later is someone the table knows.
    const auto addSpectator = [&](UserId id) {
        const auto account = m_accounts.find(id);
        const std::int64_t held = account != m_accounts.end() ? account->second.held : 0;
        engine::append(payload, engine::bytesOf(userInfo(id, kNoChair, kSpectating, held)));
    };
    for (const auto& [id, viewer] : m_viewers) {
        if (chairOf(id) < 0)
            addSpectator(id);
    }
    if (chairOf(to) < 0 && !m_viewers.contains(to))
        addSpectator(to);
    // The records go out in one message, one after another, without a head or a count in front.
    send(to, kGameUser, cmd::game_user::kUserInfo, ByteView(payload));
}

// A user without an account gets an empty name and gender 0 instead of failing. The score is
// whatever the caller passes, a stack for a seated player and the held chips for a spectator.
wire::UserInfo Table::userInfo(UserId user, int chair, std::uint8_t state, std::int64_t score) const {
    const auto account = m_accounts.find(user);
    return wire::UserInfo{
        .playerID = user,
        .gender = account != m_accounts.end() ? account->second.gender : std::uint8_t{0},
        .name = account != m_accounts.end() ? account->second.name : "",
        .gameCode = m_code,
        .gameID = kGameId,
        .chair = wireChair(chair),
        .state = state,
        .score = clampInt(score),
    };
}

void Table::sendScene(UserId to) {
    wire::TableScene scene{};
    scene.gameCode = m_code;
    scene.userID = to;
    scene.smallBlindScore = m_request.smallBlind.value();
    // The record starts out zeroed, and 0 would name the first chair. These four therefore say
    // nobody until a hand fills them in.
    scene.smallBlindPlayer = kNoChair;
    scene.bigBlindPlayer = kNoChair;
    scene.actionPlayer = kNoChair;
    scene.button = kNoChair;
    scene.optTime = kTurnSeconds;
    scene.insureWaitTime = kInsureSeconds;
    const int own = chairOf(to);
    for (int chair = 0; chair < kChairs; ++chair) {
        scene.chairTotalScore[chair] = clampInt(chairStack(chair));
        scene.chairInsureState[chair] = m_insureState[chair];
        scene.chairInsureScore[chair] = clampInt(m_insureShown[chair]);
        // The same reason as for the chairs: 0 is the main pot, so an empty slot has to be marked
        // as such.
        scene.chairInsurePort[chair][0] = kNoPot;
        scene.chairInsurePort[chair][1] = kNoPot;
        if (m_offers[chair])
            for (int slot = 0; slot < 2; ++slot)
                scene.chairInsurePort[chair][slot] = static_cast<std::uint8_t>(m_offers[chair]->pots[slot]);
    }
    if (m_hand) {
        const Hand& hand = *m_hand;
        scene.smallBlindPlayer = wireChair(hand.smallBlindChair());
        scene.bigBlindPlayer = wireChair(hand.bigBlindChair());
        scene.button = wireChair(hand.button());
        scene.potScore = clampInt(hand.potTotal());
        scene.blanceScore = clampInt(hand.currentBet());
        scene.minRaise = clampInt(hand.minRaise());
        if (m_phase == Phase::Betting && hand.toAct() >= 0) {
            scene.actionPlayer = wireChair(hand.toAct());
            scene.callToBlance = clampInt(hand.toCall(hand.toAct()));
            // The turn may start later than now, because the clients are still given time to show
            // earlier events; the difference then exceeds a whole turn. Past the end it would be
            // negative. The clamp keeps it between 0 and one turn.
            const Millis left = std::clamp(m_turnStarted + turnLength() - m_world.now, Millis{0}, turnLength());
            scene.remainOptTime =
                static_cast<std::uint16_t>(std::chrono::duration_cast<std::chrono::seconds>(left).count());
        }
        for (int chair = 0; chair < kChairs; ++chair) {
            scene.chairBetScore[chair] = clampInt(hand.bet(chair));
            scene.chairState[chair] = hand.inHand(chair) ? 1 : 0;
            // Another chair's cards are filled in once runOutStep() has turned the hands up, and
            // then just for players still in the hand; a folded hand stays hidden.
            if (chair == own || (m_flipped && hand.inHand(chair))) {
                scene.chairHandPoker[chair][0] = hand.cards(chair)[0];
                scene.chairHandPoker[chair][1] = hand.cards(chair)[1];
            }
        }
        std::copy_n(hand.board().begin(), hand.boardCount(), scene.centerPoker);
        if (m_phase == Phase::Insurance) {
            // m_due lies kGrace later than the time told to the clients, so the grace is taken off
            // again. During the grace itself the result would be negative, hence the floor at 0.
            const Millis left = std::max(Millis{0}, m_due - kGrace - m_world.now);
            scene.insureRemainWaitTime =
                static_cast<std::uint16_t>(std::chrono::duration_cast<std::chrono::seconds>(left).count());
        }
    }
    send(to, kGameUser, cmd::game_user::kTableScene, scene);
}

// A list head, then one record a pot with its contenders and shares. Bets of the round still being
// played are not in the pots yet. Without a hand the head goes alone, which reads as no pots.
std::vector<std::uint8_t> Table::potsPayload() const {
    Bytes payload;
    engine::append(payload, engine::bytesOf(wire::ListHead{.gameCode = m_code, .value = 0}));
    if (!m_hand)
        return payload;
    const std::vector<Pot> pots = m_hand->pots();
    for (std::size_t index = 0; index < pots.size() && index < kChairs; ++index) {
        wire::SidePort entry{};
        for (int chair = 0; chair < kChairs; ++chair) {
            entry.chairFlag[chair] = pots[index].contenders[chair] ? 1 : 0;
            entry.chairScore[chair] = clampInt(pots[index].shares[chair]);
        }
        // Clients name a pot by this position, and buyInsurance() uses it as an index into pots(),
        // so both must keep the same order.
        entry.index = static_cast<std::uint8_t>(index);
        entry.score = clampInt(pots[index].amount);
        engine::append(payload, engine::bytesOf(entry));
    }
    return payload;
}

void Table::sendPots(UserId to) {
    send(to, kGame, cmd::game::kSidePorts, ByteView(potsPayload()));
}

void Table::sendBuyApplications(UserId to) {
    // An empty list is answered with silence, not with an empty message.
    if (m_pending.empty())
        return;
    Bytes payload;
    for (const PendingBuy& buy : m_pending) {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(buy.until - m_world.now).count();
        // Everybody on this list got an account on entering, so at() finds it. The time left is
        // held at 0 for a request that has run out but was not yet removed by fire().
        const wire::BuyScoreApply entry{.gameCode = m_code,
                                        .playerID = buy.user,
                                        .name = m_accounts.at(buy.user).name,
                                        .score = clampInt(buy.amount),
                                        .leftTime = clampInt(std::max<std::int64_t>(left, 0))};
        engine::append(payload, engine::bytesOf(entry));
    }
    send(to, kGameUser, cmd::game_user::kBuyScoreApply, ByteView(payload));
}

void Table::chat(UserId from, ByteView body) {
    const auto head = readRecord<wire::ChatReqHead>(body);
    // Besides the sender and the table's code, the stated length is checked against the body: head
    // and text must fill it exactly. The relay below copies both the length and the text, so they
    // have to agree.
    if (!head || head->senderID != from || head->targetID != m_code || !atTable(from) ||
        body.size() != sizeof(wire::ChatReqHead) + head->bodyLength)
        return;
    if (head->fromType != kChatFromWaitingRoom && head->fromType != kChatFromTable)
        return;
    wire::ChatHead relayed{.from = head->fromType, .msgType = head->msgType, .bodyLength = head->bodyLength};
    const zavolo::WireInt ids[2] = {head->senderID, head->targetID};
    // The field takes two numbers side by side, the sender's id and the target from the request.
    // They are copied as raw wire integers, already in the byte order of the record.
    std::memcpy(relayed.sender, ids, sizeof ids);
    relayed.gameCode = m_code;
    Bytes payload;
    engine::append(payload, engine::bytesOf(relayed));
    engine::append(payload, body.subspan(sizeof(wire::ChatReqHead)));
    std::vector<UserId> others(m_room.begin(), m_room.end());
    for (const auto& [id, viewer] : m_viewers)
        others.push_back(id);
    std::sort(others.begin(), others.end());
    // Leaves one entry for somebody who is both in the room and at the table, who would otherwise
    // get the message twice.
    others.erase(std::unique(others.begin(), others.end()), others.end());
    for (const UserId id : others)
        if (id != from)
            send(id, kGameUser, cmd::game_user::kChatMessages, ByteView(payload));
}

// Seats and buy-ins

void Table::sit(UserId from, int chair) {
    // The chair's range is tested before the seat is read. A sitter must be viewing the table, the
    // chair must be free, and nobody gets a second one.
    if (!m_viewers.contains(from) || chair < 0 || chair >= kChairs || m_seats[chair].user != 0 || chairOf(from) >= 0)
        return;
    Account& account = m_accounts[from];
    // Chips held since an earlier stay at the table come along. The exchange empties the account
    // in the same step, so they are never in two places.
    seat(from, chair, std::exchange(account.held, 0));
    sendUserState(from, chair, m_seats[chair].stack > 0 ? kSeated : kMustBuy);
    // The newcomer may be the one who was missing for a hand. In any other phase the table comes
    // back to this question when the break after the hand ends.
    if (m_phase == Phase::Idle && canDeal())
        startHand();
}

// Writes the whole seat anew, so no waiting buy-in or dealt flag of an earlier player survives.
void Table::seat(UserId user, int chair, std::int64_t stack) {
    m_seats[chair] = Seat{.user = user, .stack = stack};
}

// Takes a player off his chair, during a hand too, and moves his remaining chips to his account.
// Chips he has bet stay in the pot. It may end the hand and reset m_hand, so callers must not hold
// on to the hand across it.
void Table::standUp(UserId user, std::uint8_t state) {
    const int chair = chairOf(user);
    if (chair < 0)
        return;
    Seat& seat = m_seats[chair];
    Account& account = m_accounts[user];
    bool wasTurn = false;
    if (m_hand && seat.dealt) {
        // Read before the fold, since folding can pass the turn on, and the code further down must
        // know whether the table was waiting for this player.
        wasTurn = m_phase == Phase::Betting && m_hand->toAct() == chair;
        if (m_hand->inHand(chair)) {
            // Noted now, as the review wants the street on which he folded and the board may grow
            // later.
            m_foldStreet[chair] = streetOf(m_hand->boardCount());
            m_hand->foldOutOfTurn(chair);
        }
        // adjustStack() gives the change it made, which is negative here: with a stack of 500 it
        // returns -500, and subtracting that adds 500 to the account. The hand's stack is 0
        // afterwards, so these chips cannot be paid again.
        account.held -= m_hand->adjustStack(chair, -m_hand->stack(chair));
        // An offer nobody can answer would hold up the insurance phase until its time ran out. Its
        // price was not yet taken from a stack, so there is nothing to give back.
        m_offers[chair].reset();
    } else {
        account.held += seat.stack;
    }
    account.held += seat.pending;
    // Clears the dealt flag as well. finishHand() will treat the chair as not played, and another
    // person can sit here while the hand goes on.
    seat = Seat{};
    m_pending.erase(
        std::remove_if(m_pending.begin(), m_pending.end(), [user](const PendingBuy& buy) { return buy.user == user; }),
        m_pending.end());
    sendUserState(user, chair, state);
    if (!m_hand)
        return;
    // A fold out of turn may end the hand, or the turn of the player who left.
    if (m_hand->playersIn() < 2 &&
        (m_phase == Phase::Betting || m_phase == Phase::RunOut || m_phase == Phase::Insurance)) {
        if (m_phase == Phase::Betting) {
            // The record is built from m_hand, so it must go out before finishHand() resets it.
            toViewers(kGame, cmd::game::kAction, turnRecord(chair, Move::Fold, 0));
        }
        finishHand();
    } else if (wasTurn) {
        toViewers(kGame, cmd::game::kAction, turnRecord(chair, Move::Fold, 0));
        proceed();
    } else if (m_phase == Phase::Insurance) {
        // The leaver's offer is already gone, so this asks whether some other one is still open.
        // If none is, the next card comes at once instead of at the end of the waiting time.
        if (std::none_of(m_offers.begin(), m_offers.end(), [](const auto& offer) { return offer && !offer->answered; }))
            closeInsurance();
    }
}

void Table::buy(UserId from, std::int64_t amount) {
    const int chair = chairOf(from);
    if (chair < 0) {
        refuseBuy(from, Refusal::NotAllowed);
        return;
    }
    const std::int64_t unit = m_request.enterScore;
    // With a unit of 200 and rates from 1 to 5, the multiples of 200 from 200 to 1000 pass; 300
    // and 1200 are refused.
    if (amount <= 0 || amount % unit != 0 || amount / unit < m_request.minEnterRate ||
        amount / unit > m_request.maxEnterRate) {
        refuseBuy(from, Refusal::BadAmount);
        return;
    }
    // One request at a time for a player, so an answer from the owner or a withdrawal concerns a
    // single entry.
    if (std::any_of(m_pending.begin(), m_pending.end(), [from](const PendingBuy& buy) { return buy.user == from; })) {
        refuseBuy(from, Refusal::WrongState);
        return;
    }
    // The owner does not need his own consent. For others no balance is touched yet; it is taken
    // by completeBuy() after consent, and may have become too small by then.
    if (m_request.isControlBuyScore && from != m_owner.id) {
        m_pending.push_back(
            {.user = from, .amount = amount, .until = m_world.now + std::chrono::seconds(kApprovalSeconds)});
        send(from, kGameUser, cmd::game_user::kBuyScoreWait,
             wire::BuyScoreWait{.gameCode = m_code, .leftTime = kApprovalSeconds});
        const wire::BuyScoreApply apply{.gameCode = m_code,
                                        .playerID = from,
                                        .name = m_accounts[from].name,
                                        .score = clampInt(amount),
                                        .leftTime = kApprovalSeconds};
        send(m_owner.id, kGameUser, cmd::game_user::kBuyScoreApply, apply);
        return;
    }
    completeBuy(from, amount);
}

// The common end of a direct buy-in, an approved one and those released by setAutoBuy(). It may
// start a hand.
void Table::completeBuy(UserId user, std::int64_t amount) {
    const int chair = chairOf(user);
    if (chair < 0) {
        refuseBuy(user, Refusal::WrongState);
        return;
    }
    // Amount and fee are taken together or not at all. For 1000 at a unit of 200 that is 1100, of
    // which 1000 reach the table; the fee is not recorded as bought, so it stays out of the
    // player's result.
    if (!m_world.people.take(user, amount + feeFor(amount))) {
        refuseBuy(user, Refusal::ShortBalance);
        return;
    }
    Seat& seat = m_seats[chair];
    m_accounts[user].bought += amount;
    // Chips bought during a hand wait in pending. The hand works with the stacks it was dealt, and
    // finishHand() overwrites seat.stack, so an amount added there now would be lost.
    const bool inHand = m_hand && seat.dealt;
    if (inHand)
        seat.pending += amount;
    else
        seat.stack += amount;
    toViewers(kGameUser, cmd::game_user::kBuyScoreSuccess,
              wire::BuyScoreSuccess{.playerID = user, .gameCode = m_code, .score = clampInt(amount)});
    if (!inHand)
        sendUserState(user, chair, kSeated);
    if (m_phase == Phase::Idle && canDeal())
        startHand();
}

void Table::refuseBuy(UserId user, Refusal refusal) {
    send(user, kGameUser, cmd::game_user::kBuyScoreError,
         wire::BuyScoreError{.gameCode = m_code, .errorCode = static_cast<std::int32_t>(refusal)});
}

void Table::approve(UserId from, const wire::AgreeBuyScoreReq& request) {
    if (from != m_owner.id)
        return;
    // Both the player and the amount must match, so a late answer to a withdrawn request does not
    // approve a new one for a different sum.
    const auto found = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingBuy& buy) {
        return buy.user == request.playerID && buy.amount == request.score;
    });
    if (found == m_pending.end())
        return;
    // A copy, because erasing the entry leaves the iterator invalid.
    const PendingBuy buy = *found;
    m_pending.erase(found);
    if (request.agree)
        completeBuy(buy.user, buy.amount);
    else
        refuseBuy(buy.user, Refusal::Refused);
}

void Table::cancelBuy(UserId from) {
    m_pending.erase(
        std::remove_if(m_pending.begin(), m_pending.end(), [from](const PendingBuy& buy) { return buy.user == from; }),
        m_pending.end());
    const int chair = chairOf(from);
    // Somebody who took a chair but has no chips gives it up along with the request. One who was
    // dealt in is left alone: with a stack of 0 he is all-in and may still win.
    if (chair >= 0 && chairStack(chair) == 0 && m_seats[chair].pending == 0 && !(m_hand && m_seats[chair].dealt))
        standUp(from, kSpectating);
}

// The owner's switch for approval and buy-in range. When control is turned off, the waiting list
// is moved out before it is walked, because completing a buy-in can start a hand and m_pending
// must not change under the loop.
void Table::setAutoBuy(UserId from, const wire::SetAutoBuyScoreReq& request) {
    // Multiples of 0 and 0 switch control alone and keep the table's buy-in range, as the host's settings send it.
    const bool keepRange = request.minRate == 0 && request.maxRate == 0;
    // Rates keep to the same limits as in acceptable(): at least 1, in order, at most 1000. If one
    // is wrong nothing is changed, the control switch included.
    if (from != m_owner.id ||
        (!keepRange && (request.minRate < 1 || request.maxRate < request.minRate || request.maxRate > 1000)))
        return;
    m_request.isControlBuyScore = request.isControl ? 1 : 0;
    if (!keepRange) {
        m_request.minEnterRate = request.minRate;
        m_request.maxEnterRate = request.maxRate;
    }
    toViewers(kGameUser, cmd::game_user::kAutoBuyScore,
              wire::AutoBuyScore{.gameCode = m_code,
                                 .isControl = m_request.isControlBuyScore,
                                 .minRate = m_request.minEnterRate,
                                 .maxRate = m_request.maxEnterRate});
    // Without control, the buy-ins waiting for an answer go through.
    if (!m_request.isControlBuyScore)
        for (const PendingBuy buy : std::exchange(m_pending, {}))
            completeBuy(buy.user, buy.amount);
}

// Dealing begins with the owner's word, once for a table; m_running stays set from then on. With
// too few players the phase stays idle, and a later sitter or buy-in starts the hand.
void Table::startGame(UserId from) {
    if (from != m_owner.id || m_state != 2 || m_running)
        return;
    m_running = true;
    toViewers(kGameUser, cmd::game_user::kStateStart, wire::StateStart{.gameCode = m_code, .isStarted = 1});
    if (m_phase == Phase::Idle && canDeal())
        startHand();
}

void Table::pause(UserId from, bool running) {
    if (from != m_owner.id || m_state != 2) {
        // A refusal goes back to the sender alone and repeats the present state, so his display
        // can return to it.
        send(from, kGameUser, cmd::game_user::kStatePause,
             wire::StatePause{.gameCode = m_code,
                              .running = static_cast<std::uint8_t>(m_paused ? 0 : 1),
                              .errorCode = static_cast<std::int32_t>(Refusal::NotAllowed)});
        return;
    }
    if (running) {
        if (m_paused)
            resume();
        return;
    }
    // A second request does not prolong a pause; the end set by the first one stands.
    if (m_paused)
        return;
    m_paused = true;
    m_pausedAt = m_world.now;
    m_pauseUntil = m_world.now + std::chrono::seconds(kPauseSeconds);
    // What was left of the current step. While paused, m_due is ignored by fire() and nextDue(),
    // and resume() sets it anew from this figure. A step already overdue is kept as 0 and comes
    // right after the pause.
    m_leftWhenPaused = std::max(Millis{0}, m_due - m_world.now);
    toViewers(kGameUser, cmd::game_user::kStatePause,
              wire::StatePause{.gameCode = m_code, .running = 0, .timeLimit = kPauseSeconds});
}

void Table::resume() {
    m_paused = false;
    // With 8 seconds left at the pause, the step is due 8 seconds after play goes on, however long
    // the pause took.
    m_due = m_world.now + m_leftWhenPaused;
    // Moved along with the due time, otherwise the scene would count the pause as used thinking
    // time. The next line does the same for the showing time.
    m_turnStarted += m_world.now - m_pausedAt;
    m_shownBy += m_world.now - m_pausedAt;
    toViewers(kGameUser, cmd::game_user::kStatePause, wire::StatePause{.gameCode = m_code, .running = 1});
    // canDeal() says no during a pause, so players who sat down or bought in meanwhile get their
    // hand here.
    if (m_phase == Phase::Idle && canDeal())
        startHand();
}

void Table::fillWithComputerPlayers() {
    if (!m_world.options.computerPlayers)
        return;
    // Chair 0 and every other chair stay free for people.
    static constexpr int kOrder[] = {2, 4, 6, 8, 1, 3, 5, 7};
    // Widened before multiplying, as a unit of 100,000,000 at a rate of 1000 does not fit into 32
    // bits.
    const std::int64_t stack = static_cast<std::int64_t>(m_request.enterScore) * m_request.maxEnterRate;
    int placed = 0;
    for (const int chair : kOrder) {
        if (placed >= m_world.options.computerSeats)
            break;
        if (m_seats[chair].user != 0)
            continue;
        // Ids run downward from -1 and are not used again. The negative sign tells computer
        // players from people, and send() drops messages to them.
        const UserId id = m_nextComputer--;
        // Id -1 takes the first name and -9 the ninth; -10 starts over with the first. The stack
        // counts as bought, so the closing figures show a computer player's gain or loss as they
        // do a person's.
        m_accounts[id] = Account{.name = kComputerNames[(-id - 1) % std::size(kComputerNames)],
                                 .gender = static_cast<std::uint8_t>((-id) % 2),
                                 .bought = stack};
        seat(id, chair, stack);
        toViewers(kGameUser, cmd::game_user::kUserInfo, userInfo(id, chair, kSeated, stack));
        ++placed;
    }
}

void Table::sendUserState(UserId user, int chair, std::uint8_t state) {
    toViewers(kGameUser, cmd::game_user::kUserState,
              wire::UserState{
                  .gameCode = m_code, .userID = user, .gameID = kGameId, .chair = wireChair(chair), .state = state});
}

// Hands

bool Table::canDeal() const {
    // A table whose time is up deals no further hand, and a hand in progress rules out a second
    // one.
    if (m_state != 2 || !m_running || m_paused || m_closing || m_hand)
        return false;
    // Computer players never play among themselves.
    const bool person = std::any_of(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return seat.user > 0; });
    // Two seats with chips are the least that startHand() can work with; it finds its button among
    // them.
    return person && std::count_if(m_seats.begin(), m_seats.end(),
                                   [](const Seat& seat) { return seat.user != 0 && seat.stack > 0; }) >= 2;
}

void Table::startHand() {
    std::array<std::int64_t, kChairs> stacks{};
    for (int chair = 0; chair < kChairs; ++chair) {
        Seat& seat = m_seats[chair];
        // Fixes who belongs to this hand. A person who sits down later has the flag unset and
        // waits for the next deal.
        seat.dealt = seat.user != 0 && seat.stack > 0;
        // The hand deals in the chairs with a stack above 0, so 0 is how a chair is left out.
        stacks[chair] = seat.dealt ? seat.stack : 0;
    }
    int button = -1;
    for (int step = 1; step <= kChairs && button < 0; ++step) {
        // Looks clockwise for the next chair with chips. After a button at 7, with chips at 2 and
        // 5, it tries 8, 0 and 1 and stops at 2. Adding kChairs keeps the remainder from going
        // negative when the last button is -1; the first try is then chair 0.
        const int chair = (m_lastButton + step + kChairs) % kChairs;
        if (stacks[chair] > 0)
            button = chair;
    }
    m_hand.emplace(stacks, button, m_request.smallBlind.value(), m_request.bigBlind.value(), m_deck);
    m_lastButton = m_hand->button();
    // The insurance figures belong to one hand. Left standing, the last hand's net amount would be
    // settled again at the end of this one.
    m_offers = {};
    m_insureNet = {};
    m_insureState = {};
    m_insureShown = {};
    m_foldStreet.fill(0);
    m_flipped = false;

    const Hand& hand = *m_hand;
    wire::GameStart start{};
    start.gameCode = m_code;
    start.smallBlindPlayer = wireChair(hand.smallBlindChair());
    start.bigBlindPlayer = wireChair(hand.bigBlindChair());
    start.buttonPlayer = wireChair(hand.button());
    start.smallBlindScore = m_request.smallBlind.value();
    start.potScore = clampInt(hand.potTotal());
    for (int chair = 0; chair < kChairs; ++chair) {
        // The stacks from before the blinds; sendScene() fills its field of the same name with the
        // current ones.
        start.chairTotalScore[chair] = clampInt(hand.startStack(chair));
        start.chairState[chair] = hand.dealtIn(chair) ? 1 : 0;
    }
    for (const auto& [id, viewer] : m_viewers) {
        // A fresh copy for each viewer, so the cards written into one do not go out to the next.
        wire::GameStart own = start;
        if (const int chair = chairOf(id); chair >= 0 && hand.dealtIn(chair)) {
            own.chairHandPoker[chair][0] = hand.cards(chair)[0];
            own.chairHandPoker[chair][1] = hand.cards(chair)[1];
        }
        send(id, kGame, cmd::game::kGameStart, own);
    }
    // The last hand's end was given the time the client takes to show it; the deal is shown from now.
    const auto dealt = std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return seat.dealt; });
    // Drops what may be left of the time reserved for the last hand; willShow() would otherwise
    // add the deal after it.
    m_shownBy = m_world.now;
    willShow(kShowDeal + kShowDealtPlayer * dealt);
    // The blinds alone can put players all-in and leave nobody to act. The hand then goes on as
    // after a finished round.
    if (hand.toAct() < 0) {
        afterRound();
        return;
    }
    toViewers(kGame, cmd::game::kAction, turnRecord(-1, Move::Open, 0));
    openTurn();
}

// Keeps an estimate of when clients will have finished showing what was sent. New items queue
// behind the old: with the clock at 10,000 and the end at 10,500, 800 more give 11,300. If the end
// is already past, counting starts from now.
void Table::willShow(Millis takes) {
    m_shownBy = std::max(m_shownBy, m_world.now) + takes;
}

void Table::openTurn() {
    m_phase = Phase::Betting;
    // A person's time starts when the earlier events have been shown, not when the message goes
    // out, so a long deal does not eat into it.
    m_turnStarted = std::max(m_shownBy, m_world.now);
    const UserId user = m_seats[m_hand->toAct()].user;
    // A computer player acts 700 to 2199 milliseconds from now. A person gets the full turn plus a
    // grace, so an answer sent at the last moment can still arrive in time.
    m_due = isComputer(user) ? m_world.now + Millis(700 + static_cast<int>(m_world.random() % 1500))
                             : m_turnStarted + kShownTurn + kTurnGrace;
}

// Applies a move, tells the viewers and carries the hand on. False means that Hand refused it and
// nothing was changed or sent. True may mean that the hand is over and m_hand empty, so callers
// should return without touching it.
bool Table::act(int chair, Move move, std::int64_t add) {
    const std::optional<Hand::Applied> applied = m_hand->act(chair, move, add);
    if (!applied)
        return false;
    // Goes by the move as Hand applied it, not as it was asked for, and before proceed(), which
    // may deal more cards and so change the street.
    if (applied->move == Move::Fold)
        m_foldStreet[chair] = streetOf(m_hand->boardCount());
    // Sent before proceed(), so viewers see the move before the new street or the end that follows
    // from it.
    toViewers(kGame, cmd::game::kAction, turnRecord(chair, applied->move, applied->added));
    willShow(m_hand->toAct() < 0 ? kShowAction + kShowRoundEnd : kShowAction);
    proceed();
    return true;
}

void Table::proceed() {
    if (m_hand->toAct() >= 0)
        openTurn();
    else
        afterRound();
}

void Table::timeOut() {
    const int chair = m_hand->toAct();
    if (chair < 0) {
        afterRound();
        return;
    }
    // A choice that Hand refuses falls through to the check or fold below, so a computer player
    // cannot hold up the table.
    if (isComputer(m_seats[chair].user)) {
        const ComputerPlayer::Choice choice = ComputerPlayer::choose(*m_hand, chair, m_world.random);
        if (act(chair, choice.move, choice.add))
            return;
    }
    // A player who lets the clock run out checks when that costs nothing, and folds otherwise.
    if (act(chair, Move::Check, 0) || act(chair, Move::Fold, 0))
        return;
    // The last resort when neither a check nor a fold was accepted: this fold does not depend on
    // the turn, and the hand moves on.
    m_hand->foldOutOfTurn(chair);
    proceed();
}

// The order of the questions matters: first whether the hand is decided or the river has been
// played, then whether anybody can still bet, and only then a new street with betting.
void Table::afterRound() {
    Hand& hand = *m_hand;
    if (hand.playersIn() < 2 || hand.boardCount() == 5) {
        finishHand();
        return;
    }
    if (hand.bettingDone()) {
        // Nobody can bet any more: the cards are turned up and the board is dealt street by street.
        m_phase = Phase::RunOut;
        // The first run-out step waits for fire(), which gives viewers a moment after the last
        // action.
        m_due = m_world.now + kRunOutStep;
        return;
    }
    const int first = hand.nextStreet();
    toViewers(kGame, cmd::game::kSidePorts, ByteView(potsPayload()));
    // nextStreet() gives the position of the first new card, and the rest follows from the count:
    // the flop is position 0 with 3 cards, the turn position 3 with 1.
    sendBoard(first, hand.boardCount() - first, false);
    willShow(kShowPots + kShowStreet);
    toViewers(kGame, cmd::game::kAction, turnRecord(-1, Move::Open, 0));
    openTurn();
}

// One step for each due time. The first turns the hands up, a later one deals a card, and the one
// that finds five cards ends the hand. An insurance offer may come between and sets its own time.
void Table::runOutStep() {
    Hand& hand = *m_hand;
    if (!m_flipped) {
        // Has to come before the pots are sent: it gives back an uncalled part and moves the last
        // bets into the pots, which the insurance is priced by.
        hand.closeRound();
        toViewers(kGame, cmd::game::kSidePorts, ByteView(potsPayload()));
        m_flipped = true;
        // With no board yet, the flop is sent together with the opened hands.
        if (hand.boardCount() == 0) {
            const int first = hand.nextStreet();
            sendBoard(first, hand.boardCount() - first, true);
        } else {
            // A message with a count of 0: no new card, just the hands turned up over the board as
            // it stands.
            sendBoard(hand.boardCount(), 0, true);
        }
        if (!offerInsurance())
            m_due = m_world.now + kRunOutStep;
        return;
    }
    if (hand.boardCount() >= 5) {
        finishHand();
        return;
    }
    dealNext();
}

// Deals the turn or the river and settles the insurance that was bought on it. runOutStep() deals
// a missing flop itself, so a single card comes here, and that card decides.
void Table::dealNext() {
    Hand& hand = *m_hand;
    // The call may come from closeInsurance(), with the phase still at insurance; if no new offer
    // follows, the next due time must lead to runOutStep().
    m_phase = Phase::RunOut;
    const int first = hand.nextStreet();
    sendBoard(first, hand.boardCount() - first, false);
    const std::uint8_t card = hand.board()[first];
    for (int chair = 0; chair < kChairs; ++chair) {
        if (!m_offers[chair])
            continue;
        InsureOffer& offer = *m_offers[chair];
        std::int64_t bought = 0;
        std::int64_t paid = 0;
        for (int slot = 0; slot < 2; ++slot) {
            bought += offer.bought[slot];
            const std::vector<std::uint8_t>& outs = offer.outs[slot];
            // Pays for a slot that was bought when the new card is among the outs recorded with
            // the offer. The two slots are judged separately, as their pots can have different
            // outs.
            if (offer.bought[slot] > 0 && std::find(outs.begin(), outs.end(), card) != outs.end()) {
                const float odds = oddsFor(std::min(outs.size(), kOutsShown));
                // 50 chips on 8 outs pay 50 * 3.5 = 175. With more than 14 outs the price of 14
                // applies, the same as when the stake was limited.
                paid += static_cast<std::int64_t>(std::ceil(static_cast<double>(offer.bought[slot]) * odds));
            }
        }
        if (bought > 0) {
            // The price was already taken off in closeInsurance(). With 50 paid in and 175 out the
            // net is 125. The stack itself is touched in finishHand().
            m_insureNet[chair] += paid;
            if (paid > 0) {
                m_insureState[chair] = kInsurePaid;
                m_insureShown[chair] = paid;
            }
            // Sent for a lost insurance too, with a score of 0, so the client can close the
            // matter.
            toViewers(kGame, cmd::game::kInsureClearing,
                      wire::InsureScore{.gameCode = m_code, .chair = chair, .score = clampInt(paid)});
        }
        // Must be empty before offerInsurance() below, which fills free slots of an existing offer
        // and would mix the old pots with the new.
        m_offers[chair].reset();
    }
    // After the river there is nothing left to insure, so no offer is tried. A made offer has set
    // both phase and due time; otherwise the next step is timed here.
    if (hand.boardCount() >= 5 || !offerInsurance())
        m_due = m_world.now + kRunOutStep;
}

// Offers insurance to the person leading a pot before the turn or the river. True means that the
// phase and due time are set and the caller must leave them alone; false means that no offer was
// made and the caller times the next step.
bool Table::offerInsurance() {
    if (!m_request.isInsurance)
        return false;
    const Hand& hand = *m_hand;
    const int boardCount = hand.boardCount();
    if (boardCount != 3 && boardCount != 4)
        return false;
    const CGameLogic logic;
    std::array<std::array<std::uint8_t, 5>, kChairs> best{};
    for (int chair = 0; chair < kChairs; ++chair)
        if (hand.inHand(chair))
            logic.FiveFromSeven(hand.cards(chair).data(), 2, hand.board().data(), boardCount, best[chair].data());

    const std::vector<Pot> pots = hand.pots();
    bool offered = false;
    for (std::size_t index = 0; index < pots.size() && index < kChairs; ++index) {
        const Pot& pot = pots[index];
        // The pot's leader, ahead of every other contender.
        int leader = -1;
        for (int chair = 0; chair < kChairs; ++chair) {
            if (!pot.contenders[chair])
                continue;
            bool ahead = true;
            // CompareCard() giving 2 is read as the first hand being the better one. The leader
            // must beat every other contender, so a tie for the lead gives no leader and that pot
            // is not insured.
            for (int other = 0; other < kChairs && ahead; ++other)
                if (other != chair && pot.contenders[other])
                    ahead = logic.CompareCard(best[chair].data(), best[other].data(), 5) == 2;
            if (ahead)
                leader = chair;
        }
        if (leader < 0 || isComputer(m_seats[leader].user) || m_seats[leader].user == 0)
            continue;
        std::vector<std::uint8_t> others;
        std::vector<std::uint8_t> dead;
        for (int chair = 0; chair < kChairs; ++chair) {
            if (chair == leader || !hand.inHand(chair))
                continue;
            // Opponents in this pot count as those who can overtake. Players still in the hand but
            // not in this pot cannot win it, yet their open cards can no longer come, so they are
            // passed as dead. Folded hands are in neither list, since nobody has seen them.
            std::vector<std::uint8_t>& into = pot.contenders[chair] ? others : dead;
            into.push_back(hand.cards(chair)[0]);
            into.push_back(hand.cards(chair)[1]);
        }
        std::vector<std::uint8_t> outs;
        if (!logic.GetOuts(hand.cards(leader).data(), 2, hand.board().data(), boardCount, dead.data(),
                           static_cast<int>(dead.size()), others.data(), static_cast<int>(others.size()), outs) ||
            outs.empty() || oddsFor(std::min(outs.size(), kOutsShown)) <= 0)
            continue;
        if (!m_offers[leader])
            m_offers[leader] = InsureOffer{};
        InsureOffer& offer = *m_offers[leader];
        // An offer has room for two pots. A person who leads three is offered the first two in pot
        // order, the main pot before side pots.
        const int slot = offer.pots[0] == kNoPot ? 0 : offer.pots[1] == kNoPot ? 1 : -1;
        if (slot < 0)
            continue;
        offer.pots[slot] = static_cast<int>(index);
        offer.outs[slot] = outs;
        offered = true;
    }
    if (!offered)
        return false;

    wire::InsureMode mode{};
    mode.gameCode = m_code;
    mode.isOpen = 1;
    mode.waitTime = kInsureSeconds;
    for (int chair = 0; chair < kChairs; ++chair)
        if (m_offers[chair]) {
            // Flags the chairs that have an offer. This overview goes to the viewers before the
            // single offers, and everybody sees who is deciding.
            mode.chairFlag[chair] = 1;
            m_insureState[chair] = kInsureDeciding;
        }
    toViewers(kGame, cmd::game::kInsureMode, mode);
    for (int chair = 0; chair < kChairs; ++chair)
        if (m_offers[chair])
            toViewers(kGame, cmd::game::kInsurePlayer,
                      wire::InsurePlayer{.gameCode = m_code,
                                         .chair = chair,
                                         .sidePortIndex = {m_offers[chair]->pots[0], m_offers[chair]->pots[1]}});
    m_phase = Phase::Insurance;
    // Clients are told the waiting time without the grace, so an answer sent in the last second is
    // still taken.
    m_due = m_world.now + std::chrono::seconds(kInsureSeconds) + kGrace;
    return true;
}

void Table::buyInsurance(UserId from, const wire::BuyInsureReq& request) {
    const int chair = chairOf(from);
    // The chair is tested before it is used as an index. An offer takes one answer; a second
    // request changes nothing.
    if (m_phase != Phase::Insurance || chair < 0 || !m_offers[chair] || m_offers[chair]->answered)
        return;
    InsureOffer& offer = *m_offers[chair];
    const std::vector<Pot> pots = m_hand->pots();
    // With four cards on the board the river is the card to come, which raises the limit from a
    // quarter of the pot to half.
    const bool riverToCome = m_hand->boardCount() == 4;
    // The request's two lines are matched to the offer by pot position and may come in either
    // order. A line for a pot that was not offered finds no slot and is ignored.
    for (int asked = 0; asked < 2; ++asked) {
        const std::int32_t potIndex = request.portIndex[asked];
        const std::int64_t amount = request.score[asked];
        for (int slot = 0; slot < 2; ++slot) {
            // An unused slot and an unused line both hold kNoPot and would match each other, so
            // that value is ruled out on its own.
            if (offer.pots[slot] != potIndex || potIndex == kNoPot || amount <= 0 ||
                static_cast<std::size_t>(potIndex) >= pots.size())
                continue;
            const float odds = oddsFor(std::min(offer.outs[slot].size(), kOutsShown));
            // Too high a wish is cut, not refused: 400 asked on a pot of 1000 with 8 outs and the
            // turn to come becomes 250.
            offer.bought[slot] = std::min(amount, mostInsured(pots[potIndex].amount, odds, riverToCome));
        }
    }
    // Any answer counts, also one that bought nothing, which is how a player declines.
    offer.answered = true;
    m_insureState[chair] = offer.bought[0] + offer.bought[1] > 0 ? kInsureBought : kInsureDeclined;
    if (std::none_of(m_offers.begin(), m_offers.end(), [](const auto& each) { return each && !each->answered; }))
        closeInsurance();
}

// Ends the decision, whether by the last answer, by the clock or because a player left. An offer
// without an answer has nothing bought and counts as declined. The next card follows at once.
void Table::closeInsurance() {
    for (int chair = 0; chair < kChairs; ++chair) {
        if (!m_offers[chair])
            continue;
        const std::int64_t bought = m_offers[chair]->bought[0] + m_offers[chair]->bought[1];
        if (bought == 0)
            m_insureState[chair] = kInsureDeclined;
        // Booked apart from the stack until the hand ends. An insured player who has all his chips
        // in the pot could not pay now, but can if he wins it.
        m_insureNet[chair] -= bought;
        m_insureShown[chair] = bought;
        toViewers(kGame, cmd::game::kInsurePlayerState,
                  wire::InsureScore{.gameCode = m_code, .chair = chair, .score = clampInt(bought)});
    }
    dealNext();
}

// Settles the hand, tells the viewers, keeps what the review and card sharing need, and hands the
// stacks back to the seats. Everything that is read from the hand has to come before m_hand is
// reset.
void Table::finishHand() {
    Hand& hand = *m_hand;
    hand.closeRound();
    // Pots, contributions and the number of players are taken down before settle() shares the pots
    // out.
    const std::vector<std::uint8_t> pots = potsPayload();
    const std::vector<Pot> allPots = hand.pots();
    std::array<std::int64_t, kChairs> committed{};
    for (int chair = 0; chair < kChairs; ++chair)
        committed[chair] = hand.committed(chair);
    const bool showdown = hand.playersIn() >= 2;
    const Hand::Outcome outcome = hand.settle();

    wire::GameEnd end{};
    end.gameCode = m_code;
    m_review.clear();
    for (int chair = 0; chair < kChairs; ++chair) {
        // What insurance owes or pays is settled into the stack; a stack never goes below nothing.
        const bool played = m_seats[chair].dealt;
        // adjustStack() gives what was really moved. A debt of 300 against a stack of 100 takes
        // 100, and that figure goes into the records, not the 300. A player who left the chair has
        // no insurance settled.
        const std::int64_t insurance =
            played && m_insureNet[chair] != 0 ? hand.adjustStack(chair, m_insureNet[chair]) : 0;
        m_insureNet[chair] = insurance;
        const std::int64_t stack = hand.stack(chair);
        end.chairShowdown[chair] = outcome.showdown[chair] ? 1 : 0;
        // Insurance has a field of its own, so it is taken out of the two stack figures.
        end.chairScore[chair] = clampInt(stack - insurance);
        // The result of the hand and not the payout: 900 won with 300 put in is 600, and a fold
        // after 50 is -50.
        end.chairWinScore[chair] = clampInt(outcome.won[chair] - committed[chair]);
        end.chairBackScore[chair] = clampInt(stack - insurance);
        end.chairHandOrder[chair] = outcome.order[chair];
        end.chairInsureScore[chair] = clampInt(insurance);
        if (showdown && outcome.showdown[chair]) {
            end.chairHandPoker[chair][0] = hand.cards(chair)[0];
            end.chairHandPoker[chair][1] = hand.cards(chair)[1];
            std::copy(outcome.best[chair].begin(), outcome.best[chair].end(), end.chairMaxPoker[chair]);
            end.chairPatterns[chair] = outcome.pattern[chair];
        }
        // shareCard() draws on these after the hand, when m_hand is gone. The player is stored
        // beside the cards, because the chair may change hands meanwhile.
        m_lastCards[chair] = played ? hand.cards(chair) : std::array<std::uint8_t, 2>{};
        m_lastPlayers[chair] = played ? m_seats[chair].user : 0;
        if (!played)
            continue;
        Account& account = m_accounts[m_seats[chair].user];
        account.insurance += insurance;
        ++account.hands;
        ReviewEntry entry{.user = m_seats[chair].user,
                          .won = outcome.won[chair] - committed[chair],
                          .cards = hand.cards(chair),
                          .inHand = hand.inHand(chair),
                          .insurance = insurance};
        // 4 stands for the showdown and makes sendReview() show the cards. A winner without a
        // showdown gets the street reached, a folded player the street of his fold.
        entry.stage = hand.inHand(chair) ? (showdown ? 4 : streetOf(hand.boardCount())) : m_foldStreet[chair];
        if (showdown && outcome.showdown[chair]) {
            entry.best = outcome.best[chair];
            entry.pattern = outcome.pattern[chair];
        }
        m_review.push_back(entry);
    }
    m_reviewBoard = {};
    std::copy_n(hand.board().begin(), hand.boardCount(), m_reviewBoard.begin());
    std::int64_t potTotal = 0;
    for (const Pot& pot : allPots)
        potTotal += pot.amount;
    // allPots was taken before the payout; its sum is the whole pot of this hand, side pots
    // included.
    m_biggestPot = std::max(m_biggestPot, potTotal);
    ++m_handsPlayed;

    toViewers(kGame, cmd::game::kSidePorts, ByteView(pots));
    toViewers(kGame, cmd::game::kGameEnd, end);

    for (int chair = 0; chair < kChairs; ++chair) {
        Seat& seat = m_seats[chair];
        if (seat.dealt)
            seat.stack = hand.stack(chair);
        seat.dealt = false;
        // Chips bought during the hand join the stack now, after the result has been written and
        // before the check for empty stacks below, so a player who bought in time is not asked to
        // buy again.
        seat.stack += std::exchange(seat.pending, 0);
    }
    // Ends the life of the reference `hand`; nothing below may use it.
    m_hand.reset();
    m_offers = {};
    m_flipped = false;
    m_phase = Phase::Between;
    // The break grows with the number of pots, as clients show them being won one by one. When it
    // ends, fire() closes the table or deals again.
    m_due = m_world.now + kShowEnd + kShowPot * static_cast<int>(allPots.size());

    for (int chair = 0; chair < kChairs; ++chair) {
        Seat& seat = m_seats[chair];
        if (seat.user == 0 || seat.stack > 0)
            continue;
        // A computer player who has lost everything goes; a person keeps the chair and may buy in again.
        if (isComputer(seat.user)) {
            // Kept aside, since clearing the seat removes the id that the message needs.
            const UserId gone = seat.user;
            seat = Seat{};
            sendUserState(gone, chair, kLeft);
        } else {
            sendUserState(seat.user, chair, kMustBuy);
        }
    }
    // A person who took every computer player's chips would sit alone for good: new ones take the free chairs.
    const bool hadComputers = m_nextComputer != -1;
    if (hadComputers &&
        std::none_of(m_seats.begin(), m_seats.end(), [](const Seat& seat) { return isComputer(seat.user); }))
        fillWithComputerPlayers();
}

// Returns the chips, reports the results and empties the table. It must run without a hand, when
// the seats have the true stacks; its callers are the dismissal of a waiting table and the clock
// between hands.
void Table::close() {
    if (closed())
        return;
    // Remembered before the state is overwritten; it decides below whether there are figures to
    // send.
    const bool started = m_state == 2;
    m_state = 0;
    m_pending.clear();
    for (int chair = 0; chair < kChairs; ++chair) {
        Seat& seat = m_seats[chair];
        // Stacks and waiting buy-ins go through the account, so the loop below pays out seated
        // people and spectators in the same way.
        if (seat.user != 0)
            m_accounts[seat.user].held += seat.stack + seat.pending;
        seat = Seat{};
    }
    ClosedGame game{.gameCode = m_code,
                    .clubId = clubId(),
                    .name = m_request.gameName.str(),
                    .creator = m_owner.id,
                    .smallBlind = m_request.smallBlind,
                    .biggestPot = m_biggestPot,
                    .startedAt = m_startedAt,
                    .endedAt = m_world.now};
    std::int64_t totalBought = 0;
    std::int64_t insurance = 0;
    for (auto& [id, account] : m_accounts) {
        // Computer players have no balance to pay into, but their chips still count as cashed out,
        // so their results are right as well.
        if (account.held > 0 && !isComputer(id))
            m_world.people.give(id, account.held);
        account.cashedOut += std::exchange(account.held, 0);
        totalBought += account.bought;
        insurance += account.insurance;
        // Somebody who bought nothing has no result. For the others it is cash out less buy-in:
        // 1000 bought and 1600 cashed out is 600, also if part of it was taken along on an earlier
        // exit.
        if (account.bought > 0)
            game.results.push_back(
                {.id = id, .buyIn = account.bought, .won = account.cashedOut - account.bought, .hands = account.hands});
    }

    game.insurance = insurance;
    std::vector<ClosedGame::Result> ranked = game.results;
    // Ranks a copy, so the results themselves keep the order of the accounts. The stable sort
    // leaves equal results in that order too.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const ClosedGame::Result& a, const ClosedGame::Result& b) { return a.won > b.won; });
    const auto rank = [&](std::size_t place) {
        // With fewer than three results the places left over go out as blank records.
        if (place >= ranked.size())
            return wire::RankPlayer{};
        return wire::RankPlayer{.playerID = ranked[place].id,
                                .value = clampInt(ranked[place].won),
                                .name = m_accounts[ranked[place].id].name};
    };
    wire::ClosingData closing{};
    closing.gameCode = m_code;
    closing.figures[3] = m_handsPlayed;
    closing.figures[4] = clampInt(m_biggestPot);
    closing.figures[5] = clampInt(totalBought);
    closing.insureScore = clampInt(insurance);
    closing.second = rank(1);
    closing.first = rank(0);
    closing.third = rank(2);
    Bytes entries;
    for (const ClosedGame::Result& result : game.results) {
        const wire::BuyScorePlayer entry{.playerID = result.id,
                                         .name = m_accounts[result.id].name,
                                         .buyScore = clampInt(result.buyIn),
                                         .winScore = clampInt(result.won),
                                         .insureScore = clampInt(m_accounts[result.id].insurance)};
        engine::append(entries, engine::bytesOf(entry));
    }

    std::vector<UserId> told(m_room.begin(), m_room.end());
    for (const auto& [id, viewer] : m_viewers)
        told.push_back(id);
    std::sort(told.begin(), told.end());
    told.erase(std::unique(told.begin(), told.end()), told.end());
    // A table dismissed from its waiting room has no play to report.
    if (started)
        for (const UserId id : told) {
            const auto account = m_accounts.find(id);
            // The one figure that differs from person to person, which is why it is filled in anew
            // for each message while the rest is shared.
            closing.figures[2] =
                account != m_accounts.end() ? clampInt(account->second.cashedOut - account->second.bought) : 0;
            Bytes payload;
            engine::append(payload, engine::bytesOf(closing));
            engine::append(payload, ByteView(entries));
            send(id, kGame, cmd::game::kClosingData, ByteView(payload));
        }
    m_room.clear();
    m_viewers.clear();
    m_phase = Phase::Idle;
    // Comes last, when the table is already closed and empty. Both the pointer and the function
    // behind it may be unset.
    if (m_world.onClosed && *m_world.onClosed)
        (*m_world.onClosed)(game);
}

// The clock

std::optional<Millis> Table::nextDue() const {
    if (closed())
        return std::nullopt;
    std::optional<Millis> due;
    const auto consider = [&due](Millis at) {
        if (!due || at < *due)
            due = at;
    };
    for (const PendingBuy& buy : m_pending)
        consider(buy.until);
    // Once m_closing is set the closing time lies in the past. Offering it again would make every
    // later answer overdue while the last hand is played out.
    if (m_state == 2 && !m_closing)
        consider(closingTime());
    // In a pause the end of the pause stands in for m_due, which is out of date until resume()
    // sets it again. Buy-in requests and the closing time run on.
    if (m_paused)
        consider(m_pauseUntil);
    else if (m_phase != Phase::Idle)
        consider(m_due);
    return due;
}

Millis Table::closingTime() const {
    return m_startedAt + std::chrono::minutes(m_request.gameTime.value());
}

void Table::fire() {
    const Millis now = m_world.now;
    // Refuses first and removes afterwards, with the same moment for both, so the requests told
    // are exactly the ones dropped.
    for (const PendingBuy buy : m_pending)
        if (buy.until <= now)
            refuseBuy(buy.user, Refusal::TimedOut);
    m_pending.erase(
        std::remove_if(m_pending.begin(), m_pending.end(), [now](const PendingBuy& buy) { return buy.until <= now; }),
        m_pending.end());
    if (m_state == 2 && !m_closing && closingTime() <= now) {
        // The table's time is up: the hand being played is the last.
        m_closing = true;
        // Between hands the table closes on the spot, even in a pause. During a hand it stays
        // open, and the end of the break that follows the hand closes it.
        if (!m_hand) {
            close();
            return;
        }
    }
    // In a pause no step of the hand is carried out. After resuming, the call ends as well, since
    // the due time has just been set anew.
    if (m_paused) {
        if (m_pauseUntil <= now)
            resume();
        return;
    }
    // A call that comes early changes nothing here, so calling fire() too often does no harm.
    if (m_phase == Phase::Idle || m_due > now)
        return;
    switch (m_phase) {
        case Phase::Betting:
            timeOut();
            break;
        case Phase::RunOut:
            runOutStep();
            break;
        case Phase::Insurance:
            closeInsurance();
            break;
        case Phase::Between:
            // Idle is set first, because startHand() sets the phase that follows. If no hand can
            // be dealt, the table stays idle without a due time until a command brings players or
            // chips.
            m_phase = Phase::Idle;
            if (m_closing)
                close();
            else if (canDeal())
                startHand();
            break;
        case Phase::Idle:
            break;
    }
}

// Records and lists

wire::Action Table::turnRecord(int actor, Move move, std::int64_t added) const {
    const Hand& hand = *m_hand;
    const int next = hand.toAct();
    return wire::Action{
        .gameCode = m_code,
        .actionChair = wireChair(actor),
        .actionAddScore = clampInt(added),
        .actionScore = clampInt(actor >= 0 ? hand.stack(actor) : 0),
        .actionOptType = static_cast<std::uint8_t>(move),
        .nextChair = wireChair(next),
        .nextActionScore = clampInt(next >= 0 ? hand.stack(next) : 0),
        .nextActionBetScore = clampInt(next >= 0 ? hand.bet(next) : 0),
        .nextActionCallToBlance = clampInt(next >= 0 ? hand.toCall(next) : 0),
        .nextActionMinRaise = clampInt(hand.minRaise()),
        .potScore = clampInt(hand.potTotal()),
        .blanceScore = clampInt(hand.currentBet()),
    };
}

// Sends the whole board so far along with the position and number of the new cards. With `flip`
// the hands of the players still in follow as a second record in the same message.
void Table::sendBoard(int first, int count, bool flip) {
    const Hand& hand = *m_hand;
    wire::SendCard card{};
    card.gameCode = m_code;
    card.index = static_cast<std::uint8_t>(first);
    card.count = static_cast<std::uint8_t>(count);
    std::copy_n(hand.board().begin(), hand.boardCount(), card.centerPoker);
    card.isFlipHandPoker = flip ? 1 : 0;
    Bytes payload;
    engine::append(payload, engine::bytesOf(card));
    if (flip) {
        wire::ChairHandPoker cards{};
        for (int chair = 0; chair < kChairs; ++chair)
            if (hand.inHand(chair)) {
                cards.cards[chair][0] = hand.cards(chair)[0];
                cards.cards[chair][1] = hand.cards(chair)[1];
            }
        engine::append(payload, engine::bytesOf(cards));
    }
    toViewers(kGame, cmd::game::kSendCard, ByteView(payload));
}

void Table::sendLiveRecord(UserId to) {
    if (!m_viewers.contains(to))
        return;
    // Here the insurance of the whole table goes into each entry, unlike the closing figures,
    // where an entry has the player's own.
    std::int64_t insurance = 0;
    for (const auto& [id, account] : m_accounts)
        insurance += account.insurance;
    Bytes bought;
    engine::append(bought, engine::bytesOf(wire::ListHead{.gameCode = m_code}));
    for (const auto& [id, account] : m_accounts) {
        if (account.bought == 0)
            continue;
        const int chair = chairOf(id);
        // What the player has now: held, already paid out, in front of him and waiting. Chips in
        // the current pot are not included, so with 1000 bought, 300 bet and 700 left he stands at
        // -300 until the hand is decided.
        const std::int64_t now =
            account.held + account.cashedOut + (chair >= 0 ? chairStack(chair) + m_seats[chair].pending : 0);
        const wire::BuyScorePlayer entry{.playerID = id,
                                         .name = account.name,
                                         .buyScore = clampInt(account.bought),
                                         .winScore = clampInt(now - account.bought),
                                         .insureScore = clampInt(insurance)};
        engine::append(bought, engine::bytesOf(entry));
    }
    send(to, kGame, cmd::game::kBuyScorePlayers, ByteView(bought));

    Bytes lookers;
    engine::append(lookers, engine::bytesOf(wire::ListHead{.gameCode = m_code}));
    for (const auto& [id, viewer] : m_viewers) {
        // Seated viewers are left out of this second list, which is for those who watch.
        if (chairOf(id) >= 0)
            continue;
        const wire::LookonPlayer entry{.playerID = id, .name = m_accounts[id].name, .flag = 0};
        engine::append(lookers, engine::bytesOf(entry));
    }
    send(to, kGame, cmd::game::kLookonPlayers, ByteView(lookers));
}

void Table::sendReview(UserId to) {
    if (!m_viewers.contains(to))
        return;
    Bytes payload;
    engine::append(payload, engine::bytesOf(wire::ListHead{.gameCode = m_code}));
    for (const ReviewEntry& review : m_review) {
        // Describes the last finished hand, as finishHand() stored it; before the first one the
        // list is empty. Entries with hidden cards leave those fields at 0.
        wire::ReviewPlayer entry{};
        entry.playerID = review.user;
        entry.name = m_accounts[review.user].name;
        entry.winScore = clampInt(review.won);
        // Other players' cards only as the showdown showed them.
        if (review.user == to || review.stage == 4) {
            entry.handPoker[0] = review.cards[0];
            entry.handPoker[1] = review.cards[1];
        }
        std::copy(m_reviewBoard.begin(), m_reviewBoard.end(), entry.centerPoker);
        std::copy(review.best.begin(), review.best.end(), entry.maxPoker);
        entry.handPatterns = review.pattern;
        entry.inHand = review.inHand ? 1 : 0;
        entry.stage = review.stage;
        entry.insureScore = clampInt(review.insurance);
        engine::append(payload, engine::bytesOf(entry));
    }
    send(to, kGame, cmd::game::kReview, ByteView(payload));
}

void Table::shareCard(UserId from, const wire::ShareHandPokerReq& request) {
    // Comes before any card is read, as the number is used as an index into a hand of two.
    if (request.index > 1)
        return;
    // A player shows a card of the hand that just ended, or of the hand being played.
    for (int chair = 0; chair < kChairs; ++chair) {
        // 0 stands for no card and ends the try for this chair.
        std::uint8_t card = 0;
        if (m_hand && m_seats[chair].user == from && m_seats[chair].dealt)
            card = m_hand->cards(chair)[request.index];
        else if (!m_hand && m_lastPlayers[chair] == from)
            card = m_lastCards[chair][request.index];
        // The card named in the request must be the one found. A request meant for an earlier hand
        // therefore does not reveal a card of the current one, unless it is the same card.
        if (card == 0 || card != request.show)
            continue;
        wire::SharedCard shared{};
        shared.chair = static_cast<std::uint16_t>(chair);
        shared.index = request.index;
        shared.card = card;
        toViewers(kGame, cmd::game::kSharedCard, shared);
        return;
    }
}

void Table::send(UserId to, std::uint16_t mainId, std::uint16_t subId, ByteView body) {
    // Computer players have negative ids and no connection, so messages to them end here and
    // callers need not tell them apart.
    if (to > 0)
        m_world.outbox.send(to, mainId, subId, body);
}

// Reaches the viewers alone; people who are just in the waiting room are not among them and are
// told through m_room.
void Table::toViewers(std::uint16_t mainId, std::uint16_t subId, ByteView body, UserId except) {
    for (const auto& [id, viewer] : m_viewers)
        if (id != except)
            send(id, mainId, subId, body);
}

}  // namespace standin
