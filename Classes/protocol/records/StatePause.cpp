/*
 * Starts at game code 0; the text is fixed, whatever the fields hold.
 */
#include "protocol/records/StatePause.h"

namespace zavolo {

StatePause::StatePause() : GameDataBase(kType) {
    setGameCode(0);
}

std::string StatePause::getStringData() {
    return "Game Pause";
}

}  // namespace zavolo
