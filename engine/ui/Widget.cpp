#include "engine/ui/Widget.h"

#include "engine/base/Log.h"

namespace engine {

Widget::Widget() {
    setAnchor({0.5F, 0.5F});
}

// The copy hears touches of its own, with the same settings.
Widget::Widget(const Widget& other)
    : Node(other),
      m_touchEnabled(false),
      m_enabled(other.m_enabled),
      m_swallows(other.m_swallows),
      m_propagates(other.m_propagates) {
    setTouchEnabled(other.m_touchEnabled);
}

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (enabled && !m_listener)
        attachListener();
}

void Widget::attachListener() {
    m_listener = makeRef<TouchListener>();
    m_listener->swallows = m_swallows;
    m_listener->onBegan = [this](const Touch& touch) { return touchBegan(touch); };
    m_listener->onMoved = [this](const Touch& touch) { touchMoved(touch); };
    m_listener->onEnded = [this](const Touch& touch) { touchEnded(touch); };
    m_listener->onCancelled = [this](const Touch& touch) { touchCancelled(touch); };
    addTouchListener(m_listener.get());
}

void Widget::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        setHighlighted(false);
    enabledChanged();
}

void Widget::setSwallowTouches(bool swallows) {
    m_swallows = swallows;
    if (m_listener)
        m_listener->swallows = swallows;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    highlightChanged();
}

bool Widget::hitTest(Vec2 world) const {
    return Rect{{0, 0}, contentSize()}.contains(toLocal(world)) && isInsideClips(world);
}

bool Widget::touchBegan(const Touch& touch) {
    if (!m_touchEnabled || !m_enabled || !isShown() || !hitTest(touch.location))
        return false;
    m_yielded = false;
    m_touchBegan = m_touchMoved = touch.location;
    setHighlighted(true);
    if (m_touchHandler)
        m_touchHandler(TouchPhase::Began);
    propagate(TouchPhase::Began, touch);
    return true;
}

void Widget::touchMoved(const Touch& touch) {
    m_touchMoved = touch.location;
    if (m_yielded) {
        propagate(TouchPhase::Moved, touch);
        return;
    }
    setHighlighted(m_enabled && hitTest(touch.location));
    if (m_touchHandler)
        m_touchHandler(TouchPhase::Moved);
    propagate(TouchPhase::Moved, touch);
}

void Widget::touchEnded(const Touch& touch) {
    m_touchEnded = touch.location;
    const RefPtr<Widget> keepAlive = this;
    if (m_yielded) {
        propagate(TouchPhase::Ended, touch);
        return;
    }
    const bool inside = endsInside(touch);
    setHighlighted(false);
    propagate(inside ? TouchPhase::Ended : TouchPhase::Cancelled, touch);
    if (!inside) {
        if (m_touchHandler)
            m_touchHandler(TouchPhase::Cancelled);
        return;
    }
    if (m_touchHandler)
        m_touchHandler(TouchPhase::Ended);
    clicked();
}

bool Widget::endsInside(const Touch& touch) const {
    return m_enabled && isRunning() && isShown() && hitTest(touch.location);
}

void Widget::touchCancelled(const Touch& touch) {
    m_touchEnded = touch.location;
    const RefPtr<Widget> keepAlive = this;
    setHighlighted(false);
    propagate(TouchPhase::Cancelled, touch);
    if (m_touchHandler && !m_yielded)
        m_touchHandler(TouchPhase::Cancelled);
}

void Widget::yieldTouch() {
    if (m_yielded)
        return;
    m_yielded = true;
    const RefPtr<Widget> keepAlive = this;
    setHighlighted(false);
    if (m_touchHandler)
        m_touchHandler(TouchPhase::Cancelled);
    touchYielded();
}

void Widget::clicked() {
    if (m_clickHandler) {
        // The handler may replace itself.
        const auto handler = m_clickHandler;
        handler();
    }
}

void Widget::propagate(TouchPhase phase, const Touch& touch) {
    if (!m_propagates)
        return;
    for (Node* node = parent(); node; node = node->parent()) {
        if (auto* hearer = dynamic_cast<Widget*>(node); hearer && hearer->hearsChildTouches()) {
            hearer->childTouch(phase, touch, this);
            return;
        }
    }
}

Node* findWidget(const Node& parent, std::string_view name) {
    return parent.descendantByName(name);
}

void reportMissingWidget(const Node& parent, std::string_view name) {
    const Node* source = &parent;
    while (source->sourceName().empty() && source->parent())
        source = source->parent();
    reportMissing("widget",
                  source->sourceName().empty() ? std::string(name) : fmt::format("{}:{}", source->sourceName(), name));
}

}  // namespace engine
