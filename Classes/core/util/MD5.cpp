/*
 * Computes MD5 digests and converts them between hexadecimal text, bytes and four 32-bit words. A
 * digest takes md5_starts, then md5_update calls, then one md5_finish, in that order, on a context
 * that GenerateMD5 keeps on its stack, so two digests share no state. md5_update hands whole
 * 64-byte blocks to md5_process and keeps the remainder in the context's buffer for the next call.
 * Words hold their bytes low byte first, both in ToString and in the constructor from text, so
 * printed text reads back as the same digest.
 */
#include "core/util/MD5.h"

#include <fmt/printf.h>

#include <cstring>

namespace zavolo {
namespace {

// Bytes 78 56 34 12 give 0x12345678 whatever the byte order of the machine. Widening each byte
// before its shift keeps the top one out of the sign bit of an int.
std::uint32_t loadLittleEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

void storeLittleEndian(std::uint32_t word, std::uint8_t* bytes) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// `count` must lie between 1 and 31, since a shift by 32 is undefined; the steps below use 4 to
// 23.
constexpr std::uint32_t rotateLeft(std::uint32_t word, int count) {
    return word << count | word >> (32 - count);
}

// Picks bit by bit: y where x is 1, z where x is 0. With x = 1100, y = 1010 and z = 0101 the
// result is 1001.
constexpr std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return z ^ (x & (y ^ z));
}
// The same choice with z as the selector: x where z is 1, y where it is 0.
constexpr std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return y ^ (z & (x ^ y));
}
constexpr std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return x ^ y ^ z;
}
constexpr std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return y ^ (x | ~z);
}

}  // namespace

int _httoi(const char* text) {
    if (text[0] == '0' && text[1] == 'X')
        text += 2;
    // Unsigned, so more than eight digits wrap and lose the high ones instead of overflowing an
    // int. "0X1f" gives 1 * 16 + 15 = 31.
    unsigned value = 0;
    for (; *text; ++text) {
        if (*text >= '0' && *text <= '9')
            value = value * 16 + static_cast<unsigned>(*text - '0');
        else if (*text >= 'a' && *text <= 'f')
            value = value * 16 + static_cast<unsigned>(*text - 'a' + 10);
        else
            break;
    }
    return static_cast<int>(value);
}

MD5::MD5(const char* hexadecimal) {
    if (!hexadecimal || !*hexadecimal)
        return;
    std::uint8_t digest[16] = {};
    const std::size_t length = std::strlen(hexadecimal);
    // Two digits make one byte, and both must be there: an odd last digit is ignored, as is
    // anything after the 32nd. Bytes without digits stay zero, so "0102" gives the bytes 1 and 2
    // and a first word of 0x0201.
    for (std::size_t i = 0; i < 16 && 2 * i + 1 < length; ++i) {
        const char pair[3] = {hexadecimal[2 * i], hexadecimal[2 * i + 1], 0};
        digest[i] = static_cast<std::uint8_t>(_httoi(pair));
    }
    for (std::size_t i = 0; i < 4; ++i)
        m_data[i] = loadLittleEndian(digest + 4 * i);
}

// `words` must point to four readable words; they are taken as they are, without reordering bytes.
MD5::MD5(const std::uint32_t* words) {
    std::memcpy(m_data, words, sizeof m_data);
}

void MD5::GenerateMD5(const unsigned char* input, int length) {
    md5_context context;
    md5_starts(context);
    // A negative length counts as empty input, whose digest begins d41d8cd9.
    md5_update(context, input, static_cast<unsigned long>(length < 0 ? 0 : length));
    std::uint8_t digest[16];
    md5_finish(context, digest);
    for (std::size_t i = 0; i < 4; ++i)
        m_data[i] = loadLittleEndian(digest + 4 * i);
}

std::string MD5::ToString() const {
    std::string text;
    for (const std::uint32_t word : m_data) {
        // Low byte first, which is the order of the digest's bytes: the word 0x67452301 prints as
        // "01234567".
        for (int i = 0; i < 4; ++i)
            text += fmt::sprintf("%02x", (word >> (8 * i)) & 0xFF);
    }
    return text;
}

