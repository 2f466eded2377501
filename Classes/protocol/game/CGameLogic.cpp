/*
 * Ranks poker hands by packing each into one number, so that comparing hands is comparing
 * integers. Five sorted cards go through strengthOfFive, which tests for straights and flushes
 * itself and looks up the other groupings in a table built at compile time. bestOfSeven sorts a
 * copy of hand and board and tries the choices of five; FiveFromSeven, the comparison against
 * other hands and, through that, GetOuts all rest on it. GetMaxCardData takes a separate path: it
 * groups the cards and returns just those that form the category, which may be fewer than five.
 */
#include "protocol/game/CGameLogic.h"

#include <algorithm>
#include <array>

namespace zavolo {
namespace {

constexpr std::uint8_t kAce = 14;
constexpr std::uint8_t kKing = 13;
constexpr std::uint8_t kFiveHigh = 5;
constexpr int kFive = 5;

// A strength is the category followed by the logic values that decide between hands of that category, most
// significant first, four bits each, so that hands compare as their strengths do.
constexpr int kValueBits = 4;
// Five values of four bits put the category at bit 20.
constexpr int kCategoryShift = kFive * kValueBits;

// Missing values are filled with 0 so that the category lands on the same bits whatever the count.
// A pair of kings with ace, 9 and 4 gives category 2 and values 13, 14, 9, 4, which pack to
// 0x2DE940.
std::uint32_t strength(int category, const std::uint8_t* values, int count) {
    std::uint32_t packed = static_cast<std::uint32_t>(category);
    for (int i = 0; i < kFive; ++i)
        packed = packed << kValueBits | (i < count ? values[i] : 0);
    return packed;
}

int categoryOf(std::uint32_t strength) {
    return static_cast<int>(strength >> kCategoryShift);
}

// By the value nibble; the nibbles 14 and 15 are no card.
constexpr std::uint8_t kLogicValues[16] = {0, kAce, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0};

// The colour is masked off first, so 0x01 and 0x31 both give 14.
std::uint8_t logicValue(std::uint8_t card) {
    return kLogicValues[card & 0x0F];
}

std::uint8_t colour(std::uint8_t card) {
    return card & 0xF0;
}

// Looks at the value nibble alone; the colour nibble is not checked.
bool isCard(std::uint8_t card) {
    return logicValue(card) != 0;
}

// The order of SortCardList: a greater key sorts first.
int sortKey(std::uint8_t card) {
    // The logic value sits above the whole card byte, so the byte only breaks ties: 0x31 gives
    // 0x0E31, ahead of 0x01 with 0x0E01, and both are ahead of the king 0x3D with 0x0D3D.
    return logicValue(card) << 8 | card;
}

void copyCards(const std::uint8_t* from, int count, std::uint8_t* to) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
}

// The cards of the first colour, in sorted order, of which there are five or more; their number, or 0.
int collectFlush(const std::uint8_t* sorted, int count, std::uint8_t* flush) {
    // A first card with fewer than four cards after it cannot start a flush, so the loop stops
    // there. Each try writes `flush` from its beginning again, and the buffer needs room for
    // `count` cards because more than five may match.
    for (int i = 0; i + kFive <= count; ++i) {
        int found = 0;
        for (int j = i; j < count; ++j) {
            if (colour(sorted[j]) == colour(sorted[i]))
                flush[found++] = sorted[j];
        }
        if (found >= kFive)
            return found;
    }
    return 0;
}

// The highest five cards of consecutive logic values among sorted cards, the first card of each value taken, with
// the ace playing low after the 2 when there is no higher run. Whether there is one.
bool findRun(const std::uint8_t* sorted, int count, std::uint8_t* run) {
    // Repeated values are dropped first, since a pair inside a run would break the test of the
    // span: 9 8 8 7 6 5 becomes 9 8 7 6 5, and 9 - 5 is 4.
    std::array<std::uint8_t, CGameLogic::kMaxCards> distinct{};
    int n = 0;
    for (int i = 0; i < count && n < CGameLogic::kMaxCards; ++i) {
        if (n == 0 || logicValue(sorted[i]) != logicValue(distinct[n - 1]))
            distinct[n++] = sorted[i];
    }
    for (int i = 0; i + kFive <= n; ++i) {
        // The values strictly fall, so a span of four means they are consecutive.
        if (logicValue(distinct[i]) - logicValue(distinct[i + 4]) == 4) {
            copyCards(distinct.data() + i, kFive, run);
            return true;
        }
    }
    const int lowFour = n - 4;
    // The last four distinct values fall strictly, so starting at 5 and ending at 2 makes them 5 4
    // 3 2. For A K 5 4 3 2, n is 6 and lowFour is 2. The test of n comes first because lowFour is
    // negative for short lists. The ace is written last, so the run reads 5 4 3 2 A.
    if (n >= kFive && logicValue(distinct[0]) == kAce && logicValue(distinct[lowFour]) == kFiveHigh &&
        logicValue(distinct[n - 1]) == 2) {
        copyCards(distinct.data() + lowFour, 4, run);
        run[4] = distinct[0];
        return true;
    }
    return false;
}

// How five sorted cards group, by which neighbours hold equal values: the category, and where each group starts in
// the order that decides between hands of the category (larger groups first, then higher values). No-card bytes are
// singles of value 0, which sort last and decide nothing.
struct GroupPattern {
    int category = CGameLogic::kHighCard;
    int groups = 0;
    int starts[kFive] = {};
};

// Indexed by four bits, the highest set when the first two cards are equal, the lowest when the last two are.
constexpr std::array<GroupPattern, 16> groupPatterns() {
    std::array<GroupPattern, 16> patterns{};
    for (int neighbours = 0; neighbours < 16; ++neighbours) {
        int starts[kFive] = {};
        int sizes[kFive] = {};
        int groups = 0;
        for (int i = 0; i < kFive; ++i) {
            // Card i is compared with the card before it through bit 4 - i. K K 9 9 4 has the
            // index 1010 in binary, which gives groups starting at 0, 2 and 4 with sizes 2, 2 and
            // 1.
            if (i > 0 && (neighbours >> (kFive - 1 - i) & 1)) {
                ++sizes[groups - 1];
            } else {
                starts[groups] = i;
                sizes[groups++] = 1;
            }
        }
        GroupPattern& pattern = patterns[neighbours];
        int bySize[kFive + 1] = {};
        // Larger groups are listed first, and equal sizes keep their card order, which is by
        // falling value. K K 9 9 9 has its groups at 0 and 2 but lists them as 2, 0, so the three
        // nines decide before the kings.
        for (int size = kFive; size > 0; --size) {
            for (int g = 0; g < groups; ++g) {
                if (sizes[g] == size) {
                    pattern.starts[pattern.groups++] = starts[g];
                    ++bySize[size];
                }
            }
        }
        // Five equal values cannot come from four colours, but index 15 needs an entry too and is
        // counted with the fours.
        if (bySize[4] + bySize[5] > 0)
            pattern.category = CGameLogic::kFourOfAKind;
        else if (bySize[2] >= 2)
            pattern.category = CGameLogic::kTwoPairs;
        else if (bySize[3] > 0)
            pattern.category = bySize[2] > 0 ? CGameLogic::kFullHouse : CGameLogic::kThreeOfAKind;
        // A pair counts as one even beside fewer than three other cards, as with two hole cards and no board.
        else if (bySize[2] > 0)
            pattern.category = CGameLogic::kOnePair;
    }
    return patterns;
}

constexpr std::array<GroupPattern, 16> kGroupPatterns = groupPatterns();

// Adds one group to the list of its size. A group that finds its list full is dropped, which keeps
// the writes inside the fixed arrays. The old count gives the place to write: the second pair goes
// to pairCards + 2.
void record(const std::uint8_t* cards, int size, tagAnalyseResult& result) {
    const std::uint8_t value = logicValue(cards[0]);
    switch (size) {
        case 1:
            if (result.singleCount < tagAnalyseResult::kMaxSingles) {
                result.singleValues[result.singleCount] = value;
                result.singleCards[result.singleCount++] = cards[0];
            }
            break;
        case 2:
            if (result.pairCount < tagAnalyseResult::kMaxPairs) {
                result.pairValues[result.pairCount] = value;
                copyCards(cards, 2, result.pairCards + std::ptrdiff_t{2} * result.pairCount++);
            }
            break;
        case 3:
            if (result.threeCount < tagAnalyseResult::kMaxThrees) {
                result.threeValues[result.threeCount] = value;
                copyCards(cards, 3, result.threeCards + std::ptrdiff_t{3} * result.threeCount++);
            }
            break;
        // Takes any size above three and copies four cards of it.
        default:
            if (result.fourCount < tagAnalyseResult::kMaxFours) {
                result.fourValues[result.fourCount] = value;
                copyCards(cards, 4, result.fourCards + std::ptrdiff_t{4} * result.fourCount++);
            }
            break;
    }
}

}  // namespace

