/*
 * Holds one player's cards and results for a hand in public fields, without accessors.
 */
#pragma once

#include <cstdint>
#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// Kept for the record kind; nothing builds it.
class GameReview : public GameDataBase {
public:
    static constexpr int kType = 22;

    GameReview();
    std::string getStringData() override;

    std::string m_playerName;
    int m_playerID = -1;
    int m_winScore = 0;
    int m_insureScore = 0;
    // Starts true, so a record counts as folded until this is cleared.
    bool m_isFold = true;
    // The card arrays hold single bytes, unlike the int card arrays of GameResult.
    std::uint8_t m_handPoker[8] = {};
    std::uint8_t m_centerPoker[20] = {};
    std::uint8_t m_maxPoker[20] = {};
};

}  // namespace zavolo
