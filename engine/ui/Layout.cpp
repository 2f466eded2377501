/*
 * Restacks the visible children when the arrangement or spacing changes and on entering the stage.
 * Nothing else here does so, so a child resized or hidden later leaves the stack as it was until
 * arrange() is called.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Canvas.h"

namespace engine {

void Layout::setArrangement(Arrangement arrangement) {
    m_arrangement = arrangement;
    arrange();
}

void Layout::setSpacing(float spacing) {
    m_spacing = spacing;
    arrange();
}

void Layout::arrange() {
    if (m_arrangement == Arrangement::None)
        return;
    const Size size = contentSize();
    // The edge where the next child begins; y grows upward, so a vertical stack counts down from
    // the height.
    float along = m_arrangement == Arrangement::Vertical ? size.height : 0;
    for (const RefPtr<Node>& child : children()) {
        if (!child->isVisible())
            continue;
        const Size box{child->contentSize().width * child->scaleX(), child->contentSize().height * child->scaleY()};
        const Vec2 anchor = child->ignoresAnchor() ? Vec2{} : child->anchor();
        if (m_arrangement == Arrangement::Vertical) {
            // With a panel of 200 by 300, a 100 by 50 child anchored at its middle goes to (100,
            // 275); with spacing 10 the next begins at 240.
            child->setPosition(size.width / 2 + (anchor.x - 0.5F) * box.width, along - (1 - anchor.y) * box.height);
            along -= box.height + m_spacing;
        } else {
            child->setPosition(along + anchor.x * box.width, size.height / 2 + (anchor.y - 0.5F) * box.height);
            along += box.width + m_spacing;
        }
    }
}

void Layout::onEnter() {
    arrange();
    Widget::onEnter();
}

void Layout::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    const Rect box{{0, 0}, contentSize()};
    if (m_background)
        canvas.fillRect(toWorld, box, *m_background * paint);
    m_picture.draw(canvas, toWorld, box, paint);
}

}  // namespace engine
