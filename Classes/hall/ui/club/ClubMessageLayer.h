#pragma once

#include <vector>

#include "core/view/SwipeList.h"
#include "core/view/ViewBase.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubMessageInfo.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

class ClubMessageItem;

// "ClubMessageLayer": the requests to join one club, from the `clubMessageInfo` it is opened with, asked for each
// time the screen enters the scene. The waiting requests come first, newest first, then the answered ones; the
// club's count of new requests becomes the number waiting, and goes down as the founder answers or deletes them. A
// list that comes again takes the place of the one shown. GL thread only.
class ClubMessageLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/NewFriendLayer.csb";
    using Record = wire::CMD_SC_GetClubApplyListBack;

    static ClubMessageLayer* create();

    ClubMessageLayer() = default;
    ~ClubMessageLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    ListView* requestList() const { return m_list; }
    ClubMessageItem* rowOf(int userID) const;

private:
    void loadClubMessageListFinish(const Payload& payload);
    void showClunMessageItemList();
    void delClubMessageItemCallBack(const Payload& payload);

    Node* m_root = nullptr;
    ListView* m_list = nullptr;
    RefPtr<clubMessageInfo> m_club;
    std::vector<Record> m_records;
    SwipeList m_swipe{m_list};
};

}  // namespace zavolo