const std::uint8_t CGameLogic::m_cbCardData[kDeckSize] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x11, 0x12, 0x13, 0x14, 0x15,
    0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
    0x2B, 0x2C, 0x2D, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
};

std::uint8_t CGameLogic::GetCardLogicValue(std::uint8_t card) {
    return logicValue(card);
}

// An insertion sort in place. No-card bytes of 0 have the key 0 and so end up last, which
// bestOfSeven relies on when it pads its cards with zeros.
void CGameLogic::SortCardList(std::uint8_t* cards, int count) const {
    for (int i = 1; i < count; ++i) {
        const std::uint8_t card = cards[i];
        int j = i;
        for (; j > 0 && sortKey(cards[j - 1]) < sortKey(card); --j)
            cards[j] = cards[j - 1];
        cards[j] = card;
    }
}

void CGameLogic::AnalysebCardData(const std::uint8_t* cards, int count, tagAnalyseResult& result) const {
    // Clears what an earlier call left, since record only appends.
    result = {};
    for (int i = 0; i < count;) {
        if (!isCard(cards[i])) {
            ++i;
            continue;
        }
        int size = 1;
        // Only neighbours are joined, so an unsorted list would split a pair into two singles. K K
        // 9 4 4 gives the pairs 13 and 4 and the single 9.
        while (i + size < count && logicValue(cards[i + size]) == logicValue(cards[i]))
            ++size;
        record(cards + i, size, result);
        i += size;
    }
}

