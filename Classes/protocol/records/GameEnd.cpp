/*
 * The text form is a fixed name; neither the table code nor the chair arrays appear in it.
 */
#include "protocol/records/GameEnd.h"

namespace zavolo {

GameEnd::GameEnd() : GameDataBase(kType) {}

std::string GameEnd::getStringData() {
    return "GameEnd";
}

}  // namespace zavolo
