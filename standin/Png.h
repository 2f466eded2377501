#pragma once

#include <cstdint>
#include <string>

// Pictures that the stand-in draws for its made-up people, clubs and messages, as PNG files.
namespace standin {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// A picture of `width` × `height` that shades from `from` at the top left to `to` at the bottom right, with a lighter
// disc in its middle so that one picture is told from another at a glance.
std::string shadedPng(int width, int height, Rgb from, Rgb to);

}  // namespace standin
