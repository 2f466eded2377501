#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

// Where items sit across the list: at the left (or top) edge, in the middle, or at the right (or bottom) edge.
enum class ListGravity { Start, Centre, End };

// A scroll view that lays its items out in one column, the first at the top, or in one row, the first at the left,
// with a margin between them. Layout waits until it is needed (the next drawing, touch, query or jump), so a screen
// can add a hundred rows and then jump to the last one. Only the rows in sight are visited when drawing. The inner
// container keeps the items; a removed item is handed back alive. GL thread only.
class ListView : public ScrollView {
public:
    ListView();
    ListView(const ListView& other);
    Node* clone() const override { return cloneOf(*this); }

    // Vertical or horizontal; both is taken as vertical.
    void setDirection(ScrollDirection direction) override;
    float itemsMargin() const { return m_margin; }
    void setItemsMargin(float margin);
    ListGravity gravity() const { return m_gravity; }
    void setGravity(ListGravity gravity);

    void pushBackItem(Node* item);
    // Puts the item before the one at `index`; an index past the end appends.
    void insertItem(Node* item, int index);
    // Takes the item out without ending its actions and timers. It lives until the end of the frame unless somebody
    // keeps it, so that it can be added elsewhere; null for an index out of range.
    Node* removeItem(int index);
    Node* removeLastItem() { return removeItem(itemCount() - 1); }
    void removeAllItems();
    Node* item(int index) const;
    int itemCount() const { return static_cast<int>(m_items.size()); }
    // The index of the item, or -1.
    int indexOf(const Node* item) const;

    // Lays the items out again before the next frame, or sooner when asked. An item's size changes are found by
    // themselves; anything else that moves items calls this.
    void requestLayout();
    void doLayout() override;

    // Brings the item's leading edge (its top, or its left side) to the view's, as far as the content allows.
    void jumpToItem(int index);
    // Brings the item's middle to the view's middle, as far as the content allows.
    void jumpToItemCentre(int index);
    void scrollToItem(int index, float seconds);

protected:
    void visitContent(Canvas& canvas, const Transform& containerToWorld, Paint paint, const Rect& visible) override;
    // Gives an item its size before it is placed; pages take the view's.
    virtual void prepareItem(Node& /*item*/) {}
    bool needsLayout() const;
    // How far the content has been scrolled from its start, and the container position for such a distance.
    float scrolledDistance();
    Vec2 positionAtDistance(float distance);
    // Where the item begins, measured from the start of the content; 0 for an index out of range.
    float itemStart(int index);

private:
    // Where an item was put, along the list: from `low` to `high` in the container's coordinates.
    struct Placed {
        float low = 0;
        float high = 0;
        Size size;
        float scaleX = 1;
        float scaleY = 1;
    };

    bool isVertical() const { return direction() != ScrollDirection::Horizontal; }
    void dropStrays();
    void place(Node& item, Rect box, Vec2 lowerLeft);

    std::vector<RefPtr<Node>> m_items;
    std::vector<Placed> m_placed;
    float m_margin = 0;
    ListGravity m_gravity = ListGravity::Centre;
    bool m_layoutDirty = true;
    Size m_laidOutView;
};

}  // namespace engine
