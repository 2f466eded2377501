#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A buy-in went through: the chair whose stack grows, and by how much.
class GameBuyScoreSuccess : public GameDataBase {
public:
    static constexpr int kType = 3;

    GameBuyScoreSuccess();
    std::string getStringData() override;

    int getPlayerID() const { return m_playerID; }
    void setPlayerID(int value) { m_playerID = value; }
    int getChairNumber() const { return m_chairNumber; }
    void setChairNumber(int value) { m_chairNumber = value; }
    int getScore() const { return m_score; }
    void setScore(int value) { m_score = value; }

private:
    int m_playerID = 0;
    int m_chairNumber = kNoChair;
    int m_score = 0;
};

}  // namespace zavolo
