/*
 * Checks the text widgets by what they measure and by the pixels they draw. The tests build a
 * label, change it through its setters and read its sizes straight away, or draw it into a
 * RecordingCanvas and look at the recorded boxes, textures and vertex colours. inkedBox() turns a
 * recorded texture back into world coordinates, so that a test can tell where the glyphs lie and
 * not just where their box is. The last test covers rich text, which mixes runs of text with a
 * picture.
 */
#include "engine/render/Texture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/WidgetFixture.h"

namespace zavolo {
namespace {

using namespace engine;

constexpr std::string_view kLongLine = "Everyone at the table has folded, so the pot goes to the last player standing";

using TextWidget = WidgetTest;

// The part of that rectangle that the text's pixels cover.
Rect inkedBox(const RecordingCanvas::Draw& draw) {
    const Texture& texture = *draw.texture;
    const auto pixels = texture.pixels();
    // Starting beyond the opposite ends lets the first inked pixel set all four bounds. A texture
    // without ink leaves them as they are, which gives a negative size.
    int left = texture.width(), right = -1, top = texture.height(), bottom = -1;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            // Alpha is the fourth byte of a pixel. The threshold of 64 leaves out the faintest
            // smoothed edges.
            if (pixels[(static_cast<std::size_t>(y) * texture.width() + x) * 4 + 3] > 64) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const Rect box = draw.box();
    const float scale = static_cast<float>(texture.width()) / box.size.width;
    // Texture rows count downwards and world y upwards, so the lowest inked row gives the origin.
    // At scale 1, a box with its top at y = 140 and a last inked row of 29 give 140 - 30 = 110.
    return {{box.minX() + left / scale, box.maxY() - (bottom + 1) / scale},
            {(right + 1 - left) / scale, (bottom + 1 - top) / scale}};
}

TEST_F(TextWidget, MeasuresAtOnceAndFitsItsText) {
    Text* label = Text::create("Raise", "Inter", 30);
    const Size short_ = label->contentSize();
    EXPECT_GT(short_.width, 40);
    EXPECT_GT(short_.height, 30);
    label->setString("Raise to 1,000");
    EXPECT_GT(label->contentSize().width, short_.width * 2);
    label->setFontSize(60);
    // Twice the font size should give about twice the height; 1.8 leaves room for rounding.
    EXPECT_GT(label->contentSize().height, short_.height * 1.8);
    EXPECT_FALSE(label->hasFixedSize());
}

TEST_F(TextWidget, AFixedSizeWrapsAndKeepsTheAuthoredSize) {
    Text* label = Text::create(kLongLine, "Inter", 28);
    ASSERT_EQ(label->lineCount(), 1);
    label->setContentSize({300, 200});
    EXPECT_GE(label->lineCount(), 3);
    EXPECT_EQ(label->textSize().width, 300);
    // The changes add up: after the last one the label holds the line twice, at size 40, in a font
    // that does not exist. The overflow check after the loop relies on this.
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { label->setString(std::string(kLongLine) + " " + std::string(kLongLine)); },
             [&] { label->setFontSize(40); }, [&] { label->setFontName("No Such Font"); }}) {
        change();
        EXPECT_EQ(label->contentSize(), (Size{300, 200}));
    }
    EXPECT_GT(label->textSize().height, 200);  // Overflowing, yet still its authored size.

    // Giving up the fixed size also undoes the wrapping, so even the doubled text is one line
    // again.
    label->setSizeToFit();
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_EQ(label->contentSize(), label->textSize());
}

TEST_F(TextWidget, BadFontsAndBadBytesStillShowSomething) {
    // \xFF and \xFE never occur in UTF-8, and \xC3 needs a continuation byte, which "(" is not.
    // Each text is tried with each font name.
    const char* const texts[] = {"Fold", "\xFF\xFE\xFD", "Bad \xC3(\xA0\xA1 bytes", "你好，朋友", "同花顺 Straight 🃏"};
    const char* const fonts[] = {"Inter", "Unknown Sans", "fonts/Missing.ttf", "\xE9t\xE9", ""};
    for (const char* text : texts) {
        for (const char* font : fonts) {
            Text* label = Text::create(text, font, 28);
            EXPECT_GT(label->contentSize().width, 20) << text << " in " << font;
            RecordingCanvas canvas;
            canvas.drawTree(*label);
            ASSERT_EQ(canvas.draws().size(), 1U);
            EXPECT_GT(canvas.draws()[0].texture->width(), 20);
        }
    }
    // The bad byte is replaced by U+FFFD when the text is set, and the good character after it
    // survives.
    EXPECT_EQ(Text::create("\xFF!")->string(), "\uFFFD!");
}

