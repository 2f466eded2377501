#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// Board cards are dealt; with the flip flag all hole cards are turned up too (an all-in run-out).
class GameSendPoker : public GameDataBase {
public:
    static constexpr int kType = 12;

    GameSendPoker();
    std::string getStringData() override;

    int getIndex() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    int getCount() const { return m_count; }
    void setCount(int value) { m_count = value; }
    bool getIsFlipHandPoker() const { return m_isFlipHandPoker; }
    void setIsFlipHandPoker(bool value) { m_isFlipHandPoker = value; }

    // The board: every card known so far, then 0.
    int m_centerPoker[kBoardCount] = {};
    // Every chair's hole cards when flipping, else 0.
    int m_chairHandPoker[kChairCount][2] = {};

private:
    int m_index = 0;
    int m_count = 0;
    bool m_isFlipHandPoker = false;
};

}  // namespace zavolo
