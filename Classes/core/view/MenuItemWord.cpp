#include "core/view/MenuItemWord.h"

namespace zavolo {
namespace {

struct Defaults {
    std::string fontName = "Marker Felt";
    int fontSize = 32;
    Color normal = Color::rgb(255, 255, 255);
    Color selected = Color::rgb(166, 166, 166);
    Color disabled = Color::rgb(166, 166, 166);
};

Defaults& defaults() {
    static Defaults values;
    return values;
}

}  // namespace

MenuItemWord* MenuItemWord::create(const std::string& text) {
    return create(text, Callback());
}

MenuItemWord* MenuItemWord::create(const std::string& text, Callback callback) {
    auto* item = make<MenuItemWord>();
    item->initWithString(text, std::move(callback));
    return item;
}

void MenuItemWord::setGlobalNormalColor(Color color) {
    defaults().normal = color;
}

void MenuItemWord::setGlobalSelectedColor(Color color) {
    defaults().selected = color;
}

void MenuItemWord::setGlobalDisableColor(Color color) {
    defaults().disabled = color;
}

MenuItemWord::~MenuItemWord() = default;

bool MenuItemWord::initWithString(const std::string& text, Callback callback) {
    const Defaults& start = defaults();
    m_fontName = start.fontName;
    m_fontSize = start.fontSize;
    m_normalColor = start.normal;
    m_selectedColor = start.selected;
    m_disabledColor = start.disabled;

    label()->setHorizontalAlignment(HorizontalAlignment::Left);
    label()->setVerticalAlignment(VerticalAlignment::Top);
    setFontName(m_fontName);
    setFontSize(static_cast<float>(m_fontSize));
    setString(text);
    setCallback(std::move(callback));
    paint(m_normalColor);
    return true;
}

void MenuItemWord::setTextString(const std::string& text) {
    setString(text);
    paint(m_normalColor);
}

void MenuItemWord::setFontSizeObj(int size) {
    m_fontSize = size;
    setFontSize(static_cast<float>(size));
}

void MenuItemWord::setFontNameObj(const std::string& name) {
    m_fontName = name;
    setFontName(name);
}

void MenuItemWord::setEnabled(bool enabled) {
    if (enabled != isEnabled()) {
        if (enabled) {
            paint(m_savedColor);
        } else {
            m_savedColor = color();
            paint(m_disabledColor);
        }
    }
    LabelItem::setEnabled(enabled);
}

Color MenuItemWord::color() const {
    return label()->textColor();
}

void MenuItemWord::highlightChanged() {
    if (isEnabled())
        paint(isHighlighted() ? m_selectedColor : m_normalColor);
}

void MenuItemWord::clicked() {
    if (!isEnabled())
        return;
    stopAllActions();
    paint(m_normalColor);
    LabelItem::clicked();
}

void MenuItemWord::paint(Color color) {
    label()->setTextColor(color);
}

}  // namespace zavolo
