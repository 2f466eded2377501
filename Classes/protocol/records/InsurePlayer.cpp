/*
 * Marks both pots as kNoPort, since 0 would name a pot.
 */
#include "protocol/records/InsurePlayer.h"

namespace zavolo {

InsurePlayer::InsurePlayer() : GameDataBase(kType) {
    m_sidePortIndex[0] = m_sidePortIndex[1] = kNoPort;
}

}  // namespace zavolo
