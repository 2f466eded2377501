#pragma once

#include "engine/math/Geometry.h"

namespace zavolo::panel_colors {

// The colours that the table's panels give their figures in code; the layouts put them on grounds where they read.
inline constexpr engine::Color kWhite = engine::Color::rgb(255, 255, 255);
// A win or a positive result.
inline constexpr engine::Color kWin = engine::Color::rgb(255, 244, 92);
// A loss, or an amount the player cannot pay.
inline constexpr engine::Color kLoss = engine::Color::rgb(231, 76, 60);

}  // namespace zavolo::panel_colors
