#pragma once

#include "core/Zavolo.h"

namespace engine {
class Switch;
}  // namespace engine

namespace zavolo {

// The on/off switch of the client's forms and panels, one look everywhere: an orange track with a white bar when on,
// a dark track with a red ring when off, so that the pictures themselves say which it is, and a white thumb.
// Autoreleased, off. GL thread only.
Switch* makeOnOffSwitch();

}  // namespace zavolo
