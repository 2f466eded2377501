#pragma once

#include <cstdint>
#include <vector>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// The side pots of the hand, in the order the server gives them.
class GameSidePort : public GameDataBase {
public:
    static constexpr int kType = 14;

    // One pot: who takes part in it and how much each chair put in.
    struct SidePort {
        std::uint8_t m_chairFlag[kChairCount] = {};
        int m_chairScore[kChairCount] = {};
        // 0 is the main pot.
        int m_index = 0;
        int m_score = 0;
    };

    GameSidePort();

    int getTargetID() const { return m_targetID; }
    void setTargetID(int targetID) { m_targetID = targetID; }

    std::vector<SidePort> m_sidePorts;

private:
    int m_targetID = 0;
};

}  // namespace zavolo
