/*
 * Pairs a chair with its buy score; a fresh record holds kNoInsureChair and a score of 0 until the
 * two setters have run.
 */
#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A chair bought insurance.
class InsurePlayerState : public GameDataBase {
public:
    static constexpr int kType = 26;

    InsurePlayerState();

    int getChairID() const { return m_chairID; }
    void setChairID(int value) { m_chairID = value; }
    int getBuyScore() const { return m_buyScore; }
    void setBuyScore(int value) { m_buyScore = value; }

private:
    int m_chairID = kNoInsureChair;
    int m_buyScore = 0;
};

}  // namespace zavolo
