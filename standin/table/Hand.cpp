/*
 * Runs one hand of no-limit hold'em from the blinds to the payout. The constructor deals and
 * posts; act() then takes moves from the chair in m_toAct until that turns negative, nextStreet()
 * collects the bets and opens the next round, and settle() pays out. Every chip put in is counted
 * twice, in m_bet for the current round and in m_committed for the whole hand, and the pots are
 * built from the difference. Turn order rests on needsAction(), so the bets and flags it reads
 * must be up to date before advanceTurn() is called.
 */
#include "standin/table/Hand.h"

#include <algorithm>

#include "protocol/game/CGameLogic.h"

namespace standin {

using zavolo::CGameLogic;

// The dealt flags and stacks are filled first because the search for button and blinds depends on
// them. Chairs without chips are left out, and a button on such a chair moves on to the next one
// dealt in.
Hand::Hand(const std::array<std::int64_t, kChairs>& stacks, int button, std::int64_t smallBlind, std::int64_t bigBlind,
           Deck& deck)
    : m_deck(deck), m_button(button), m_bigBlindAmount(bigBlind) {
    for (int chair = 0; chair < kChairs; ++chair) {
        m_dealt[chair] = stacks[chair] > 0;
        m_start[chair] = m_stack[chair] = std::max<std::int64_t>(stacks[chair], 0);
    }
    const auto dealt = [this](int chair) { return m_dealt[chair]; };
    if (!dealtIn(m_button))
        m_button = nextChair(m_button < 0 ? kChairs - 1 : m_button, dealt);
    // Heads-up the button posts the small blind.
    m_smallBlind = playersIn() == 2 ? m_button : nextChair(m_button, dealt);
    m_bigBlind = nextChair(m_smallBlind, dealt);

    m_deck.shuffle();
    // One card each per round, starting after the button, so the button is served last. With three
    // players and a stacked deck, the first six cards are hole cards and the next three the flop.
    for (int round = 0; round < 2; ++round) {
        int chair = m_button;
        for (int dealtCount = playersIn(); dealtCount > 0; --dealtCount) {
            chair = nextChair(chair, dealt);
            m_cards[chair][round] = m_deck.deal();
        }
    }

    // A short stack posts what it has and is all-in.
    put(m_smallBlind, std::min(smallBlind, m_stack[m_smallBlind]));
    put(m_bigBlind, std::min(bigBlind, m_stack[m_bigBlind]));
    // The bet to match is the full big blind even if its poster was short: with a blind of 50 and
    // only 30 posted, the others still owe 50.
    m_currentBet = std::max({m_bet[m_smallBlind], m_bet[m_bigBlind], bigBlind});
    m_minRaise = bigBlind;
    m_lastFullBet = m_currentBet;
    // Posting a blind does not set m_acted, so the big blind still gets a turn when everyone has
    // merely called.
    m_toAct = advanceTurn(m_bigBlind);
}

int Hand::playersIn() const {
    int count = 0;
    for (int chair = 0; chair < kChairs; ++chair)
        count += inHand(chair);
    return count;
}

// Limited to the stack: facing 200 with 50 already bet and 100 left, the answer is 100, not 150.
std::int64_t Hand::toCall(int chair) const {
    return inHand(chair) ? std::min(std::max<std::int64_t>(m_currentBet - m_bet[chair], 0), m_stack[chair]) : 0;
}

bool Hand::canRaise(int chair) const {
    if (!inHand(chair) || m_stack[chair] <= m_currentBet - m_bet[chair])
        return false;
    // A chair that has acted may raise again only after a full raise. If it bet 100 and another
    // goes all-in for 150, m_lastFullBet stays 100 and it can just call or fold; a raise to 200
    // would reopen the betting for it.
    if (m_acted[chair] && m_actedAt[chair] >= m_lastFullBet)
        return false;
    // A raise needs somebody with chips left to answer it.
    for (int other = 0; other < kChairs; ++other)
        if (other != chair && inHand(other) && m_stack[other] > 0)
            return true;
    return false;
}

// Includes the bets of the current round, which pots() leaves out.
std::int64_t Hand::potTotal() const {
    std::int64_t total = 0;
    for (const std::int64_t amount : m_committed)
        total += amount;
    return total;
}

bool Hand::needsAction(int chair) const {
    if (!inHand(chair) || m_stack[chair] == 0)
        return false;
    // Having matched the bet is not enough, the chair must also have acted; otherwise a round
    // without bets would end before anyone could check.
    if (m_acted[chair] && m_bet[chair] >= m_currentBet)
        return false;
    // Alone with chips and owing nothing, there is nobody to bet against.
    int othersWithChips = 0;
    for (int other = 0; other < kChairs; ++other)
        othersWithChips += other != chair && inHand(other) && m_stack[other] > 0;
    return othersWithChips > 0 || m_bet[chair] < m_currentBet;
}

int Hand::advanceTurn(int after) const {
    if (playersIn() < 2)
        return -1;
    return nextChair(after, [this](int chair) { return needsAction(chair); });
}

// Tells whether betting is over for the whole hand, not just the round. When no chair is to act
// but two or more still have chips, the answer is false, because the next street can be bet on.
bool Hand::bettingDone() const {
    if (playersIn() < 2)
        return true;
    if (m_toAct >= 0)
        return false;
    int withChips = 0;
    for (int chair = 0; chair < kChairs; ++chair)
        withChips += inHand(chair) && m_stack[chair] > 0;
    return withChips < 2;
}

// Does no checking of its own; callers cap the amount at the stack. Stack plus committed chips
// stays constant for a chair.
void Hand::put(int chair, std::int64_t amount) {
    m_stack[chair] -= amount;
    m_bet[chair] += amount;
    m_committed[chair] += amount;
}

// Returns nothing and changes nothing when the move is not allowed. Only a raise reads `add`,
// which counts all chips to put in, the call included.
std::optional<Hand::Applied> Hand::act(int chair, Move move, std::int64_t add) {
    if (chair != m_toAct || !inHand(chair))
        return std::nullopt;
    const std::int64_t owed = m_currentBet - m_bet[chair];
    std::int64_t amount = 0;
    switch (move) {
        case Move::Fold:
            m_folded[chair] = true;
            m_toAct = advanceTurn(chair);
            return Applied{Move::Fold, 0};
        case Move::Check:
            if (owed > 0)
                return std::nullopt;
            break;
        case Move::Call:
            if (owed <= 0)
                return std::nullopt;
            amount = std::min(owed, m_stack[chair]);
            break;
        case Move::Raise:
            // With 50 owed and a minimum raise of 100, `add` must be at least 150. A smaller
            // amount passes only if it is the whole stack, say 120.
            if (!canRaise(chair) || add > m_stack[chair] || (add < owed + m_minRaise && add < m_stack[chair]))
                return std::nullopt;
            amount = add;
            break;
        case Move::AllIn:
            // Going all-in for more than a call is a raise, open only to a player who may raise.
            if (m_stack[chair] > owed && !canRaise(chair))
                return std::nullopt;
            amount = m_stack[chair];
            break;
        case Move::Open:
            return std::nullopt;
    }
    put(chair, amount);
    if (m_bet[chair] > m_currentBet) {
        const std::int64_t raisedBy = m_bet[chair] - m_currentBet;
        // From a bet of 100 with a minimum of 100, going to 300 makes the next minimum 200. An
        // all-in to 150 lifts the bet to match but leaves the minimum and m_lastFullBet alone.
        if (raisedBy >= m_minRaise) {
            m_minRaise = raisedBy;
            m_lastFullBet = m_bet[chair];
        }
        m_currentBet = m_bet[chair];
    }
    // Set before the turn moves on, or needsAction() would still count this chair as waiting.
    m_acted[chair] = true;
    m_actedAt[chair] = m_bet[chair];
    m_toAct = advanceTurn(chair);
    // A call or raise that empties the stack is reported as an all-in.
    const Move shown = amount > 0 && m_stack[chair] == 0 ? Move::AllIn : move;
    return Applied{shown, amount};
}

void Hand::foldOutOfTurn(int chair) {
    if (!inHand(chair))
        return;
    m_folded[chair] = true;
    // If another chair is to act it keeps its turn, unless the fold leaves a single player, when
    // the turn is cleared.
    if (m_toAct == chair || playersIn() < 2)
        m_toAct = advanceTurn(chair);
}

// Gives back the part of the highest bet that nobody matched: bets of 300, 120 and 120 return 180.
// Folded chairs' bets count as matching. With no bets on the table there is nothing to return, so
// settle() can call this right after a street was closed.
void Hand::closeRound() {
    int top = -1;
    for (int chair = 0; chair < kChairs; ++chair)
        if (m_bet[chair] > 0 && (top < 0 || m_bet[chair] > m_bet[top]))
            top = chair;
    if (top >= 0) {
        std::int64_t second = 0;
        for (int chair = 0; chair < kChairs; ++chair)
            if (chair != top)
                second = std::max(second, m_bet[chair]);
        const std::int64_t uncalled = m_bet[top] - second;
        m_stack[top] += uncalled;
        m_committed[top] -= uncalled;
    }
    m_bet.fill(0);
    m_acted.fill(false);
    m_actedAt.fill(0);
    m_currentBet = 0;
    m_minRaise = m_bigBlindAmount;
    m_lastFullBet = 0;
    m_toAct = -1;
}

void Hand::openRound(int after) {
    m_toAct = advanceTurn(after);
}

// Returns the index of the first new board card: 0 for the flop, then 3 and 4. The old round is
// closed first because the new turn is worked out from cleared bets. No card is burned.
int Hand::nextStreet() {
    closeRound();
    const int first = m_boardCount;
    const int count = m_boardCount == 0 ? 3 : 1;
    for (int i = 0; i < count && m_boardCount < 5; ++i)
        m_board[m_boardCount++] = m_deck.deal();
    m_street = static_cast<Street>(std::min(static_cast<int>(m_street) + 1, static_cast<int>(Street::River)));
    openRound(m_button);
    return first;
}

// Cuts the collected chips into layers, one for each distinct amount among the players still in.
// With 100, 300 and 300 from them and 200 from a folded player, the first pot is 4 x 100 = 400 for
// all three, and the second 200 + 200 + 100 = 500 for the two with 300.
std::vector<Pot> Hand::pots() const {
    // The bets of the round being played are not in a pot yet.
    std::array<std::int64_t, kChairs> collected{};
    for (int chair = 0; chair < kChairs; ++chair)
        collected[chair] = m_committed[chair] - m_bet[chair];
    std::vector<std::int64_t> levels;
    for (int chair = 0; chair < kChairs; ++chair)
        if (inHand(chair) && collected[chair] > 0)
            levels.push_back(collected[chair]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    std::vector<Pot> pots;
    std::int64_t below = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // What folded players put in above the last level still belongs to the last pot.
        const std::int64_t level = i + 1 == levels.size() ? INT64_MAX : levels[i];
        Pot pot;
        for (int chair = 0; chair < kChairs; ++chair) {
            const std::int64_t share =
                std::max<std::int64_t>(std::min(collected[chair], level) - std::min(collected[chair], below), 0);
            pot.shares[chair] = share;
            pot.amount += share;
            // Compared with levels[i] rather than level, which is INT64_MAX for the last pot and
            // would shut everybody out.
            pot.contenders[chair] = inHand(chair) && collected[chair] >= levels[i];
        }
        below = levels[i];
        if (pot.amount > 0)
            pots.push_back(pot);
    }
    return pots;
}

// Closing the round first zeroes the bets, so pots() sees every committed chip. Hands are
// evaluated only with two or more players left; a lone player wins without the board being
// completed.
Hand::Outcome Hand::settle() {
    closeRound();
    Outcome outcome;
    outcome.order.fill(255);
    const std::vector<Pot> allPots = pots();
    const CGameLogic logic;

    if (playersIn() >= 2) {
        while (m_boardCount < 5)
            m_board[m_boardCount++] = m_deck.deal();
        for (int chair = 0; chair < kChairs; ++chair)
            if (inHand(chair)) {
                outcome.showdown[chair] = true;
                outcome.pattern[chair] = static_cast<std::uint8_t>(
                    logic.FiveFromSeven(m_cards[chair].data(), 2, m_board.data(), 5, outcome.best[chair].data()));
            }
    }
    // Better hands first; equal hands share a rank.
    const auto beats = [&](int a, int b) {
        return logic.CompareCard(outcome.best[a].data(), outcome.best[b].data(), 5) == 2;
    };
    std::array<int, kChairs> rank{};
    for (int chair = 0; chair < kChairs; ++chair) {
        if (!outcome.showdown[chair])
            continue;
        std::vector<int> better;
        for (int other = 0; other < kChairs; ++other)
            if (outcome.showdown[other] && beats(other, chair))
                better.push_back(other);
        // The rank counts the distinct hands above this one.
        int distinct = 0;
        // Counts a better hand only if no earlier one in the list equals it: below two tied best
        // hands the next one gets rank 1, not 2.
        for (std::size_t i = 0; i < better.size(); ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i; ++j)
                seen =
                    seen || logic.CompareCard(outcome.best[better[i]].data(), outcome.best[better[j]].data(), 5) == 0;
            distinct += !seen;
        }
        rank[chair] = distinct;
    }

