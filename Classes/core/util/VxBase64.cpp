/*
 * Converts between bytes and Base64 text, with the public overloads as thin wrappers over one
 * encoder and one decoder. Encoding computes the text length first, because the inner loop writes
 * without checking bounds. Decoding checks room group by group instead, using a lookup table built
 * at compile time. `capacity` goes in as the room available and comes out as the count written, so
 * a caller sets it again before reusing it.
 */
#include "core/util/VxBase64.h"

#include <array>
#include <cstring>
#include <string_view>

namespace zavolo {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;
constexpr int kPad = -2;

constexpr std::array<int, 256> kValues = [] {
    std::array<int, 256> values{};
    values.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    values['='] = kPad;
    return values;
}();

// Each started group of three bytes takes four characters: 3 bytes give 4, and 4 bytes give 4 * (6
// / 3) = 8.
unsigned long encodedLength(unsigned long count) {
    return 4 * ((count + 2) / 3);
}

void encodeInto(const unsigned char* bytes, unsigned long count, char* output) {
    for (unsigned long i = 0; i < count; i += 3) {
        const unsigned long left = count - i;
        const unsigned group = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        *output++ = kAlphabet[group >> 18 & 0x3F];
        *output++ = kAlphabet[group >> 12 & 0x3F];
        *output++ = left > 1 ? kAlphabet[group >> 6 & 0x3F] : '=';
        *output++ = left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
}

// A pad shortens its own group and, as the count is never reset, every later one.
int decodeInto(std::string_view text, unsigned char* output, unsigned long& capacity) {
    unsigned long written = 0;
    unsigned group = 0;
    int counted = 0;
    int pads = 0;
    for (const char c : text) {
        const int value = kValues[static_cast<unsigned char>(c)];
        if (value == kNotInAlphabet)
            continue;
        if (value == kPad)
            ++pads;
        // A pad adds six zero bits, so four symbols always line up as 24 bits, whatever the
        // padding.
        group = group << 6 | static_cast<unsigned>(value < 0 ? 0 : value);
        if (++counted < 4)
            continue;
        // "TWE=" has one pad, so its group gives the top two bytes, "Ma".
        const unsigned long bytes = pads == 0 ? 3 : pads == 1 ? 2 : 1;
        // Groups before this one are already in `output` when this fails, while `capacity` keeps
        // its old value.
        if (written + bytes > capacity)
            return 0;
        for (unsigned long i = 0; i < bytes; ++i)
            output[written++] = static_cast<unsigned char>(group >> (16 - 8 * i));
        group = 0;
        counted = 0;
    }
    capacity = written;
    return 1;
}

}  // namespace

int VxBase64::encode(const unsigned char* bytes, unsigned long count, char* output, unsigned long& capacity) {
    const unsigned long length = encodedLength(count);
    if (!output || capacity == 0 || capacity < length + 1)
        return 0;
    encodeInto(bytes, count, output);
    output[length] = 0;
    capacity = length;
    return 1;
}

int VxBase64::encode(const unsigned char* bytes, unsigned long count, std::string& output) {
    output.assign(encodedLength(count), 0);
    encodeInto(bytes, count, output.data());
    return 1;
}

int VxBase64::decode(const std::string& text, unsigned char* output, unsigned long& capacity) {
    return decodeInto(text, output, capacity);
}

int VxBase64::decode(const char* text, unsigned long /*length*/, unsigned char* output, unsigned long& capacity) {
    // A null text decodes as an empty one: the answer is 1 and `capacity` becomes 0.
    return decodeInto(text ? std::string_view(text) : std::string_view(), output, capacity);
}

}  // namespace zavolo
