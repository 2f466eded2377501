/*
 * Turns a seat's cards into a score from 0 to 100, then picks a move from that score, the cost of
 * staying in and one random roll. The same roll serves every test, so a decision takes exactly one
 * draw from the generator.
 */
#include "standin/table/ComputerPlayer.h"

#include <algorithm>

#include "protocol/game/CGameLogic.h"

namespace standin {

using zavolo::CGameLogic;

int ComputerPlayer::strength(const Hand& hand, int chair) {
    const std::array<std::uint8_t, 2> cards = hand.cards(chair);
    const int high = std::max(CGameLogic::GetCardLogicValue(cards[0]), CGameLogic::GetCardLogicValue(cards[1]));
    const int low = std::min(CGameLogic::GetCardLogicValue(cards[0]), CGameLogic::GetCardLogicValue(cards[1]));
    if (hand.boardCount() == 0) {
        // Logic values 10 and 9 of one colour score 30 + 18 + 5 = 53; a pair of tens scores 50 +
        // 30 = 80.
        int score = high * 3 + low * 2;
        if (high == low)
            score += 30;
        if (CGameLogic::GetCardColor(cards[0]) == CGameLogic::GetCardColor(cards[1]))
            score += 5;
        return std::min(score, 100);
    }
    const CGameLogic logic;
    std::uint8_t best[5] = {};
    const int category = logic.FiveFromSeven(cards.data(), 2, hand.board().data(), hand.boardCount(), best);
    return std::min(category * 14 + high, 100);
}

ComputerPlayer::Choice ComputerPlayer::choose(const Hand& hand, int chair, std::mt19937_64& random) {
    const int score = strength(hand, chair);
    const int roll = static_cast<int>(random() % 100);
    const std::int64_t owed = hand.toCall(chair);
    const std::int64_t stack = hand.stack(chair);
    const std::int64_t pot = hand.potTotal();

    if (hand.canRaise(chair) && roll < 3)
        return {Move::AllIn, stack};
    // The roll adds 0 to 24, so a score of 61 always passes and one below 37 never does.
    if (hand.canRaise(chair) && score + roll / 4 > 60) {
        const std::int64_t least = owed + hand.minRaise();
        const std::int64_t wanted = std::max(least, owed + pot / 2);
        return wanted >= stack ? Choice{Move::AllIn, stack} : Choice{Move::Raise, wanted};
    }
    if (owed == 0)
        return {Move::Check, 0};
    // The dearer the call against the pot, the better the cards must be.
    const std::int64_t price = pot > 0 ? owed * 100 / (pot + owed) : 100;
    // With 50 owed into a pot of 150 the price is 25, so score plus roll / 3 must reach 37.
    if (score + roll / 3 >= 25 + price / 2)
        return {owed >= stack ? Move::AllIn : Move::Call, owed};
    return {Move::Fold, 0};
}

}  // namespace standin
