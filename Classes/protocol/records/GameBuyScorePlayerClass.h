#pragma once

#include <vector>

#include "core/Zavolo.h"
#include "protocol/records/GameBuyScorePlayer.h"

namespace zavolo {

// Every player's buy-ins and results, the answer to a request for the live record. Put on the autorelease pool when
// it is made (with new). GL thread only.
class GameBuyScorePlayerClass : public Ref {
public:
    GameBuyScorePlayerClass() { autorelease(); }

    int m_gameCode = 0;
    int m_value = 0;
    // The table's insurance result; 0 when there is none.
    int m_insureScore = 0;
    std::vector<GameBuyScorePlayer> m_players;
};

}  // namespace zavolo
