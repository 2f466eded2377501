#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace engine {

enum class HorizontalAlignment { Left, Centre, Right };
enum class VerticalAlignment { Top, Centre, Bottom };

// How a run of text looks. `font` is a family, optionally with a weight or style ("Inter SemiBold"), or a font
// file's name; whatever it is, even a name that is not UTF-8, glyphs it lacks come from the house fonts: Inter,
// then WenQuanYi Micro Hei for Chinese, then Noto Color Emoji.
struct TextStyle {
    std::string font = "Inter";
    float size = 28;  // In points.
    Color color = colors::kWhite;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// What is drawn around all the glyphs of a text: an outline, then a shadow beneath; a width or colour alpha of 0 is
// none.
struct TextEffects {
    float outlineWidth = 0;
    Color outlineColor = colors::kBlack;
    Vec2 shadowOffset{2, -2};  // In points, y up.
    Color shadowColor = colors::kClear;

    friend bool operator==(const TextEffects&, const TextEffects&) = default;
};

}  // namespace engine
