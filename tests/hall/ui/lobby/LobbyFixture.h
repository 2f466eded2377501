#pragma once

#include "protocol/wire/TableRecord.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {

// The hall with the lobby's own screens (table creation and the waiting room) and its game-factory forms, for a
// signed-in user on a live hall connection, peer 0 of the frame server.
class LobbyRoad : public HallRoad {
protected:
    static constexpr int kTableCode = 314159;
    static constexpr int kGameID = 7;

    LobbyRoad();

    // A table of blinds 5/10, for 30 minutes, made by `creator` a minute ago.
    static wire::TableRecord tableRecord(int creator, int state);
    void sendTable(std::uint16_t sub, const wire::TableRecord& record);
    void sendWaitUser(std::uint16_t sub, int gameCode, int userID, const std::string& name);
    void signIn(int score = 1500);
};

}  // namespace zavolo
