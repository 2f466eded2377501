/*
 * Checks Base64 encoding into a string and into a caller's buffer, and decoding back. The capacity
 * argument works both ways: it passes in the room of the buffer and comes back as the length
 * written, so the tests look at it after a call as well as at the result.
 */
#include <gtest/gtest.h>

#include "core/util/VxBase64.h"

namespace zavolo {
namespace {

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string decoded(const std::string& text, unsigned long capacity = 64) {
    std::string output(capacity, '\0');
    // On success capacity has become the decoded length, which is what cuts the filler off the
    // output below.
    if (!VxBase64::decode(text, reinterpret_cast<unsigned char*>(output.data()), capacity))
        return "<failed>";
    return output.substr(0, capacity);
}

TEST(Base64, MatchesTheVectorsOfRfc4648BothWays) {
    const struct {
        const char* plain;
        const char* coded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        const std::string_view plain = c.plain;
        // The old content shows that encode replaces the string instead of appending to it.
        std::string text = "old";
        EXPECT_EQ(VxBase64::encode(bytesOf(plain), plain.size(), text), 1);
        EXPECT_EQ(text, c.coded);

        char buffer[16];
        unsigned long capacity = sizeof buffer;
        ASSERT_EQ(VxBase64::encode(bytesOf(plain), plain.size(), buffer, capacity), 1);
        EXPECT_STREQ(buffer, c.coded);
        EXPECT_EQ(capacity, std::strlen(c.coded));

        EXPECT_EQ(decoded(c.coded), plain);
    }
}

TEST(Base64, EncodesAllByteValues) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    std::string text;
    VxBase64::encode(bytesOf(all), all.size(), text);
    EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
    // 256 bytes are 85 groups of three and one byte over, so the last 0xFF becomes "/w==". The
    // group before it, FC FD FE, gives "/P3+" and so covers both special characters.
    EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");
    EXPECT_EQ(decoded(text, 256), all);
}

TEST(Base64, EncodingIntoABufferTooSmallForTheTextAndItsNulWritesNothing) {
    char buffer[9] = "xxxxxxxx";
    // "Zm9vYmFy" has 8 characters and needs a ninth byte for its NUL, so 8 is one too few.
    unsigned long capacity = 8;
    EXPECT_EQ(VxBase64::encode(bytesOf("foobar"), 6, buffer, capacity), 0);
    EXPECT_STREQ(buffer, "xxxxxxxx");
    EXPECT_EQ(capacity, 8U);
    // Even an empty text needs one byte, for the NUL.
    unsigned long none = 0;
    EXPECT_EQ(VxBase64::encode(bytesOf(""), 0, buffer, none), 0);
}

TEST(Base64, DecodingSkipsCharactersOutsideTheAlphabetAndChecksTheRoom) {
    EXPECT_EQ(decoded("Zm9v\r\nYmFy\n"), "foobar");
    // The characters - and _ are skipped like spaces, not read as the digits they are in the URL
    // form of Base64.
    EXPECT_EQ(decoded(" Zm 9v-_Ym Fy"), "foobar");
    // The two characters left at the end make no full group of four and are dropped.
    EXPECT_EQ(decoded("Zm9vYmFyZg"), "foobar");
    EXPECT_EQ(decoded("Zm9vYmFy", 5), "<failed>");
    EXPECT_EQ(decoded("Zm9vYmFy", 6), "foobar");

    unsigned char output[8];
    unsigned long capacity = sizeof output;
    // With 0 as the second argument the whole text is still decoded: 4 characters give 3 bytes.
    EXPECT_EQ(VxBase64::decode("Zm9v", 0, output, capacity), 1);
    EXPECT_EQ(capacity, 3U);
}

}  // namespace
}  // namespace zavolo
