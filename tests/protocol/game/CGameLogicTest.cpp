/*
 * Checks the poker rules of CGameLogic: sorting, categories, comparison, the best five of seven,
 * and outs. The broadest test walks through all five-card hands and compares the totals with the
 * known combinatorial numbers. Tables of chosen hands then pin the edge cases, and seeded random
 * deals check that two separate ways of finding the best hand agree. Helpers supply sorted hands
 * and a readable hex form for failure messages.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "protocol/game/CGameLogic.h"

namespace zavolo {
namespace {

using Cards = std::vector<std::uint8_t>;
using testing::ElementsAreArray;

// Two hex digits per card read directly as colour and value: 2D is a king of colour 2, and 01 is
// an ace of colour 0. Tests also compare these strings instead of raw vectors, so that a mismatch
// prints cards.
std::string show(const Cards& cards) {
    std::string text;
    for (std::uint8_t card : cards)
        text += fmt::format("{:02X} ", card);
    return text;
}

// The deck in sorted order, so that any choice of cards taken in index order is sorted too.
std::array<std::uint8_t, CGameLogic::kDeckSize> sortedDeck() {
    std::array<std::uint8_t, CGameLogic::kDeckSize> deck;
    std::copy_n(CGameLogic::m_cbCardData, deck.size(), deck.begin());
    CGameLogic().SortCardList(deck.data(), static_cast<int>(deck.size()));
    return deck;
}

// Calls `visit` with every sorted five-card hand of the deck.
template <class Visit>
void forEveryFiveCardHand(Visit visit) {
    // The five indices strictly increase, so each choice of cards comes once, 2,598,960 in all.
    // The buffer is reused between calls, so a visitor has to copy a hand that it wants to keep.
    const auto deck = sortedDeck();
    constexpr int n = CGameLogic::kDeckSize;
    std::uint8_t hand[5];
    for (int a = 0; a < n; ++a) {
        hand[0] = deck[a];
        for (int b = a + 1; b < n; ++b) {
            hand[1] = deck[b];
            for (int c = b + 1; c < n; ++c) {
                hand[2] = deck[c];
                for (int d = c + 1; d < n; ++d) {
                    hand[3] = deck[d];
                    for (int e = d + 1; e < n; ++e) {
                        hand[4] = deck[e];
                        visit(hand);
                    }
                }
            }
        }
    }
}

// Works on its own copy, so the caller's order is left alone. It is needed where cards come
// grouped by their role, for example a wheel listed as 5 4 3 2 A, while the hands compared in
// these tests run from high to low with the ace first.
Cards sorted(Cards cards) {
    CGameLogic().SortCardList(cards.data(), static_cast<int>(cards.size()));
    return cards;
}

// Hands of one category with the same values tie whatever their colours, so one hand of each set of values stands
// for its class. Ranked, no two classes may tie, and each category holds its known number of hands and of classes.
TEST(PokerRules, EveryFiveCardHandFallsInItsKnownCategoryAndClass) {
    const CGameLogic logic;
    std::array<int, 11> hands{};
    std::array<int, 11> classes{};
    // One flag per possible key. The key is the category followed by five 4-bit values, so the
    // highest category, 10, still gives a key below 11 << 20.
    std::vector<std::uint8_t> taken(11 << 20);
    std::vector<Cards> ranked;
    int disagreements = 0;
    forEveryFiveCardHand([&](const std::uint8_t* hand) {
        const int type = logic.GetCardType(hand, 5);
        ++hands[type];
        std::uint8_t out[5] = {};
        int outCount = 0;
        // Differences are counted and checked once after the walk, which avoids running an
        // assertion millions of times. With exactly five cards, both functions must name the same
        // category.
        disagreements += logic.GetMaxCardData(hand, 5, out, outCount) != type;

        // Hands arrive sorted, so equal values always give equal keys, whatever the colours.
        // Without that order one class could be counted under several keys.
        int key = type;
        for (int i = 0; i < 5; ++i)
            key = key << 4 | CGameLogic::GetCardLogicValue(hand[i]);
        if (!taken[key]) {
            taken[key] = 1;
            ranked.emplace_back(hand, hand + 5);
            ++classes[type];
        }
    });
    // The hand counts follow from the class counts below. There are C(13,5) = 1287 sets of five
    // different values, and 10 of them are straights, which leaves 1277. Each can be coloured in
    // 4^5 - 4 = 1020 ways that aren't a flush, giving 1,302,540 high-card hands, and in 4 ways
    // that are, giving 5,108 flushes. Index 0 must stay empty.
    EXPECT_THAT(hands, ElementsAreArray({0, 1'302'540, 1'098'240, 123'552, 54'912, 10'200, 5'108, 3'744, 624, 36, 4}));
    EXPECT_EQ(disagreements, 0);
    EXPECT_THAT(classes, ElementsAreArray({0, 1277, 2860, 858, 858, 10, 1277, 156, 156, 9, 1}));

    // CompareCard answers 0 for a tie, 1 when the second hand is stronger and 2 when the first is.
    // Sorting on 1 therefore puts the weakest class first.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const Cards& a, const Cards& b) { return logic.CompareCard(a.data(), b.data(), 5) == 1; });
    // Each class must strictly beat the one before it. A 0 here would mean that two different
    // classes tie.
    for (std::size_t i = 1; i < ranked.size(); ++i) {
        ASSERT_EQ(logic.CompareCard(ranked[i].data(), ranked[i - 1].data(), 5), 2)
            << show(ranked[i]) << "does not beat " << show(ranked[i - 1]);
    }
    EXPECT_EQ(logic.GetCardType(ranked.back().data(), 5), CGameLogic::kRoyalFlush);
    const Cards& lowest = ranked.front();
    // The weakest hand is 7 5 4 3 2: its first card gives 7 * 10 and its last adds 2.
    EXPECT_EQ(CGameLogic::GetCardValue(lowest[0]) * 10 + CGameLogic::GetCardValue(lowest[4]), 72);
}

// Aces rank above kings although their value digit is 1. Among equal values the higher colour
// comes first, so 12 stands before 02.
TEST(PokerRules, SortAcesFirstByColourThenTheRest) {
    Cards cards = {0x0D, 0x01, 0x31, 0x02, 0x12};
    CGameLogic().SortCardList(cards.data(), static_cast<int>(cards.size()));
    EXPECT_THAT(cards, ElementsAreArray({0x31, 0x01, 0x0D, 0x12, 0x02}));
}

TEST(PokerRules, CompareFiveCardsByCategoryThenValuesNeverColours) {
    // The type is that of the first hand only; the second may be of the same category with a
    // different strength. Both hands are written in sorted order.
    const struct {
        Cards first;
        Cards second;
        int type;
        int result;
    } cases[] = {
        // The wheel is the lowest straight, and in one colour a straight flush, not a royal one.
        {{0x01, 0x15, 0x24, 0x33, 0x02}, {0x06, 0x15, 0x24, 0x33, 0x02}, CGameLogic::kStraight, 1},
        {{0x01, 0x05, 0x04, 0x03, 0x02}, {0x16, 0x15, 0x14, 0x13, 0x12}, CGameLogic::kStraightFlush, 1},
        {{0x01, 0x15, 0x24, 0x33, 0x02}, {0x31, 0x25, 0x14, 0x03, 0x22}, CGameLogic::kStraight, 0},
        {{0x01, 0x0D, 0x0C, 0x0B, 0x0A}, {0x31, 0x3D, 0x3C, 0x3B, 0x3A}, CGameLogic::kRoyalFlush, 0},
        {{0x0D, 0x0B, 0x09, 0x06, 0x02}, {0x2D, 0x2B, 0x29, 0x26, 0x22}, CGameLogic::kFlush, 0},
        {{0x0D, 0x0B, 0x09, 0x06, 0x03}, {0x2D, 0x2B, 0x29, 0x26, 0x22}, CGameLogic::kFlush, 2},
        // The three decides a full house before the pair.
        {{0x0D, 0x1D, 0x2D, 0x02, 0x12}, {0x01, 0x11, 0x0C, 0x1C, 0x2C}, CGameLogic::kFullHouse, 2},
        {{0x07, 0x17, 0x27, 0x37, 0x02}, {0x07, 0x17, 0x27, 0x37, 0x03}, CGameLogic::kFourOfAKind, 1},
        {{0x09, 0x19, 0x29, 0x0D, 0x02}, {0x09, 0x19, 0x29, 0x0C, 0x0B}, CGameLogic::kThreeOfAKind, 2},
        {{0x0D, 0x1D, 0x0C, 0x1C, 0x03}, {0x2D, 0x3D, 0x2C, 0x3C, 0x02}, CGameLogic::kTwoPairs, 2},
        {{0x0D, 0x1D, 0x0C, 0x1C, 0x03}, {0x2D, 0x3D, 0x2B, 0x3B, 0x01}, CGameLogic::kTwoPairs, 2},
        {{0x05, 0x15, 0x0D, 0x0B, 0x02}, {0x25, 0x35, 0x0D, 0x0B, 0x03}, CGameLogic::kOnePair, 1},
        {{0x01, 0x1C, 0x0B, 0x09, 0x07}, {0x2D, 0x3C, 0x0B, 0x09, 0x07}, CGameLogic::kHighCard, 2},
    };
    const CGameLogic logic;
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.first) + "against " + show(c.second));
        EXPECT_EQ(logic.GetCardType(c.first.data(), 5), c.type);
        EXPECT_EQ(logic.CompareCard(c.first.data(), c.second.data(), 5), c.result);
        // Swapping the hands has to mirror the answer: 3 - 1 = 2 and 3 - 2 = 1, while a tie stays
        // 0.
        EXPECT_EQ(logic.CompareCard(c.second.data(), c.first.data(), 5), c.result == 0 ? 0 : 3 - c.result);
    }
    // Five cards of a straight flush are stored, but a count of 4 is passed. The count decides,
    // not the cards that lie behind it.
    const Cards four = {0x0D, 0x0C, 0x0B, 0x0A, 0x09};
    EXPECT_EQ(logic.GetCardType(four.data(), 4), CGameLogic::kNotFiveCards);
}

TEST(PokerRules, OwnHandShowsItsCategoryAndTheCardsThatFormIt) {
    // The shown cards are grouped by role: the three before the pair in a full house, the higher
    // pair before the lower. Kickers are left out, so four of a kind shows four cards and a high
    // card shows none. A run is listed downwards, with the ace last in a wheel. Eight cards are
    // more than the function evaluates, so even a run of one colour gives a high card.
    const struct {
        Cards cards;
        int type;
        Cards shown;
    } cases[] = {
        // A straight flush behind a higher straight of other colours, or behind an off-colour card of its own run.
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x16}, CGameLogic::kStraightFlush, {0x05, 0x04, 0x03, 0x02, 0x01}},
        {{0x19, 0x09, 0x08, 0x07, 0x06, 0x05}, CGameLogic::kStraightFlush, {0x09, 0x08, 0x07, 0x06, 0x05}},
        {{0x1A, 0x09, 0x08, 0x07, 0x06, 0x05, 0x22}, CGameLogic::kStraightFlush, {0x09, 0x08, 0x07, 0x06, 0x05}},
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, CGameLogic::kStraightFlush, {0x06, 0x05, 0x04, 0x03, 0x02}},
        {{0x12, 0x23, 0x0A, 0x0B, 0x0C, 0x0D, 0x01}, CGameLogic::kRoyalFlush, {0x01, 0x0D, 0x0C, 0x0B, 0x0A}},
        {{0x02, 0x05, 0x07, 0x09, 0x0B, 0x16, 0x18}, CGameLogic::kFlush, {0x0B, 0x09, 0x07, 0x05, 0x02}},
        {{0x01, 0x15, 0x24, 0x33, 0x02, 0x09, 0x19}, CGameLogic::kStraight, {0x15, 0x24, 0x33, 0x02, 0x01}},
        {{0x19, 0x38, 0x27, 0x16, 0x05, 0x04, 0x29}, CGameLogic::kStraight, {0x29, 0x38, 0x27, 0x16, 0x05}},
        {{0x07, 0x17, 0x27, 0x37, 0x0D, 0x1D, 0x2D}, CGameLogic::kFourOfAKind, {0x37, 0x27, 0x17, 0x07}},
        {{0x0D, 0x1D, 0x2D, 0x05, 0x15, 0x25, 0x02}, CGameLogic::kFullHouse, {0x2D, 0x1D, 0x0D, 0x25, 0x15}},
        {{0x09, 0x19, 0x29, 0x06, 0x16, 0x04, 0x14}, CGameLogic::kFullHouse, {0x29, 0x19, 0x09, 0x16, 0x06}},
        {{0x0D, 0x1D, 0x05, 0x15, 0x03, 0x13, 0x02}, CGameLogic::kTwoPairs, {0x1D, 0x0D, 0x15, 0x05}},
        {{0x08, 0x18, 0x28, 0x0D, 0x0A, 0x04, 0x12}, CGameLogic::kThreeOfAKind, {0x28, 0x18, 0x08}},
        {{0x0C, 0x1C, 0x09, 0x05, 0x02}, CGameLogic::kOnePair, {0x1C, 0x0C}},
        // The hole cards before the board.
        {{0x0C, 0x1C}, CGameLogic::kOnePair, {0x1C, 0x0C}},
        {{0x01, 0x1D}, CGameLogic::kHighCard, {}},
        {{0x01, 0x1D, 0x2B, 0x39, 0x07, 0x05, 0x03}, CGameLogic::kHighCard, {}},
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, CGameLogic::kHighCard, {}},
    };
    const CGameLogic logic;
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.cards));
        std::uint8_t out[5] = {};
        int outCount = 0;
        EXPECT_EQ(logic.GetMaxCardData(c.cards.data(), static_cast<int>(c.cards.size()), out, outCount), c.type);
        // Only the first outCount entries are compared, because the rest of the buffer isn't part
        // of the answer.
        EXPECT_EQ(show(Cards(out, out + outCount)), show(c.shown));
    }
}

TEST(PokerRules, BestFiveAreSoughtAmongAllCardsOnceTheTurnIsDealt) {
    // Unlike the shown cards of the previous test, these come in plain sorted order with kickers
    // included: three twos beside an ace and a king read A K 2 2 2. The first two rows differ only
    // in the turn card, a 3, which completes 6 5 4 3 2.
    const struct {
        Cards hand;
        Cards board;
        int dealt;
        int type;
        Cards best;
    } cases[] = {
        {{0x06, 0x02}, {0x1D, 0x25, 0x34}, 3, CGameLogic::kHighCard, {0x1D, 0x06, 0x25, 0x34, 0x02}},
        {{0x06, 0x02}, {0x1D, 0x25, 0x34, 0x13}, 4, CGameLogic::kStraight, {0x06, 0x25, 0x34, 0x13, 0x02}},
        {{0x02, 0x12}, {0x01, 0x0D, 0x2B, 0x22, 0x19}, 5, CGameLogic::kThreeOfAKind, {0x01, 0x0D, 0x22, 0x12, 0x02}},
        {{0x02, 0x13}, {0x01, 0x1D, 0x2C, 0x3B, 0x0A}, 5, CGameLogic::kStraight, {0x01, 0x1D, 0x2C, 0x3B, 0x0A}},
        // Before the board the empty slots are no cards: they make no flush, and a pair is still a pair.
        {{0x02, 0x01}, {}, 0, CGameLogic::kHighCard, {0x01, 0x02, 0x00, 0x00, 0x00}},
        {{0x0C, 0x1C}, {}, 0, CGameLogic::kOnePair, {0x1C, 0x0C, 0x00, 0x00, 0x00}},
        // Only the board cards dealt count, whatever lies beyond them.
        {{0x01, 0x11}, {0x21, 0x05, 0x06, 0x31, 0x07}, 3, CGameLogic::kThreeOfAKind, {0x21, 0x11, 0x01, 0x06, 0x05}},
    };
    const CGameLogic logic;
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.hand) + "on " + show(c.board));
        std::uint8_t best[5] = {};
        // With nothing dealt the board vector is empty and its data pointer may be null, so a
        // board count of 0 has to keep the function from reading it.
        EXPECT_EQ(logic.FiveFromSeven(c.hand.data(), 2, c.board.data(), c.dealt, best), c.type);
        EXPECT_EQ(show(Cards(best, best + 5)), show(c.best));
    }
}

// Seeded random six- and seven-card deals: the own-hand category and the best five must agree, and where the own
// hand shows five cards they must be as strong as the best five.
TEST(PokerRules, OwnHandAndBestFiveAgreeOnRandomDeals) {
    const CGameLogic logic;
    // A fixed seed gives the same deals on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    Cards deck(CGameLogic::m_cbCardData, CGameLogic::m_cbCardData + CGameLogic::kDeckSize);
    std::array<int, 11> seen{};
    for (int round = 0; round < 40'000; ++round) {
        // Alternates between six and seven cards, which means a board of four or five after the
        // two hole cards.
        const int count = 6 + round % 2;
        // Partial shuffle: position i is swapped with itself or a later one. The deck stays a
        // permutation from round to round, so a deal can't hold the same card twice.
        for (int i = 0; i < count; ++i)
            std::swap(deck[i], deck[i + random() % (deck.size() - i)]);
        const Cards cards(deck.begin(), deck.begin() + count);
        SCOPED_TRACE(show(cards));

        std::uint8_t best[5] = {};
        const int type = logic.FiveFromSeven(cards.data(), 2, cards.data() + 2, count - 2, best);
        ASSERT_EQ(logic.GetCardType(best, 5), type);
        std::uint8_t out[5] = {};
        int outCount = 0;
        ASSERT_EQ(logic.GetMaxCardData(cards.data(), count, out, outCount), type);
        // Fewer than five shown cards means that kickers were left out, and then there is no
        // complete hand to compare.
        if (outCount == 5)
            ASSERT_EQ(logic.CompareCard(sorted(Cards(out, out + 5)).data(), best, 5), 0);
        ++seen[type];
    }
    // Every category came up, so the comparison covered them all.
    EXPECT_EQ(std::count(seen.begin() + 1, seen.begin() + CGameLogic::kStraightFlush + 1, 0), 0);
}

// This overload takes the other players' hole cards as one flat list, two per player, and counts
// cards, not players. Aces against aces tie with Q 9 7 from the board, which still counts as a
// win. The queens make three of a kind with the board's 1C and beat the aces. With no other hands
// at all the answer is false.
TEST(PokerRules, HandWinsOnlyWhenItBeatsOrTiesEveryOtherHand) {
    const CGameLogic logic;
    const Cards board = {0x22, 0x37, 0x29, 0x1C, 0x03};
    const Cards aces = {0x01, 0x11};
    const Cards kingsThenTwoAces = {0x0D, 0x1D, 0x21, 0x31};
    const Cards kingsThenQueens = {0x0D, 0x1D, 0x0C, 0x2C};
    EXPECT_TRUE(logic.CompareCard(aces.data(), 2, kingsThenTwoAces.data(), 4, board.data(), 5));
    EXPECT_FALSE(logic.CompareCard(aces.data(), 2, kingsThenQueens.data(), 4, board.data(), 5));
    EXPECT_FALSE(logic.CompareCard(aces.data(), 2, kingsThenQueens.data(), 0, board.data(), 5));
}

// An out is a single next card that puts another hand strictly ahead. In the last row J and 10 of
// colour 0 have two ways. Eight unseen cards of colour 0 complete a flush, and an ace or a nine
// completes a straight with the king and queen, which adds 21, 31, 19, 29 and 39. 09 serves both
// ways and is listed once, so there are 13. The result is in ascending order.
TEST(PokerRules, OutsAreTheUnseenCardsThatLetAnOtherHandOvertake) {
    const Cards pocketAces = {0x01, 0x11};
    const Cards dryFlop = {0x22, 0x37, 0x29};
    const Cards kings = {0x0D, 0x1D};
    const struct {
        const char* what;
        Cards hand;
        Cards board;
        Cards dead;
        Cards others;
        Cards outs;
    } cases[] = {
        {"the two kings left", pocketAces, dryFlop, {}, kings, {0x2D, 0x3D}},
        {"less a dead king", pocketAces, dryFlop, {0x2D, 0x08, 0x18}, kings, {0x3D}},
        {"nothing with nobody to overtake", pocketAces, dryFlop, {}, {}, {}},
        {"no tie", {0x01, 0x02}, {0x2D, 0x3C, 0x2B, 0x3A}, {}, {0x11, 0x03}, {}},
        {"flush and straight cards on the turn",
         pocketAces,
         {0x02, 0x07, 0x2C, 0x3D},
         {},
         {0x0B, 0x0A},
         {0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0C, 0x0D, 0x19, 0x21, 0x29, 0x31, 0x39}},
    };
    const CGameLogic logic;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> outs;
        ASSERT_TRUE(logic.GetOuts(c.hand.data(), 2, c.board.data(), static_cast<int>(c.board.size()), c.dead.data(),
                                  static_cast<int>(c.dead.size()), c.others.data(), static_cast<int>(c.others.size()),
                                  outs));
        EXPECT_EQ(show(outs), show(c.outs));
    }
}

// A full board of five is refused because no card is left to come, and a board of two because
// there is no flop yet. The other vector really holds 17 cards, so the oversized count doesn't
// reach beyond it.
TEST(PokerRules, OutsRefuseArgumentsOutOfRange) {
    const Cards board = {0x22, 0x37, 0x29, 0x1C, 0x03};
    const Cards others(17, 0x0D);
    const struct {
        int handCount;
        int boardCount;
        int othersCount;
    } cases[] = {{2, 5, 2}, {2, 2, 2}, {1, 3, 2}, {2, 3, 17}, {2, 3, -1}};
    const CGameLogic logic;
    const std::uint8_t hand[2] = {0x01, 0x11};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handCount << " " << c.boardCount << " " << c.othersCount);
        // Starts with one entry to show that a refused call leaves the caller's list as it was,
        // neither cleared nor extended.
        std::vector<std::uint8_t> outs = {0x05};
        EXPECT_FALSE(logic.GetOuts(hand, c.handCount, board.data(), c.boardCount, nullptr, 0, others.data(),
                                   c.othersCount, outs));
        EXPECT_THAT(outs, ElementsAreArray({0x05}));
    }
}

}  // namespace
}  // namespace zavolo