// Reads the cards by position, so they must be sorted; otherwise straights and pairs are missed.
// No-card bytes are accepted and fill the tail of a hand of fewer than five cards.
std::uint32_t CGameLogic::strengthOfFive(const std::uint8_t* cards) const {
    std::uint8_t values[kFive];
    for (int i = 0; i < kFive; ++i)
        values[i] = logicValue(cards[i]);

    const std::uint8_t top = values[0];
    // A flush needs five real cards, so a no-card byte in any place rules it out, even though its
    // colour nibble may match.
    bool sameColour = top != 0;
    bool straight = true;
    for (int i = 1; i < kFive && (sameColour || straight); ++i) {
        sameColour = sameColour && values[i] != 0 && colour(cards[i]) == colour(cards[0]);
        // Each value must lie exactly i below the top one. A tail of no-card bytes cannot pass,
        // because the ace counts as 14 and no logic value is 1.
        straight = straight && top == values[i] + i;
    }
    // The ace sorts first, so the 5-high straight arrives as A 5 4 3 2. It is ranked by its 5 and
    // packs to 0x550000, below the 6-high straight at 0x560000.
    const bool wheel = !straight && top == kAce && values[1] == 5 && values[2] == 4 && values[3] == 3 && values[4] == 2;
    if (straight || wheel) {
        const std::uint8_t high = wheel ? kFiveHigh : top;
        if (!sameColour)
            return strength(kStraight, &high, 1);
        // In a straight the second card is a king only when the first is an ace; in the 5-high run
        // it is the 5.
        return strength(values[1] == kKing ? kRoyalFlush : kStraightFlush, &high, 1);
    }
    if (sameColour)
        return strength(kFlush, values, kFive);

    int neighbours = 0;
    // Values of 0 never count as equal, or two empty places would look like a pair.
    for (int i = 1; i < kFive; ++i)
        neighbours = neighbours << 1 | (values[i] != 0 && values[i] == values[i - 1]);
    const GroupPattern& pattern = kGroupPatterns[neighbours];
    std::uint8_t deciding[kFive];
    // One value stands for each whole group. K K 9 9 4 gives 13, 9, 4 under category 3, packed as
    // 0x3D9400.
    for (int g = 0; g < pattern.groups; ++g)
        deciding[g] = values[pattern.starts[g]];
    return strength(pattern.category, deciding, pattern.groups);
}

