#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "standin/table/Deck.h"

namespace standin {

inline constexpr int kChairs = 9;
// The chair of nobody on the wire.
inline constexpr std::uint16_t kNoChair = 999;

// The kinds of action as the client numbers them; Open is the record that names the first player of a round.
enum class Move : std::uint8_t { Open = 0, Fold = 1, Check = 2, Call = 3, Raise = 4, AllIn = 5 };

enum class Street : std::uint8_t { PreFlop = 0, Flop = 1, Turn = 2, River = 3 };

// One pot: the chairs that may win it and what each chair put into it.
struct Pot {
    std::int64_t amount = 0;
    std::array<std::int64_t, kChairs> shares{};
    std::array<bool, kChairs> contenders{};
};

// One hand of no-limit hold'em: blinds, the order of play, legal actions and minimum raises, all-ins, pots and the
// showdown. Cards are dealt one at a time from the chair after the button, twice around, and the board follows
// without burnt cards. It knows chairs and stacks only; the table says who sits where.
class Hand {
public:
    // Chairs with a stack above 0 are dealt in; `button` must be one of them.
    Hand(const std::array<std::int64_t, kChairs>& stacks, int button, std::int64_t smallBlind, std::int64_t bigBlind,
         Deck& deck);

    int button() const { return m_button; }
    int smallBlindChair() const { return m_smallBlind; }
    int bigBlindChair() const { return m_bigBlind; }

    bool dealtIn(int chair) const { return valid(chair) && m_dealt[chair]; }
    bool folded(int chair) const { return valid(chair) && m_folded[chair]; }
    bool inHand(int chair) const { return dealtIn(chair) && !m_folded[chair]; }
    bool allIn(int chair) const { return inHand(chair) && m_stack[chair] == 0; }
    int playersIn() const;

    std::int64_t startStack(int chair) const { return valid(chair) ? m_start[chair] : 0; }
    std::int64_t stack(int chair) const { return valid(chair) ? m_stack[chair] : 0; }
    // The chair's bet in this betting round.
    std::int64_t bet(int chair) const { return valid(chair) ? m_bet[chair] : 0; }
    // All the chair has put in during the hand.
    std::int64_t committed(int chair) const { return valid(chair) ? m_committed[chair] : 0; }
    std::int64_t currentBet() const { return m_currentBet; }
    // The least that a raise adds over the bet to match.
    std::int64_t minRaise() const { return m_minRaise; }
    std::int64_t toCall(int chair) const;
    bool canRaise(int chair) const;
    std::int64_t potTotal() const;

    std::array<std::uint8_t, 2> cards(int chair) const {
        return valid(chair) ? m_cards[chair] : std::array<std::uint8_t, 2>{};
    }
    const std::array<std::uint8_t, 5>& board() const { return m_board; }
    int boardCount() const { return m_boardCount; }
    Street street() const { return m_street; }

    // The chair to act, or -1 when the betting round is over.
    int toAct() const { return m_toAct; }
    // No more betting in this hand: one player is left, or fewer than two can still bet and nobody owes a call.
    bool bettingDone() const;

    struct Applied {
        Move move;
        std::int64_t added = 0;
    };
    // The action of the chair to act; nothing, and nothing changed, when it is not that chair's turn or not legal. A
    // raise gives the chips it adds; a call or an all-in ignores the amount. An action that leaves no chips reads as
    // an all-in.
    std::optional<Applied> act(int chair, Move move, std::int64_t add);
    // A player who leaves folds at once, in turn or not.
    void foldOutOfTurn(int chair);

    // Ends the betting round: an uncalled part of the highest bet goes back, and the bets join the pots.
    void closeRound();
    // Deals the next street's cards and opens its betting round; gives the position of the first new card.
    int nextStreet();

    // The pots as the contributions of the closed betting rounds make them, the main pot first.
    std::vector<Pot> pots() const;

    // What the showdown gave each chair.
    struct Outcome {
        std::array<std::int64_t, kChairs> won{};
        std::array<bool, kChairs> showdown{};
        std::array<std::uint8_t, kChairs> pattern{};
        std::array<std::array<std::uint8_t, 5>, kChairs> best{};
        // The finishing order for sharing the pots, 0 the best; 100 and above for a player at the showdown who won
        // nothing; 255 for one who did not show down.
        std::array<std::uint8_t, kChairs> order{};
    };
    // Deals what is left of the board when several players are still in, shares every pot (split pots give the odd
    // chips to the first winners after the button) and pays the stacks.
    Outcome settle();

    // Moves chips in or out of a stack outside the pots (insurance); a stack never goes below 0.
    std::int64_t adjustStack(int chair, std::int64_t delta);

    // The chair after `chair` clockwise that satisfies `pick`, -1 when none does.
    template <class Pick>
    int nextChair(int chair, Pick pick) const {
        for (int step = 1; step <= kChairs; ++step) {
            const int next = (chair + step) % kChairs;
            if (pick(next))
                return next;
        }
        return -1;
    }

private:
    static bool valid(int chair) { return chair >= 0 && chair < kChairs; }
    bool needsAction(int chair) const;
    void put(int chair, std::int64_t amount);
    void openRound(int after);
    int advanceTurn(int after) const;

    Deck& m_deck;
    std::array<bool, kChairs> m_dealt{};
    std::array<bool, kChairs> m_folded{};
    std::array<bool, kChairs> m_acted{};
    std::array<std::int64_t, kChairs> m_actedAt{};
    std::array<std::int64_t, kChairs> m_start{};
    std::array<std::int64_t, kChairs> m_stack{};
    std::array<std::int64_t, kChairs> m_bet{};
    std::array<std::int64_t, kChairs> m_committed{};
    std::array<std::array<std::uint8_t, 2>, kChairs> m_cards{};
    std::array<std::uint8_t, 5> m_board{};
    int m_boardCount = 0;
    Street m_street = Street::PreFlop;
    int m_button = -1;
    int m_smallBlind = -1;
    int m_bigBlind = -1;
    std::int64_t m_bigBlindAmount = 0;
    std::int64_t m_currentBet = 0;
    std::int64_t m_minRaise = 0;
    // The bet after the last full raise: only a player who has not acted since may raise again.
    std::int64_t m_lastFullBet = 0;
    int m_toAct = -1;
};

}  // namespace standin
