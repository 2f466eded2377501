#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextStyle.h"
#include "engine/text/TextTexture.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextLayout;

// One element of a rich text: a run of text with its own font, size and colour, a picture at a size, or a line break.
struct RichElement {
    enum class Kind { Text, Image, NewLine };

    Kind kind = Kind::Text;
    std::string text;
    TextStyle style;
    std::string picture;
    Size imageSize;  // Empty: the picture's own size.

    static RichElement makeText(std::string_view text, const TextStyle& style);
    static RichElement makeImage(std::string_view picture, Size size = {});
    static RichElement makeNewLine();
};

// Text and pictures flowing together, wrapped at a fixed width (the content size's width; 0 keeps lines whole). Its
// height follows what it holds. Measured at once when changed; the rendered text is kept until the next change.
class RichText : public Widget {
public:
    RichText();
    RichText(const RichText& other);
    ~RichText() override;
    Node* clone() const override { return cloneOf(*this); }

    void pushBack(RichElement element);
    void insertElement(RichElement element, std::size_t index);
    void removeElement(std::size_t index);
    void clearElements();
    const std::vector<RichElement>& elements() const { return m_elements; }

    // The width fixes where lines break; the height is the text's own.
    void setContentSize(Size size) override;
    void setWrapWidth(float width);
    float wrapWidth() const { return m_wrapWidth; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    void setLineSpacing(float points);

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    void relayout();

    std::vector<RichElement> m_elements;
    std::vector<Picture> m_pictures;
    std::vector<Rect> m_picturePlaces;
    float m_wrapWidth = 0;
    HorizontalAlignment m_alignment = HorizontalAlignment::Left;
    float m_lineSpacing = 0;
    std::unique_ptr<TextLayout> m_layout;
    TextTexture m_texture;
};

}  // namespace engine
