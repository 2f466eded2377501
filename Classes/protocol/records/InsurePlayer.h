#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A chair is offered insurance on one or two pots; a pot number outside 0-8 is no pot.
class InsurePlayer : public GameDataBase {
public:
    static constexpr int kType = 25;
    static constexpr int kNoPort = 100;

    InsurePlayer();

    int getChairID() const { return m_chairID; }
    void setChairID(int value) { m_chairID = value; }

    // The pots the offer covers.
    int m_sidePortIndex[2] = {};

private:
    int m_chairID = kNoInsureChair;
};

}  // namespace zavolo
