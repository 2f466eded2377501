/*
 * Moves one inner container under the view by finger, wheel, glide or spring, and draws what shows
 * of it. Its position runs from lowestPosition(), where the top and the right end show, up to 0,
 * where the bottom and the left end show. A touch, the view's own or one heard from a child,
 * passes through beginScrollTouch(), moveScrollTouch() and endScrollTouch(), which hands a speed
 * to released(). After that stepMotion() runs under the "scroll" key until the content rests.
 * Movement by the user and glides go through moveContainerTo(), which reports events; jumps and
 * size changes are silent.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 12;     // Points the finger goes before a touch becomes a drag.
constexpr float kCatchSpeed = 200;       // Points a second above which a touch catches a moving view.
constexpr double kVelocityWindow = 0.1;  // Seconds of finger travel that make the fling's speed.
constexpr float kMaxSpeed = 6000;
constexpr float kFriction = 2.5F;  // Per second: a fling travels its speed divided by this.
constexpr float kStopSpeed = 10;
constexpr float kSpring = 150;     // The pull back from beyond an end, per point of overshoot.
constexpr float kDamping = 24.5F;  // Twice the square root of the spring: it comes back without swinging.
constexpr float kLongestStep = 1.0F / 120;
constexpr float kRubber = 0.55F;  // How stiffly the content resists being dragged beyond an end.
constexpr float kWheelStep = 80;  // Points per notch of the wheel.
constexpr float kEdgeTolerance = 0.5F;
constexpr Color kScrollBarColor{0, 0, 0, 90};

double secondsNow() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// How far content dragged `beyond` points past an end shows, for a view `span` points long; it never shows more than
// the span.
float overshoot(float beyond, float span) {
    // The curve flattens as the finger goes on: with a span of 500, 100 points beyond the end show
    // as about 49.5. A span of 0 would divide by zero.
    if (span <= 0)
        return 0;
    return (1 - 1 / (beyond * kRubber / span + 1)) * span;
}

// The inverse of overshoot(): with a span of 500, about 49.5 shown gives 100 back. The formula has
// no finite answer once the shown part reaches the span, so that case gives 0.
float undoOvershoot(float shown, float span) {
    if (span <= 0 || shown >= span)
        return 0;
    return span / kRubber * (1 / (1 - shown / span) - 1);
}

// The shown position of content that the finger has put at `raw`, between `lowest` and 0.
float rubberBand(float raw, float lowest, float span) {
    // With lowest -300 and a span of 500, a raw -400 shows at about -349.5; inside the range the
    // content follows the finger exactly.
    if (raw > 0)
        return overshoot(raw, span);
    if (raw < lowest)
        return lowest - overshoot(lowest - raw, span);
    return raw;
}

// Turns a shown position back into the finger's, so that a drag can take over content that is
// still beyond an end without a jump.
float unrubberBand(float shown, float lowest, float span) {
    if (shown > 0)
        return undoOvershoot(shown, span);
    if (shown < lowest)
        return lowest - undoOvershoot(lowest - shown, span);
    return shown;
}

}  // namespace

// The inner container: it draws only the children that the view shows.
class ScrollView::Container : public Node {
public:
    Node* clone() const override { return cloneOf(*this); }

    void visit(Canvas& canvas, const Transform& parentToWorld, Paint parentPaint) override {
        auto* view = dynamic_cast<ScrollView*>(parent());
        // Under a parent of another kind there is no view to cut to, so it draws as a plain node.
        if (!view) {
            Node::visit(canvas, parentToWorld, parentPaint);
            return;
        }
        if (!isVisible())
            return;
        const Transform toWorld = parentToWorld * toParentTransform();
        const Paint paint = parentPaint * Color{tint().r, tint().g, tint().b, opacity()};
        // The view's rectangle in the container's coordinates: at position y -200, a view 480 high
        // shows 200 to 680.
        const Rect visible{{-position().x, -position().y}, view->contentSize()};
        view->visitContent(canvas, toWorld, paint, visible);
    }
};

ScrollView::ScrollView() {
    setTouchEnabled(true);
    setClipsChildren(true);
    makeContainer(make<Container>());
}

ScrollView::ScrollView(const ScrollView& other)
    : Widget(other),
      m_direction(other.m_direction),
      m_bounces(other.m_bounces),
      m_inertia(other.m_inertia),
      m_background(other.m_background),
      m_scrollBar(other.m_scrollBar),
      m_scrollBarWidth(other.m_scrollBarWidth) {
    // Cloning the container brings the content along. The touch, speed and glide are not taken
    // over, so the copy starts at rest.
    makeContainer(other.m_inner->clone());
    updateEdges(false);
}

void ScrollView::makeContainer(Node* container) {
    m_inner = container;
    // With this anchor the position is the container's lower left corner, which the range from
    // lowestPosition() to 0 counts on.
    container->setAnchor({0, 0});
    addChild(container);
    markInternal(container);
    // The handler captures this view, so both constructors set their own here. The call is virtual
    // and reaches a subclass's wheelTurned().
    onWheel([this](float amount) { wheelTurned(amount); });
}

void ScrollView::setDirection(ScrollDirection direction) {
    m_direction = direction;
    updateEdges(false);
}

Size ScrollView::innerContainerSize() {
    doLayout();
    return m_inner->contentSize();
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = contentSize();
    // The container is at least as large as the view, so content that fits has a single position,
    // 0.
    size = {std::max(size.width, view.width), std::max(size.height, view.height)};
    const Size old = m_inner->contentSize();
    Vec2 position = m_inner->position();
    // Coordinates grow upwards, so this keeps the top in place: growing from 500 to 800 moves y
    // from -100 to -400, and the top stays at 400.
    position.y -= size.height - old.height;
    m_inner->setContentSize(size);
    // Clamping reads the container's size, so the new size has to be set first.
    m_inner->setPosition(clampedPosition(position));
    updateEdges(false);
}

Vec2 ScrollView::innerContainerPosition() {
    doLayout();
    return m_inner->position();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    doLayout();
    m_inner->setPosition(clampedPosition(position));
    updateEdges(false);
}

void ScrollView::setContentSize(Size size) {
    Widget::setContentSize(size);
    // Before makeContainer() has run there is no container. Passing its own size back widens it to
    // the new view where needed and clamps its position again.
    if (m_inner)
        setInnerContainerSize(m_inner->contentSize());
}

Vec2 ScrollView::lowestPosition() const {
    const Size view = contentSize();
    const Size inner = m_inner->contentSize();
    // A view 200 high over content 800 high gives -600. The result is at most 0, as std::clamp
    // needs a lower bound that is not above the upper one.
    return {std::min(0.0F, view.width - inner.width), std::min(0.0F, view.height - inner.height)};
}

Vec2 ScrollView::clampedPosition(Vec2 position) const {
    const Vec2 lowest = lowestPosition();
    return {std::clamp(position.x, lowest.x, 0.0F), std::clamp(position.y, lowest.y, 0.0F)};
}

bool ScrollView::isOutOfBounds() const {
    // Clamping leaves a position in range unchanged, so the exact comparison holds.
    return clampedPosition(m_inner->position()) != m_inner->position();
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}

void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}

void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}

void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    doLayout();
    // 0 percent is the top, the lowest y, and 100 the bottom at 0: with a lowest y of -600, 25
    // percent gives -450.
    jumpTo({m_inner->position().x, lowestPosition().y * (1 - std::clamp(percent, 0.0F, 100.0F) / 100)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    doLayout();
    // Runs the other way from the vertical case: 0 percent is x 0, the left end.
    jumpTo({lowestPosition().x * std::clamp(percent, 0.0F, 100.0F) / 100, m_inner->position().y});
}

void ScrollView::jumpTo(Vec2 position) {
    // Speed, glide and frame step are ended first, or the next frame would carry the content on
    // from the new place.
    m_velocity = {};
    m_glide.reset();
    unschedule("scroll");
    setInnerContainerPosition(position);
}

void ScrollView::scrollToTop(float seconds) {
    scrollToPercentVertical(0, seconds);
}

void ScrollView::scrollToBottom(float seconds) {
    scrollToPercentVertical(100, seconds);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
    doLayout();
    const float lowest = lowestPosition().y;
    scrollTo({m_inner->position().x, lowest * (1 - std::clamp(percent, 0.0F, 100.0F) / 100)}, seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds) {
    doLayout();
    const float lowest = lowestPosition().x;
    scrollTo({lowest * std::clamp(percent, 0.0F, 100.0F) / 100, m_inner->position().y}, seconds);
}

void ScrollView::scrollTo(Vec2 position, float seconds) {
    // Layout can change the container's size, and the target is clamped against it.
    doLayout();
    m_velocity = {};
    const Vec2 target = clampedPosition(position);
    // Arrives within this call, and keeps a duration of 0 out of the division in stepGlide().
    if (seconds <= 0) {
        m_glide.reset();
        moveContainerTo(target, true);
        scrollArrived();
        return;
    }
    m_glide = Glide{.from = m_inner->position(), .to = target, .duration = seconds};
    startMoving();
}

bool ScrollView::isScrolling() const {
    // A finger holding a drag still counts as scrolling, although no frame step is scheduled then.
    return m_touch.dragged && m_touch.down ? true : isScheduled("scroll");
}

void ScrollView::moveContainerTo(Vec2 position, bool byUser) {
    if (position == m_inner->position())
        return;
    m_inner->setPosition(position);
    // A handler may drop the last other reference to the view, and the edges are still to be
    // checked after it.
    const RefPtr<ScrollView> keepAlive = this;
    if (byUser)
        fire(ScrollEvent::Scrolling);
    updateEdges(byUser);
}

void ScrollView::fire(ScrollEvent event) {
    if (!m_eventHandler)
        return;
    // The copy lets a handler replace itself while it runs.
    const auto handler = m_eventHandler;
    handler(event);
}

void ScrollView::updateEdges(bool report) {
    const Vec2 position = m_inner->position();
    const Vec2 lowest = lowestPosition();
    // Records the state in any case, but fires only on the change from away to arrived, so resting
    // at an end or pulling further beyond it is not reported again.
    const auto arrive = [&](bool& state, bool now, bool axis, ScrollEvent event) {
        const bool arrived = now && !state;
        state = now;
        if (report && axis && arrived)
            fire(event);
    };
    // The top is the lowest y: with lowest -600, a position of -599.6 already counts as the top.
    // Content that fits is at both ends at once.
    arrive(m_atTop, position.y <= lowest.y + kEdgeTolerance, scrollsY(), ScrollEvent::TopReached);
    arrive(m_atBottom, position.y >= -kEdgeTolerance, scrollsY(), ScrollEvent::BottomReached);
    arrive(m_atLeft, position.x >= -kEdgeTolerance, scrollsX(), ScrollEvent::LeftReached);
    arrive(m_atRight, position.x <= lowest.x + kEdgeTolerance, scrollsX(), ScrollEvent::RightReached);
}

bool ScrollView::touchBegan(const Touch& touch) {
    // One finger scrolls at a time; a second one is refused until the first has gone.
    if (m_touch.down)
        return false;
    if (!Widget::touchBegan(touch))
        return false;
    beginScrollTouch(touch, nullptr);
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    Widget::touchMoved(touch);
    // A touch heard from a child moves the view in childTouch(), so it is left out here and not
    // applied twice.
    if (m_touch.down && !m_touchFromChild && touch.id == m_touchId)
        moveScrollTouch(touch);
}

void ScrollView::touchEnded(const Touch& touch) {
    const RefPtr<ScrollView> keepAlive = this;
    // The phase only sets m_touch.cancelled; a drag is released with its speed either way.
    if (m_touch.down && !m_touchFromChild && touch.id == m_touchId)
        endScrollTouch(touch, hasYieldedTouch() || endsInside(touch) ? TouchPhase::Ended : TouchPhase::Cancelled);
    Widget::touchEnded(touch);
}

void ScrollView::touchCancelled(const Touch& touch) {
    const RefPtr<ScrollView> keepAlive = this;
    if (m_touch.down && !m_touchFromChild && touch.id == m_touchId)
        endScrollTouch(touch, TouchPhase::Cancelled);
    Widget::touchCancelled(touch);
}

void ScrollView::childTouch(TouchPhase phase, const Touch& touch, Widget* sender) {
    const RefPtr<ScrollView> keepAlive = this;
    const bool ours = m_touch.down && m_touchFromChild && touch.id == m_touchId;
    switch (phase) {
        case TouchPhase::Began:
            // The first touch holds the view. Others are still passed outward below, but do not
            // scroll it.
            if (!m_touch.down) {
                clearYield();
                beginScrollTouch(touch, sender);
            }
            break;
        case TouchPhase::Moved:
            if (ours)
                moveScrollTouch(touch);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (ours)
                endScrollTouch(touch, phase);
            break;
    }
    // An outer scroll view hears it too, as a touch of this one.
    propagate(phase, touch);
}

void ScrollView::beginScrollTouch(const Touch& touch, Widget* sender) {
    // Done before the touch is marked as down, so the drag starts from laid-out content.
    doLayout();
    m_touchId = touch.id;
    m_touchFromChild = sender != nullptr;
    m_sender = sender;
    m_touch = {.start = touch.location, .location = touch.location, .down = true};
    m_lockedOut = false;
    m_samples.assign(1, {secondsNow(), touch.location});
    // Read before speed and glide are cleared. A glide counts at any speed, while a fling slower
    // than kCatchSpeed is stopped but leaves the touch a possible tap.
    const bool moving = m_glide || m_velocity.length() > kCatchSpeed;
    m_velocity = {};
    m_glide.reset();
    unschedule("scroll");
    // A finger that lands on moving content stops it and holds it, rather than tapping what it landed on.
    if (moving) {
        m_touch.dragged = true;
        m_lastDragPoint = toLocal(touch.location);
        // Content caught beyond an end is taken over where it shows.
        m_rawDrag = unrubberPosition();
        if (m_sender)
            m_sender->yieldTouch();
    }
}

void ScrollView::moveScrollTouch(const Touch& touch) {
    m_touch.location = touch.location;
    if (m_lockedOut)
        return;
    m_samples.push_back({secondsNow(), touch.location});
    // Drops points older than the window but keeps two, the fewest that can give a speed.
    while (m_samples.size() > 2 && m_samples.front().time < m_samples.back().time - kVelocityWindow)
        m_samples.pop_front();
    const Vec2 local = toLocal(touch.location);
    if (!m_touch.dragged) {
        if (!decideDrag(local - toLocal(m_touch.start)))
            return;
        m_touch.dragged = true;
        // The drag counts from here, not from where the finger landed, so the content does not
        // leap by the threshold's 12 points.
        m_lastDragPoint = local;
        m_rawDrag = unrubberPosition();
        if (m_sender)
            m_sender->yieldTouch();
        return;
    }
    dragBy(local - m_lastDragPoint);
    m_lastDragPoint = local;
}

bool ScrollView::decideDrag(Vec2 travelled) {
    if (travelled.length() < kDragThreshold)
        return false;
    // Scrolling both ways has no across direction, so such a view is never locked out here.
    const float across = m_direction == ScrollDirection::Vertical     ? std::abs(travelled.x)
                         : m_direction == ScrollDirection::Horizontal ? std::abs(travelled.y)
                                                                      : 0;
    const float along = m_direction == ScrollDirection::Vertical     ? std::abs(travelled.y)
                        : m_direction == ScrollDirection::Horizontal ? std::abs(travelled.x)
                                                                     : travelled.length();
    // A drag across the view belongs to something else, such as a row that swipes or a page view inside.
    if (along < across) {
        // Holds for the rest of the touch. In a vertical view, a travel of (10, 8) is 12.8 long
        // and more across than along, so it ends here; an equal split would go to the view.
        m_lockedOut = true;
        // The touch may have halted a spring on its way back; with the lock set, it goes on
        // although the finger is still down.
        startMoving();
        return false;
    }
    return true;
}

Vec2 ScrollView::unrubberPosition() const {
    const Vec2 position = m_inner->position();
    const Vec2 lowest = lowestPosition();
    const Size view = contentSize();
    return {unrubberBand(position.x, lowest.x, view.width), unrubberBand(position.y, lowest.y, view.height)};
}

void ScrollView::dragBy(Vec2 delta) {
    const Vec2 lowest = lowestPosition();
    const Size view = contentSize();
    // m_rawDrag is where the content would be without resistance. Adding to it, rather than to the
    // shown position, makes the content retrace the same curve when the finger turns back.
    if (scrollsX())
        m_rawDrag.x += delta.x;
    if (scrollsY())
        m_rawDrag.y += delta.y;
    Vec2 shown = m_inner->position();
    if (m_bounces) {
        if (scrollsX())
            shown.x = rubberBand(m_rawDrag.x, lowest.x, view.width);
        if (scrollsY())
            shown.y = rubberBand(m_rawDrag.y, lowest.y, view.height);
    } else {
        // Without bounce the raw position stops at the end too, so turning back moves the content
        // at once instead of first using up the excess.
        m_rawDrag = clampedPosition(m_rawDrag);
        shown = {scrollsX() ? m_rawDrag.x : shown.x, scrollsY() ? m_rawDrag.y : shown.y};
    }
    moveContainerTo(shown, true);
}

void ScrollView::endScrollTouch(const Touch& touch, TouchPhase phase) {
    m_touch.location = touch.location;
    // stepMotion() stands still while a drag is down, so this is cleared for the motion started
    // below.
    m_touch.down = false;
    m_touch.cancelled = phase == TouchPhase::Cancelled;
    m_sender = nullptr;
    if (m_touch.dragged && !m_lockedOut) {
        m_samples.push_back({secondsNow(), touch.location});
        released(releaseVelocity());
    } else {
        // A plain touch may have stopped content beyond an end, which now has to spring back.
        startMoving();
    }
}

Vec2 ScrollView::releaseVelocity() const {
    if (m_samples.size() < 2)
        return {};
    const Sample& last = m_samples.back();
    const auto first = std::ranges::find_if(
        m_samples, [&](const Sample& sample) { return sample.time >= last.time - kVelocityWindow; });
    // When the finger has rested longer than the window before lifting, only the last sample lies
    // inside it; the time is then 0 and nothing is flung. Moving 30 points in 0.1 seconds gives
    // 300.
    const double seconds = last.time - first->time;
    if (seconds <= 0)
        return {};
    Vec2 velocity = (toLocal(last.location) - toLocal(first->location)) / static_cast<float>(seconds);
    if (!scrollsX())
        velocity.x = 0;
    if (!scrollsY())
        velocity.y = 0;
    const float speed = velocity.length();
    // Scales the whole vector to keep its direction: (6000, 8000) becomes (3600, 4800).
    return speed > kMaxSpeed ? velocity * (kMaxSpeed / speed) : velocity;
}

void ScrollView::released(Vec2 velocity) {
    // Without inertia the speed is 0, but startMoving() still brings content back from beyond an
    // end.
    m_velocity = m_inertia ? velocity : Vec2{};
    startMoving();
}

void ScrollView::touchYielded() {
    // The touch goes on as an outer view's; this one lets go of it where it is.
    const bool wasDragging = m_touch.dragged && !m_lockedOut;
    m_lockedOut = true;
    if (m_sender)
        m_sender->yieldTouch();
    // Released at no speed, so that a subclass can still settle: a page view goes to its nearest
    // page.
    if (wasDragging)
        released({});
}

void ScrollView::wheelTurned(float amount) {
    if (m_touch.down)
        return;
    doLayout();
    m_velocity = {};
    m_glide.reset();
    unschedule("scroll");
    // Turning away from the user brings the top (or the left end) into view.
    const Vec2 position = m_inner->position();
    const float step = amount * kWheelStep;
    // One notch is 80 points: y falls towards the top, x rises towards the left end. A view that
    // scrolls both ways turns vertically.
    const Vec2 moved = scrollsY() ? Vec2{position.x, position.y - step} : Vec2{position.x + step, position.y};
    // Clamped first, so the wheel does not push the content beyond an end.
    moveContainerTo(clampedPosition(moved), true);
}

void ScrollView::startMoving() {
    // Lying beyond an end is reason enough, as the spring sets off from speed 0.
    if (m_glide || m_velocity != Vec2{} || isOutOfBounds())
        scheduleEveryFrame("scroll", [this](float elapsed) { stepMotion(elapsed); });
    else
        unschedule("scroll");
}

void ScrollView::stepMotion(float elapsed) {
    if (m_touch.down && !m_lockedOut)
        return;
    if (m_glide) {
        stepGlide(*m_glide, elapsed);
        return;
    }
    const Vec2 lowest = lowestPosition();
    Vec2 position = m_inner->position();
    // stepAxis() changes the speed through its reference, so m_velocity carries over to the next
    // frame.
    position.x = stepAxis(position.x, m_velocity.x, lowest.x, elapsed);
    position.y = stepAxis(position.y, m_velocity.y, lowest.y, elapsed);
    moveContainerTo(position, true);
    if (m_velocity == Vec2{} && !isOutOfBounds())
        unschedule("scroll");
}

void ScrollView::stepGlide(Glide& glide, float elapsed) {
    // Capped at the duration, so a late frame does not run past the target.
    glide.elapsed = std::min(glide.duration, glide.elapsed + elapsed);
    const float rest = 1 - glide.elapsed / glide.duration;
    // Starts fast and ends gently: halfway in time, rest is 0.5 and 0.875 of the way is done.
    const float eased = 1 - rest * rest * rest;
    const Vec2 to = glide.to;
    const bool arrived = glide.elapsed >= glide.duration;
    moveContainerTo(arrived ? to : glide.from + (to - glide.from) * eased, true);
    // A scroll handler may have jumped and ended the glide, and then there is no arrival to
    // report.
    if (arrived && m_glide) {
        // Cleared and unscheduled before scrollArrived(), so that a new glide started there is
        // kept.
        m_glide.reset();
        unschedule("scroll");
        scrollArrived();
    }
}

// Moves one axis on: friction inside the range, a spring that brings it back from beyond an end.
float ScrollView::stepAxis(float position, float& velocity, float lowest, float elapsed) const {
    // A frame is cut into steps of at most 1/120 second, so the spring stays steady on long
    // frames: 0.02 seconds becomes two full steps and one of about 0.0033.
    for (float left = elapsed; left > 0; left -= kLongestStep) {
        const float h = std::min(left, kLongestStep);
        // The nearest place in range, equal to the position when it is inside.
        const float bound = std::clamp(position, lowest, 0.0F);
        if (position != bound) {
            if (!m_bounces) {
                velocity = 0;
                return bound;
            }
            const float beyond = position - bound;
            // The speed changes first and then moves the content: 10 points beyond at rest, one
            // full step gives -12.5 points a second and about -0.1 points.
            velocity += (-kSpring * beyond - kDamping * velocity) * h;
            position += velocity * h;
            const float after = position - bound;
            // A change of sign means it has come back over the end. It stops exactly there and
            // does not carry its speed into the content.
            if (after * beyond <= 0 || (std::abs(after) < kEdgeTolerance && std::abs(velocity) < kStopSpeed)) {
                velocity = 0;
                return bound;
            }
            continue;
        }
        if (velocity == 0)
            return position;
        // The exponential slows a fling alike at any frame rate; after one second about 8 percent
        // of the speed is left.
        velocity *= std::exp(-kFriction * h);
        position += velocity * h;
        if (!m_bounces && position != std::clamp(position, lowest, 0.0F)) {
            velocity = 0;
            return std::clamp(position, lowest, 0.0F);
        }
        // Below this speed the fling ends, as the decay alone would never reach 0.
        if (std::abs(velocity) < kStopSpeed)
            velocity = 0;
    }
    return position;
}

void ScrollView::visitContent(Canvas& canvas, const Transform& containerToWorld, Paint paint, const Rect& visible) {
    for (const RefPtr<Node>& child : m_inner->children()) {
        // A node without a size, such as a group, may hold children anywhere.
        const bool hasSize = !child->contentSize().empty();
        const Rect box = child->boundingBox();
        // Both boxes are in the container's coordinates. A child that only touches the edge of the
        // view is left out.
        const bool inSight = box.minX() < visible.maxX() && box.maxX() > visible.minX() &&
                             box.minY() < visible.maxY() && box.maxY() > visible.minY();
        if (!hasSize || inSight)
            child->visit(canvas, containerToWorld, paint);
    }
}

void ScrollView::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    doLayout();
    if (m_background.a > 0)
        canvas.fillRect(toWorld, {{0, 0}, contentSize()}, paint * m_background);
}

void ScrollView::visit(Canvas& canvas, const Transform& parentToWorld, Paint parentPaint) {
    Widget::visit(canvas, parentToWorld, parentPaint);
    // Drawn after the content, so the bar lies on top. It is outside the base's visit, so its
    // transform and paint are worked out here.
    if (m_scrollBar && isVisible())
        drawScrollBar(canvas, parentToWorld * toParentTransform(),
                      parentPaint * Color{tint().r, tint().g, tint().b, opacity()});
}

// The bar is as long against the view as the view is against the content, and stands where the view does.
void ScrollView::drawScrollBar(Canvas& canvas, const Transform& toWorld, Paint paint) const {
    const Size view = contentSize();
    const float inner = m_inner->contentSize().height;
    // Content that fits needs no bar, and leaving here keeps travel above 0 for the division
    // below.
    if (!scrollsY() || inner <= view.height || view.height <= 0)
        return;
    // A view of 400 over 1600 gives a bar of 100; very long content still leaves one twice as long
    // as it is wide.
    const float length = std::max(2 * m_scrollBarWidth, view.height * view.height / inner);
    const float travel = inner - view.height;
    // In that example travel is 1200: at y -1200, the top, fromTop is 0 and the bar starts at 300,
    // its highest place. Clamping keeps it inside the view during an overshoot.
    const float fromTop = std::clamp(m_inner->position().y + travel, 0.0F, travel) / travel;
    const float y = (1 - fromTop) * (view.height - length);
    canvas.fillRect(toWorld, {{view.width - m_scrollBarWidth, y}, {m_scrollBarWidth, length}}, paint * kScrollBarColor);
}

void ScrollView::onExit() {
    // Leaving the scene during a touch counts as its cancelling. If it stayed down, touchBegan()
    // would go on refusing new fingers.
    m_touch.cancelled = m_touch.cancelled || m_touch.down;
    m_touch.down = false;
    m_sender = nullptr;
    Widget::onExit();
}

}  // namespace engine
