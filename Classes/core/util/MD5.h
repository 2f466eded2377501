#pragma once

#include <cstdint>
#include <string>

namespace zavolo {

// Converts lower-case hexadecimal text to a number: a leading "0X" is skipped, and the digits 0-9 and a-f are read
// until the first other character. 0 when there is none.
int _httoi(const char* text);

// An MD5 digest (RFC 1321), shown as 32 lower-case hexadecimal digits. The web-API signers call MakeMD5. A plain value.
class MD5 {
public:
    struct md5_context {
        std::uint32_t total[2] = {};  // The length in bits, low word first.
        std::uint32_t state[4] = {};
        std::uint8_t buffer[64] = {};
    };

    // The zero digest.
    MD5() = default;
    // Reads 32 hexadecimal digits; "" is the zero digest.
    explicit MD5(const char* hexadecimal);
    // Copies four 32-bit words.
    explicit MD5(const std::uint32_t* words);

    // Replaces the digest by that of `length` bytes.
    void GenerateMD5(const unsigned char* input, int length);
    std::string ToString() const;

    // The digest of the text up to its first NUL byte.
    static std::string MakeMD5(const std::string& text);

    bool operator==(MD5 other) const;
    // The word-wise exclusive-or.
    MD5 operator+(MD5 other) const;

private:
    static void md5_starts(md5_context& context);
    static void md5_update(md5_context& context, const std::uint8_t* input, unsigned long length);
    static void md5_process(md5_context& context, const std::uint8_t block[64]);
    static void md5_finish(md5_context& context, std::uint8_t digest[16]);

    std::uint32_t m_data[4] = {};
};

}  // namespace zavolo
