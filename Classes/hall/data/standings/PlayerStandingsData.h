#pragma once

#include "core/Zavolo.h"

namespace zavolo {

// The user's totals over every game played: games, hands, pot entries and the wins among them, and the overall
// result. Counted: made with make<>(). GL thread only.
class PlayerStandingsData : public Ref {
public:
    int getPlayerID() const { return m_playerID; }
    int getPlayerGameCount() const { return m_playerGameCount; }
    // Hands in which the player put chips in the pot, and those of them that the player won.
    int getEnterPool() const { return m_enterPool; }
    int getEnterPoolWin() const { return m_enterPoolWin; }
    int getTotalHandCount() const { return m_totalHandCount; }
    int getWinHandCount() const { return m_winHandCount; }
    int getWinScore() const { return m_winScore; }

    void setPlayerID(int id) { m_playerID = id; }
    void setPlayerGameCount(int count) { m_playerGameCount = count; }
    void setEnterPool(int count) { m_enterPool = count; }
    void setEnterPoolWin(int count) { m_enterPoolWin = count; }
    void setTotalHandCount(int count) { m_totalHandCount = count; }
    void setWinHandCount(int count) { m_winHandCount = count; }
    void setWinScore(int score) { m_winScore = score; }

private:
    int m_playerID = 0;
    int m_playerGameCount = 0;
    int m_enterPool = 0;
    int m_enterPoolWin = 0;
    int m_totalHandCount = 0;
    int m_winHandCount = 0;
    int m_winScore = 0;
};

}  // namespace zavolo
