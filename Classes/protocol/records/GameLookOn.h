#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A player became a spectator, leaving the chair given (none when there was none).
class GameLookOn : public GameDataBase {
public:
    static constexpr int kType = 8;

    GameLookOn();
    std::string getStringData() override;

    int getPlayerID() const { return m_playerID; }
    void setPlayerID(int value) { m_playerID = value; }
    int getChairNum() const { return m_chairNumber; }
    void setChairNum(int value) { m_chairNumber = value; }

private:
    int m_playerID = 0;
    int m_chairNumber = kNoChair;
};

}  // namespace zavolo
