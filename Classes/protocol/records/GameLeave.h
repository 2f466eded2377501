/*
 * Carries who left the table and from which chair, filled through the setters after construction.
 */
#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A player left the table.
class GameLeave : public GameDataBase {
public:
    static constexpr int kType = 9;

    GameLeave();
    std::string getStringData() override;

    int getPlayerID() const { return m_playerID; }
    void setPlayerID(int value) { m_playerID = value; }
    int getChairNum() const { return m_chairNumber; }
    void setChairNum(int value) { m_chairNumber = value; }

private:
    int m_playerID = 0;
    // Starts as 999, beyond the nine chairs, so compare with kNoChair before using it as an index.
    int m_chairNumber = kNoChair;
};

}  // namespace zavolo
