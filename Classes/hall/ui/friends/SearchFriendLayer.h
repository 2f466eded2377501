#pragma once

#include <map>

#include "core/view/ViewBase.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/ui/friends/FriendRequestSlot.h"

namespace engine {
class ListView;
class Payload;
}  // namespace engine

namespace zavolo {

// "SearchFriendLayer", the users that a friend search found, the signed-in user left out: a tap on a row opens the
// profile, and the row's add button opens the friend request screen over this one. It is opened empty, just before
// the search goes out, and fills when the answer comes; a later answer adds its rows below. The screen keeps a copy
// of each shown record, the first of an id. GL thread only.
class SearchFriendLayer : public ViewBase {
public:
    static constexpr const char* kRowLayout = "res/searchFriendItem.csb";
    static constexpr const char* kOrigin = "SearchFriend";

    static SearchFriendLayer* create();

    bool init() override;

    const FriendRequestSlot& requestSlot() const { return m_request; }

private:
    void loadSearchFriendFinish(const Payload& payload);
    Node* makeRow(const wire::CMD_SC_SearchFriendBack& record);
    void onClickFriendItem(int userID);
    void onClickAddFriend(int userID);

    ListView* m_list = nullptr;
    FriendRequestSlot m_request{*this};
    std::map<int, wire::CMD_SC_SearchFriendBack> m_records;
};

}  // namespace zavolo
