/*
 * Checks the text helpers: stepping through UTF-8, cutting a text to a byte count or to a drawn
 * width, and reading and shortening numbers. The width cases need the engine's fonts and so run on
 * the EngineTest fixture; they compare the helpers with each other and with a real label instead
 * of with fixed widths. Malformed UTF-8 is part of the input throughout, because the helpers must
 * come to an end on it without reading past the text.
 */
#include "core/util/Util.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using Texts = EngineTest;

constexpr const char* kFont = "Inter";
constexpr float kSize = 28;

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Whether `text` is well-formed UTF-8, no sequence cut.
bool isWholeUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const int length = getUTF8CharLength(text[i]);
        // Bytes such as 0xFE give a length of 0, which would also keep this loop from moving on.
        // The last test refuses a sequence that runs past the end before its bytes are read.
        if (length < 1 || length > 4 || i + static_cast<std::size_t>(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            // A continuation byte has the form 10xxxxxx, so its two top bits must be exactly 10.
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

TEST(Utf8, SequenceLengthsComeFromTheLeadingOneBits) {
    // A continuation byte on its own (0x80 to 0xBF) counts as one byte, while 0xFE and 0xFF give 0
    // and callers have to handle that.
    const struct {
        unsigned char lead;
        int length;
    } cases[] = {{'a', 1},  {0x7F, 1}, {0x80, 1}, {0xBF, 1}, {0xC3, 2}, {0xE4, 3},
                 {0xF0, 4}, {0xF8, 5}, {0xFC, 6}, {0xFE, 0}, {0xFF, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(getUTF8CharLength(static_cast<char>(c.lead)), c.length) << int{c.lead};
}

TEST(Utf8, AdvancingMovesEveryCharacterAndStopsAtTheEnd) {
    // The result counts bytes moved, without the start: from 1, two characters are é and 中, 2 + 3
    // = 5. A byte of length 0 still moves by one. 0xE4 announces three bytes, but the "a" behind
    // it continues nothing, so only one byte is passed. The literal is split there because the "a"
    // would otherwise belong to the hexadecimal escape.
    const struct {
        const char* text;
        unsigned start, count;
        int bytes;
    } cases[] = {
        {"aé中😀b", 0, 4, 10},
        {"aé中😀b", 1, 2, 5},
        {"ab", 0, 9, 2},
        {"\xFE\xFFz", 0, 2, 2},
        {"\xFE\xFFz", 0, 3, 3},
        {"a\xE4\xB8", 0, 2, 3},
        {"\xF0\x9F", 0, 1, 2},
        {"\xE4"
         "a",
         0, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(advancePosUTF8(c.text, c.start, c.count), c.bytes) << c.text << " " << c.count;
}

TEST(Utf8, CountLimitCutsAtTheLastWholeCharacterThatFits) {
    // One byte and twelve times two make 25. With a limit of 24 the twelfth é would be split, so
    // the cut falls back to 23 bytes.
    const std::string accents = "a" + repeated("é", 12);
    const struct {
        std::string text;
        int limit;
        std::string cut;
    } cases[] = {
        {"abcdef", 4, "abcd"},
        {"abc", 0, ""},
        {"中文名", 8, "中文"},
        {"a中文", 7, "a中文"},
        {"a中文", 6, "a中"},
        {accents, 24, "a" + repeated("é", 11)},
        {"é", 1, ""},
        {"é", 5, "é"},
        {"😀x", 4, "😀"},
        {"😀x", 3, ""},
        {"a\xFF"
         "b",
         2, "a\xFF"},
        {"ab\xE4\xB8", 9, "ab\xE4\xB8"},
    };
    // The limit is in bytes: 8 leaves room for two characters of three bytes each. A text already
    // within the limit comes back as it is, even when it ends in a cut-off sequence.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " to " + std::to_string(c.limit));
        EXPECT_EQ(Util::getStrWithCountLimit(c.text, c.limit), c.cut);
    }
}

TEST_F(Texts, WidthLimitKeepsATextThatFitsAndCutsOthersAtWholeCharacters) {
    const std::string name = "Zhāng 中文 😀 Ωmega lonely player";
    const float width = Util::getUTF8StringWidth(name.c_str(), kFont, kSize);
    EXPECT_GT(width, 0);
    // A limit equal to the width still counts as fitting, so no dots are added.
    EXPECT_EQ(Util::getStrWithWidthLimit(name, kFont, kSize, width), name);

    // Steps through limits from nothing up to just below the full width, so the cut falls at many
    // places among characters of one to four bytes.
    for (float limit = 0; limit < width; limit += 3) {
        const std::string cut = Util::getStrWithWidthLimit(name, kFont, kSize, limit);
        SCOPED_TRACE(cut);
        // The dots are taken off by length below, which means something only if they are there;
        // hence an assertion that ends the test.
        ASSERT_TRUE(cut.ends_with("..."));
        const std::string prefix = cut.substr(0, cut.size() - 3);
        EXPECT_TRUE(name.starts_with(prefix));
        EXPECT_TRUE(isWholeUtf8(prefix));
        // Past the shortest prefix, the cut text fits the width, so that a label of that width keeps it on a line.
        if (prefix.size() > std::string("Zhā").size())
            EXPECT_LE(Util::getUTF8StringWidth(cut.c_str(), kFont, kSize), limit);
    }
}

TEST_F(Texts, WidthLimitEndsOnBytesThatBeginNoCharacterAndOnACutOffSequence) {
    // These texts hold bytes that begin no character or end within a sequence. The loop shows that
    // the search for a cut ends at each limit and still gives a prefix of the text.
    for (const std::string text : {"ab\xFE\xFF\xFE\xFF\xFE\xFF\xFE\xFF"
                                   "cd",
                                   "abcdefgh\xE4\xB8", "abcdefg\xF0\x9F\x98"}) {
        const float width = Util::getUTF8StringWidth(text.c_str(), kFont, kSize);
        for (float limit = 0; limit < width; limit += 2) {
            const std::string cut = Util::getStrWithWidthLimit(text, kFont, kSize, limit);
            // The empty result is tested first, since there are no three dots to subtract from it.
            EXPECT_TRUE(cut.empty() || text.starts_with(cut.substr(0, cut.size() - 3)));
        }
    }
}

TEST_F(Texts, WidthIsWhatALabelOfThatFontTakes) {
    for (const std::string text : {"Lonely player", "中文 😀", "iiiiiiii", "WWWWWWWW"}) {
        // A real label is the measure: a text cut to a width must not wrap or spill in a label of
        // that width.
        const RefPtr<Text> label = Text::create(text, kFont, kSize);
        EXPECT_FLOAT_EQ(Util::getUTF8StringWidth(text.c_str(), kFont, kSize), label->contentSize().width) << text;
    }
    EXPECT_GT(Util::getUTF8StringWidth("WWWWWWWW", kFont, kSize), Util::getUTF8StringWidth("iiiiiiii", kFont, kSize));
}

TEST_F(Texts, WidthLimitGivesNothingForAShortTextThatDoesNotFit) {
    // The long name above gets its dots even at a limit of 0, whereas this text of three
    // characters gives an empty string.
    EXPECT_EQ(Util::getStrWithWidthLimit("中文字", kFont, kSize, 10), "");
}

TEST(Strings, TrimRemovesOnlySpaces) {
    const struct {
        std::string text;
        const char* trimmed;
    } cases[] = {{"  a b  ", "a b"}, {"\tx\t", "\tx\t"}, {" \n", "\n"}, {"   ", ""}, {"", ""}};
    for (auto c : cases)
        EXPECT_EQ(Util::trim(c.text), c.trimmed);
}

TEST(Strings, IsNumAcceptsOneNumberWithWhiteSpaceAround) {
    // White space is allowed on both sides but not between digits, and the whole text must be used
    // up: "12abc" and the hexadecimal form fail.
    for (const char* text : {" 12.5 ", "-3", "1e5", "+.5", "7\n"})
        EXPECT_TRUE(Util::isNum(text)) << text;
    for (const char* text : {"", "  ", "12abc", "0x1F", "1 2", "abc"})
        EXPECT_FALSE(Util::isNum(text)) << text;
}

TEST(Strings, ALeadingNumberOutOfRangeOrWithoutDigitsIsZero) {
    // Out of range gives 0 and never a wrapped value: 4294967373 is 2^32 + 77 and would otherwise
    // read as 77. Neither a sign nor a space may stand before the digits.
    const struct {
        std::string_view text;
        int number;
    } cases[] = {
        {"78", 78},        {"12abc", 12},     {"2147483647", 2147483647},
        {"2147483648", 0}, {"4294967373", 0}, {"99999999999999999999", 0},
        {"", 0},           {"abc", 0},        {"-5", 0},
        {" 7", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::leadingNumber(c.text), c.number) << c.text;
}

TEST(Strings, ShortNumbersKeepFourDigitsWithTheirUnit) {
    // Digits are cut, not rounded: 23456 is 2.3456 万 and gives 2.345. When four digits stand
    // before the point, the point goes too, so 87654321 gives 8765. Trailing zeros are dropped,
    // and a negative number gives "0000" without a unit.
    const struct {
        long long number;
        const char* text;
        const char* withUnit;
    } cases[] = {
        {-1, "0000", "0000"},
        {0, "0", "0"},
        {9999, "9999", "9999"},
        {10000, "1", "1万"},
        {23456, "2.345", "2.345万"},
        {560000, "56", "56万"},
        {87654321, "8765", "8765万"},
        {100000000, "1", "1亿"},
        {987654321, "9.876", "9.876亿"},
        {1234567890, "12.34", "12.34亿"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::numToShortString(c.number), c.text) << c.number;
        EXPECT_EQ(Util::numToShortStringWithUnit(c.number), c.withUnit) << c.number;
    }
}

}  // namespace
}  // namespace zavolo