std::string MD5::MakeMD5(const std::string& text) {
    MD5 digest;
    digest.GenerateMD5(reinterpret_cast<const unsigned char*>(text.c_str()),
                       static_cast<int>(std::strlen(text.c_str())));
    return digest.ToString();
}

bool MD5::operator==(MD5 other) const {
    return std::memcmp(m_data, other.m_data, sizeof m_data) == 0;
}

// `other` is a copy, so it can carry the result. The order of the operands does not matter, and a
// digest added to itself gives the zero digest.
MD5 MD5::operator+(MD5 other) const {
    for (int i = 0; i < 4; ++i)
        other.m_data[i] ^= m_data[i];
    return other;
}

// Must run before the first md5_update. The buffer needs no clearing: a total of zero marks all of
// it as unused.
void MD5::md5_starts(md5_context& context) {
    context.total[0] = 0;
    context.total[1] = 0;
    context.state[0] = 0x67452301;
    context.state[1] = 0xEFCDAB89;
    context.state[2] = 0x98BADCFE;
    context.state[3] = 0x10325476;
}

void MD5::md5_update(md5_context& context, const std::uint8_t* input, unsigned long length) {
    if (length == 0)
        return;
    // The bit count doubles as the buffer position, so this must be read before the total grows.
    // After 70 bytes the total is 560 bits, and 70 modulo 64 leaves 6 bytes waiting.
    std::size_t filled = (context.total[0] >> 3) & 0x3F;
    const auto bits = static_cast<std::uint32_t>(length << 3);
    context.total[0] += bits;
    // A sum below what was added means the low word wrapped, so one is carried. The length bits
    // that the shift by 3 pushed out of the low word are added to the high word separately.
    if (context.total[0] < bits)
        ++context.total[1];
    context.total[1] += static_cast<std::uint32_t>(static_cast<std::uint64_t>(length) >> 29);

    const std::size_t room = 64 - filled;
    // Completes a block left over from earlier calls. With 10 bytes waiting and 60 given, 54 fill
    // the block and 6 go on. Input too short to fill it skips both this and the loop, and is
    // appended behind the waiting bytes.
    if (filled && length >= room) {
        std::memcpy(context.buffer + filled, input, room);
        md5_process(context, context.buffer);
        input += room;
        length -= room;
        filled = 0;
    }
    for (; length >= 64; input += 64, length -= 64)
        md5_process(context, input);
    if (length)
        std::memcpy(context.buffer + filled, input, length);
}

