#pragma once

#include "hall/ui/friends/FriendCandidateItem.h"

namespace zavolo {

class AccountFriend;

// One friend of the social-network account in the list of "FaceBookFriendLayer". At first only the name shows; once
// the member look-up has named the friend's member id, the row shows their picture and either the add button or
// that they are a friend already. The friend is the account bridge's, which keeps its list while the row stands.
// GL thread only.
class FaceBookFriendItem : public FriendCandidateItem {
public:
    static constexpr const char* kLayout = "res/FaceBookFriendItem.csb";

    // The row of the friend at `index` of the account bridge's list; null when it cannot be set up.
    static FaceBookFriendItem* create(int index, AddCallback onAdd);

    virtual bool initWithInfo(int index, AddCallback onAdd);
    void setUserID(int memberID);
    int userID() const { return m_memberID; }

private:
    void onClickAdd() override;

    AccountFriend* m_friend = nullptr;
    int m_memberID = 0;
    int m_index = 0;
};

}  // namespace zavolo
