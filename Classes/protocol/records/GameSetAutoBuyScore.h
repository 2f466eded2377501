#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// The owner switched the approval of buy-ins; the multiples are of the buy-in unit.
class GameSetAutoBuyScore : public GameDataBase {
public:
    static constexpr int kType = 5;

    GameSetAutoBuyScore();
    std::string getStringData() override;

    bool getIsControlBuyScore() const { return m_isControlBuyScore; }
    void setIsControlBuyScore(bool value) { m_isControlBuyScore = value; }
    int getMinBuyScoreRate() const { return m_minBuyScoreRate; }
    void setMinBuyScoreRate(int value) { m_minBuyScoreRate = value; }
    int getMaxBuyScoreRate() const { return m_maxBuyScoreRate; }
    void setMaxBuyScoreRate(int value) { m_maxBuyScoreRate = value; }

private:
    bool m_isControlBuyScore = false;
    int m_minBuyScoreRate = 1;
    int m_maxBuyScoreRate = 1;
};

}  // namespace zavolo