int CGameLogic::GetCardType(const std::uint8_t* cards, int count) const {
    return count == kFive ? categoryOf(strengthOfFive(cards)) : kNotFiveCards;
}

int CGameLogic::CompareCard(const std::uint8_t* first, const std::uint8_t* second, int count) const {
    // A wrong count gives the same 0 as a tie, so a caller cannot tell them apart by the result.
    if (count != kFive)
        return 0;
    const std::uint32_t a = strengthOfFive(first);
    const std::uint32_t b = strengthOfFive(second);
    return a > b ? 2 : a < b ? 1 : 0;
}

std::uint32_t CGameLogic::bestOfSeven(const std::uint8_t* hand, int handCount, const std::uint8_t* board,
                                      int boardCount, std::uint8_t* best) const {
    std::uint8_t cards[kMaxCards] = {};
    // The counts are clamped to the sizes of the two parts, so the copies stay inside `cards`, and
    // a negative count reads nothing.
    const int fromHand = std::clamp(handCount, 0, kHandCards);
    const int fromBoard = std::clamp(boardCount, 0, kBoardCards);
    copyCards(hand, fromHand, cards);
    copyCards(board, fromBoard, cards + fromHand);
    SortCardList(cards, kMaxCards);

    // The first five sorted cards are the opening candidate. With at most three board cards there
    // are no more than five cards in all, so there is nothing to choose and the search is skipped.
    copyCards(cards, kFive, best);
    std::uint32_t bestStrength = strengthOfFive(cards);
    if (fromBoard <= 3)
        return bestStrength;

    // At least five places are searched even when fewer cards were given; the zeros at the end
    // fill the rest. Six cards make 6 choices and seven make 21. The indices rise from loop to
    // loop, so each choice stays sorted as strengthOfFive needs, without another sort.
    const int pool = std::max(kFive, fromHand + fromBoard);
    std::uint8_t five[kFive];
    for (int a = 0; a < pool - 4; ++a) {
        five[0] = cards[a];
        for (int b = a + 1; b < pool - 3; ++b) {
            five[1] = cards[b];
            for (int c = b + 1; c < pool - 2; ++c) {
                five[2] = cards[c];
                for (int d = c + 1; d < pool - 1; ++d) {
                    five[3] = cards[d];
                    for (int e = d + 1; e < pool; ++e) {
                        five[4] = cards[e];
                        const std::uint32_t s = strengthOfFive(five);
                        // Only a strictly stronger choice replaces the kept one, so among equals
                        // the earliest stays in `best`.
                        if (s > bestStrength) {
                            bestStrength = s;
                            copyCards(five, kFive, best);
                        }
                    }
                }
            }
        }
    }
    return bestStrength;
}

int CGameLogic::FiveFromSeven(const std::uint8_t* hand, int handCount, const std::uint8_t* board, int boardCount,
                              std::uint8_t* best) const {
    return categoryOf(bestOfSeven(hand, handCount, board, boardCount, best));
}

bool CGameLogic::CompareCard(const std::uint8_t* hand, int handCount, const std::uint8_t* others, int othersCount,
                             const std::uint8_t* board, int boardCount) const {
    if (othersCount < kHandCards)
        return false;
    std::uint8_t best[kFive];
    const std::uint32_t own = bestOfSeven(hand, handCount, board, boardCount, best);
    // Steps through whole hands of two bytes; an odd byte at the end is ignored. `best` is only
    // scratch space here and is overwritten for each hand. One strictly stronger hand settles the
    // answer, while a tie lets the loop go on.
    for (int i = 0; i + kHandCards <= othersCount; i += kHandCards) {
        if (bestOfSeven(others + i, kHandCards, board, boardCount, best) > own)
            return false;
    }
    return true;
}

