#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/TextStyle.h"
#include "engine/text/TextTexture.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextLayout;

// A label. It measures its text at once when anything about it is set. Without a fixed size it is as large as its
// text; with one (setContentSize, as a layout file gives it) the text wraps at that width, is aligned inside it,
// and the label keeps that size. The text colour is its own, apart from the tint that the node passes down. The
// rendered text is kept and made again only after a change, or when the window's pixel scale changes.
class Text : public Widget {
public:
    Text();
    Text(const Text& other);
    ~Text() override;
    Node* clone() const override { return cloneOf(*this); }

    static Text* create(std::string_view text, std::string_view font = "Inter", float size = 28);

    // Invalid UTF-8 is kept as replacement characters.
    void setString(std::string_view text);
    const std::string& string() const { return m_text; }
    void setFontName(std::string_view font);
    const std::string& fontName() const { return m_style.font; }
    void setFontSize(float size);
    float fontSize() const { return m_style.size; }
    void setTextColor(Color color);
    Color textColor() const { return m_style.color; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment horizontalAlignment() const { return m_horizontal; }
    void setVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment verticalAlignment() const { return m_vertical; }
    void setLineSpacing(float points);
    float lineSpacing() const { return m_lineSpacing; }
    void enableOutline(Color color, float width);
    void enableShadow(Color color, Vec2 offset = {2, -2});
    void disableEffects();

    // Fixes the size: the text wraps at its width and the label keeps it.
    void setContentSize(Size size) override;
    // Back to being as large as the text.
    void setSizeToFit();
    bool hasFixedSize() const { return m_fixedSize; }
    // The size of the text itself, wrapped as it is shown.
    Size textSize() const;
    int lineCount() const;

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    void relayout();

    std::string m_text;
    TextStyle m_style;
    TextEffects m_effects;
    HorizontalAlignment m_horizontal = HorizontalAlignment::Left;
    VerticalAlignment m_vertical = VerticalAlignment::Top;
    float m_lineSpacing = 0;
    bool m_fixedSize = false;
    std::unique_ptr<TextLayout> m_layout;
    TextTexture m_texture;
};

}  // namespace engine
