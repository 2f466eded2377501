/*
 * Compares MD5 digests with known values and fixes how digests convert to and from hexadecimal
 * text. MakeMD5 hashes a string in one call, while an MD5 object is filled by GenerateMD5 or from
 * text and read through ToString. Only lower-case digits are understood when text is read back.
 */
#include <gtest/gtest.h>

#include "core/util/MD5.h"

namespace zavolo {
namespace {

TEST(MD5Digests, MatchTheVectorsOfRfc1321) {
    // Padding adds one byte and an 8-byte length, so 55 letters just fill a 64-byte block (55 + 1
    // + 8) while 56 need a second one.
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(1'000'000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
        // Lengths about the padding boundary of a block.
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
    };
    for (const auto& c : cases) {
        // Keeps the text of a million letters out of a failure message.
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(MD5::MakeMD5(c.text), c.digest);
    }
}

TEST(MD5Digests, StopAtTheFirstNulByte) {
    // The explicit length of 7 keeps the NUL and "def" in the string.
    EXPECT_EQ(MD5::MakeMD5(std::string("abc\0def", 7)), MD5::MakeMD5("abc"));
}

TEST(MD5Digests, ReadBackFromLowerCaseTextOnly) {
    MD5 digest;
    EXPECT_EQ(digest.ToString(), std::string(32, '0'));
    const std::string text = "abc";
    // A second GenerateMD5 starts afresh: nothing of "other" may show in the digest of "abc".
    digest.GenerateMD5(reinterpret_cast<const unsigned char*>("other"), 5);
    digest.GenerateMD5(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    EXPECT_EQ(digest.ToString(), "900150983cd24fb0d6963f7d28e17f72");

    EXPECT_TRUE(MD5(digest.ToString().c_str()) == digest);
    // A pair stops at its first upper-case letter.
    EXPECT_EQ(MD5("900150983CD24FB0D6963F7D28E17F72").ToString(), "90015098030004000096030728000772");
    // Adding a digest to itself gives the all-zero digest that a new MD5 has.
    EXPECT_TRUE((digest + digest) == MD5());
    EXPECT_EQ(MD5("").ToString(), std::string(32, '0'));
}

TEST(MD5Digests, HexadecimalTextConvertsLowerCaseDigitsOnly) {
    // Reading ends at the first character that is no digit: "7F" gives 7, and in "0x1" the x ends
    // it after the 0. Only the prefix 0X is skipped. "1a2" is 256 + 160 + 2 = 418.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"ff", 255}, {"0Xff", 255}, {"0x1", 0}, {"7F", 7}, {"Fa", 0}, {"", 0}, {"1a2", 0x1a2}};
    for (const auto& c : cases)
        EXPECT_EQ(_httoi(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace zavolo
