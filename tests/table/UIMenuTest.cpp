/*
 * Opens the table menu with different flags, taps its entries and checks which buttons are
 * enabled, which actions run and where the entries stand. The fixture builds a UIMenu on the
 * layout part "ly_menu" and gives three entries an action that appends a word to `picked`, so one
 * comparison shows both which actions ran and in what order. Showing the menu works as a toggle,
 * so a test has to close it before it can open it again with other flags.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "table/UIMenu.h"
#include "tests/table/TableLayoutFixture.h"

namespace zavolo {
namespace {

class TableMenu : public TableLayoutFixture {
protected:
    TableMenu() {
        menu = UIMenu::create(part("ly_menu"));
        root->addChild(menu.get());
        menu->setClickStand([this] { picked.push_back("stand"); });
        menu->setClickHandPatterns([this] { picked.push_back("patterns"); });
        menu->setClickExitGame([this] { picked.push_back("exit"); });
    }

    void open(MenuShowFlags flags) { menu->show(new MenuShowFlags(flags)); }
    bool isOpen() const { return menu->getRootLayout()->isVisible(); }
    bool enabled(UIMenu::MenuButton button) const { return menu->getMenuButton(button)->isEnabled(); }

    RefPtr<UIMenu> menu;
    std::vector<std::string> picked;
};

TEST_F(TableMenu, IsReadyAndClosedFromTheStartAndTheSecondOpeningClosesIt) {
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(menu->getMenuButton(UIMenu::ExitGame)->titleText(), "Leave Table");
    open({});
    EXPECT_TRUE(isOpen());
    open({});
    EXPECT_FALSE(isOpen());
}

TEST_F(TableMenu, StandAndBuyChipsNeedASeatAndAPausedHandHoldsThePlayer) {
    struct Case {
        MenuShowFlags flags;
        bool stand, buy, exit;
    };
    // A pause holds a seated player during a hand: the third row leaves buying chips as the one
    // enabled entry. The fourth row, paused between hands, enables all three.
    const Case cases[] = {
        {{.handInProgress = false, .seated = false, .paused = false}, false, false, true},
        {{.handInProgress = true, .seated = true, .paused = false}, true, true, true},
        {{.handInProgress = true, .seated = true, .paused = true}, false, true, false},
        {{.handInProgress = false, .seated = true, .paused = true}, true, true, true},
    };
    for (const Case& c : cases) {
        open(c.flags);
        EXPECT_EQ(enabled(UIMenu::Stand), c.stand);
        EXPECT_EQ(enabled(UIMenu::BuyScore), c.buy);
        EXPECT_EQ(enabled(UIMenu::ExitGame), c.exit);
        // Without this the next open() would find the menu visible and close it.
        menu->hidden();
    }
}

TEST_F(TableMenu, ThePlayerWhoStoodUpInAPausedHandCanLeaveOnceItResumes) {
    // The table disables both entries when a pause catches the player in a hand...
    menu->setMenuButtonEnabled(UIMenu::Stand, false);
    menu->setMenuButtonEnabled(UIMenu::ExitGame, false);
    // ...the player stands up, so the resume enables nothing, and the menu opens on a table without a hand.
    open({.handInProgress = false, .seated = false, .paused = false});
    // Opening works the button states out again from the flags, which overrides what
    // setMenuButtonEnabled() left behind.
    EXPECT_TRUE(enabled(UIMenu::ExitGame));
}

TEST_F(TableMenu, AnEntryClosesTheMenuAndCallsItsActionATapBesideOnlyCloses) {
    const MenuShowFlags seated{.handInProgress = false, .seated = true, .paused = false};
    open(seated);
    tap("btn_menu_1");
    EXPECT_FALSE(isOpen());
    open(seated);
    tap("btn_menu_3");
    open(seated);
    tap("btn_menu_4");  // buying chips has no action here
    EXPECT_FALSE(isOpen());
    open(seated);
    tapAt({600, 300});
    EXPECT_FALSE(isOpen());
    // Neither buying chips nor the tap beside the card adds a word.
    EXPECT_EQ(picked, (std::vector<std::string>{"stand", "patterns"}));
}

TEST_F(TableMenu, WithoutHostSettingsTheOtherEntriesCloseTheGap) {
    // Read before the entry is hidden, since hiding it moves the others.
    const Vec2 second = menu->getMenuButton(UIMenu::HostSetting)->position();
    const Vec2 third = menu->getMenuButton(UIMenu::HandPatterns)->position();
    const float cardHeight = part("ly_menu")->childByName("ly_content")->contentSize().height;
    menu->setHideHostSetting();
    open({.handInProgress = false, .seated = true, .paused = false});
    EXPECT_FALSE(menu->getMenuButton(UIMenu::HostSetting)->isShown());
    EXPECT_FALSE(menu->getMenuButton(UIMenu::HostSetting)->isEnabled());
    const float step = second.y - third.y;
    // Positions are measured inside the card, which loses one row of height. With rows at 300 and
    // 200 the step is 100: Stand ends at 300, HandPatterns keeps the number 200 and BuyScore
    // stands at 100.
    auto* content = part("ly_menu")->childByName("ly_content");
    EXPECT_FLOAT_EQ(content->contentSize().height, cardHeight - step);
    // Seen from the card, each entry below the gap now stands where its upper neighbour stood.
    EXPECT_FLOAT_EQ(menu->getMenuButton(UIMenu::HandPatterns)->position().y, second.y - step);
    EXPECT_FLOAT_EQ(
        menu->getMenuButton(UIMenu::Stand)->position().y - menu->getMenuButton(UIMenu::HandPatterns)->position().y,
        step);
    EXPECT_FLOAT_EQ(menu->getMenuButton(UIMenu::BuyScore)->position().y, third.y - step);
    saveScreen("table_menu_without_host_settings");
    tap("btn_menu_3");
    EXPECT_EQ(picked, (std::vector<std::string>{"patterns"}));
}

}  // namespace
}  // namespace zavolo
