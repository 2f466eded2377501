#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A hand starts: who is dealt in, the stacks before the blinds and the pot after them.
class GameStart : public GameDataBase {
public:
    static constexpr int kType = 11;

    GameStart();
    std::string getStringData() override;

    int getSmallBlindPlayer() const { return m_smallBlindPlayer; }
    void setSmallBlindPlayer(int value) { m_smallBlindPlayer = value; }
    int getBigBlindPlayer() const { return m_bigBlindPlayer; }
    void setBigBlindPlayer(int value) { m_bigBlindPlayer = value; }
    int getButtonPlayer() const { return m_buttonPlayer; }
    void setButtonPlayer(int value) { m_buttonPlayer = value; }
    int getSmallBlindScore() const { return m_smallBlindScore; }
    void setSmallBlindScore(int value) { m_smallBlindScore = value; }
    int getPotScore() const { return m_potScore; }
    void setPotScore(int value) { m_potScore = value; }

    // Each chair's two hole cards, 0 when not dealt or not shown.
    int m_chairHandPoker[kChairCount][2] = {};
    // Each chair's state in this hand; 1 is dealt in.
    int m_chairState[kChairCount] = {};
    // Each chair's stack at the start of the hand.
    int m_chairTotalScore[kChairCount] = {};

private:
    int m_smallBlindPlayer = -1;
    int m_bigBlindPlayer = -1;
    int m_buttonPlayer = -1;
    int m_smallBlindScore = 0;
    int m_potScore = 0;
};

}  // namespace zavolo
