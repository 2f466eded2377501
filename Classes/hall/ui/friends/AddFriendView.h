#pragma once

#include "core/view/ViewBase.h"

namespace engine {
class ScrollView;
class TextField;
}  // namespace engine

namespace zavolo {

// "AddFriendView", the hub for finding friends: a search by name or id, which opens "SearchFriendLayer" and then
// asks the server; the social-network friends; an invitation through the device; and the phone contacts. It asks
// for the friend list while that has not come since the sign-in, so that the screens behind it can tell friends
// from strangers. GL thread only.
class AddFriendView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/AddFriendLayer.csb";
    // The longest search key, in bytes.
    static constexpr int kMostKeyBytes = 64;

    static AddFriendView* create();

    bool init() override;

private:
    void bindEntry(const char* entry, const char* word, const char* textKey, std::function<void()> action);
    void onClickSearchFriend();

    ScrollView* m_scroll = nullptr;
    TextField* m_searchField = nullptr;
};

}  // namespace zavolo
