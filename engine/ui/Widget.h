#pragma once

#include <functional>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that can be touched. It anchors at its centre, claims a touch that begins inside it while it is shown,
// enabled and touch-enabled, and reports the phases of that touch; lifting inside is a click, lifting outside is
// "cancelled". A widget hidden, disabled or taken off stage in the middle of a touch still hears its end, as a cancel.
class Widget : public Node {
public:
    Widget();
    Widget(const Widget& other);
    Node* clone() const override { return cloneOf(*this); }

    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    // Whether a claimed touch is kept from what lies below; on by default.
    bool swallowsTouches() const { return m_swallows; }
    void setSwallowTouches(bool swallows);
    // Whether the touches this widget claims are also reported to the scroll view it lies in, so that a drag that
    // starts on a row scrolls the list. On by default.
    bool propagatesTouches() const { return m_propagates; }
    void setPropagateTouches(bool propagates) { m_propagates = propagates; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    void onClick(std::function<void()> handler) { m_clickHandler = std::move(handler); }
    void onTouch(std::function<void(TouchPhase)> handler) { m_touchHandler = std::move(handler); }

    // Where the present touch began, is now and ended, in world points.
    Vec2 touchBeganPosition() const { return m_touchBegan; }
    Vec2 touchMovePosition() const { return m_touchMoved; }
    Vec2 touchEndPosition() const { return m_touchEnded; }

    // Whether a world point lies on the widget and inside its clipping ancestors.
    virtual bool hitTest(Vec2 world) const;

    // The touch handlers, which a scroll view may also call for the touches of its children.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);

    // Scroll views hear the touches of the widgets inside them; a widget says so here and takes them below.
    virtual bool hearsChildTouches() const { return false; }
    virtual void childTouch(TouchPhase /*phase*/, const Touch& /*touch*/, Widget* /*sender*/) {}

    // A scroll view that has made the present touch a drag takes it over: the widget loses its highlight and tells
    // its handler "cancelled" at once, and passes the rest of the touch on to the scroll view without acting on it.
    void yieldTouch();
    bool hasYieldedTouch() const { return m_yielded; }

protected:
    // Pressed looks come and go with the highlight.
    virtual void highlightChanged() {}
    virtual void enabledChanged() {}
    // A click, after the handler has run; check boxes toggle before it.
    virtual void clicked();
    // A scroll view among the ancestors hears the touch too when propagation is on.
    void propagate(TouchPhase phase, const Touch& touch);
    // Whether a touch lifted here ends on the widget, shown and enabled, rather than being "cancelled".
    bool endsInside(const Touch& touch) const;
    // The touch was yielded; a scroll view abandons its own drag here.
    virtual void touchYielded() {}
    // A scroll view that hears a new touch of a child starts it unyielded.
    void clearYield() { m_yielded = false; }

private:
    void attachListener();

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_swallows = true;
    bool m_propagates = true;
    bool m_highlighted = false;
    bool m_yielded = false;
    Vec2 m_touchBegan;
    Vec2 m_touchMoved;
    Vec2 m_touchEnded;
    std::function<void()> m_clickHandler;
    std::function<void(TouchPhase)> m_touchHandler;
    RefPtr<TouchListener> m_listener;
};

// The first node named `name` below `parent`, depth first, or null.
Node* findWidget(const Node& parent, std::string_view name);
// Reports the missing "widget", naming the layout file that `parent` came from.
void reportMissingWidget(const Node& parent, std::string_view name);

// The widget `name` below `parent`, as a T. When there is none, or it is something else, the missing widget is
// reported and the answer is null.
template <class T>
T* child(const Node& parent, std::string_view name) {
    T* found = dynamic_cast<T*>(findWidget(parent, name));
    if (!found)
        reportMissingWidget(parent, name);
    return found;
}

template <class T>
T* child(const Node* parent, std::string_view name) {
    return parent ? child<T>(*parent, name) : nullptr;
}

}  // namespace engine