TEST_F(TextWidget, AlignsInsideItsBox) {
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float left;  // Where the text's box starts, as a share of the room left over.
        float bottom;
    };
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0, 1},
        {HorizontalAlignment::Centre, VerticalAlignment::Centre, 0.5F, 0.5F},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1, 0},
    };
    for (const Case& c : cases) {
        Text* label = Text::create("Call", "Inter", 30);
        // Read before the box is fixed, because contentSize() answers 400 × 300 afterwards.
        const Size natural = label->contentSize();
        // With its anchor at the lower left corner and no parent, the label's own coordinates are
        // also the canvas's.
        label->setAnchor({0, 0});
        label->setContentSize({400, 300});
        label->setHorizontalAlignment(c.horizontal);
        label->setVerticalAlignment(c.vertical);
        RecordingCanvas canvas;
        canvas.drawTree(*label);
        ASSERT_EQ(canvas.draws().size(), 1U);
        // With a natural height of 36, Top expects 18 + 264 × 1 = 282, which is half the text's
        // height below the top edge at 300.
        EXPECT_NEAR(canvas.draws()[0].box().centre().y, natural.height / 2 + (300 - natural.height) * c.bottom, 1);
        // Across, the ink is measured and not the drawn box, with 4 points allowed because glyphs
        // do not fill their advance evenly.
        const Rect ink = inkedBox(canvas.draws()[0]);
        EXPECT_NEAR(ink.centre().x, natural.width / 2 + (400 - natural.width) * c.left, 4);
    }
}

TEST_F(TextWidget, RendersAtThePixelScaleAndOnlyAgainAfterAChange) {
    Text* label = Text::create("Pot", "Inter", 30);
    RecordingCanvas sharp(2);
    sharp.drawTree(*label);
    sharp.drawTree(*label);
    ASSERT_EQ(sharp.draws().size(), 2U);
    const Texture* texture = sharp.draws()[0].texture;
    EXPECT_EQ(sharp.draws()[1].texture, texture);
    // Kept as a number, so that the comparison after setString() does not read through the old
    // texture pointer.
    const int width = texture->width();
    EXPECT_NEAR(sharp.draws()[0].box().size.width * 2, width, 1);  // Two pixels to a point.

    label->setString("Pot 12,000");
    sharp.drawTree(*label);
    // The canvas adds up its draws, so the third drawTree() is at index 2.
    EXPECT_GT(sharp.draws()[2].texture->width(), width * 2);
}

TEST_F(TextWidget, TheTextColourIsApartFromTheTint) {
    Text* label = Text::create("All in", "Inter", 30);
    label->setTextColor(Color::rgb(255, 0, 0));
    label->setTint(Color::rgb(0, 255, 0));
    EXPECT_EQ(label->textColor(), Color::rgb(255, 0, 0));
    RecordingCanvas canvas;
    canvas.drawTree(*label);
    ASSERT_EQ(canvas.draws().size(), 1U);
    // The tint travels in the vertices, while the text colour is painted into the texture, so each
    // is looked for in its own place.
    EXPECT_EQ(canvas.draws()[0].vertices[0].color, Color::rgb(0, 255, 0));
    const auto pixels = canvas.draws()[0].texture->pixels();
    bool red = false;
    // Looks for one pixel that is fully covered by a stroke: full red, no green, opaque.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        red = red || (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 3] == 255);
    EXPECT_TRUE(red);
}

TEST_F(TextWidget, ACloneKeepsTextLooksAndSize) {
    Text* label = Text::create(kLongLine, "Inter", 24);
    label->setContentSize({260, 160});
    label->setTextColor(Color::rgb(48, 61, 70));
    label->setName("lbl_notice");
    auto* copy = dynamic_cast<Text*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->string(), label->string());
    EXPECT_EQ(copy->name(), "lbl_notice");
    EXPECT_EQ(copy->contentSize(), (Size{260, 160}));
    // Equal line counts show that the copy wraps at the fixed width too.
    EXPECT_EQ(copy->lineCount(), label->lineCount());
    EXPECT_EQ(copy->textColor(), label->textColor());
}

TEST_F(TextWidget, RichTextWrapsMixedRunsAndPicturesAtItsWidth) {
    makePicture("emote.bmp", 36, 36, Color::rgb(240, 160, 40));
    auto* rich = make<RichText>();
    rich->pushBack(RichElement::makeText("Lucy ", {.size = 26, .color = Color::rgb(240, 160, 40)}));
    rich->pushBack(RichElement::makeText("raised the pot and said", {.size = 26}));
    rich->pushBack(RichElement::makeImage("emote.bmp"));
    rich->pushBack(RichElement::makeNewLine());
    rich->pushBack(RichElement::makeText("好运！", {.font = "No Such Font", .size = 40}));
    // The width is fixed and the height of 0 is left to follow the content, as the next two checks
    // show.
    rich->setContentSize({280, 0});
    EXPECT_EQ(rich->contentSize().width, 280);
    EXPECT_GT(rich->contentSize().height, 26 * 3);

    RecordingCanvas canvas;
    canvas.drawTree(*rich);
    ASSERT_EQ(canvas.draws().size(), 2U);  // The text, then the picture.
    EXPECT_EQ(canvas.draws()[1].texture->width(), 36);
    const Rect picture = canvas.draws()[1].box();
    const Rect box = rich->worldBox();
    EXPECT_EQ(picture.size, (Size{36, 36}));
    EXPECT_TRUE(box.contains(picture.origin) && box.contains({picture.maxX(), picture.maxY()}));

    const float height = rich->contentSize().height;
    // Index 4 is the run at size 40 after the new line, so its line's height must go.
    rich->removeElement(4);
    EXPECT_LT(rich->contentSize().height, height);
}

}  // namespace
}  // namespace zavolo
