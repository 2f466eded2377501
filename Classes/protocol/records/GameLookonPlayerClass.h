#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"

namespace zavolo {

// One spectator of a table.
struct GameLookonPlayer {
    int m_playerID = 0;
    std::string m_playerName;
    // Listed first and in full colour.
    bool m_flag = false;
};

// The spectators of a table. Put on the autorelease pool when it is made (with new). GL thread only.
class GameLookonPlayerClass : public Ref {
public:
    GameLookonPlayerClass() { autorelease(); }

    int m_gameCode = 0;
    int m_value = 0;
    std::vector<GameLookonPlayer> m_players;
};

}  // namespace zavolo
