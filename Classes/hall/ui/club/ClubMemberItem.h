#pragma once

#include <string>

#include "core/view/SwipeList.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"

namespace zavolo {

// What one member row is built from: the club, its creator and the member's record. Counted; the row keeps it.
class clubMemberItemInfo : public clubBaseInfo {
public:
    static clubMemberItemInfo* create() { return make<clubMemberItemInfo>(); }

    int m_createrID = 0;
    wire::CMD_SC_GetClubMemberInfoBack m_member{};
};

// One member of a club: the picture, the name and the last sign-in, with a mark for the club's creator. For the
// creator who looks at the list, the row of any other member slides left to uncover a button that asks the server to
// remove that member; nobody else is offered it. A tap on another person's row opens the profile, unless the row is
// open, when the tap closes it. GL thread only.
class ClubMemberItem : public SwipeListRow {
public:
    static constexpr const char* kLayout = "res/ClubMemberItem.csb";
    static constexpr const char* kOrigin = "ClubMember";
    static constexpr float kSeconds = 0.35F;

    // The row's user and the club's creator, as two bits.
    enum Role : int { Member = 0, Creator = 1, Viewer = 2, ViewerCreator = 3 };

    static ClubMemberItem* create(clubMemberItemInfo* info);

    ClubMemberItem() = default;
    ~ClubMemberItem() override;

    virtual bool initWithInfo(clubMemberItemInfo* info);

    int getFriendId() const { return m_info ? m_info->m_member.userID.value() : 0; }
    Role role() const { return m_role; }

    std::string swipeKey() const override { return std::to_string(getFriendId()); }
    void doClick(Vec2 point) override;
    bool slides() const override;

private:
    void onClickDelete();
    void openProfile() const;

    RefPtr<clubMemberItemInfo> m_info;
    Role m_role = Member;
    Node* m_root = nullptr;
    Node* m_item = nullptr;
};

}  // namespace zavolo
