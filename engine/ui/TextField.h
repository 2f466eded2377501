#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/Touch.h"
#include "engine/text/TextStyle.h"
#include "engine/text/TextTexture.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextField;
class TextLayout;

enum class TextFieldEvent { Attach, Detach, Insert, Delete };

// Asked before each change to a text field; answering true refuses it.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onAttach(TextField& /*field*/) { return false; }
    virtual bool onDetach(TextField& /*field*/) { return false; }
    // `text` is what would be inserted, after the length limit has cut it.
    virtual bool onInsert(TextField& /*field*/, std::string_view /*text*/) { return false; }
    virtual bool onDelete(TextField& /*field*/, std::string_view /*deleted*/) { return false; }
};

// A one-line field that the keyboard types into. A tap gives it the keyboard (taking it from whoever had it);
// Enter or a tap on another field takes it away. It shows a placeholder in a colour of its own while empty, can mask
// what is typed, limits the length in characters, and blinks a caret at the end while it has the keyboard. Text
// wider than the field scrolls so that the end stays in view. Events come after the change; the delegate, which the
// field does not own, is asked before it. Setters fire no event.
class TextField : public Widget, public KeyboardTarget {
public:
    static constexpr float kBlinkSeconds = 0.5F;

    TextField();
    // Copies looks and text; the handler, the delegate and the keyboard stay with the original.
    TextField(const TextField& other);
    ~TextField() override;
    Node* clone() const override { return cloneOf(*this); }

    void setString(std::string_view text);
    const std::string& string() const { return m_text; }
    void setPlaceholder(std::string_view text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholderColor(Color color);
    void setTextColor(Color color);
    Color textColor() const { return m_style.color; }
    void setFontName(std::string_view font);
    void setFontSize(float size);
    void setHorizontalAlignment(HorizontalAlignment alignment);

    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return m_password; }
    void setPasswordCharacter(std::string_view character);
    // In characters; 0 is no limit.
    void setMaxLength(int characters);
    int maxLength() const { return m_maxLength; }

    // Wrapping: lines break at the field's width, less its padding, and the field's height follows the lines (one
    // at least), from the top down; the caret follows the end of the last line.
    void setLineWrap(bool wrap);
    bool isLineWrap() const { return m_wrap; }

    // A ground behind the text, nine-sliced to the field's size.
    void setGroundPicture(std::string_view path, const Insets& insets = {});
    // The field's box, whose height also sets where the text sits; without one the field is one line tall.
    void setContentSize(Size size) override;

    void onEvent(std::function<void(TextFieldEvent)> handler) { m_eventHandler = std::move(handler); }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    bool isAttached() const { return m_attached; }
    // Takes or gives up the keyboard, as a tap or Enter would.
    void attach();
    void detach();
    // What the field shows: the text, masked when masking is on.
    std::string shownText() const;
    bool isCaretShown() const { return m_attached && m_caretOn; }

    void insertText(std::string_view utf8) override;
    void deleteBackward() override;
    void detachKeyboard() override;

    void onExit() override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

protected:
    void clicked() override;

private:
    void detachOnEnter();
    void changed();
    void fire(TextFieldEvent event);
    void restartBlink();
    // Room between a ground's edge and the text; none without a ground.
    float padding() const;
    void drawWrapped(Canvas& canvas, const Transform& toWorld, Paint paint);

    std::string m_text;
    std::string m_placeholder;
    TextStyle m_style;
    Color m_placeholderColor = Color::rgb(150, 156, 160);
    HorizontalAlignment m_alignment = HorizontalAlignment::Left;
    bool m_password = false;
    std::string m_passwordCharacter = "\u2022";
    int m_maxLength = 0;
    Picture m_ground;
    bool m_fixedSize = false;
    bool m_wrap = false;
    bool m_attached = false;
    bool m_caretOn = false;
    std::function<void(TextFieldEvent)> m_eventHandler;
    TextFieldDelegate* m_delegate = nullptr;
    std::unique_ptr<TextLayout> m_layout;
    TextTexture m_texture;
};

}  // namespace engine
