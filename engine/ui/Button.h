#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

// A button: a picture for each of normal, pressed and disabled (pressed and disabled fall back to a darker or
// paler normal one), stretched or nine-sliced to its size, with a title centred on it. It takes the normal
// picture's size until a size is set. While pressed it can grow by `pressedZoom` (0.1 is a tenth). The title is a
// Text that the button owns, greyed while the button is disabled. Setters fire no event; a tap clicks.
class Button : public Widget {
public:
    Button();
    explicit Button(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
    Button(const Button& other);
    Node* clone() const override { return cloneOf(*this); }

    void setPictures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
    void setNormalPicture(std::string_view path);
    void setPressedPicture(std::string_view path);
    void setDisabledPicture(std::string_view path);
    const std::string& normalPicture() const { return m_normal.path(); }
    void setNineSliced(bool nineSliced);
    void setInsets(const Insets& insets);

    void setTitleText(std::string_view text);
    const std::string& titleText() const;
    void setTitleFontName(std::string_view font);
    void setTitleFontSize(float size);
    void setTitleColor(Color color);
    Text* titleLabel() const { return m_title.get(); }

    void setPressedZoom(float zoom) { m_pressedZoom = zoom; }
    float pressedZoom() const { return m_pressedZoom; }

    void setContentSize(Size size) override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

protected:
    void highlightChanged() override;
    void enabledChanged() override;

private:
    void adoptTitle(Text* title);
    void placeTitle();
    void fitNormalPicture();

    Picture m_normal;
    Picture m_pressed;
    Picture m_disabled;
    RefPtr<Text> m_title;
    float m_pressedZoom = 0;
    float m_restingScaleX = 1;
    float m_restingScaleY = 1;
    bool m_fixedSize = false;
};

}  // namespace engine
