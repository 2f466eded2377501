/*
 * Turns touches into a whole-number percent and draws a track, progress bar and thumb from it. A
 * touch that the base widget accepts goes to follow, which converts its place along the width to a
 * percent and calls the handler if that changed. The setters write the same m_percent silently.
 * Drawing derives the thumb's place from m_percent and the maximum each time, so no separate
 * position has to be kept in step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Color kPressedShade = Color::rgb(220, 220, 220);
constexpr Color kDisabledShade{190, 190, 190, 150};

// A track's ends are round: the stretch runs between two half-heights.
Insets roundEnds(const Picture& picture) {
    // A bar 20 high gets 10 at the left and right and 9 at the top and bottom, so a band 2 high is
    // left to stretch. The max keeps the caps from going negative on a bar less than 2 high.
    const Size size = picture.size();
    const float end = std::floor(size.height / 2);
    const float cap = std::max(0.0F, end - 1);
    return {.left = end, .top = cap, .right = end, .bottom = cap};
}

}  // namespace

Slider::Slider() {
    setTouchEnabled(true);
}

Slider::Slider(const Pictures& pictures) : Slider() {
    setPictures(pictures);
}

Slider::Slider(const Slider& other)
    : Widget(other),
      m_track(other.m_track),
      m_progress(other.m_progress),
      m_thumb(other.m_thumb),
      m_thumbPressed(other.m_thumbPressed),
      m_thumbDisabled(other.m_thumbDisabled),
      m_percent(other.m_percent),
      m_maxPercent(other.m_maxPercent),
      m_fixedSize(other.m_fixedSize) {}

void Slider::setPictures(const Pictures& pictures) {
    m_track.setPath(pictures.track);
    m_progress.setPath(pictures.progress);
    m_thumb.setPath(pictures.thumb);
    m_thumbPressed.setPath(pictures.thumbPressed);
    m_thumbDisabled.setPath(pictures.thumbDisabled);
    // Each call turns slicing back on and recomputes the insets, so setNineSliced and setInsets
    // have to come after it to last.
    for (Picture* bar : {&m_track, &m_progress}) {
        bar->setNineSliced(true);
        bar->setInsets(roundEnds(*bar));
    }
    // The base version is called so that m_fixedSize stays false and the next set of pictures can
    // size the slider again.
    if (!m_fixedSize)
        Widget::setContentSize({m_track.size().width, std::max(m_track.size().height, m_thumb.size().height)});
}

void Slider::setNineSliced(bool nineSliced) {
    m_track.setNineSliced(nineSliced);
    m_progress.setNineSliced(nineSliced);
}

void Slider::setInsets(const Insets& insets) {
    m_track.setInsets(insets);
    m_progress.setInsets(insets);
}

void Slider::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, m_maxPercent);
}

void Slider::setMaxPercent(int maxPercent) {
    // At least 1, because draw divides by it. The percent is then clamped again, so 80 becomes 50
    // when the maximum drops to 50; the handler isn't told.
    m_maxPercent = std::max(1, maxPercent);
    setPercent(m_percent);
}

void Slider::setContentSize(Size size) {
    m_fixedSize = true;
    Widget::setContentSize(size);
}

bool Slider::hitTest(Vec2 world) const {
    const Size size = contentSize();
    // With a box 10 high and a thumb 30 high, reach is 10 above and below. The sides grow by half
    // the thumb's width, since its centre travels right to both ends.
    const float reach = std::max(0.0F, thumbHalfHeight() - size.height / 2);
    const float side = m_thumb.size().width / 2;
    const Rect area{{-side, -reach}, {size.width + 2 * side, size.height + 2 * reach}};
    return area.contains(toLocal(world)) && isInsideClips(world);
}

bool Slider::touchBegan(const Touch& touch) {
    if (!Widget::touchBegan(touch))
        return false;
    follow(touch.location);
    return true;
}

// A scroll view around it may take the touch over during the move; the thumb then stays where it is.
void Slider::touchMoved(const Touch& touch) {
    Widget::touchMoved(touch);
    if (isEnabled() && !hasYieldedTouch())
        follow(touch.location);
}

void Slider::follow(Vec2 world) {
    // The floor of 1 avoids dividing by a zero width. At x = 50 of 200 with a maximum of 10, the
    // share is 0.25 and 2.5 rounds to 3.
    const float width = std::max(1.0F, contentSize().width);
    const float share = std::clamp(toLocal(world).x / width, 0.0F, 1.0F);
    const int percent = static_cast<int>(std::lround(share * static_cast<float>(m_maxPercent)));
    if (percent == m_percent)
        return;
    m_percent = percent;
    if (m_percentHandler) {
        // The handler may drop the last reference to this slider or install another handler, so
        // both the slider and a copy of the function are held during the call.
        const RefPtr<Slider> keepAlive = this;
        const auto handler = m_percentHandler;
        handler(m_percent);
    }
}

float Slider::thumbHalfHeight() const {
    return m_thumb.size().height / 2;
}

void Slider::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    const Size size = contentSize();
    const Color base = isEnabled() ? paint : paint * kDisabledShade;
    // In a box taller than the track the bar keeps the track's height and is centred: 10 in a box
    // of 30 starts at 10.
    const float barHeight = m_track.isEmpty() ? size.height : std::min(size.height, m_track.size().height);
    const float barBottom = (size.height - barHeight) / 2;
    const float reached = size.width * static_cast<float>(m_percent) / static_cast<float>(m_maxPercent);
    m_track.draw(canvas, toWorld, {{0, barBottom}, {size.width, barHeight}}, base);
    m_progress.draw(canvas, toWorld, {{0, barBottom}, {reached, barHeight}}, base);

    // A missing disabled or pressed picture falls back to the normal thumb, which is darkened by
    // the shade when pressed.
    const Picture* thumb = &m_thumb;
    Color shade = colors::kWhite;
    if (!isEnabled())
        thumb = m_thumbDisabled.isEmpty() ? &m_thumb : &m_thumbDisabled;
    else if (isHighlighted() && m_thumbPressed.isEmpty())
        shade = kPressedShade;
    else if (isHighlighted())
        thumb = &m_thumbPressed;
    const Size thumbSize = thumb->size();
    const Vec2 corner{reached - thumbSize.width / 2, size.height / 2 - thumbSize.height / 2};
    thumb->draw(canvas, toWorld, {corner, thumbSize}, base * shade);
}

}  // namespace engine
