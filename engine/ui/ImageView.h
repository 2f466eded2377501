#pragma once

#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// A picture. It takes the picture's size until a size is set; then the picture is stretched to it, or nine-sliced
// when that is on.
class ImageView : public Widget {
public:
    ImageView() = default;
    explicit ImageView(std::string_view picture);
    Node* clone() const override { return cloneOf(*this); }

    void setPicture(std::string_view path);
    const std::string& picture() const { return m_picture.path(); }
    void setNineSliced(bool nineSliced) { m_picture.setNineSliced(nineSliced); }
    bool isNineSliced() const { return m_picture.isNineSliced(); }
    void setInsets(const Insets& insets) { m_picture.setInsets(insets); }
    const Insets& insets() const { return m_picture.insets(); }

    void setContentSize(Size size) override;
    // Back to the picture's own size.
    void setSizeToPicture();

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    Picture m_picture;
    bool m_fixedSize = false;
};

}  // namespace engine
