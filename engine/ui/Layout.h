#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// A panel: a rectangle that holds other widgets, with an optional ground (a colour, a picture, or both with the
// picture on top) and optional clipping. It can stack its children: vertically from the top edge down, or
// horizontally from the left edge, `spacing` apart, each centred across; stacking happens on entering the stage and
// on arrange(). It claims no touches unless touch is enabled.
class Layout : public Widget {
public:
    enum class Arrangement { None, Vertical, Horizontal };

    Layout() = default;
    Node* clone() const override { return cloneOf(*this); }

    void setBackgroundColor(Color color) { m_background = color; }
    void clearBackgroundColor() { m_background.reset(); }
    std::optional<Color> backgroundColor() const { return m_background; }
    void setBackgroundPicture(std::string_view path) { m_picture.setPath(path); }
    const std::string& backgroundPicture() const { return m_picture.path(); }
    void setBackgroundNineSliced(bool nineSliced) { m_picture.setNineSliced(nineSliced); }
    void setBackgroundInsets(const Insets& insets) { m_picture.setInsets(insets); }
    void setClipping(bool clips) { setClipsChildren(clips); }

    void setArrangement(Arrangement arrangement);
    Arrangement arrangement() const { return m_arrangement; }
    void setSpacing(float spacing);
    // Places the children again by the arrangement.
    void arrange();

    void onEnter() override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    std::optional<Color> m_background;
    Picture m_picture;
    Arrangement m_arrangement = Arrangement::None;
    float m_spacing = 0;
};

}  // namespace engine