void MD5::md5_process(md5_context& context, const std::uint8_t block[64]) {
    std::uint32_t X[16];
    for (std::size_t i = 0; i < 16; ++i)
        X[i] = loadLittleEndian(block + 4 * i);

    std::uint32_t A = context.state[0];
    std::uint32_t B = context.state[1];
    std::uint32_t C = context.state[2];
    std::uint32_t D = context.state[3];

// Each step overwrites only its first register, and the next step reads that new value as its `b`,
// so the steps cannot be reordered. The macro takes the block's words from the local X.
#define ZAVOLO_MD5_STEP(f, a, b, c, d, k, s, t) a = (b) + rotateLeft((a) + f(b, c, d) + X[k] + (t), s)

    ZAVOLO_MD5_STEP(F, A, B, C, D, 0, 7, 0xD76AA478);
    ZAVOLO_MD5_STEP(F, D, A, B, C, 1, 12, 0xE8C7B756);
    ZAVOLO_MD5_STEP(F, C, D, A, B, 2, 17, 0x242070DB);
    ZAVOLO_MD5_STEP(F, B, C, D, A, 3, 22, 0xC1BDCEEE);
    ZAVOLO_MD5_STEP(F, A, B, C, D, 4, 7, 0xF57C0FAF);
    ZAVOLO_MD5_STEP(F, D, A, B, C, 5, 12, 0x4787C62A);
    ZAVOLO_MD5_STEP(F, C, D, A, B, 6, 17, 0xA8304613);
    ZAVOLO_MD5_STEP(F, B, C, D, A, 7, 22, 0xFD469501);
    ZAVOLO_MD5_STEP(F, A, B, C, D, 8, 7, 0x698098D8);
    ZAVOLO_MD5_STEP(F, D, A, B, C, 9, 12, 0x8B44F7AF);
    ZAVOLO_MD5_STEP(F, C, D, A, B, 10, 17, 0xFFFF5BB1);
    ZAVOLO_MD5_STEP(F, B, C, D, A, 11, 22, 0x895CD7BE);
    ZAVOLO_MD5_STEP(F, A, B, C, D, 12, 7, 0x6B901122);
    ZAVOLO_MD5_STEP(F, D, A, B, C, 13, 12, 0xFD987193);
    ZAVOLO_MD5_STEP(F, C, D, A, B, 14, 17, 0xA679438E);
    ZAVOLO_MD5_STEP(F, B, C, D, A, 15, 22, 0x49B40821);

    // Each round visits all sixteen words in its own order: here the index grows by 5 modulo 16
    // from 1, in the next round by 3 from 5, and in the last by 7 from 0.
    ZAVOLO_MD5_STEP(G, A, B, C, D, 1, 5, 0xF61E2562);
    ZAVOLO_MD5_STEP(G, D, A, B, C, 6, 9, 0xC040B340);
    ZAVOLO_MD5_STEP(G, C, D, A, B, 11, 14, 0x265E5A51);
    ZAVOLO_MD5_STEP(G, B, C, D, A, 0, 20, 0xE9B6C7AA);
    ZAVOLO_MD5_STEP(G, A, B, C, D, 5, 5, 0xD62F105D);
    ZAVOLO_MD5_STEP(G, D, A, B, C, 10, 9, 0x02441453);
    ZAVOLO_MD5_STEP(G, C, D, A, B, 15, 14, 0xD8A1E681);
    ZAVOLO_MD5_STEP(G, B, C, D, A, 4, 20, 0xE7D3FBC8);
    ZAVOLO_MD5_STEP(G, A, B, C, D, 9, 5, 0x21E1CDE6);
    ZAVOLO_MD5_STEP(G, D, A, B, C, 14, 9, 0xC33707D6);
    ZAVOLO_MD5_STEP(G, C, D, A, B, 3, 14, 0xF4D50D87);
    ZAVOLO_MD5_STEP(G, B, C, D, A, 8, 20, 0x455A14ED);
    ZAVOLO_MD5_STEP(G, A, B, C, D, 13, 5, 0xA9E3E905);
    ZAVOLO_MD5_STEP(G, D, A, B, C, 2, 9, 0xFCEFA3F8);
    ZAVOLO_MD5_STEP(G, C, D, A, B, 7, 14, 0x676F02D9);
    ZAVOLO_MD5_STEP(G, B, C, D, A, 12, 20, 0x8D2A4C8A);

    ZAVOLO_MD5_STEP(H, A, B, C, D, 5, 4, 0xFFFA3942);
    ZAVOLO_MD5_STEP(H, D, A, B, C, 8, 11, 0x8771F681);
    ZAVOLO_MD5_STEP(H, C, D, A, B, 11, 16, 0x6D9D6122);
    ZAVOLO_MD5_STEP(H, B, C, D, A, 14, 23, 0xFDE5380C);
    ZAVOLO_MD5_STEP(H, A, B, C, D, 1, 4, 0xA4BEEA44);
    ZAVOLO_MD5_STEP(H, D, A, B, C, 4, 11, 0x4BDECFA9);
    ZAVOLO_MD5_STEP(H, C, D, A, B, 7, 16, 0xF6BB4B60);
    ZAVOLO_MD5_STEP(H, B, C, D, A, 10, 23, 0xBEBFBC70);
    ZAVOLO_MD5_STEP(H, A, B, C, D, 13, 4, 0x289B7EC6);
    ZAVOLO_MD5_STEP(H, D, A, B, C, 0, 11, 0xEAA127FA);
    ZAVOLO_MD5_STEP(H, C, D, A, B, 3, 16, 0xD4EF3085);
    ZAVOLO_MD5_STEP(H, B, C, D, A, 6, 23, 0x04881D05);
    ZAVOLO_MD5_STEP(H, A, B, C, D, 9, 4, 0xD9D4D039);
    ZAVOLO_MD5_STEP(H, D, A, B, C, 12, 11, 0xE6DB99E5);
    ZAVOLO_MD5_STEP(H, C, D, A, B, 15, 16, 0x1FA27CF8);
    ZAVOLO_MD5_STEP(H, B, C, D, A, 2, 23, 0xC4AC5665);

    ZAVOLO_MD5_STEP(I, A, B, C, D, 0, 6, 0xF4292244);
    ZAVOLO_MD5_STEP(I, D, A, B, C, 7, 10, 0x432AFF97);
    ZAVOLO_MD5_STEP(I, C, D, A, B, 14, 15, 0xAB9423A7);
    ZAVOLO_MD5_STEP(I, B, C, D, A, 5, 21, 0xFC93A039);
    ZAVOLO_MD5_STEP(I, A, B, C, D, 12, 6, 0x655B59C3);
    ZAVOLO_MD5_STEP(I, D, A, B, C, 3, 10, 0x8F0CCC92);
    ZAVOLO_MD5_STEP(I, C, D, A, B, 10, 15, 0xFFEFF47D);
    ZAVOLO_MD5_STEP(I, B, C, D, A, 1, 21, 0x85845DD1);
    ZAVOLO_MD5_STEP(I, A, B, C, D, 8, 6, 0x6FA87E4F);
    ZAVOLO_MD5_STEP(I, D, A, B, C, 15, 10, 0xFE2CE6E0);
    ZAVOLO_MD5_STEP(I, C, D, A, B, 6, 15, 0xA3014314);
    ZAVOLO_MD5_STEP(I, B, C, D, A, 13, 21, 0x4E0811A1);
    ZAVOLO_MD5_STEP(I, A, B, C, D, 4, 6, 0xF7537E82);
    ZAVOLO_MD5_STEP(I, D, A, B, C, 11, 10, 0xBD3AF235);
    ZAVOLO_MD5_STEP(I, C, D, A, B, 2, 15, 0x2AD7D2BB);
    ZAVOLO_MD5_STEP(I, B, C, D, A, 9, 21, 0xEB86D391);

#undef ZAVOLO_MD5_STEP

    // Adding to the old state, rather than replacing it, chains the blocks: the digest depends on
    // every block and on their order.
    context.state[0] += A;
    context.state[1] += B;
    context.state[2] += C;
    context.state[3] += D;
}

void MD5::md5_finish(md5_context& context, std::uint8_t digest[16]) {
    std::uint8_t length[8];
    // Saved before padding, because md5_update counts the padding into the total as well.
    storeLittleEndian(context.total[0], length);
    storeLittleEndian(context.total[1], length + 4);
    const std::uint32_t filled = (context.total[0] >> 3) & 0x3F;
    // Pads to 56 bytes modulo 64, so that the 8 length bytes close a block exactly. With 3 bytes
    // waiting it adds 53; with 60 it adds 60 and runs into a further block. The result is 1 to 64,
    // so the 0x80 marker is always written and kPadding is never overrun.
    const std::uint32_t padding = filled < 56 ? 56 - filled : 120 - filled;
    static constexpr std::uint8_t kPadding[64] = {0x80};
    md5_update(context, kPadding, padding);
    md5_update(context, length, 8);
    for (std::size_t i = 0; i < 4; ++i)
        storeLittleEndian(context.state[i], digest + 4 * i);
}

}  // namespace zavolo
