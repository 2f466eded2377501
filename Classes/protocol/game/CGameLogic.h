#pragma once

#include <cstdint>
#include <vector>

namespace zavolo {

// The grouping of a sorted card list by logic value: how many fours, threes, pairs and single cards it holds, the
// logic value of each group and the card bytes of each group, group after group. Groups of one size are listed in the
// order found, which in a sorted list is highest first. Room for the groups of seven cards.
struct tagAnalyseResult {
    static constexpr int kMaxFours = 1;
    static constexpr int kMaxThrees = 2;
    static constexpr int kMaxPairs = 3;
    static constexpr int kMaxSingles = 7;

    std::uint8_t fourCount = 0;
    std::uint8_t threeCount = 0;
    std::uint8_t pairCount = 0;
    std::uint8_t singleCount = 0;
    std::uint8_t fourValues[kMaxFours] = {};
    std::uint8_t threeValues[kMaxThrees] = {};
    std::uint8_t pairValues[kMaxPairs] = {};
    std::uint8_t singleValues[kMaxSingles] = {};
    std::uint8_t fourCards[kMaxFours * 4] = {};
    std::uint8_t threeCards[kMaxThrees * 3] = {};
    std::uint8_t pairCards[kMaxPairs * 2] = {};
    std::uint8_t singleCards[kMaxSingles] = {};
};

// The poker rules that the client applies itself: card coding, the ranking of five cards, the best five of six or
// seven, the category and cards to highlight for the player's own hand, and the insurance outs. The server decides
// every real outcome; these rules serve labels, highlights and the insurance panel.
//
// A card is one byte: the colour in the high nibble (0x00, 0x10, 0x20 or 0x30), the value 1 (ace) to 13 (king) in the
// low nibble; 0 is no card. The ace ranks 14, except that it plays low in the 5-high straight. Colour only ever decides
// whether cards form a flush. Card lists are expected sorted as SortCardList sorts them.
//
// The class keeps no state; make one where it is needed. Any thread.
class CGameLogic {
public:
    // The hand categories, as records, labels and panels number them.
    enum HandCategory : int {
        kNotFiveCards = 0,
        kHighCard = 1,
        kOnePair = 2,
        kTwoPairs = 3,
        kThreeOfAKind = 4,
        kStraight = 5,
        kFlush = 6,
        kFullHouse = 7,
        kFourOfAKind = 8,
        kStraightFlush = 9,
        kRoyalFlush = 10,
    };

    static constexpr int kDeckSize = 52;
    static constexpr int kHandCards = 2;
    static constexpr int kBoardCards = 5;
    static constexpr int kMaxCards = kHandCards + kBoardCards;
    static constexpr int kMaxOtherHandCards = 16;
    static constexpr int kMaxDeadCards = 18;

    // The deck: colour 0x00 values 1 to 13, then colours 0x10, 0x20 and 0x30 the same way.
    static const std::uint8_t m_cbCardData[kDeckSize];

    virtual ~CGameLogic() = default;

    static std::uint8_t GetCardValue(std::uint8_t card) { return card & 0x0F; }
    static std::uint8_t GetCardColor(std::uint8_t card) { return card & 0xF0; }
    // The value, with the ace as 14; 0 for no card.
    static std::uint8_t GetCardLogicValue(std::uint8_t card);

    // Sorts into descending logic value; cards of equal logic value by descending byte.
    void SortCardList(std::uint8_t* cards, int count) const;
    // Groups `count` sorted cards. No-card bytes are left out.
    void AnalysebCardData(const std::uint8_t* cards, int count, tagAnalyseResult& result) const;

    // The category of five sorted cards; kNotFiveCards when count is not 5.
    int GetCardType(const std::uint8_t* cards, int count) const;
    // Of two sorted five-card hands: 2 when the first is better, 1 when the second is, 0 when they tie.
    int CompareCard(const std::uint8_t* first, const std::uint8_t* second, int count) const;

    // The category of the best five of the hand's cards and the first `boardCount` board cards, those five cards
    // written to `best`. Of several equally good choices the first in sorted order is kept. With three board cards
    // or fewer the five are simply the highest cards.
    int FiveFromSeven(const std::uint8_t* hand, int handCount, const std::uint8_t* board, int boardCount,
                      std::uint8_t* best) const;
    // Whether the hand's best five beat or tie those of every other hand on the board; `others` holds two bytes a
    // hand. False when there are no other hands.
    bool CompareCard(const std::uint8_t* hand, int handCount, const std::uint8_t* others, int othersCount,
                     const std::uint8_t* board, int boardCount) const;

    // The category of up to seven cards (the player's hole cards and the board so far) and the cards that form it,
    // written to `out` (room for five) with their number in `outCount`. High card writes nothing and leaves
    // `outCount` as it was; more than seven cards count as high card.
    int GetMaxCardData(const std::uint8_t* cards, int count, std::uint8_t* out, int& outCount) const;

    // The insurance outs: the unseen cards, in ascending byte order, that would leave the hand neither winning nor
    // tying against some other hand when dealt as the next board card. Unseen means not in the hand, on the board,
    // among the first kMaxDeadCards dead cards or in another hand. False, with `outs` untouched, unless there are two
    // hand cards, three or four board cards and at most kMaxOtherHandCards bytes of other hands.
    bool GetOuts(const std::uint8_t* hand, int handCount, const std::uint8_t* board, int boardCount,
                 const std::uint8_t* dead, int deadCount, const std::uint8_t* others, int othersCount,
                 std::vector<std::uint8_t>& outs) const;
    // Leaves the cards as they are: the server shuffles and deals every card, so the client never does.
    void RandCardList(std::uint8_t* cards, int count) const;

private:
    // The strength of the best five of the hand and board cards, and those five in `best`.
    std::uint32_t bestOfSeven(const std::uint8_t* hand, int handCount, const std::uint8_t* board, int boardCount,
                              std::uint8_t* best) const;
    // The strength of five sorted cards: hands compare as these numbers do.
    std::uint32_t strengthOfFive(const std::uint8_t* cards) const;
};

}  // namespace zavolo
