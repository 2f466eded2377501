#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// Kept for the record kind; nothing builds it.
class GamePlayerList : public GameDataBase {
public:
    static constexpr int kType = 21;

    GamePlayerList();
    std::string getStringData() override;

    std::string m_playerName;
    int m_playerID = -1;
    bool m_isLookOn = true;
};

}  // namespace zavolo
