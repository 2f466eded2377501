/*
 * Carries the chair and the score of one insurance settlement from the code that fills the record
 * to the code that reads it.
 */
#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A chair's insurance is settled.
class InsureClearing : public GameDataBase {
public:
    static constexpr int kType = 27;

    InsureClearing();

    int getChairID() const { return m_chairID; }
    void setChairID(int value) { m_chairID = value; }
    int getWinScore() const { return m_winScore; }
    void setWinScore(int value) { m_winScore = value; }

private:
    // Stays kNoInsureChair until setChairID is called.
    int m_chairID = kNoInsureChair;
    int m_winScore = 0;
};

}  // namespace zavolo
