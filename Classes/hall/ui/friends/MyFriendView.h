#pragma once

#include <vector>

#include "core/view/ViewBase.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace zavolo {

class FriendData;

// The friend list in a second form: the same sections by initial as "FriendsLayer", laid out by hand on a scroll
// view, each row with the friend's nickname, signature and last sign-in as the server wrote it. The entry at the top
// opens the friend requests, the title bar's word adds friends, and a row opens the friend's profile. No view name
// opens it; whoever creates it shows it as a view. It redraws from the friend list every time that changes, and asks
// for the list until it has come. GL thread only.
class MyFriendView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/MyFriendLayer.csb";
    static constexpr const char* kRowLayout = "res/friendItem.csb";
    static constexpr const char* kOrigin = "MyFriend";

    static MyFriendView* create();

    MyFriendView() = default;
    ~MyFriendView() override;

    bool init() override;

    ScrollView* scroll() const { return m_scroll; }
    // The headers and rows now shown, from the top.
    const std::vector<Node*>& items() const { return m_items; }

private:
    void loadContactsListFinish();
    Node* makeRow(const FriendData& data);
    void onClickFriend(int userID);
    void cleanFriendList();

    Node* m_root = nullptr;
    Button* m_newFriend = nullptr;
    ScrollView* m_scroll = nullptr;
    std::vector<Node*> m_items;
};

}  // namespace zavolo
