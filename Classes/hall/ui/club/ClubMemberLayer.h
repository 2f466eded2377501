#pragma once

#include "core/view/PagedList.h"
#include "core/view/SwipeList.h"
#include "core/view/ViewBase.h"
#include "hall/data/clubs/clubMemberInfo.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

class ClubMemberItem;
class TopBar;

// "ClubMemberLayer": the members of one club, from the `clubMemberInfo` it is opened with, which brings the members
// the club's screen has received. Ten more come each time the list is scrolled to its end, one page asked for at a
// time, until the server's list has been walked to the club's member count; a member already listed is not listed
// twice. The club's
// creator swipes a member's row open to remove that member; the row goes when the server confirms. Coming back
// from a member's profile keeps the list as it was. GL thread only.
class ClubMemberLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/NewFriendLayer.csb";
    static constexpr int kPageSize = 10;

    static ClubMemberLayer* create();

    ClubMemberLayer() = default;
    ~ClubMemberLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    ListView* memberList() const { return m_list; }
    const PagedList& paging() const { return m_paging; }
    ClubMemberItem* rowOf(int userID) const;

private:
    void takePayload();
    void requestPage(int offset, int count);
    void showTitle();
    void loadClubMemberListFinish();
    // Adds the rows of members not listed yet, at the end; how many were added.
    int addMembers(const std::vector<wire::CMD_SC_GetClubMemberInfoBack>& members);
    void initClubMemberCallBack(const Payload& payload);
    void delClubMemberCallBack(const Payload& payload);

    Node* m_root = nullptr;
    Node* m_bar = nullptr;
    ListView* m_list = nullptr;
    RefPtr<clubMemberInfo> m_club;
    int m_memberCount = 0;
    SwipeList m_swipe{m_list};
    PagedList m_paging{kPageSize, [this](int offset, int count) { requestPage(offset, count); }};
};

}  // namespace zavolo
