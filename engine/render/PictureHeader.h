#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// What a picture's first bytes say of it, read before anything is decoded: its format and the size in pixels that
// the decoder would make room for.
struct PictureHeader {
    // The formats that textures are decoded from.
    enum class Format { Png, Jpeg, Gif, Bmp };

    Format format;
    int width;
    int height;
};

// The header of `bytes`, or nothing for bytes in none of the formats, or whose header is cut short or says no size.
// For a GIF the size is that of its screen or of its first image, whichever reaches further, since the decoder
// makes room for the first image as it says.
std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> bytes);

}  // namespace engine