int CGameLogic::GetMaxCardData(const std::uint8_t* cards, int count, std::uint8_t* out, int& outCount) const {
    if (count > kMaxCards)
        return kHighCard;
    // Works on a sorted copy without no-card bytes, so the caller's cards may be in any order and
    // stay unchanged. The check of the count above keeps the copy within its seven places.
    std::uint8_t sorted[kMaxCards];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (isCard(cards[i]))
            sorted[n++] = cards[i];
    }
    SortCardList(sorted, n);

    // A straight flush is sought among the flush cards themselves: a straight of other cards may hide it, as an
    // off-colour 6 above a 5-high straight flush or an off-colour card of a value in the run would.
    std::uint8_t flush[kMaxCards];
    const int flushCount = collectFlush(sorted, n, flush);
    if (flushCount > 0) {
        if (findRun(flush, flushCount, out)) {
            outCount = kFive;
            return logicValue(out[0]) == kAce && logicValue(out[1]) == kKing ? kRoyalFlush : kStraightFlush;
        }
        // The flush cards are still in sorted order, so the first five are the highest.
        copyCards(flush, kFive, out);
        outCount = kFive;
        return kFlush;
    }
    // Flushes and straights can be tested before fours and full houses without hiding them. A
    // flush or straight needs five different values, while seven cards holding a four or a full
    // house have at most four.
    if (findRun(sorted, n, out)) {
        outCount = kFive;
        return kStraight;
    }

    tagAnalyseResult groups;
    AnalysebCardData(sorted, n, groups);
    if (groups.fourCount > 0) {
        // Just the four matching cards are returned; the side card is not part of what is written.
        // Two pairs, threes and a pair leave their side cards out in the same way.
        copyCards(groups.fourCards, 4, out);
        outCount = 4;
        return kFourOfAKind;
    }
    if (groups.threeCount > 0 && (groups.threeCount > 1 || groups.pairCount > 0)) {
        copyCards(groups.threeCards, 3, out);
        // A second three can serve as the pair: 9 9 9 5 5 5 K gives 9 9 9 5 5. With a three and
        // two pairs, the higher pair is taken because it was found first.
        const bool secondThree =
            groups.threeCount > 1 && (groups.pairCount == 0 || groups.threeValues[1] > groups.pairValues[0]);
        copyCards(secondThree ? groups.threeCards + 3 : groups.pairCards, 2, out + 3);
        outCount = kFive;
        return kFullHouse;
    }
    if (groups.pairCount >= 2) {
        // Pairs are stored one after another from the highest, so four bytes are the best two: K K
        // 9 9 4 4 gives K K 9 9.
        copyCards(groups.pairCards, 4, out);
        outCount = 4;
        return kTwoPairs;
    }
    if (groups.threeCount > 0) {
        copyCards(groups.threeCards, 3, out);
        outCount = 3;
        return kThreeOfAKind;
    }
    // The hole cards alone may be a pair too.
    if (groups.pairCount > 0) {
        copyCards(groups.pairCards, 2, out);
        outCount = 2;
        return kOnePair;
    }
    return kHighCard;
}

bool CGameLogic::GetOuts(const std::uint8_t* hand, int handCount, const std::uint8_t* board, int boardCount,
                         const std::uint8_t* dead, int deadCount, const std::uint8_t* others, int othersCount,
                         std::vector<std::uint8_t>& outs) const {
    if (handCount != kHandCards || boardCount < 3 || boardCount > 4 || othersCount < 0 ||
        othersCount > kMaxOtherHandCards)
        return false;
    // With nobody to overtake the hand no card is an out.
    if (othersCount < kHandCards)
        return true;

    // One entry for each possible byte, so any card byte is a valid index, including 0 for no
    // card.
    std::array<bool, 256> seen{};
    const auto see = [&seen](const std::uint8_t* cards, int count) {
        for (int i = 0; i < count; ++i)
            seen[cards[i]] = true;
    };
    see(hand, handCount);
    see(board, boardCount);
    see(dead, std::clamp(deadCount, 0, kMaxDeadCards));
    see(others, othersCount);

    std::uint8_t nextBoard[kBoardCards] = {};
    copyCards(board, boardCount, nextBoard);
    for (std::uint8_t card : m_cbCardData) {
        if (seen[card])
            continue;
        // The trial card takes the first free board place and is overwritten by the next one. At
        // most four board cards were let in, so the index is at most 4.
        nextBoard[boardCount] = card;
        if (!CompareCard(hand, handCount, others, othersCount, nextBoard, boardCount + 1))
            outs.push_back(card);
    }
    return true;
}

void CGameLogic::RandCardList(std::uint8_t* /*cards*/, int /*count*/) const {}

}  // namespace zavolo
