/*
 * Starts the record at game code 0 with no pots.
 */
#include "protocol/records/GameSidePort.h"

namespace zavolo {

GameSidePort::GameSidePort() : GameDataBase(kType) {
    setGameCode(0);
}

}  // namespace zavolo
