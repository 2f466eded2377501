#include "engine/render/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Format = PictureHeader::Format;

// Reads the header's fields, each at an offset, and says whether the bytes reached that far.
class Reader {
public:
    explicit Reader(Bytes bytes) : m_bytes(bytes) {}

    bool has(std::size_t offset, std::size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    std::uint8_t byte(std::size_t offset) const { return m_bytes[offset]; }
    std::uint32_t bigEndian16(std::size_t offset) const { return (byte(offset) << 8) | byte(offset + 1); }
    std::uint32_t bigEndian32(std::size_t offset) const {
        return (bigEndian16(offset) << 16) | bigEndian16(offset + 2);
    }
    std::uint32_t littleEndian16(std::size_t offset) const { return byte(offset) | (byte(offset + 1) << 8); }
    std::uint32_t littleEndian32(std::size_t offset) const {
        return littleEndian16(offset) | (littleEndian16(offset + 2) << 16);
    }
    bool startsWith(std::span<const std::uint8_t> prefix) const {
        return has(0, prefix.size()) && std::equal(prefix.begin(), prefix.end(), m_bytes.begin());
    }

private:
    Bytes m_bytes;
};

std::optional<PictureHeader> sized(Format format, std::int64_t width, std::int64_t height) {
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest)
        return std::nullopt;
    return PictureHeader{format, static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the first chunk, which must be the image header: length, "IHDR", width, height.
std::optional<PictureHeader> readPng(const Reader& in) {
    constexpr std::array<std::uint8_t, 16> kStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!in.startsWith(kStart) || !in.has(16, 8))
        return std::nullopt;
    return sized(Format::Png, in.bigEndian32(16), in.bigEndian32(20));
}

// Segments from the start of the image until the frame header that gives the size; the scan may not come first.
std::optional<PictureHeader> readJpeg(const Reader& in) {
    constexpr std::uint8_t kMark = 0xFF;
    constexpr std::uint8_t kStartOfScan = 0xDA;
    constexpr std::uint8_t kEndOfImage = 0xD9;
    const auto isFrameHeader = [](std::uint8_t marker) {
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    };
    const auto standsAlone = [](std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); };
    if (!in.has(0, 2) || in.byte(0) != kMark || in.byte(1) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    for (;;) {
        if (!in.has(at, 2) || in.byte(at) != kMark)
            return std::nullopt;
        while (in.has(at + 1, 1) && in.byte(at + 1) == kMark)
            ++at;  // Fill bytes before the marker.
        if (!in.has(at + 1, 1))
            return std::nullopt;
        const std::uint8_t marker = in.byte(at + 1);
        at += 2;
        if (standsAlone(marker))
            continue;
        if (marker == kStartOfScan || marker == kEndOfImage || !in.has(at, 2))
            return std::nullopt;
        const std::uint32_t length = in.bigEndian16(at);
        if (length < 2)
            return std::nullopt;
        if (isFrameHeader(marker)) {
            // Length, sample precision, height, width.
            if (!in.has(at, 7))
                return std::nullopt;
            return sized(Format::Jpeg, in.bigEndian16(at + 5), in.bigEndian16(at + 3));
        }
        at += length;
    }
}

// The screen, then the blocks before the first image, whose descriptor gives its place and size.
std::optional<PictureHeader> readGif(const Reader& in) {
    constexpr std::array<std::uint8_t, 6> kOld = {'G', 'I', 'F', '8', '7', 'a'};
    constexpr std::array<std::uint8_t, 6> kNew = {'G', 'I', 'F', '8', '9', 'a'};
    constexpr std::uint8_t kExtension = 0x21;
    constexpr std::uint8_t kImage = 0x2C;
    constexpr std::uint8_t kHasColourTable = 0x80;
    constexpr std::size_t kScreenEnd = 13;
    if ((!in.startsWith(kOld) && !in.startsWith(kNew)) || !in.has(0, kScreenEnd))
        return std::nullopt;
    const std::uint32_t screenWidth = in.littleEndian16(6);
    const std::uint32_t screenHeight = in.littleEndian16(8);
    const auto colourTable = [&](std::uint8_t flags) -> std::size_t {
        return (flags & kHasColourTable) ? std::size_t{3} << ((flags & 7) + 1) : 0;
    };
    std::size_t at = kScreenEnd + colourTable(in.byte(10));
    for (;;) {
        if (!in.has(at, 1))
            return std::nullopt;
        if (in.byte(at) == kImage) {
            if (!in.has(at + 1, 8))
                return std::nullopt;
            const std::uint32_t right = in.littleEndian16(at + 1) + in.littleEndian16(at + 5);
            const std::uint32_t bottom = in.littleEndian16(at + 3) + in.littleEndian16(at + 7);
            if (in.littleEndian16(at + 5) == 0 || in.littleEndian16(at + 7) == 0)
                return std::nullopt;
            return sized(Format::Gif, std::max(screenWidth, right), std::max(screenHeight, bottom));
        }
        if (in.byte(at) != kExtension || !in.has(at + 1, 1))
            return std::nullopt;
        // The label, then sub-blocks, each its length and its bytes, up to one of no length.
        at += 2;
        while (in.has(at, 1) && in.byte(at) != 0)
            at += 1 + in.byte(at);
        ++at;
    }
}

// The file header, then the information header, whose first field is its own size: the oldest has 16-bit sizes.
std::optional<PictureHeader> readBmp(const Reader& in) {
    constexpr std::array<std::uint8_t, 2> kStart = {'B', 'M'};
    constexpr std::size_t kInfo = 14;
    constexpr std::uint32_t kCoreSize = 12;
    if (!in.startsWith(kStart) || !in.has(kInfo, 4))
        return std::nullopt;
    if (in.littleEndian32(kInfo) == kCoreSize) {
        if (!in.has(kInfo, kCoreSize))
            return std::nullopt;
        return sized(Format::Bmp, in.littleEndian16(kInfo + 4), in.littleEndian16(kInfo + 6));
    }
    if (!in.has(kInfo, 12))
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(in.littleEndian32(kInfo + 4));
    // A negative height stores the rows from the top.
    const auto height = static_cast<std::int32_t>(in.littleEndian32(kInfo + 8));
    return sized(Format::Bmp, width, std::abs(static_cast<std::int64_t>(height)));
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> bytes) {
    const Reader in(bytes);
    for (const auto read : {readPng, readJpeg, readGif, readBmp}) {
        if (auto header = read(in))
            return header;
    }
    return std::nullopt;
}

}  // namespace engine
