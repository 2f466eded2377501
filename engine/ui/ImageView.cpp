/*
 * Sizes the widget by its picture until setContentSize() pins the size; setSizeToPicture() lifts
 * the pin again.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView::ImageView(std::string_view picture) {
    setPicture(picture);
}

void ImageView::setPicture(std::string_view path) {
    m_picture.setPath(path);
    // Calls the base version, since the override here would pin the size.
    if (!m_fixedSize)
        Widget::setContentSize(m_picture.size());
}

void ImageView::setContentSize(Size size) {
    m_fixedSize = true;
    Widget::setContentSize(size);
}

void ImageView::setSizeToPicture() {
    m_fixedSize = false;
    Widget::setContentSize(m_picture.size());
}

void ImageView::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    m_picture.draw(canvas, toWorld, {{0, 0}, contentSize()}, paint);
}

}  // namespace engine
