#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A hand ends: what each chair takes back, wins and showed.
class GameEnd : public GameDataBase {
public:
    static constexpr int kType = 17;

    GameEnd();
    std::string getStringData() override;

    // Each chair's stack after the hand.
    int m_chairBackScore[kChairCount] = {};
    // Each chair's result of the hand.
    int m_chairWinScore[kChairCount] = {};
    // A further per-chair amount of the message, carried unchanged.
    int m_chairScore[kChairCount] = {};
    // Each chair's hole cards as shown at the end.
    int m_chairHandPoker[kChairCount][2] = {};
    // Each chair's best five cards.
    int m_chairMaxPoker[kChairCount][5] = {};
    // Each chair's hand category, 0 for none.
    int m_chairPatterns[kChairCount] = {};
    // Each chair's showdown flag; 1 took part in the showdown.
    int m_chairShowdown[kChairCount] = {};
    // Each chair's order in sharing the pots, lower first; 255 out of the showdown.
    int m_chairHandOrder[kChairCount] = {};
    // Each chair's insurance result of the hand.
    int m_chairInsureScore[kChairCount] = {};
};

}  // namespace zavolo
