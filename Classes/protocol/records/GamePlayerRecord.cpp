/*
 * Sets type id 20; the text form is a fixed name without the chair or scores.
 */
#include "protocol/records/GamePlayerRecord.h"

namespace zavolo {

GamePlayerRecord::GamePlayerRecord() : GameDataBase(kType) {}

std::string GamePlayerRecord::getStringData() {
    return "GamePlayerRecord";
}

}  // namespace zavolo
