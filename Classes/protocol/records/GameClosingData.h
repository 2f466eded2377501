#pragma once

#include <string>
#include <vector>

#include "protocol/records/GameBuyScorePlayer.h"
#include "protocol/records/GameDataBase.h"

namespace zavolo {

// One of the three players ranked when a table closes.
struct GamePlayerRank {
    int m_playerID = 0;
    int m_value = 0;
    std::string m_playerName;
};

// The final results when the table closes.
class GameClosingData : public GameDataBase {
public:
    static constexpr int kType = 23;
    static constexpr int kFigureCount = 6;
    // Where the six figures keep what the end-of-table panel shows.
    static constexpr int kOwnResult = 2;
    static constexpr int kHandCount = 3;
    static constexpr int kBiggestPot = 4;
    static constexpr int kTotalBuyScore = 5;

    GameClosingData();

    // The first int after the table code, carried unchanged.
    int m_figure = 0;
    // Figures 1-6 of the message; see the indexes above.
    int m_figures[kFigureCount] = {};
    int m_insureScore = 0;
    // First, second and third.
    GamePlayerRank m_rankPlayers[3];
    std::vector<GameBuyScorePlayer> m_buyScorePlayers;
};

}  // namespace zavolo
