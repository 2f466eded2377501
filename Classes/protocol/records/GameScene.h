#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// The whole table, on entry or re-entry.
class GameScene : public GameDataBase {
public:
    static constexpr int kType = 18;

    GameScene();
    std::string getStringData() override;

    int getPlayerID() const { return m_playerID; }
    void setPlayerID(int value) { m_playerID = value; }
    int getPotScore() const { return m_potScore; }
    void setPotScore(int value) { m_potScore = value; }
    int getButton() const { return m_button; }
    void setButton(int value) { m_button = value; }
    int getBigBlindPlayer() const { return m_bigBlindPlayer; }
    void setBigBlindPlayer(int value) { m_bigBlindPlayer = value; }
    int getSmallBlindPlayer() const { return m_smallBlindPlayer; }
    void setSmallBlindPlayer(int value) { m_smallBlindPlayer = value; }
    int getSmallBlindScore() const { return m_smallBlindScore; }
    void setSmallBlindScore(int value) { m_smallBlindScore = value; }
    int getBlanceScore() const { return m_blanceScore; }
    void setBlanceScore(int value) { m_blanceScore = value; }
    int getCallToBlance() const { return m_callToBlance; }
    void setCallToBlance(int value) { m_callToBlance = value; }
    int getMinRaise() const { return m_minRaise; }
    void setMinRaise(int value) { m_minRaise = value; }
    int getActionPlayer() const { return m_actionPlayer; }
    void setActionPlayer(int value) { m_actionPlayer = value; }
    int getOptTime() const { return m_optTime; }
    void setOptTime(int value) { m_optTime = value; }
    int getRemainOptTime() const { return m_remainOptTime; }
    void setRemainOptTime(int value) { m_remainOptTime = value; }
    int getInsureRemainWaitTime() const { return m_insureRemainWaitTime; }
    void setInsureRemainWaitTime(int value) { m_insureRemainWaitTime = value; }
    int getInsureWaitTime() const { return m_insureWaitTime; }
    void setInsureWaitTime(int value) { m_insureWaitTime = value; }

    // The board, 0 where not dealt.
    int m_centerPoker[kBoardCount] = {};
    // The hole cards this user may see.
    int m_chairHandPoker[kChairCount][2] = {};
    // Each chair's bet in this round; negative leaves the seat as it is.
    int m_chairBetScore[kChairCount] = {};
    // Each chair's state; 1 is in the hand.
    int m_chairState[kChairCount] = {};
    // Each chair's stack; negative leaves the seat as it is.
    int m_chairTotalScore[kChairCount] = {};
    // Each chair's insurance: 1 deciding, 2 did not buy, 3 bought, 4 paid out.
    int m_chairInsureState[kChairCount] = {};
    // The amount bought (3) or paid out (4).
    int m_chairInsureScore[kChairCount] = {};
    // The two pot numbers offered to a deciding chair.
    int m_chairInsurePort[kChairCount][2] = {};

private:
    int m_playerID = 0;
    int m_potScore = 0;
    int m_button = kNoChair;
    int m_bigBlindPlayer = kNoChair;
    int m_smallBlindPlayer = kNoChair;
    int m_smallBlindScore = 0;
    int m_blanceScore = 0;
    int m_callToBlance = 0;
    int m_minRaise = 0;
    int m_actionPlayer = kNoChair;
    int m_optTime = 0;
    int m_remainOptTime = 0;
    int m_insureRemainWaitTime = 0;
    int m_insureWaitTime = 0;
};

}  // namespace zavolo
