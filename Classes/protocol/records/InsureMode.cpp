/*
 * Passes type 24 to the base; the round starts closed.
 */
#include "protocol/records/InsureMode.h"

namespace zavolo {

InsureMode::InsureMode() : GameDataBase(kType) {}

}  // namespace zavolo
