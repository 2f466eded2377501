/*
 * Converts pictures between 32-bit ARGB pixels whose colours are multiplied by alpha and byte-wise
 * RGBA whose colours are not. Both functions go row by row, stepping the ARGB side by `stride` and
 * the RGBA side by exactly width * 4 bytes.
 */
#include "engine/render/ArgbPixels.h"

#include <algorithm>
#include <cstddef>

namespace engine {

std::vector<std::uint8_t> straightRgbaOf(const unsigned char* argb, int stride, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(argb + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint32_t pixel = row[x];
            const unsigned alpha = pixel >> 24;
            // The vector starts zeroed, so a clear pixel stays 0, 0, 0, 0 and the division below
            // never meets alpha 0.
            if (alpha == 0)
                continue;
            // Rounds to nearest: 100 at alpha 128 gives (25500 + 64) / 128 = 199. The cap catches
            // a channel above its alpha.
            const auto unpremultiply = [alpha](unsigned value) {
                return static_cast<std::uint8_t>(std::min(255U, (value * 255 + alpha / 2) / alpha));
            };
            out[0] = unpremultiply((pixel >> 16) & 0xFF);
            out[1] = unpremultiply((pixel >> 8) & 0xFF);
            out[2] = unpremultiply(pixel & 0xFF);
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return rgba;
}

// `rgba` must hold width * height * 4 bytes; no length is checked.
void writePremultipliedArgb(std::span<const std::uint8_t> rgba, int width, int height, unsigned char* argb,
                            int stride) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(argb + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4) {
            const std::uint32_t alpha = in[3];
            const auto premultiply = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
            row[x] = alpha << 24 | premultiply(in[0]) << 16 | premultiply(in[1]) << 8 | premultiply(in[2]);
        }
    }
}

}  // namespace engine
