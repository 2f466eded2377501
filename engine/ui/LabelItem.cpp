/*
 * Keeps a menu entry and its text in step. Setters that change how large the text is end in
 * fitLabel(); changes of colour, highlight or enabled state end in paintLabel(). A change made
 * straight on label() passes by both.
 */
#include "engine/ui/LabelItem.h"

namespace engine {
namespace {

constexpr Color kSelectedShade = Color::rgb(190, 190, 190);
// However small the text, the item is a target that a finger can hit.
constexpr float kMinimumHeight = 88;
constexpr float kSidePadding = 16;

}  // namespace

LabelItem::LabelItem() {
    m_label = make<Text>();
    markInternal(m_label.get());
    addChild(m_label.get());
    fitLabel();
}

// Font and size go straight to the label, so that setString() measures once, with all three in
// place.
LabelItem::LabelItem(std::string_view text, std::string_view font, float size, Callback callback) : LabelItem() {
    m_label->setFontName(font);
    m_label->setFontSize(size);
    setString(text);
    setCallback(std::move(callback));
}

// The copy owns a clone of the label, so that changing one item's text leaves the other's alone.
LabelItem::LabelItem(const LabelItem& other)
    : MenuItem(other),
      m_label(static_cast<Text*>(other.m_label->clone())),
      m_color(other.m_color),
      m_disabledColor(other.m_disabledColor) {
    markInternal(m_label.get());
    addChild(m_label.get());
    fitLabel();
}

void LabelItem::setString(std::string_view text) {
    m_label->setString(text);
    fitLabel();
}

const std::string& LabelItem::string() const {
    return m_label->string();
}

void LabelItem::setFontName(std::string_view font) {
    m_label->setFontName(font);
    fitLabel();
}

void LabelItem::setFontSize(float size) {
    m_label->setFontSize(size);
    fitLabel();
}

void LabelItem::setTextColor(Color color) {
    m_color = color;
    paintLabel();
}

void LabelItem::setDisabledColor(Color color) {
    m_disabledColor = color;
    paintLabel();
}

// A text of 100 by 40 makes an item of 132 by 88, with the label placed at (66, 44).
void LabelItem::fitLabel() {
    const Size text = m_label->contentSize();
    const Size size{text.width + 2 * kSidePadding, std::max(kMinimumHeight, text.height)};
    setContentSize(size);
    m_label->setPosition(size.width / 2, size.height / 2);
}

void LabelItem::paintLabel() {
    // Disabled wins over highlighted.
    if (!isEnabled())
        m_label->setTextColor(m_disabledColor);
    else
        m_label->setTextColor(isHighlighted() ? m_color * kSelectedShade : m_color);
}

void LabelItem::highlightChanged() {
    paintLabel();
}

void LabelItem::enabledChanged() {
    paintLabel();
}

}  // namespace engine
