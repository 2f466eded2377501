/*
 * Turns a scrolling list into pages that settle one at a time. A release or a wheel notch picks a
 * page and goes through scrollToPage(), which notes the target in m_turningTo and starts the
 * glide; scrollArrived() then makes it the current page and tells the handler. Setting the page
 * directly or a new layout moves the content without that report.
 */
#include "engine/ui/PageView.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kFlickSpeed = 300;  // Points a second above which a release turns the page whatever the distance.

}  // namespace

PageView::PageView() {
    setDirection(ScrollDirection::Horizontal);
}

PageView::PageView(const PageView& other) : ListView(other), m_current(other.m_current) {}

Node* PageView::removePage(int index) {
    Node* removed = removeItem(index);
    m_current = clampedPage(m_current);
    return removed;
}

void PageView::removeAllPages() {
    removeAllItems();
    m_current = 0;
}

float PageView::pageLength() const {
    // The margin counts as part of the step: a view 320 wide with margin 10 puts page 2 at 660.
    const Size view = contentSize();
    return (direction() == ScrollDirection::Horizontal ? view.width : view.height) + itemsMargin();
}

void PageView::doLayout() {
    if (!needsLayout())
        return;
    ListView::doLayout();
    // A resized view or a changed set of pages shows the current page whole again.
    m_current = clampedPage(m_current);
    // A finger or a turn under way keeps the position it has.
    if (!scrollTouch().down && !m_turningTo)
        setInnerContainerPosition(positionAtDistance(static_cast<float>(m_current) * pageLength()));
}

void PageView::setCurrentPage(int index) {
    doLayout();
    m_turningTo.reset();
    m_current = clampedPage(index);
    jumpTo(positionAtDistance(static_cast<float>(m_current) * pageLength()));
}

void PageView::scrollToPage(int index, float seconds) {
    doLayout();
    // Noted before scrollTo(), which calls scrollArrived() at once when seconds is 0 or less.
    m_turningTo = clampedPage(index);
    scrollTo(positionAtDistance(static_cast<float>(*m_turningTo) * pageLength()), seconds);
}

void PageView::released(Vec2 velocity) {
    const float length = pageLength();
    if (length <= 0 || pageCount() == 0)
        return;
    // Content moving up or to the left brings the next page.
    const float forward = direction() == ScrollDirection::Horizontal ? -velocity.x : velocity.y;
    // With pages 330 apart, a distance of 500 rounds to page 2.
    const int nearest = static_cast<int>(std::lround(scrolledDistance() / length));
    const int flicked = m_current + (forward > 0 ? 1 : -1);
    scrollToPage(std::abs(forward) > kFlickSpeed ? flicked : nearest);
}

void PageView::scrollArrived() {
    if (!m_turningTo)
        return;
    const int arrived = *m_turningTo;
    // Cleared before the handler runs, so that it can start another turn.
    m_turningTo.reset();
    if (arrived == m_current)
        return;
    m_current = arrived;
    if (m_turnHandler) {
        const RefPtr<PageView> keepAlive = this;
        const auto handler = m_turnHandler;
        handler(arrived);
    }
}

void PageView::wheelTurned(float amount) {
    // Counts from a turn still under way, so two quick notches turn two pages.
    if (amount != 0 && !scrollTouch().down)
        scrollToPage(m_turningTo.value_or(m_current) + (amount > 0 ? -1 : 1));
}

}  // namespace engine
