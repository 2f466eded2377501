#include "standin/table/Deck.h"

#include <algorithm>

#include "protocol/game/CGameLogic.h"

namespace standin {

using zavolo::CGameLogic;

Deck::Deck(std::uint64_t seed, const std::vector<std::uint8_t>& stacked) : m_random(seed) {
    // Bytes that are no card, or a card a second time, are left out.
    for (const std::uint8_t card : stacked)
        if (isCard(card) && std::find(m_stacked.begin(), m_stacked.end(), card) == m_stacked.end())
            m_stacked.push_back(card);
    shuffle();
}

bool Deck::isCard(std::uint8_t card) {
    return std::find(std::begin(CGameLogic::m_cbCardData), std::end(CGameLogic::m_cbCardData), card) !=
           std::end(CGameLogic::m_cbCardData);
}

void Deck::shuffle() {
    m_cards = m_stacked;
    std::vector<std::uint8_t> rest;
    for (const std::uint8_t card : CGameLogic::m_cbCardData)
        if (std::find(m_stacked.begin(), m_stacked.end(), card) == m_stacked.end())
            rest.push_back(card);
    // A shuffle of our own, so that a seed gives the same cards with any standard library.
    for (std::size_t i = rest.size(); i > 1; --i)
        std::swap(rest[i - 1], rest[m_random() % i]);
    m_cards.insert(m_cards.end(), rest.begin(), rest.end());
    m_next = 0;
}

std::uint8_t Deck::deal() {
    return m_next < m_cards.size() ? m_cards[m_next++] : 0;
}

}  // namespace standin
