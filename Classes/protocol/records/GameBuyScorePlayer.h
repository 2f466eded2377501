#pragma once

#include <string>

namespace zavolo {

// One player's buy-ins at a table and result so far.
struct GameBuyScorePlayer {
    int m_playerID = 0;
    std::string m_playerName;
    int m_buyScore = 0;
    // Negative for a loss.
    int m_winScore = 0;
};

}  // namespace zavolo
