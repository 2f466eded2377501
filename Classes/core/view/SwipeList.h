#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/view/SwipeRow.h"
#include "engine/ui/Layout.h"

namespace engine {
class ListView;
class TouchListener;
}  // namespace engine

namespace zavolo {

// A row of a list whose rows slide left to uncover a button (see SwipeGesture): the row's content slides inside the
// row, unless the row says it stays. GL thread only.
class SwipeListRow : public Layout {
public:
    // Two rows with one key are one row to the gesture.
    virtual std::string swipeKey() const = 0;
    // A tap that ended at `point`, in world space.
    virtual void doClick(Vec2 point) = 0;
    virtual bool slides() const { return true; }
    // A finger comes down on the row, and leaves it.
    virtual void inTouch() {}
    virtual void outTouch() {}

    void move(float step);
    void moveLeft();
    void moveRight();
    void moveRecover();
    const SwipeRow& swipe() const { return m_swipe; }

protected:
    SwipeRow m_swipe;
};

// Follows the touches on a list of SwipeListRows before the list's widgets hear them, without taking them from the
// list view, which scrolls on them: it slides the touched row open or closed, springs back the one touched before,
// and taps a row. Only touches that begin inside the list's area count, while the owner and all that holds it are
// shown, and none while a message box or the loading mark is up, so that a touch on another screen never reaches a
// hidden row. The owner starts it when it enters the scene and stops it when it leaves, which ends the owner's own
// touch listeners, and says when it removes a row. GL thread only.
class SwipeList {
public:
    static constexpr int kTouchPriority = -1000;

    explicit SwipeList(ListView*& list) : m_list(list) {}
    ~SwipeList();

    void start(Node& owner);
    void stop();
    // The row under a point of the screen, or null.
    SwipeListRow* getItemByPoint(Vec2 point) const;
    // A row leaves the list.
    void forget(const SwipeListRow* row);
    // Springs back the row touched last, and forgets it.
    void recoverTouched() { updateTouchItem(nullptr); }
    SwipeListRow* touched() const { return m_touchItem.get(); }

private:
    bool takesTouch(Vec2 point) const;
    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point, bool tapped);
    void updateTouchItem(SwipeListRow* row);

    ListView*& m_list;
    Node* m_owner = nullptr;
    RefPtr<TouchListener> m_listener;
    SwipeGesture m_gesture;
    RefPtr<SwipeListRow> m_touchItem;
};

}  // namespace zavolo
