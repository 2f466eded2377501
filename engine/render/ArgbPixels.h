#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Pixels in the premultiplied 32-bit ARGB form, in native byte order, that the vector painter draws into, turned to
// and from the straight RGBA of textures. `stride` is the bytes from one row of ARGB to the next.
std::vector<std::uint8_t> straightRgbaOf(const unsigned char* argb, int stride, int width, int height);
void writePremultipliedArgb(std::span<const std::uint8_t> rgba, int width, int height, unsigned char* argb, int stride);

}  // namespace engine
