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

class ContactInfo;

// One phone contact in the list of "ContactMailLayer": the contact's name and picture, and what the player can do:
// invite a non-member by SMS, ask a member to be a friend, or read that they are one already. The contact is the
// bridge's, which keeps its records while the list stands. The row itself does not take taps, so the list under it
// still scrolls. GL thread only.
class ContactMailItem : public Layout {
public:
    static constexpr const char* kLayout = "res/ContactFriendItem.csb";
    using AddCallback = std::function<void(int memberID, const char* name)>;

    // The row of the contact at `index` of the bridge's list; null when it cannot be set up.
    static ContactMailItem* create(int index, AddCallback onAdd);

    virtual bool initWithInfo(int index, AddCallback onAdd);

private:
    void onClickAdd();
    void onClickInvite();

    Button* m_item = nullptr;
    ImageView* m_headIcon = nullptr;
    Button* m_add = nullptr;
    Button* m_invite = nullptr;
    Text* m_state = nullptr;
    Node* m_root = nullptr;
    ContactInfo* m_info = nullptr;
    int m_index = 0;
    AddCallback m_onAdd;
};

}  // namespace zavolo
