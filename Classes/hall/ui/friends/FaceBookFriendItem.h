#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"

namespace engine {
class Button;
class ImageView;
class Text;
}  // namespace engine

namespace zavolo {

class AccountFriend;

// One friend of the social-network account in the list of "FaceBookFriendLayer". At first only the name shows; once
// the member look-up has named the friend's member id, the row shows their picture and either the add button or
// that they are a friend already. The friend is the account bridge's, which keeps its list while the row stands.
// The row itself does not take taps, so the list under it still scrolls. GL thread only.
class FaceBookFriendItem : public Layout {
public:
    static constexpr const char* kLayout = "res/FaceBookFriendItem.csb";
    using AddCallback = std::function<void(int memberID, const char* name)>;

    // The row of the friend at `index` of the account bridge's list; null when it cannot be set up.
    static FaceBookFriendItem* create(int index, AddCallback onAdd);

    virtual bool initWithInfo(int index, AddCallback onAdd);
    void setUserID(int memberID);
    int userID() const { return m_memberID; }

private:
    void onClickAdd();

    Button* m_item = nullptr;
    ImageView* m_headIcon = nullptr;
    Button* m_add = nullptr;
    Text* m_state = nullptr;
    Node* m_root = nullptr;
    AccountFriend* m_friend = nullptr;
    int m_memberID = 0;
    int m_index = 0;
    AddCallback m_onAdd;
};

}  // namespace zavolo
