#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/ui/Widget.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

// What a scroll view reports while the user (or a scrollTo) moves it. The edges are reported when the content
// arrives at them, once per arrival.
enum class ScrollEvent { Scrolling, TopReached, BottomReached, LeftReached, RightReached };

// A window onto a larger inner container, which the finger drags, flings and bounces and the mouse wheel moves.
// Drags that begin on a child widget scroll too: once the finger has gone a few points along the view's direction,
// the child yields the touch and gets "cancelled" instead of a click. The view clips its children and draws only
// those in sight. It owns its inner container; what is added there is kept by the container. GL thread only.
class ScrollView : public Widget {
public:
    // The finger that scrolls the view now, or that did last: where it went down and where it is or was lifted.
    // It stays as it was until the next touch, so a child's click can still ask how far the finger went.
    // `cancelled` tells a touch that ended as "cancelled" from one that was lifted: one of the view's own lifted
    // outside it, one of a child as the child ended it, or any taken away.
    struct ScrollTouch {
        Vec2 start;
        Vec2 location;
        bool down = false;
        bool dragged = false;
        bool cancelled = false;
    };

    ScrollView();
    ScrollView(const ScrollView& other);
    Node* clone() const override { return cloneOf(*this); }

    ScrollDirection direction() const { return m_direction; }
    virtual void setDirection(ScrollDirection direction);
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool hasInertia() const { return m_inertia; }
    void setInertia(bool inertia) { m_inertia = inertia; }
    // A plain ground under the content; clear by default.
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color color) { m_background = color; }

    // A thin bar along the right edge, over the content, that shows which part of a taller content is in sight.
    // Off by default.
    bool isScrollBarEnabled() const { return m_scrollBar; }
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    float scrollBarWidth() const { return m_scrollBarWidth; }
    void setScrollBarWidth(float width) { m_scrollBarWidth = width; }

    void onEvent(std::function<void(ScrollEvent)> handler) { m_eventHandler = std::move(handler); }

    // The content. Its lower left corner sits at its position in the view; it is at least as large as the view.
    Node* innerContainer() const { return m_inner; }
    Size innerContainerSize();
    // Keeps the content's top where it was.
    void setInnerContainerSize(Size size);
    Vec2 innerContainerPosition();
    // Clamped to the range the content can be scrolled over.
    void setInnerContainerPosition(Vec2 position);
    void setContentSize(Size size) override;

    // Jumps fire no event; scrolls move over `seconds` and report as the finger would.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (or left) end, 100 the bottom (or right) end.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void scrollToPercentVertical(float percent, float seconds);
    void scrollToPercentHorizontal(float percent, float seconds);
    // Moves the inner container to `position`, clamped, over `seconds`.
    void scrollTo(Vec2 position, float seconds);
    // Puts the inner container at `position`, clamped, and stops whatever motion there was; fires no event.
    void jumpTo(Vec2 position);
    bool isScrolling() const;

    const ScrollTouch& scrollTouch() const { return m_touch; }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    bool hearsChildTouches() const override { return true; }
    void childTouch(TouchPhase phase, const Touch& touch, Widget* sender) override;

    // Lays out what has changed since the last time; lists place their rows here. Queries and jumps call it first.
    virtual void doLayout() {}

    void visit(Canvas& canvas, const Transform& parentToWorld, Paint parentPaint) override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;
    void onExit() override;

protected:
    // Visits the children of the inner container that lie inside `visible`, a rectangle in the container's own
    // coordinates.
    virtual void visitContent(Canvas& canvas, const Transform& containerToWorld, Paint paint, const Rect& visible);
    // The finger has left a drag with this velocity, in points a second; the view flings.
    virtual void released(Vec2 velocity);
    // A scrollTo has arrived.
    virtual void scrollArrived() {}
    // The wheel turned `amount` notches; positive turns away from the user.
    virtual void wheelTurned(float amount);
    void touchYielded() override;

    // The range of inner container positions: `lowest` shows the top right corner of the content, (0, 0) the
    // bottom left.
    Vec2 lowestPosition() const;
    void moveContainerTo(Vec2 position, bool byUser);
    void fire(ScrollEvent event);

private:
    class Container;
    struct Sample {
        double time;
        Vec2 location;
    };
    struct Glide {
        Vec2 from;
        Vec2 to;
        float elapsed = 0;
        float duration = 0;
    };

    void makeContainer(Node* container);
    bool scrollsX() const { return m_direction != ScrollDirection::Vertical; }
    bool scrollsY() const { return m_direction != ScrollDirection::Horizontal; }
    Vec2 clampedPosition(Vec2 position) const;
    bool isOutOfBounds() const;

    void beginScrollTouch(const Touch& touch, Widget* sender);
    void moveScrollTouch(const Touch& touch);
    void endScrollTouch(const Touch& touch, TouchPhase phase);
    bool decideDrag(Vec2 travelled);
    // Where the finger would have put the content with nothing to resist it beyond the ends.
    Vec2 unrubberPosition() const;
    void dragBy(Vec2 delta);
    Vec2 releaseVelocity() const;

    void startMoving();
    void stepMotion(float elapsed);
    // Moves the content on along `glide`, the one under way.
    void stepGlide(Glide& glide, float elapsed);
    float stepAxis(float position, float& velocity, float lowest, float elapsed) const;
    void updateEdges(bool report);
    void drawScrollBar(Canvas& canvas, const Transform& toWorld, Paint paint) const;

    Node* m_inner = nullptr;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    bool m_bounces = true;
    bool m_inertia = true;
    Color m_background = colors::kClear;
    bool m_scrollBar = false;
    float m_scrollBarWidth = 6;
    std::function<void(ScrollEvent)> m_eventHandler;

    ScrollTouch m_touch;
    int m_touchId = 0;
    bool m_touchFromChild = false;
    bool m_lockedOut = false;
    Vec2 m_lastDragPoint;
    Vec2 m_rawDrag;
    RefPtr<Widget> m_sender;
    std::deque<Sample> m_samples;

    Vec2 m_velocity;
    std::optional<Glide> m_glide;
    bool m_atTop = true;
    bool m_atBottom = true;
    bool m_atLeft = true;
    bool m_atRight = true;
};

}  // namespace engine
