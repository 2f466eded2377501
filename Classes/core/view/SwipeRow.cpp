#include "core/view/SwipeRow.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace zavolo {

void SwipeGesture::begin(Vec2 point) {
    m_start = point;
    m_swiped = false;
}

SwipeGesture::Move SwipeGesture::move(Vec2 point, float& step) {
    const Vec2 previous = m_previous;
    m_previous = point;
    if (std::abs(point.y - m_start.y) > kCloseDistance)
        return Move::Close;
    if (std::abs(point.x - m_start.x) < kSwipeDistance)
        return Move::Nothing;
    m_swiped = true;
    m_leftStep = point.x < previous.x;
    step = (point.x - previous.x) * kDragShare;
    return Move::Drag;
}

SwipeGesture::Release SwipeGesture::release() const {
    if (!m_leftStep)
        return Release::Close;
    return m_swiped ? Release::Open : Release::Stay;
}

bool SwipeGesture::isTap(Vec2 end) const {
    return std::abs(end.x - m_start.x) < kTapDistance && std::abs(end.y - m_start.y) < kTapDistance;
}

void SwipeRow::bind(Node& content, float openOffset) {
    m_content = &content;
    m_openOffset = std::min(openOffset, 0.0F);
}

void SwipeRow::move(float step) {
    if (!m_content)
        return;
    m_offset = std::clamp(m_offset + step, m_openOffset, 0.0F);
    m_content->setPosition(m_offset, 0);
}

void SwipeRow::open() {
    slideTo(m_openOffset, kSlideSeconds, false);
}

void SwipeRow::close() {
    slideTo(0, kSlideSeconds, false);
}

void SwipeRow::recover() {
    slideTo(0, kRecoverSeconds, true);
}

void SwipeRow::slideTo(float offset, float seconds, bool springs) {
    if (!m_content)
        return;
    m_offset = offset;
    m_content->stopAllActions();
    TimedAction* slide = actions::moveTo(seconds, {offset, 0});
    m_content->runAction(springs ? actions::exponentialIn(slide) : actions::sineOut(slide));
}

}  // namespace zavolo
