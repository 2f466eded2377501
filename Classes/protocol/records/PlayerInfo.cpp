/*
 * Calls autorelease itself, so code that makes a player must not.
 */
#include "protocol/records/PlayerInfo.h"

namespace zavolo {

PlayerInfo::PlayerInfo() {
    autorelease();
}

}  // namespace zavolo
