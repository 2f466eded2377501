/*
 * Passes type 26 to the base; the score starts at 0.
 */
#include "protocol/records/InsurePlayerState.h"

namespace zavolo {

InsurePlayerState::InsurePlayerState() : GameDataBase(kType) {}

}  // namespace zavolo
