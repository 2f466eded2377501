#include <string>
#include <vector>

#include "core/Notifications.h"
#include "engine/ui/ListView.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

class ClubMemberLayerTest : public HallRoad {};

// The view factory opens the members' screen by its name alone, too. Without a club it lists nobody and asks for no
// page, however far its list is pulled.
TEST_F(ClubMemberLayerTest, WithoutAClubItListsNobodyAndAsksForNoPage) {
    openAsRoot("ClubMemberLayer");
    auto* list = dynamic_cast<ListView*>(find("listNewFriend"));
    ASSERT_NE(list, nullptr);
    const Vec2 middle = list->worldBox().centre();
    for (const float pull : {600.0F, -600.0F, 900.0F}) {
        drag(middle, middle + Vec2{0, pull});
        advance(1);
    }
    EXPECT_EQ(list->itemCount(), 0);
    EXPECT_TRUE(views().IsCurrentView("ClubMemberLayer"));
}

wire::CMD_SC_GetClubMemberInfoBack member(int id) {
    return {.userID = id, .name = "Player " + std::to_string(id), .lastSignIn = "2026-01-01 00:00:00"};
}

std::vector<std::uint8_t> page(int first, int count) {
    std::vector<std::uint8_t> body;
    for (int id = first; id < first + count; ++id)
        append(body, bytesOf(member(id)));
    return body;
}

// The members of a club of 25 on a live hall connection (peer 0 of the frame server), paged by hand.
class ClubMemberPages : public HallRoad {
protected:
    static constexpr int kClub = 880;

    ClubMemberPages() {
        UserData::getInstance()->setUserID(kMember);
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("MainView");
        clubMemberInfo* club = clubMemberInfo::create();
        club->m_clubID = kClub;
        club->m_createrID = 1;
        club->m_memberCount = 25;
        club->m_memberLimit = 50;
        for (int id = 1; id <= 10; ++id)
            club->m_memberList.push_back(member(id));
        views().GotoView("ClubMemberLayer", club, ViewManager::Default, kSeconds);
        settle();
    }
    static ListView* list() {
        return dynamic_cast<ListView*>(views().GetView("ClubMemberLayer")->descendantByName("listNewFriend"));
    }
    void reachBottom() {
        list()->jumpToTop();
        list()->scrollToBottom(0.2F);
        advance(0.5F);
    }
    void answer(ByteView body) { ASSERT_TRUE(sendAnnounced(0, 104, 47, body, notification::kClubGetMemberUpdate)); }
};

// Once a page has come, the list stands on the fourth row before the first one that came, in its middle, so that
// the rows that came follow what was read last.
TEST_F(ClubMemberPages, APageThatComesBringsTheListToTheRowFourAboveIt) {
    for (const int shown : {10, 20}) {
        SCOPED_TRACE(shown);
        reachBottom();
        ASSERT_TRUE(waitForFrames(0, 104, 10, shown / 10));
        answer(page(shown + 1, 10));
        ASSERT_EQ(list()->itemCount(), shown + 10);
        EXPECT_NEAR(list()->item(shown - 4)->worldBox().centre().y, list()->worldBox().centre().y, 0.5F);
    }
}

}  // namespace
}  // namespace zavolo
