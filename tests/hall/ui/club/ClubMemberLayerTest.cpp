#include "engine/ui/ListView.h"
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

}  // namespace
}  // namespace zavolo
