#pragma once

#include "hall/ui/friends/FriendCandidateItem.h"

namespace zavolo {

class ContactInfo;

// One phone contact in the list of "ContactMailLayer": the contact's name and picture, and what the player can do:
// invite a non-member by SMS, ask a member to be a friend, or read that they are one already. The contact is the
// bridge's, which keeps its records while the list stands. GL thread only.
class ContactMailItem : public FriendCandidateItem {
public:
    static constexpr const char* kLayout = "res/ContactFriendItem.csb";

    // The row of the contact at `index` of the bridge's list; null when it cannot be set up.
    static ContactMailItem* create(int index, AddCallback onAdd);

    virtual bool initWithInfo(int index, AddCallback onAdd);

private:
    void onClickAdd() override;
    void onClickInvite();

    Button* m_invite = nullptr;
    ContactInfo* m_info = nullptr;
    int m_index = 0;
};

}  // namespace zavolo
