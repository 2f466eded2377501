/*
 * Keeps a list of elements and rebuilds what depends on it in relayout(). The changing methods
 * store their value and call it; it turns the elements into spans, has the layout measure them,
 * sets the widget's size and collects the pictures with their places. Drawing then only puts out
 * the rendered text and those pictures.
 */
#include "engine/ui/RichText.h"

#include "engine/text/TextLayout.h"

namespace engine {

RichElement RichElement::makeText(std::string_view text, const TextStyle& style) {
    return {.kind = Kind::Text, .text = std::string(text), .style = style};
}

RichElement RichElement::makeImage(std::string_view picture, Size size) {
    return {.kind = Kind::Image, .picture = std::string(picture), .imageSize = size};
}

RichElement RichElement::makeNewLine() {
    return {.kind = Kind::NewLine};
}

RichText::RichText() : m_layout(std::make_unique<TextLayout>()) {
    relayout();
}

RichText::RichText(const RichText& other)
    : Widget(other),
      m_elements(other.m_elements),
      m_wrapWidth(other.m_wrapWidth),
      m_alignment(other.m_alignment),
      m_lineSpacing(other.m_lineSpacing),
      m_layout(std::make_unique<TextLayout>()) {
    // The copy builds its own layout, pictures and places from the copied elements.
    relayout();
}

RichText::~RichText() = default;

void RichText::pushBack(RichElement element) {
    m_elements.push_back(std::move(element));
    relayout();
}

void RichText::insertElement(RichElement element, std::size_t index) {
    // An index past the end is cut to the size, which appends.
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_elements.size())),
                      std::move(element));
    relayout();
}

void RichText::removeElement(std::size_t index) {
    if (index >= m_elements.size())
        return;
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    relayout();
}

void RichText::clearElements() {
    m_elements.clear();
    relayout();
}

void RichText::setContentSize(Size size) {
    // The height is dropped, since relayout() sets it from the text.
    setWrapWidth(size.width);
}

void RichText::setWrapWidth(float width) {
    m_wrapWidth = width;
    relayout();
}

void RichText::setHorizontalAlignment(HorizontalAlignment alignment) {
    m_alignment = alignment;
    relayout();
}

void RichText::setLineSpacing(float points) {
    m_lineSpacing = points;
    relayout();
}

// Pictures become spans of their size; a line break takes the style of the text before it, so that its line is
// as tall as that text.
void RichText::relayout() {
    std::vector<TextSpan> spans;
    m_pictures.clear();
    // A line break before the first text takes this default style.
    TextStyle lastStyle;
    for (const RichElement& element : m_elements) {
        switch (element.kind) {
            case RichElement::Kind::Text:
                spans.push_back({.text = element.text, .style = element.style});
                lastStyle = element.style;
                break;
            case RichElement::Kind::NewLine:
                spans.push_back({.text = "\n", .style = lastStyle});
                break;
            case RichElement::Kind::Image: {
                Picture picture(element.picture);
                const Size size = element.imageSize.empty() ? picture.size() : element.imageSize;
                // A picture with neither a given nor an own size gets no span and no entry in
                // m_pictures, so that spans and pictures stay in step.
                if (size.empty())
                    break;
                spans.push_back({.imageSize = size});
                m_pictures.push_back(std::move(picture));
                break;
            }
        }
    }
    m_layout->setSpans(spans);
    m_layout->setWrapWidth(m_wrapWidth);
    m_layout->setAlignment(m_alignment);
    m_layout->setLineSpacing(m_lineSpacing);
    // Calls the base's method, as the override here would set the wrap width and come back to
    // relayout() without end.
    Widget::setContentSize(m_layout->size());
    m_picturePlaces = m_layout->imageRects();
    // The rendered text belongs to the old layout.
    m_texture.invalidate();
}

void RichText::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    if (m_elements.empty())
        return;
    m_texture.draw(canvas, *m_layout, toWorld, {0, 0}, paint);
    // The picture at i belongs to the place at i; stopping at the shorter list keeps both indexes
    // in range.
    for (std::size_t i = 0; i < m_picturePlaces.size() && i < m_pictures.size(); ++i)
        m_pictures[i].draw(canvas, toWorld, m_picturePlaces[i], paint);
}

}  // namespace engine
