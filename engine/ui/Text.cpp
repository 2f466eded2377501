/*
 * Keeps the label's state in plain members and pushes all of it through relayout() after a change
 * that affects the glyphs: the layout engine measures the text, the widget takes that size unless
 * it is fixed, and the kept texture is dropped. Drawing then just places the texture rendered from
 * that layout.
 */
#include "engine/ui/Text.h"

#include "engine/text/TextLayout.h"

namespace engine {

Text::Text() : m_layout(std::make_unique<TextLayout>()) {
    relayout();
}

Text::Text(const Text& other)
    : Widget(other),
      m_text(other.m_text),
      m_style(other.m_style),
      m_effects(other.m_effects),
      m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical),
      m_lineSpacing(other.m_lineSpacing),
      m_fixedSize(other.m_fixedSize),
      m_layout(std::make_unique<TextLayout>()) {
    relayout();
}

// Stands here because TextLayout is complete in this file; the header merely declares it, and
// deleting through unique_ptr needs the full type.
Text::~Text() = default;

// Font and size go straight into the style, so the one relayout() in setString() covers all three.
Text* Text::create(std::string_view text, std::string_view font, float size) {
    Text* label = make<Text>();
    label->m_style.font = font;
    label->m_style.size = size;
    label->setString(text);
    return label;
}

void Text::setString(std::string_view text) {
    m_text = validUtf8(text);
    relayout();
}

void Text::setFontName(std::string_view font) {
    m_style.font = font;
    relayout();
}

void Text::setFontSize(float size) {
    m_style.size = size;
    relayout();
}

void Text::setTextColor(Color color) {
    if (color == m_style.color)
        return;
    m_style.color = color;
    relayout();
}

void Text::setHorizontalAlignment(HorizontalAlignment alignment) {
    m_horizontal = alignment;
    relayout();
}

void Text::setVerticalAlignment(VerticalAlignment alignment) {
    // Read in draw() alone, so the layout and the texture stay valid.
    m_vertical = alignment;
}

void Text::setLineSpacing(float points) {
    m_lineSpacing = points;
    relayout();
}

void Text::enableOutline(Color color, float width) {
    m_effects.outlineColor = color;
    m_effects.outlineWidth = width;
    relayout();
}

void Text::enableShadow(Color color, Vec2 offset) {
    m_effects.shadowColor = color;
    m_effects.shadowOffset = offset;
    relayout();
}

void Text::disableEffects() {
    m_effects = {};
    relayout();
}

void Text::setContentSize(Size size) {
    // The flag comes before relayout(), which would otherwise replace the new size with the text's
    // own.
    m_fixedSize = true;
    Widget::setContentSize(size);
    relayout();
}

void Text::setSizeToFit() {
    m_fixedSize = false;
    relayout();
}

Size Text::textSize() const {
    return m_layout->size();
}

int Text::lineCount() const {
    return m_layout->lineCount();
}

void Text::relayout() {
    m_layout->setText(m_text, m_style);
    m_layout->setWrapWidth(m_fixedSize ? contentSize().width : 0);
    m_layout->setAlignment(m_horizontal);
    m_layout->setLineSpacing(m_lineSpacing);
    m_layout->setEffects(m_effects);
    // Calls the base class, as the override would mark the size as fixed.
    if (!m_fixedSize)
        Widget::setContentSize(m_layout->size());
    m_texture.invalidate();
}

void Text::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    if (m_text.empty())
        return;
    // y points up, so Top lifts the text by all the spare height: a label 100 high with text 40
    // high gives 60, Centre gives 30, the bottom 0.
    const float room = contentSize().height - m_layout->size().height;
    const float y = m_vertical == VerticalAlignment::Top      ? room
                    : m_vertical == VerticalAlignment::Centre ? room / 2
                                                              : 0;
    m_texture.draw(canvas, *m_layout, toWorld, {0, y}, paint);
}

}  // namespace engine
