#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// The user's own buy-in waits for the owner's approval.
class GameBuyScoreWait : public GameDataBase {
public:
    static constexpr int kType = 2;

    GameBuyScoreWait();
    std::string getStringData() override;

    int getLeftTime() const { return m_leftTime; }
    void setLeftTime(int value) { m_leftTime = value; }

private:
    int m_leftTime = 0;
};

}  // namespace zavolo
