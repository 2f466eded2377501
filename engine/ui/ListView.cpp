/*
 * Keeps items in a row or column inside a scroll view's inner container. `m_items` holds the
 * list's order and `m_placed` the span, size and scale each item had when last laid out, index for
 * index. Changes only mark the layout as stale and schedule `doLayout`; methods that need
 * positions call it first themselves. Distances are measured from the start of the list, and the
 * position helpers turn them into container positions, because a column is laid out from the top
 * down while y grows upwards.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

ListView::ListView() = default;

// The container's children were copied in drawing order; the list takes them back in its own order.
ListView::ListView(const ListView& other) : ScrollView(other), m_margin(other.m_margin), m_gravity(other.m_gravity) {
    const auto& theirs = other.innerContainer()->children();
    const auto& mine = innerContainer()->children();
    for (const RefPtr<Node>& item : other.m_items) {
        // Matches by index: an item's place among the original's children is its copy's place
        // among ours. Items no longer in the original's container are left out.
        const auto found = std::ranges::find(theirs, item.get(), &RefPtr<Node>::get);
        const auto at = found - theirs.begin();
        if (found != theirs.end() && at < static_cast<std::ptrdiff_t>(mine.size()))
            m_items.push_back(mine[static_cast<std::size_t>(at)]);
    }
}

// Until then the rows stand where they were; laying out before the next frame puts them where a finger will look.
void ListView::requestLayout() {
    m_layoutDirty = true;
    // If something asks for a position before this runs, the layout is done then, and the
    // scheduled call finds nothing left to do.
    scheduleOnce("layout", 0, [this] { doLayout(); });
}

void ListView::setDirection(ScrollDirection direction) {
    // A list runs along one axis, so `Both` falls back to vertical.
    ScrollView::setDirection(direction == ScrollDirection::Both ? ScrollDirection::Vertical : direction);
    requestLayout();
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    requestLayout();
}

void ListView::setGravity(ListGravity gravity) {
    m_gravity = gravity;
    requestLayout();
}

void ListView::pushBackItem(Node* item) {
    insertItem(item, itemCount());
}

void ListView::insertItem(Node* item, int index) {
    if (!item)
        return;
    // A node has one parent, so an item still held elsewhere is refused and must be removed there
    // first.
    if (item->parent()) {
        logError("ListView::insertItem \"{}\" already has a parent", item->name());
        return;
    }
    // An index out of range goes to the nearer end: with 3 items, -5 becomes 0 and 99 becomes 3.
    const auto at = m_items.begin() + std::clamp(index, 0, itemCount());
    m_items.insert(at, item);
    innerContainer()->addChild(item);
    requestLayout();
}

Node* ListView::removeItem(int index) {
    if (index < 0 || index >= itemCount())
        return nullptr;
    // This reference keeps the item alive while the list and the container let go of theirs. The
    // retain and autorelease below carry it past the return, so a caller who wants to keep the
    // item must retain it or give it a parent.
    const RefPtr<Node> item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    innerContainer()->removeChild(item.get(), false);
    item->retain();
    item->autorelease();
    requestLayout();
    return item.get();
}

void ListView::removeAllItems() {
    m_items.clear();
    innerContainer()->removeAllChildren();
    requestLayout();
}

Node* ListView::item(int index) const {
    return index >= 0 && index < itemCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

int ListView::indexOf(const Node* item) const {
    const auto found = std::ranges::find(m_items, item, &RefPtr<Node>::get);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

// Items don't tell the list when they are resized, rescaled or taken out of the container, so this
// compares them with what was recorded. Positions are not compared: moving an item by hand does
// not bring on a layout. The counts are checked first because the loop indexes both vectors.
bool ListView::needsLayout() const {
    if (m_layoutDirty || m_laidOutView != contentSize() || m_placed.size() != m_items.size())
        return true;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Node& item = *m_items[i];
        const Placed& placed = m_placed[i];
        if (item.parent() != innerContainer() || item.contentSize() != placed.size || item.scaleX() != placed.scaleX ||
            item.scaleY() != placed.scaleY)
            return true;
    }
    return false;
}

void ListView::dropStrays() {
    std::erase_if(m_items, [this](const RefPtr<Node>& item) { return item->parent() != innerContainer(); });
}

void ListView::doLayout() {
    if (!needsLayout())
        return;
    m_layoutDirty = false;
    m_laidOutView = contentSize();
    // Must come before the boxes are measured, so that `boxes`, `m_items` and `m_placed` share
    // their indices.
    dropStrays();
    std::vector<Rect> boxes;
    boxes.reserve(m_items.size());
    float length = 0;
    float breadth = 0;
    for (const RefPtr<Node>& item : m_items) {
        prepareItem(*item);
        boxes.push_back(item->boundingBox());
        length += isVertical() ? boxes.back().size.height : boxes.back().size.width;
        breadth = std::max(breadth, isVertical() ? boxes.back().size.width : boxes.back().size.height);
    }
    // Margins lie only between items. The test also keeps `size() - 1` from wrapping round on an
    // empty list.
    if (!m_items.empty())
        length += m_margin * static_cast<float>(m_items.size() - 1);
    const Size view = contentSize();
    setInnerContainerSize(isVertical() ? Size{view.width, length} : Size{length, view.height});
    // Read back, so that the placing goes by the size the container really has.
    const Size inner = innerContainer()->contentSize();

    // Offset from the starting edge across the list: for an item of 40 in a room of 100, 0, 30 or
    // 60.
    const auto across = [this](float room, float size) {
        switch (m_gravity) {
            case ListGravity::Start:
                return 0.0F;
            case ListGravity::Centre:
                return (room - size) / 2;
            case ListGravity::End:
                return room - size;
        }
        return 0.0F;
    };
    m_placed.assign(m_items.size(), {});
    // A column fills from the top down. Three items 40 high with a margin of 10 in a container of
    // 140 get the spans 140 to 100, 90 to 50 and 40 to 0.
    float cursor = isVertical() ? inner.height : 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Node& item = *m_items[i];
        const Rect box = boxes[i];
        Placed& placed = m_placed[i];
        if (isVertical()) {
            // Start is the left edge across a column.
            place(item, box, {across(inner.width, box.size.width), cursor - box.size.height});
            placed.high = cursor;
            placed.low = cursor - box.size.height;
            cursor = placed.low - m_margin;
        } else {
            // Start is the top edge across a row.
            place(item, box, {cursor, inner.height - box.size.height - across(inner.height, box.size.height)});
            placed.low = cursor;
            placed.high = cursor + box.size.width;
            cursor = placed.high + m_margin;
        }
        placed.size = item.contentSize();
        placed.scaleX = item.scaleX();
        placed.scaleY = item.scaleY();
    }
}

// Moves the item by the gap between its box and the target, which works for any anchor: at x 30
// with its box starting at 10, a target of 0 puts it at 20.
void ListView::place(Node& item, Rect box, Vec2 lowerLeft) {
    item.setPosition(item.position() + (lowerLeft - box.origin));
}

float ListView::scrolledDistance() {
    doLayout();
    const Vec2 position = innerContainerPosition();
    return isVertical() ? position.y - lowestPosition().y : -position.x;
}

// The inverse of `scrolledDistance`; the position across the list is kept.
Vec2 ListView::positionAtDistance(float distance) {
    doLayout();
    const Vec2 position = innerContainerPosition();
    return isVertical() ? Vec2{position.x, lowestPosition().y + distance} : Vec2{-distance, position.y};
}

float ListView::itemStart(int index) {
    doLayout();
    // Checked after the layout, which may have dropped items. A bad index gives 0, so jumping to
    // it goes to the start.
    if (index < 0 || index >= static_cast<int>(m_placed.size()))
        return 0;
    const Placed& placed = m_placed[static_cast<std::size_t>(index)];
    return isVertical() ? innerContainer()->contentSize().height - placed.high : placed.low;
}

void ListView::jumpToItem(int index) {
    jumpTo(positionAtDistance(itemStart(index)));
}

void ListView::jumpToItemCentre(int index) {
    const float start = itemStart(index);
    if (index < 0 || index >= static_cast<int>(m_placed.size()))
        return jumpTo(positionAtDistance(start));
    const Placed& placed = m_placed[static_cast<std::size_t>(index)];
    const float view = isVertical() ? contentSize().height : contentSize().width;
    // With a start of 50, an item of 40 and a view of 60, the distance is 40: the view covers 40
    // to 100 and the item 50 to 90, with 10 on either side.
    jumpTo(positionAtDistance(start + (placed.high - placed.low - view) / 2));
}

void ListView::scrollToItem(int index, float seconds) {
    scrollTo(positionAtDistance(itemStart(index)), seconds);
}

// The rows lie in order along the list, so the ones in sight are found by halving rather than by looking at each.
void ListView::visitContent(Canvas& canvas, const Transform& containerToWorld, Paint paint, const Rect& visible) {
    // Items were added or removed since the last layout, so the spans no longer match them by
    // index and the search can't be used.
    if (m_placed.size() != m_items.size()) {
        ScrollView::visitContent(canvas, containerToWorld, paint, visible);
        return;
    }
    const auto visitAt = [&](std::size_t i) {
        // An item may have left the container since the layout while still listed here.
        if (m_items[i]->parent() == innerContainer())
            m_items[i]->visit(canvas, containerToWorld, paint);
    };
    if (isVertical()) {
        // Going down a column `low` falls, so the items above the visible part come first and are
        // skipped. With the spans 140 to 100, 90 to 50 and 40 to 0 and a visible part from 45 to
        // 95, only the second is drawn.
        const auto first =
            std::ranges::partition_point(m_placed, [&](const Placed& p) { return p.low >= visible.maxY(); });
        for (auto i = static_cast<std::size_t>(first - m_placed.begin());
             i < m_placed.size() && m_placed[i].high > visible.minY(); ++i)
            visitAt(i);
    } else {
        const auto first =
            std::ranges::partition_point(m_placed, [&](const Placed& p) { return p.high <= visible.minX(); });
        for (auto i = static_cast<std::size_t>(first - m_placed.begin());
             i < m_placed.size() && m_placed[i].low < visible.maxX(); ++i)
            visitAt(i);
    }
}

}  // namespace engine
