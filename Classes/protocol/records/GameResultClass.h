#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Zavolo.h"

namespace zavolo {

// One player of the last hand's review.
struct GameResult {
    int m_playerID = 0;
    // Set by the review panel for the signed-in user's row.
    std::uint8_t m_isSelf = 0;
    bool m_isFold = false;
    std::string m_playerName;
    std::string m_text;
    // 1-10, 0 for none.
    int m_handPatterns = 0;
    int m_handPoker[2] = {};
    int m_centerPoker[5] = {};
    int m_maxPoker[5] = {};
    int m_winScore = 0;
    // 0 before the flop, 1 flop, 2 turn, 3 river, 4 showdown.
    int m_stage = 0;
    int m_insureScore = 0;
};

// The review of the last hand. Put on the autorelease pool when it is made (with new). GL thread only.
class GameResultClass : public Ref {
public:
    GameResultClass() { autorelease(); }

    int m_gameCode = 0;
    int m_value = 0;
    std::vector<GameResult> m_results;
};

}  // namespace zavolo
