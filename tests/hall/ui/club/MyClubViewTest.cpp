#include "core/Languages.h"
#include "core/view/ViewFactory.h"
#include "hall/data/UserData.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// My clubs with the program's own screens behind its names.
class MyClubViewTest : public HallRoad {
protected:
    MyClubViewTest() {
        UserData::getInstance()->setUserID(kMember);
        // The texts are loaded first, as at launch, which starts the layouts afresh.
        Languages::getInstance();
        views().SetViewFactory(new ViewFactory);
        views().GotoView("MyClubView", ViewManager::Default, 0);
        settle();
    }

    bool menuOpen() const { return find("panelBack") != nullptr; }
    float plusTurn() const { return find("btnClubFun")->rotation(); }
};

// The bar's button opens and closes the club menu, turning its "+" as it goes; a tap on the dimmed ground closes
// it as well, and a choice closes it behind the screen it opens.
TEST_F(MyClubViewTest, TheClubMenuClosesByItsButtonItsGroundAndAChoice) {
    tap("btnClubFun");
    advance(0.5);
    ASSERT_TRUE(menuOpen());
    EXPECT_FLOAT_EQ(plusTurn(), 45);
    tap("btnClubFun");
    advance(0.5);
    EXPECT_FALSE(menuOpen());
    EXPECT_FLOAT_EQ(plusTurn(), 0);

    tap("btnClubFun");
    advance(0.5);
    tapAt({100, 300});
    advance(0.5);
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(stack(), std::vector<std::string>{"MyClubView"});

    tap("btnClubFun");
    advance(0.5);
    tap("btnIntoClub");
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"MyClubView", "JoinClubView"}));
    EXPECT_FALSE(menuOpen());
}

}  // namespace
}  // namespace zavolo
