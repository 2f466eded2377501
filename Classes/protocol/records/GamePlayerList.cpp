/*
 * Sets type id 21; the text form is a fixed name without the player's fields.
 */
#include "protocol/records/GamePlayerList.h"

namespace zavolo {

GamePlayerList::GamePlayerList() : GameDataBase(kType) {}

std::string GamePlayerList::getStringData() {
    return "GamePlayerList";
}

}  // namespace zavolo
