#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace standin {

// A deck of 52 cards, shuffled from a seed. Stacked cards, given in dealing order, come first in every shuffle; the
// others follow in the seeded order. A card is the client's card byte: colour in the high nibble, value 1 to 13 in the
// low one.
class Deck {
public:
    Deck(std::uint64_t seed, const std::vector<std::uint8_t>& stacked);

    // Puts every card back and shuffles.
    void shuffle();
    // The next card; 0 when the deck is used up (which a hand of nine players never reaches).
    std::uint8_t deal();

    // Whether `card` is one of the 52 card bytes.
    static bool isCard(std::uint8_t card);

private:
    std::mt19937_64 m_random;
    std::vector<std::uint8_t> m_stacked;
    std::vector<std::uint8_t> m_cards;
    std::size_t m_next = 0;
};

}  // namespace standin