    for (const Pot& pot : allPots) {
        std::vector<int> winners;
        for (int chair = 0; chair < kChairs; ++chair) {
            if (!pot.contenders[chair])
                continue;
            // The best cards were not filled in for a lone player, so no comparison is made.
            if (playersIn() < 2) {
                winners = {chair};
                break;
            }
            if (winners.empty() || beats(chair, winners.front()))
                winners = {chair};
            else if (!beats(winners.front(), chair))
                winners.push_back(chair);
        }
        if (winners.empty())
            continue;
        // A pot of 100 split three ways gives 33 each, and the odd chip goes to the first winner
        // after the button. Fewer odd chips than winners can remain, so one trip round the table
        // places them all.
        const std::int64_t each = pot.amount / static_cast<std::int64_t>(winners.size());
        std::int64_t odd = pot.amount - each * static_cast<std::int64_t>(winners.size());
        for (const int winner : winners)
            outcome.won[winner] += each;
        for (int chair = m_button; odd > 0;) {
            chair = (chair + 1) % kChairs;
            if (std::find(winners.begin(), winners.end(), chair) != winners.end()) {
                ++outcome.won[chair];
                --odd;
            }
        }
    }
    for (int chair = 0; chair < kChairs; ++chair) {
        m_stack[chair] += outcome.won[chair];
        if (playersIn() < 2 && inHand(chair))
            outcome.showdown[chair] = true;
        // Chairs that won chips sort by rank from 0, the other hands shown from 100, and 255 marks
        // a chair with nothing to show. The winner of a side pot with the second-best hand thus
        // gets 1.
        if (outcome.showdown[chair])
            outcome.order[chair] = static_cast<std::uint8_t>((outcome.won[chair] > 0 ? 0 : 100) + rank[chair]);
    }
    // Cleared after the payout, so potTotal() is 0 and the same chips cannot be paid again.
    m_committed.fill(0);
    m_toAct = -1;
    return outcome;
}

// Returns the change really made, which can be smaller than asked: -150 on a stack of 100 applies
// -100 and leaves 0. An invalid chair gives 0.
std::int64_t Hand::adjustStack(int chair, std::int64_t delta) {
    if (!valid(chair))
        return 0;
    const std::int64_t applied = std::max(delta, -m_stack[chair]);
    m_stack[chair] += applied;
    return applied;
}

}  // namespace standin
