/*
 * Writes a one-colour BMP into the overlay folder for widgets to load. The helpers put numbers
 * down lowest byte first, as the format wants on any machine.
 */
#include "tests/engine/ui/WidgetFixture.h"

namespace zavolo {
namespace {

// Lowest byte first: 54 becomes the bytes 54, 0, 0, 0.
void put32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

}  // namespace

// An uncompressed 24-bit BMP: the simplest picture format that every decoder reads.
void WidgetTest::makePicture(const std::string& name, int width, int height, engine::Color color) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and one of padding,
    // 36 pixels take 108 and none.
    const int rowBytes = (width * 3 + 3) & ~3;
    const auto pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string bytes = "BM";
    // The pixels start after 54 bytes, a file header of 14 and an info header of 40.
    put32(bytes, 54 + pixelBytes);
    put32(bytes, 0);
    put32(bytes, 54);
    put32(bytes, 40);
    put32(bytes, static_cast<std::uint32_t>(width));
    put32(bytes, static_cast<std::uint32_t>(height));
    put16(bytes, 1);
    put16(bytes, 24);
    for (int i = 0; i < 6; ++i)
        put32(bytes, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The format stores blue first. Its rows run from the bottom up, which makes no
            // difference in one colour.
            bytes.push_back(static_cast<char>(color.b));
            bytes.push_back(static_cast<char>(color.g));
            bytes.push_back(static_cast<char>(color.r));
        }
        bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
    }
    overlay(name, bytes);
}

}  // namespace zavolo
