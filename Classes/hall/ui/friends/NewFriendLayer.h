#pragma once

#include <vector>

#include "core/view/SwipeRow.h"
#include "core/view/ViewBase.h"
#include "hall/data/friends/FriendMessages.h"

namespace engine {
class ListView;
class Payload;
}  // namespace engine

namespace zavolo {

class NewFriendItem;

// "NewFriendLayer", the friend requests to the signed-in user: the waiting ones first, the latest on top, then the
// handled ones in the order they came. It asks for them once it is built, and each list that comes takes the place
// of the rows shown. A row slides left to uncover its delete button; a tap opens the requester's profile.
//
// The screen hears each touch before the rows' widgets, without taking it from the list, which scrolls on it; it
// listens only while it is on stage and no box or loading indicator stands over it, so that a touch on another
// screen never reaches a hidden row. GL thread only.
class NewFriendLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/NewFriendLayer.csb";
    static constexpr int kTouchPriority = -1000;

    static NewFriendLayer* create();

    NewFriendLayer() = default;
    ~NewFriendLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The row under a point of the screen, or null.
    NewFriendItem* getItemByPoint(Vec2 point) const;
    ListView* list() const { return m_list; }

private:
    void loadNewFriendListFinish(const Payload& payload);
    void showNewFriendList();
    void showWhetherEmpty();
    void delNewFriendItemCallBack(const Payload& payload);
    void updateTouchItem(NewFriendItem* row);

    void listenToTouches();
    bool takesTouch(Vec2 point) const;
    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point, bool tapped);

    ListView* m_list = nullptr;
    SwipeGesture m_gesture;
    RefPtr<NewFriendItem> m_touchItem;
    std::vector<wire::CMD_SC_GetApplyListBack> m_records;
};

}  // namespace zavolo
