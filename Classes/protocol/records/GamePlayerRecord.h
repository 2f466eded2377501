#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// Kept for the record kind; nothing builds it.
class GamePlayerRecord : public GameDataBase {
public:
    static constexpr int kType = 20;

    GamePlayerRecord();
    std::string getStringData() override;

    std::string m_playerName;
    int m_chairNumber = -1;
    int m_buyScore = 0;
    int m_winScore = 0;
};

}  // namespace zavolo
