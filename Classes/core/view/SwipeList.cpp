#include "core/view/SwipeList.h"

#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "engine/input/Touch.h"
#include "engine/ui/ListView.h"

namespace zavolo {
namespace {

bool isShown(const Node& node) {
    for (const Node* shown = &node; shown; shown = shown->parent()) {
        if (!shown->isVisible())
            return false;
    }
    return true;
}

}  // namespace

void SwipeListRow::move(float step) {
    if (slides())
        m_swipe.move(step);
}

void SwipeListRow::moveLeft() {
    if (slides())
        m_swipe.open();
}

void SwipeListRow::moveRight() {
    if (slides())
        m_swipe.close();
}

void SwipeListRow::moveRecover() {
    if (slides())
        m_swipe.recover();
}

SwipeList::~SwipeList() {
    stop();
}

void SwipeList::start(Node& owner) {
    stop();
    m_listener = make<TouchListener>();
    m_listener->swallows = false;
    m_listener->onBegan = [this](const Touch& touch) {
        if (!takesTouch(touch.location))
            return false;
        touchBegan(touch.location);
        return true;
    };
    m_listener->onMoved = [this](const Touch& touch) { touchMoved(touch.location); };
    m_listener->onEnded = [this](const Touch& touch) { touchEnded(touch.location, true); };
    m_listener->onCancelled = [this](const Touch& touch) { touchEnded(touch.location, false); };
    m_owner = &owner;
    owner.addTouchListener(m_listener.get(), kTouchPriority);
}

void SwipeList::stop() {
    if (!m_listener)
        return;
    m_owner->removeTouchListeners();
    m_owner = nullptr;
    m_listener = nullptr;
}

SwipeListRow* SwipeList::getItemByPoint(Vec2 point) const {
    if (!m_list)
        return nullptr;
    const Vec2 local = m_list->innerContainer()->toLocal(point);
    for (int index = 0; index < m_list->itemCount(); ++index) {
        auto* row = dynamic_cast<SwipeListRow*>(m_list->item(index));
        if (row && Rect{row->position(), row->contentSize()}.contains(local))
            return row;
    }
    return nullptr;
}

void SwipeList::forget(const SwipeListRow* row) {
    if (row && m_touchItem == row)
        m_touchItem = nullptr;
}

bool SwipeList::takesTouch(Vec2 point) const {
    return m_list && m_owner && m_owner->isRunning() && isShown(*m_owner) && !Loading::IsShow() &&
           !MessageBox::IsShow() && m_list->worldBox().contains(point);
}

void SwipeList::touchBegan(Vec2 point) {
    m_gesture.begin(point);
    updateTouchItem(getItemByPoint(point));
    if (m_touchItem)
        m_touchItem->inTouch();
}

void SwipeList::touchMoved(Vec2 point) {
    if (m_touchItem)
        m_gesture.follow(*m_touchItem, point);
}

void SwipeList::touchEnded(Vec2 point, bool tapped) {
    if (!m_touchItem)
        return;
    const RefPtr<SwipeListRow> row = m_touchItem;
    row->outTouch();
    if (m_gesture.finish(*row, point) && tapped)
        row->doClick(point);
}

// Touching another row, or no row, springs back the one touched before.
void SwipeList::updateTouchItem(SwipeListRow* row) {
    if (row && m_touchItem && row->swipeKey() == m_touchItem->swipeKey())
        return;
    if (m_touchItem)
        m_touchItem->moveRecover();
    m_touchItem = row;
}

}  // namespace zavolo
