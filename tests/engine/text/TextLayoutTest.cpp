/*
 * Checks how text is measured, wrapped, repaired, drawn and indexed, without opening a window.
 * Most tests build a layout through laidOut, then compare its size and line count with another
 * layout or with a bound, since exact widths depend on the font. Where the size alone can't prove
 * that something was drawn, the layout is rendered to a bitmap and its pixels are counted or
 * searched by colour.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/TextLayout.h"

namespace engine {
namespace {

constexpr std::string_view kSentence =
    "The quick brown fox jumps over the lazy dog while the table waits for the river";

TextLayout laidOut(std::string_view text, const TextStyle& style = {}, float wrapWidth = 0) {
    TextLayout layout;
    layout.setText(text, style);
    layout.setWrapWidth(wrapWidth);
    return layout;
}

int inkedPixels(const TextBitmap& bitmap) {
    int count = 0;
    // Four bytes make a pixel, red, green, blue and alpha, so starting at 3 and stepping by 4
    // visits the alphas. Any alpha above zero counts, faint edge pixels included.
    for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4)
        count += bitmap.rgba[i] > 0 ? 1 : 0;
    return count;
}

TEST(TextLayout, MeasuresWithoutAWindowAndGrowsWithTheFont) {
    const Size small = laidOut("Hello", {.size = 20}).size();
    const Size large = laidOut("Hello", {.size = 40}).size();
    EXPECT_GT(small.width, 20);
    EXPECT_GE(small.height, 20);
    EXPECT_NEAR(large.width / small.width, 2.0, 0.15);
    EXPECT_NEAR(large.height / small.height, 2.0, 0.15);
}

TEST(TextLayout, WrapsAtTheWidthAndTakesItAsItsOwn) {
    const TextLayout single = laidOut(kSentence);
    const TextLayout wrapped = laidOut(kSentence, {}, 240);
    EXPECT_EQ(single.lineCount(), 1);
    EXPECT_GT(single.size().width, 240);
    EXPECT_GE(wrapped.lineCount(), 3);
    // A wrapped layout reports the wrap width itself, not the width of its longest line.
    EXPECT_EQ(wrapped.size().width, 240);
    EXPECT_NEAR(wrapped.size().height, single.size().height * wrapped.lineCount(), 2);

    // A word longer than the width breaks inside itself rather than running over.
    const TextLayout word = laidOut("Incomprehensibilities", {.size = 40}, 120);
    EXPECT_GE(word.lineCount(), 2);
    EXPECT_EQ(word.size().width, 120);
}

TEST(TextLayout, AnyFontNameFallsBackToTheHouseFont) {
    // The same words in another font come out at another width, so an equal width shows that the
    // fallback font was used.
    const float inter = laidOut("Fold or raise", {.font = "Inter"}).size().width;
    for (const std::string_view font : {"No Such Font", "fonts/Marker Felt.ttf", "\xFF\xFE\x80 broken", "", "12"}) {
        const TextLayout layout = laidOut("Fold or raise", {.font = std::string(font)});
        EXPECT_FLOAT_EQ(layout.size().width, inter) << font;
        EXPECT_EQ(layout.missingGlyphCount(), 0) << font;
    }
    // A family that the machine has is used, weight and all.
    EXPECT_NE(laidOut("Fold or raise", {.font = "Inter Bold"}).size().width, inter);
}

TEST(TextLayout, InvalidUtf8ShowsReplacementCharacters) {
    struct Case {
        std::string_view bytes;
        std::string_view shown;
    };
    // Each byte that can't be part of valid UTF-8 gives its own U+FFFD, so a three-byte surrogate
    // gives three. A zero byte is replaced too, although it is valid UTF-8. The first literal is
    // split in two because "\xFFcd" would be read as one long hex escape.
    const Case cases[] = {
        {"ab\xFF"
         "cd",
         "ab\uFFFDcd"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // Overlong slash.
        {"\xED\xA0\x80!", "\uFFFD\uFFFD\uFFFD!"},          // Surrogate.
        {"\xE4\xBD", "\uFFFD\uFFFD"},                      // Cut short.
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // Past U+10FFFF.
        {std::string_view("a\0b", 3), "a\uFFFDb"},
        {"\xE4\xBD\xA0\xF0\x9F\x82\xA1", "\xE4\xBD\xA0\xF0\x9F\x82\xA1"},  // Valid text stays as it is.
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validUtf8(c.bytes), c.shown);
        const TextLayout layout = laidOut(c.bytes);
        EXPECT_EQ(layout.text(), c.shown);
        EXPECT_GT(layout.size().width, 0);
        EXPECT_GT(inkedPixels(layout.render(1)), 0);
    }
}

TEST(TextLayout, ChineseAndEmojiComeFromTheirFallbackFonts) {
    for (const std::string_view text : {"你好，牌桌", "Win 🎉🃏", "加注 Raise"}) {
        const TextLayout layout = laidOut(text);
        EXPECT_EQ(layout.missingGlyphCount(), 0) << text;
        EXPECT_GT(layout.size().width, 40) << text;
        EXPECT_GT(inkedPixels(layout.render(1)), 50) << text;
    }
    // Digits and punctuation, which the emoji font has too, stay in Inter, where a digit is well under an em wide.
    EXPECT_LT(laidOut("2,400 21:00", {.size = 28}).size().width, 11 * 28 * 0.7F);
}

TEST(TextLayout, RendersAtAnyScaleWithRoomForItsEffects) {
    TextLayout layout = laidOut("Pot 1,200");
    const Size size = layout.size();
    const TextBitmap plain = layout.render(1);
    const TextBitmap sharp = layout.render(2);
    EXPECT_EQ(plain.width, static_cast<int>(std::ceil(size.width + 2 * layout.margin())));
    EXPECT_EQ(sharp.width, static_cast<int>(std::ceil((size.width + 2 * layout.margin()) * 2)));
    // Twice the scale means four times the pixels. Edges blur differently at each scale, so
    // anything from three to five times the plain count passes.
    EXPECT_NEAR(inkedPixels(sharp), inkedPixels(plain) * 4, inkedPixels(plain));

    layout.setEffects({.outlineWidth = 3, .outlineColor = colors::kBlack});
    // Effects widen the margin around the text and leave the measured size alone, so adding an
    // outline doesn't shift what is laid out by that size.
    EXPECT_EQ(layout.size(), size);
    EXPECT_GE(layout.margin(), 3);
    const TextBitmap outlined = layout.render(1);
    EXPECT_GT(inkedPixels(outlined), inkedPixels(plain) * 3 / 2);
}

TEST(TextLayout, ColoursEachSpanAndPlacesPictures) {
    // The middle span has no text, just an image size, and takes up room in the line like a word.
    const TextSpan spans[] = {
        {.text = "Red ", .style = {.color = Color::rgb(255, 0, 0)}},
        {.imageSize = {40, 40}},
        {.text = " blue", .style = {.size = 40, .color = Color::rgb(0, 0, 255)}},
    };
    TextLayout layout;
    layout.setSpans(spans);
    const auto images = layout.imageRects();
    ASSERT_EQ(images.size(), 1U);
    EXPECT_EQ(images[0].size, (Size{40, 40}));
    // The picture comes after "Red ", so it can't start at the left edge.
    EXPECT_GT(images[0].origin.x, 30);
    EXPECT_GE(images[0].origin.y, 0);
    EXPECT_LE(images[0].maxY(), layout.size().height + 1);

    const TextBitmap bitmap = layout.render(1);
    bool red = false;
    bool blue = false;
    // One nearly opaque pixel of each colour is enough; the limits of 200 and 50 skip the blended
    // pixels at the edges of letters.
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        red = red || (bitmap.rgba[i] > 200 && bitmap.rgba[i + 2] < 50 && bitmap.rgba[i + 3] > 200);
        blue = blue || (bitmap.rgba[i + 2] > 200 && bitmap.rgba[i] < 50 && bitmap.rgba[i + 3] > 200);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

TEST(TextLayout, TheCaretMovesAlongTheText) {
    const TextLayout layout = laidOut("abc");
    const Rect start = layout.caretRect(0);
    const Rect end = layout.caretRect(3);
    EXPECT_EQ(start.origin.x, 0);
    EXPECT_NEAR(end.origin.x, layout.size().width, 1);
    EXPECT_GT(end.size.height, 20);
    // An index past the end gives the caret after the last character, so 99 acts as 3 here.
    EXPECT_EQ(layout.caretRect(99), end);
}

TEST(TextLayout, CountsCharactersNotBytes) {
    EXPECT_EQ(characterCount("abc"), 3U);
    // These are 3 + 3 + 4 = 10 bytes in UTF-8, and the last character would count as two units in
    // UTF-16.
    EXPECT_EQ(characterCount("你好🃏"), 3U);
    EXPECT_EQ(characterCount(""), 0U);
}

}  // namespace
}  // namespace engine
