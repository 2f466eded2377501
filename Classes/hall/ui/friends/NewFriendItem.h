#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/view/SwipeList.h"
#include "hall/data/friends/FriendMessages.h"

namespace engine {
class ImageView;
}  // namespace engine

namespace zavolo {

// One friend request: the requester's picture, nickname and words, and the accept button while the request waits,
// or the word that it was accepted. The row is wider than the screen: sliding it left uncovers the delete button
// past the right edge. A tap opens the requester's profile. The row hears every accepted request for its whole life,
// so that one accepted from the profile, while the list is covered, changes it as well. GL thread only.
class NewFriendItem : public SwipeListRow {
public:
    static constexpr const char* kLayout = "res/newFriendItem.csb";
    static constexpr const char* kWaitingPicture = "res/common/newfriend/tishi.png";
    static constexpr const char* kAcceptedPicture = "res/common/newfriend/tishi2.png";

    static NewFriendItem* create(const wire::CMD_SC_GetApplyListBack& record);

    NewFriendItem() = default;
    ~NewFriendItem() override;

    virtual bool initWithInfo(const wire::CMD_SC_GetApplyListBack& record);

    int getFriendId() const { return m_record.userID; }
    int getState() const { return m_record.state; }
    // Takes the row's request out of the new ones, lowering their count, unless it is out already.
    void stopCountingAsNew();

    std::string swipeKey() const override { return std::to_string(getFriendId()); }
    void doClick(Vec2 point) override;
    bool isOpen() const { return m_swipe.isOpen(); }
    float offset() const { return m_swipe.offset(); }

private:
    void onClickAccept();
    void onClickDelete();
    void addFriendCallBack(const Payload& payload);
    void showAccepted(bool accepted);

    Node* m_root = nullptr;
    wire::CMD_SC_GetApplyListBack m_record{};
    ImageView* m_body = nullptr;
    // Whether the request still counts among the new ones: it waited when it came, and has been neither accepted
    // nor deleted since.
    bool m_countsAsNew = false;
};

}  // namespace zavolo
