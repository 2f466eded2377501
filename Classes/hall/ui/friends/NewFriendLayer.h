#pragma once

#include <vector>

#include "core/view/SwipeList.h"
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
// A SwipeList hears each touch before the rows' widgets, while the screen is on stage and no box or loading indicator
// stands over it. GL thread only.
class NewFriendLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/NewFriendLayer.csb";

    static NewFriendLayer* create();

    NewFriendLayer() = default;
    ~NewFriendLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    ListView* list() const { return m_list; }

private:
    void loadNewFriendListFinish(const Payload& payload);
    void showNewFriendList();
    void showWhetherEmpty();
    void delNewFriendItemCallBack(const Payload& payload);

    ListView* m_list = nullptr;
    SwipeList m_swipe{m_list};
    std::vector<wire::CMD_SC_GetApplyListBack> m_records;
};

}  // namespace zavolo
