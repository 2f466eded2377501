/*
 * Gives the closing record its type id, 23; getStringData is not overridden, so calling it throws.
 */
#include "protocol/records/GameClosingData.h"

namespace zavolo {

GameClosingData::GameClosingData() : GameDataBase(kType) {}

}  // namespace zavolo
