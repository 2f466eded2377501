/*
 * Edits a UTF-8 string at its end and shows it, or a placeholder, through a text layout and a kept
 * texture. Keyboard input arrives in insertText() and deleteBackward(), which ask the delegate,
 * change the string, call changed() to lay it out again and then fire the event. m_attached says
 * whether the field has the keyboard, and input that comes without it is ignored. Each way of
 * losing the keyboard clears that flag before anything else can call back, so a second attempt
 * finds nothing to do.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

constexpr std::string_view kBlinkTimer = "textfield.caret";
// Set aside in every width sum below, so that a caret after the last character still fits.
constexpr float kCaretWidth = 3;
// Room between a ground's edge and the text.
constexpr float kGroundPadding = 20;

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character. 0xE4 & 0xC0
// is 0xC0, a start; 0xBD & 0xC0 is 0x80, a continuation.
bool startsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

// The first `characters` characters of a valid UTF-8 text.
std::string_view firstCharacters(std::string_view utf8, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Counts at character starts only, and cuts where one character too many begins. For "é1",
        // three bytes, and a limit of 1, the start at byte 2 finds seen == 1 and the first two
        // bytes are returned. A limit of 0 gives an empty view.
        if (startsCharacter(utf8[i]) && seen++ == characters)
            return utf8.substr(0, i);
    }
    return utf8;
}

// How much of the spare room lies left of the text.
float alignmentShare(HorizontalAlignment alignment) {
    return alignment == HorizontalAlignment::Left ? 0.0F : alignment == HorizontalAlignment::Centre ? 0.5F : 1.0F;
}

std::size_t lastCharacterStart(std::string_view utf8) {
    std::size_t start = utf8.size();
    // The step back happens inside the condition, so start already stands on the byte found when
    // the loop ends. "aé" goes from 3 to 2, a continuation, then to 1. An empty text gives 0.
    while (start > 0 && !startsCharacter(utf8[--start])) {
    }
    return start;
}

}  // namespace

TextField::TextField() : m_layout(std::make_unique<TextLayout>()) {
    setTouchEnabled(true);
    detachOnEnter();
    changed();
}

TextField::TextField(const TextField& other)
    : Widget(other),
      m_text(other.m_text),
      m_placeholder(other.m_placeholder),
      m_style(other.m_style),
      m_placeholderColor(other.m_placeholderColor),
      m_alignment(other.m_alignment),
      m_password(other.m_password),
      m_passwordCharacter(other.m_passwordCharacter),
      m_maxLength(other.m_maxLength),
      m_ground(other.m_ground),
      m_fixedSize(other.m_fixedSize),
      m_wrap(other.m_wrap),
      m_layout(std::make_unique<TextLayout>()) {
    detachOnEnter();
    changed();
}

// The handler captures this, so each constructor registers its own. Enter may also arrive as a
// line break in insertText(); whichever comes second finds the field detached.
void TextField::detachOnEnter() {
    onKey([this](Key key, KeyPhase phase) {
        if (key == Key::Enter && phase == KeyPhase::Pressed && m_attached)
            detach();
    });
}

// The keyboard was given a pointer to this field, so it is handed back before the object goes,
// without asking the delegate or firing an event.
TextField::~TextField() {
    if (m_attached)
        input::detachKeyboard(this);
}

void TextField::setString(std::string_view text) {
    m_text = validUtf8(text);
    if (m_maxLength > 0)
        m_text.resize(firstCharacters(m_text, static_cast<std::size_t>(m_maxLength)).size());
    changed();
}

void TextField::setPlaceholder(std::string_view text) {
    m_placeholder = validUtf8(text);
    changed();
}

void TextField::setPlaceholderColor(Color color) {
    m_placeholderColor = color;
    changed();
}

void TextField::setTextColor(Color color) {
    m_style.color = color;
    changed();
}

void TextField::setFontName(std::string_view font) {
    m_style.font = font;
    changed();
}

void TextField::setFontSize(float size) {
    m_style.size = size;
    changed();
}

void TextField::setHorizontalAlignment(HorizontalAlignment alignment) {
    m_alignment = alignment;
    changed();
}

void TextField::setPasswordEnabled(bool enabled) {
    m_password = enabled;
    changed();
}

void TextField::setPasswordCharacter(std::string_view character) {
    const std::string valid = validUtf8(character);
    // Keeps one character however many are given; an empty string brings the bullet back.
    m_passwordCharacter = valid.empty() ? "\u2022" : std::string(firstCharacters(valid, 1));
    changed();
}

void TextField::setMaxLength(int characters) {
    m_maxLength = std::max(0, characters);
    // Runs the present text through the new limit, so text that is too long is cut at once.
    setString(m_text);
}

void TextField::setGroundPicture(std::string_view path, const Insets& insets) {
    m_ground.setPath(path);
    m_ground.setNineSliced(true);
    m_ground.setInsets(insets);
    changed();
}

void TextField::setLineWrap(bool wrap) {
    m_wrap = wrap;
    // changed() sets a wrap width only while wrapping is on; without this reset the lines would
    // still break at the old width.
    if (!wrap)
        m_layout->setWrapWidth(0);
    changed();
}

void TextField::setContentSize(Size size) {
    m_fixedSize = true;
    Widget::setContentSize(size);
    // Only wrapped lines depend on the field's size; otherwise draw() reads the size afresh.
    if (m_wrap)
        changed();
}

float TextField::padding() const {
    return m_ground.isEmpty() ? 0 : kGroundPadding;
}

std::string TextField::shownText() const {
    if (!m_password)
        return m_text;
    std::string masked;
    // One mask per character, not per byte: "é1" has three bytes and shows two marks.
    for (std::size_t i = characterCount(m_text); i > 0; --i)
        masked += m_passwordCharacter;
    return masked;
}

void TextField::attach() {
    if (m_attached || (m_delegate && m_delegate->onAttach(*this)))
        return;
    // The event handler may drop the last reference to the field, so one is held until the method
    // returns. The other methods that fire events do the same.
    const RefPtr<TextField> keepAlive = this;
    input::attachKeyboard(this);
    m_attached = true;
    restartBlink();
    fire(TextFieldEvent::Attach);
}

void TextField::detach() {
    if (!m_attached || (m_delegate && m_delegate->onDetach(*this)))
        return;
    const RefPtr<TextField> keepAlive = this;
    // Cleared before the keyboard is released, so that a call back into detachKeyboard() would not
    // fire Detach twice.
    m_attached = false;
    input::detachKeyboard(this);
    unschedule(kBlinkTimer);
    fire(TextFieldEvent::Detach);
}

// Another field has taken the keyboard; that cannot be refused.
void TextField::detachKeyboard() {
    if (!m_attached)
        return;
    const RefPtr<TextField> keepAlive = this;
    m_attached = false;
    unschedule(kBlinkTimer);
    fire(TextFieldEvent::Detach);
}

// Enter, typed or in pasted text, ends the typing and inserts nothing.
void TextField::insertText(std::string_view utf8) {
    if (!m_attached)
        return;
    const RefPtr<TextField> keepAlive = this;
    const std::size_t enter = utf8.find_first_of("\r\n");
    std::string text = validUtf8(utf8.substr(0, enter));
    if (m_maxLength > 0) {
        const std::size_t used = characterCount(m_text);
        // The comparison keeps the unsigned subtraction from wrapping when the text already fills
        // the limit. With a limit of 5 and 3 characters used, "abcd" is cut to "ab".
        const std::size_t room = used < static_cast<std::size_t>(m_maxLength) ? m_maxLength - used : 0;
        text.resize(firstCharacters(text, room).size());
    }
    if (!text.empty() && !(m_delegate && m_delegate->onInsert(*this, text))) {
        m_text += text;
        changed();
        restartBlink();
        fire(TextFieldEvent::Insert);
    }
    // Comes last, so Insert is reported before Detach: "ab\ncd" inserts "ab", then detaches, and
    // "cd" is dropped. The delegate may still refuse the detaching.
    if (enter != std::string_view::npos)
        detach();
}

void TextField::deleteBackward() {
    if (!m_attached || m_text.empty())
        return;
    const RefPtr<TextField> keepAlive = this;
    const std::size_t start = lastCharacterStart(m_text);
    // The delegate gets a view into m_text itself, so it is asked before the bytes are cut off.
    if (m_delegate && m_delegate->onDelete(*this, std::string_view(m_text).substr(start)))
        return;
    m_text.resize(start);
    changed();
    restartBlink();
    fire(TextFieldEvent::Delete);
}

// A field that leaves the stage gives the keyboard up quietly: whoever listened may be leaving too.
void TextField::onExit() {
    if (m_attached) {
        m_attached = false;
        unschedule(kBlinkTimer);
        input::detachKeyboard(this);
    }
    Widget::onExit();
}

void TextField::clicked() {
    // Attaches first, so whatever the base class runs for the click already finds the keyboard
    // here, unless the delegate refused.
    attach();
    Widget::clicked();
}

void TextField::changed() {
    const bool empty = m_text.empty();
    TextStyle style = m_style;
    if (empty)
        style.color = m_placeholderColor;
    m_layout->setText(empty ? m_placeholder : shownText(), style);
    m_layout->setAlignment(m_alignment);
    if (m_wrap) {
        // At least 1, because 0 would turn wrapping off. A field 300 wide with a ground leaves 300
        // - 40 - 3 = 257 for the lines.
        m_layout->setWrapWidth(std::max(1.0F, contentSize().width - 2 * padding() - kCaretWidth));
        // Must be the base class version: the override calls changed() while wrapping is on, and
        // the two would call each other without end.
        Widget::setContentSize({contentSize().width, m_layout->size().height});
    } else if (!m_fixedSize) {
        Widget::setContentSize({m_layout->size().width + 2 * padding() + kCaretWidth, m_layout->size().height});
    }
    m_texture.invalidate();
}

void TextField::fire(TextFieldEvent event) {
    if (m_eventHandler) {
        // Runs a copy, since the handler may replace itself through onEvent() while it is running.
        const auto handler = m_eventHandler;
        handler(event);
    }
}

void TextField::restartBlink() {
    // Shows the caret straight after attaching or typing, whichever half of the blink it was in.
    m_caretOn = true;
    schedule(kBlinkTimer, {.interval = kBlinkSeconds}, [this](float) { m_caretOn = !m_caretOn; });
}

// The text sits in the middle of the field's height. Text wider than the room scrolls left so that its end,
// where the caret is, stays in view.
void TextField::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    const Size size = contentSize();
    const Rect box{{0, 0}, size};
    m_ground.draw(canvas, toWorld, box, paint);
    if (m_wrap) {
        drawWrapped(canvas, toWorld, paint);
        return;
    }

    const float padding = this->padding();
    const float room = std::max(0.0F, size.width - 2 * padding - kCaretWidth);
    const Size text = m_layout->size();
    // Width 300 with a ground gives padding 20 and room 257. Centred text 100 wide starts at 20 +
    // 157 / 2 = 98.5. Text 300 wide starts at 20 + 257 - 300 = -23 and ends at 277, with the caret
    // filling the last 3 points of the clip.
    const float x =
        padding + (text.width > room ? room - text.width : (room - text.width) * alignmentShare(m_alignment));
    const float y = (size.height - text.height) / 2;

    canvas.pushClip(toWorld.apply(Rect{{padding, 0}, {room + kCaretWidth, size.height}}));
    if (!m_layout->text().empty())
        m_texture.draw(canvas, *m_layout, toWorld, {x, y}, paint);
    if (isCaretShown()) {
        // While the field is empty the layout holds the placeholder, whose end is not where typing
        // begins, so the caret is placed as a text of no width would be aligned.
        const float caretX = m_text.empty() ? padding + room * alignmentShare(m_alignment)
                                            : x + m_layout->caretRect(m_layout->text().size()).origin.x;
        const float caretHeight = text.height * 0.8F;
        canvas.fillRect(toWorld, {{caretX, (size.height - caretHeight) / 2}, {kCaretWidth, caretHeight}},
                        m_style.color * paint);
    }
    canvas.popClip();
}

// Wrapped text fills the field from the top; the caret stands at the end of the last line.
void TextField::drawWrapped(Canvas& canvas, const Transform& toWorld, Paint paint) {
    const Size size = contentSize();
    const float x = padding();
    const float y = size.height - m_layout->size().height;
    canvas.pushClip(toWorld.apply(Rect{{0, 0}, size}));
    if (!m_layout->text().empty())
        m_texture.draw(canvas, *m_layout, toWorld, {x, y}, paint);
    if (isCaretShown()) {
        // The layout gives the caret's line as a box; the caret takes 80 percent of its height and
        // is centred in it.
        const Rect caret = m_text.empty() ? m_layout->caretRect(0) : m_layout->caretRect(m_layout->text().size());
        const float caretHeight = caret.size.height * 0.8F;
        const float caretY = y + caret.origin.y + (caret.size.height - caretHeight) / 2;
        canvas.fillRect(toWorld, {{x + caret.origin.x, caretY}, {kCaretWidth, caretHeight}}, m_style.color * paint);
    }
    canvas.popClip();
}

}  // namespace engine
