/*
 * Keeps an on/off value and shows it as a thumb sliding between two cross-faded tracks. A click
 * flips the value through setOn, which starts the slide and then calls the value handler. m_on
 * changes at once, while m_thumbPlace, from 0 for off to 1 for on, catches up frame by frame and
 * is what draw reads.
 */
#include "engine/ui/Switch.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kSlideTimer = "switch.slide";
constexpr Color kDisabledShade{190, 190, 190, 150};

std::uint8_t fraction(float share) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(share, 0.0F, 1.0F) * 255));
}

}  // namespace

Switch::Switch() {
    setTouchEnabled(true);
}

Switch::Switch(std::string_view trackOn, std::string_view trackOff, std::string_view thumb) : Switch() {
    setPictures(trackOn, trackOff, thumb);
}

// A copy taken in the middle of a slide starts with its thumb at rest at the end that matches
// m_on.
Switch::Switch(const Switch& other)
    : Widget(other),
      m_trackOn(other.m_trackOn),
      m_trackOff(other.m_trackOff),
      m_thumb(other.m_thumb),
      m_on(other.m_on),
      m_thumbPlace(other.m_on ? 1.0F : 0.0F),
      m_fixedSize(other.m_fixedSize) {}

void Switch::setPictures(std::string_view trackOn, std::string_view trackOff, std::string_view thumb) {
    m_trackOn.setPath(trackOn);
    m_trackOff.setPath(trackOff);
    m_thumb.setPath(thumb);
    if (!m_fixedSize)
        Widget::setContentSize(m_trackOff.isEmpty() ? m_trackOn.size() : m_trackOff.size());
}

void Switch::setContentSize(Size size) {
    m_fixedSize = true;
    Widget::setContentSize(size);
}

void Switch::setOn(bool on, bool animated) {
    // The handler runs on every call, even when the value stays the same, and may release the
    // switch or replace the handler; hence the reference and the copy.
    const RefPtr<Switch> keepAlive = this;
    m_on = on;
    slideThumb(animated);
    if (m_valueHandler) {
        const auto handler = m_valueHandler;
        handler(m_on);
    }
}

void Switch::clicked() {
    // Held here as well, because Widget::clicked still runs on this object after the value handler
    // has returned.
    const RefPtr<Switch> keepAlive = this;
    setOn(!m_on, true);
    Widget::clicked();
}

void Switch::slideThumb(bool animated) {
    const float target = m_on ? 1.0F : 0.0F;
    if (!animated || !isRunning()) {
        unschedule(kSlideTimer);
        m_thumbPlace = target;
        return;
    }
    // The goal is read from m_on each frame, so a flip in mid-slide turns the thumb round from
    // where it is. Clamping with min and max lands exactly on the goal, which the equality test
    // needs to end the timer.
    scheduleEveryFrame(kSlideTimer, [this](float elapsed) {
        const float goal = m_on ? 1.0F : 0.0F;
        const float step = elapsed / kSlideSeconds;
        m_thumbPlace = goal > m_thumbPlace ? std::min(goal, m_thumbPlace + step) : std::max(goal, m_thumbPlace - step);
        if (m_thumbPlace == goal)
            unschedule(kSlideTimer);
    });
}

// The on track fades in as the thumb slides over. The track keeps its shape in a box that may be larger, as a
// touch target is; the thumb is scaled with it, and down to the track's height when it is taller.
void Switch::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    // The off picture sets the shape when there is one, and the on picture is drawn into the same
    // rectangle.
    const Picture& shape = m_trackOff.isEmpty() ? m_trackOn : m_trackOff;
    const Rect track = shape.fitted({{0, 0}, contentSize()});
    const Color base = isEnabled() ? paint : paint * kDisabledShade;
    m_trackOff.draw(canvas, toWorld, track, base * Color{255, 255, 255, fraction(1 - m_thumbPlace)});
    m_trackOn.draw(canvas, toWorld, track, base * Color{255, 255, 255, fraction(m_thumbPlace)});
    if (m_thumb.isEmpty())
        return;
    // With a 100 by 50 track shown at 50 by 25, a 60 by 60 thumb scales to 30, then to 25 to fit
    // the height. That leaves a travel of 25, so halfway puts its left edge 12.5 into the track.
    const float scale = shape.isEmpty() ? 1 : track.size.width / shape.size().width;
    const Size thumb = m_thumb.size() * scale;
    const Size shown = thumb * std::min(1.0F, track.size.height / thumb.height);
    const float travel = track.size.width - shown.width;
    const Rect place{{track.minX() + travel * m_thumbPlace, track.centre().y - shown.height / 2}, shown};
    m_thumb.draw(canvas, toWorld, place, base);
}

}  // namespace engine
