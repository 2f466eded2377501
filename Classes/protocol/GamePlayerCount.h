#pragma once

namespace zavolo {

// How full one listed table is; screens show "players/seats".
struct GamePlayerCount {
    // The club the table belongs to.
    int m_targetID = 0;
    // 2 is a club.
    int m_targetKind = 0;
    int m_gameCode = 0;
    int m_playerCount = 0;
    int m_seatCount = 1;
};

}  // namespace zavolo
