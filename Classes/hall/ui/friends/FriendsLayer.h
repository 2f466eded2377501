#pragma once

#include <vector>

#include "core/view/ViewBase.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

namespace zavolo {

class ContactFriendItem;
class RedSign;

// "FriendsLayer", the signed-in user's friends in sections by initial, under the entry to the friend requests, whose
// badge shows while new ones wait; the title bar's word adds friends. It keeps nothing of its own: it redraws from
// the friend list every time that changes, and asks for the list until it has come. GL thread only.
class FriendsLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/ContactFriendsLayer.csb";

    static FriendsLayer* create();

    FriendsLayer() = default;
    ~FriendsLayer() override;

    bool init() override;

    ListView* list() const { return m_list; }
    const std::vector<ContactFriendItem*>& rows() const { return m_rows; }
    RedSign* newFriendSign() const { return m_newFriendSign; }

private:
    void loadContactsListFinish();
    void onNewFriendNewMsgBack();
    void cleanFriendList();
    bool getClickItemFlag() const;

    Node* m_root = nullptr;
    ListView* m_list = nullptr;
    RedSign* m_newFriendSign = nullptr;
    std::vector<ContactFriendItem*> m_rows;
    std::vector<Widget*> m_headers;
};

}  // namespace zavolo
