/*
 * Draws a picture row by row as plain RGB bytes, packs the rows with zlib and wraps them in the
 * three chunks that make up a PNG file.
 */
#include "standin/Png.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace standin {
namespace {

// PNG numbers have their highest byte first: 480 goes out as 00 00 01 E0.
void putWord(std::string& out, std::uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((word >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers the type and the data. `type` must
// have four characters.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putWord(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putWord(out, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// `at` runs from 0 to 1, which keeps the result within a byte. The fraction is cut off: halfway
// from 0 to 255 gives 127.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float at) {
    return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - from) * at);
}

}  // namespace

std::string shadedPng(int width, int height, Rgb from, Rgb to) {
    std::vector<std::uint8_t> rows;
    // Each row has one filter byte before its pixels: 480 pixels take 1441 bytes.
    rows.reserve(static_cast<std::size_t>((width * 3 + 1) * height));
    const float radius = static_cast<float>(std::min(width, height)) / 3;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const float at = static_cast<float>(x + y) / static_cast<float>(width + height);
            Rgb pixel{mix(from.r, to.r, at), mix(from.g, to.g, at), mix(from.b, to.b, at)};
            const float dx = static_cast<float>(x) - width / 2.0F, dy = static_cast<float>(y) - height / 2.0F;
            if (dx * dx + dy * dy < radius * radius)
                pixel = {mix(pixel.r, 255, 0.45F), mix(pixel.g, 255, 0.45F), mix(pixel.b, 255, 0.45F)};
            rows.insert(rows.end(), {pixel.r, pixel.g, pixel.b});
        }
    }
    // compress() needs room for the worst case and then sets packedSize to what it used, hence the
    // resize after it.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);

    std::string header;
    putWord(header, static_cast<std::uint32_t>(width));
    putWord(header, static_cast<std::uint32_t>(height));
    // The length is given because the zero bytes would otherwise end the string early.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace standin
