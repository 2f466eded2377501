/*
 * Draws the picture that suits the button's state and keeps a title child at the centre of its
 * box. The size follows the normal picture until setContentSize is called from outside, which
 * fixes it from then on. Changes of highlight and enabled state arrive through hooks that adjust
 * the scale and the title's tint, while draw works out picture and shade afresh on each call.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr Color kPressedShade = Color::rgb(205, 205, 205);
constexpr Color kDisabledShade{190, 190, 190, 150};
// A disabled title is greyed rather than faded, so that it stays legible on a pale ground.
constexpr Color kDisabledTitleTint = Color::rgb(120, 128, 135);

}  // namespace

Button::Button() {
    setTouchEnabled(true);
    adoptTitle(make<Text>());
}

// The default constructor runs first, so the title exists by the time fitting the picture places
// it.
Button::Button(std::string_view normal, std::string_view pressed, std::string_view disabled) : Button() {
    setPictures(normal, pressed, disabled);
}

Button::Button(const Button& other)
    : Widget(other),
      m_normal(other.m_normal),
      m_pressed(other.m_pressed),
      m_disabled(other.m_disabled),
      m_pressedZoom(other.m_pressedZoom),
      m_restingScaleX(other.m_restingScaleX),
      m_restingScaleY(other.m_restingScaleY),
      m_fixedSize(other.m_fixedSize) {
    // The title is cloned rather than listed among the copied members, as both buttons would
    // otherwise share one Text.
    adoptTitle(static_cast<Text*>(other.m_title->clone()));
}

void Button::adoptTitle(Text* title) {
    // Has to be set before placeTitle, which does nothing without a title.
    m_title = title;
    markInternal(title);
    addChild(title);
    placeTitle();
}

void Button::setPictures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    // Pictures left out of the call get an empty path, which drops any set earlier.
    m_pressed.setPath(pressed);
    m_disabled.setPath(disabled);
    setNormalPicture(normal);
}

void Button::setNormalPicture(std::string_view path) {
    m_normal.setPath(path);
    fitNormalPicture();
}

void Button::setPressedPicture(std::string_view path) {
    m_pressed.setPath(path);
}

void Button::setDisabledPicture(std::string_view path) {
    m_disabled.setPath(path);
}

void Button::setNineSliced(bool nineSliced) {
    for (Picture* picture : {&m_normal, &m_pressed, &m_disabled})
        picture->setNineSliced(nineSliced);
}

void Button::setInsets(const Insets& insets) {
    for (Picture* picture : {&m_normal, &m_pressed, &m_disabled})
        picture->setInsets(insets);
}

void Button::setTitleText(std::string_view text) {
    m_title->setString(text);
    placeTitle();
}

const std::string& Button::titleText() const {
    return m_title->string();
}

void Button::setTitleFontName(std::string_view font) {
    m_title->setFontName(font);
    placeTitle();
}

void Button::setTitleFontSize(float size) {
    m_title->setFontSize(size);
    placeTitle();
}

void Button::setTitleColor(Color color) {
    m_title->setTextColor(color);
}

void Button::setContentSize(Size size) {
    // From here on a new normal picture is stretched to this size: a button set to 200 by 60 stays
    // so when given a picture of 120 by 40.
    m_fixedSize = true;
    Widget::setContentSize(size);
    placeTitle();
}

void Button::fitNormalPicture() {
    if (!m_fixedSize && !m_normal.isEmpty()) {
        // Calls the base version on purpose: the button's own override would mark the size as
        // fixed, and later pictures could no longer change it.
        Widget::setContentSize(m_normal.size());
        placeTitle();
    }
}

void Button::placeTitle() {
    if (!m_title)
        return;
    const Size size = contentSize();
    m_title->setPosition(size.width / 2, size.height / 2);
}

void Button::highlightChanged() {
    if (m_pressedZoom <= 0)
        return;
    if (isHighlighted()) {
        // The scale is saved at the press, before growing, so that release returns to it exactly:
        // with a zoom of 0.1, a scale of 2 goes to 2.2 and back to 2. This relies on one call per
        // change of state.
        m_restingScaleX = scaleX();
        m_restingScaleY = scaleY();
        setScale(m_restingScaleX * (1 + m_pressedZoom), m_restingScaleY * (1 + m_pressedZoom));
    } else {
        setScale(m_restingScaleX, m_restingScaleY);
    }
}

void Button::enabledChanged() {
    // Tints the title instead of recolouring it, so the colour from setTitleColor is kept for when
    // the button is enabled again.
    m_title->setTint(isEnabled() ? colors::kWhite : kDisabledTitleTint);
}

// Without a picture of its own, a pressed button is a shade darker and a disabled one paler.
void Button::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    const Picture* picture = &m_normal;
    Color shade = colors::kWhite;
    // Disabled is tested first and so wins over highlighted.
    if (!isEnabled()) {
        if (m_disabled.isEmpty())
            shade = kDisabledShade;
        else
            picture = &m_disabled;
    } else if (isHighlighted()) {
        if (m_pressed.isEmpty())
            shade = kPressedShade;
        else
            picture = &m_pressed;
    }
    // Whichever picture is chosen fills the same box, so a change of state never alters the
    // layout.
    picture->draw(canvas, toWorld, {{0, 0}, contentSize()}, paint * shade);
}

}  // namespace engine
