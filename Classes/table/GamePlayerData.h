#pragma once

#include "core/Zavolo.h"
#include "engine/math/Geometry.h"

namespace zavolo {

// The hand's result for paying out the pots: each chair's showdown rank (lower is better; 255 when the chair is not
// in the showdown) and the world point of its stack, where won chips land.
struct GamePlayerData {
    static constexpr int kChairCount = 9;

    static constexpr int kNotInShowdown = 255;

    // A chair left unset takes part in no showdown, so it is never paid.
    int order[kChairCount] = {kNotInShowdown, kNotInShowdown, kNotInShowdown, kNotInShowdown, kNotInShowdown,
                              kNotInShowdown, kNotInShowdown, kNotInShowdown, kNotInShowdown};
    Vec2 positions[kChairCount];
};

}  // namespace zavolo
