#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A player holds a chair without playing: stood up, or sat down without chips, and must buy in.
class GameSetUp : public GameDataBase {
public:
    static constexpr int kType = 6;

    GameSetUp();
    std::string getStringData() override;

    int getPlayerID() const { return m_playerID; }
    void setPlayerID(int value) { m_playerID = value; }
    std::string getPlayerName() const { return m_playerName; }
    void setPlayerName(std::string value) { m_playerName = std::move(value); }
    int getChairNum() const { return m_chairNumber; }
    void setChairNum(int value) { m_chairNumber = value; }

private:
    int m_playerID = 0;
    std::string m_playerName;
    int m_chairNumber = kNoChair;
};

}  // namespace zavolo
