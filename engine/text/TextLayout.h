#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/text/TextStyle.h"

namespace engine {

// One piece of a paragraph: text in a style of its own, or room for an inline picture of the given size.
struct TextSpan {
    std::string text;
    TextStyle style;
    Size imageSize;  // When not empty, the span is a picture and its text is ignored.
};

// Pixels of a rendered text: straight (not premultiplied) RGBA, row by row from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A paragraph shaped and wrapped, measured at once and without any window, and rendered to pixels at any scale.
// Invalid UTF-8 shows as replacement characters. Coordinates are points with y up from the paragraph's lower left
// corner. Text nodes keep one each; GL thread only (it holds no GL state, but shares one font map).
class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    void setText(std::string_view utf8, const TextStyle& style);
    void setSpans(std::span<const TextSpan> spans);
    // Lines break at this width, between words where they can; 0 keeps every line whole.
    void setWrapWidth(float points);
    void setAlignment(HorizontalAlignment alignment);
    void setLineSpacing(float points);
    void setEffects(const TextEffects& effects);

    // The text as shaped, with invalid bytes replaced.
    const std::string& text() const;
    // The size of the laid-out text; as wide as the wrap width when there is one.
    Size size() const;
    int lineCount() const;
    // How many characters no font of this machine could show.
    int missingGlyphCount() const;
    // Where the pictures of the spans that are pictures lie, in span order.
    std::vector<Rect> imageRects() const;
    // The caret before byte `offset` of text(): a zero-width rectangle as tall as its line.
    Rect caretRect(std::size_t offset) const;
    // How far the drawn pixels reach past size() on each side, for outline and shadow.
    float margin() const;

    // The text at `scale` pixels per point, size() plus margin() on every side.
    TextBitmap render(float scale) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The UTF-8 of `bytes` with every invalid sequence replaced by U+FFFD.
std::string validUtf8(std::string_view bytes);
// How many characters (code points) a valid UTF-8 text has.
std::size_t characterCount(std::string_view utf8);

}  // namespace engine
