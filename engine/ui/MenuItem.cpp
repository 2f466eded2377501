/*
 * Shows one of three pictures by the item's state and runs its callback when clicked, before the
 * widget's own click handling.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setTouchEnabled(true);
}

MenuItem::MenuItem(std::string_view normal, std::string_view selected, std::string_view disabled, Callback callback)
    : MenuItem() {
    setPictures(normal, selected, disabled);
    m_callback = std::move(callback);
}

MenuItem::MenuItem(const MenuItem& other)
    : Widget(other), m_normal(other.m_normal), m_selected(other.m_selected), m_disabled(other.m_disabled) {}

void MenuItem::setPictures(std::string_view normal, std::string_view selected, std::string_view disabled) {
    m_normal.setPath(normal);
    m_selected.setPath(selected);
    m_disabled.setPath(disabled);
    // Without a normal picture the item keeps the size it had.
    if (!m_normal.isEmpty())
        setContentSize(m_normal.size());
}

void MenuItem::clicked() {
    if (m_callback) {
        // The copy keeps the function alive while it runs, even if it calls setCallback() on this
        // item.
        const Callback callback = m_callback;
        callback(*this);
    }
    Widget::clicked();
}

void MenuItem::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    // Disabled wins over selected; a state whose picture is empty is passed over, down to the
    // normal one.
    const Picture* picture = &m_normal;
    if (!isEnabled() && !m_disabled.isEmpty())
        picture = &m_disabled;
    else if (isHighlighted() && !m_selected.isEmpty())
        picture = &m_selected;
    picture->draw(canvas, toWorld, {{0, 0}, contentSize()}, paint);
}

}  // namespace engine
