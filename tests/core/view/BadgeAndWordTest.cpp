/*
 * A badge hung on a button and a word placed in a menu are driven here through their public calls
 * and judged by what they then show: place, count, visibility, colour and size. The two fixture
 * helpers put their node on the current view, so the tests can read world positions and send
 * touches to it. The normal colour given to new words is static state shared by the tests, so
 * whoever changes it has to put it back.
 */
#include "core/view/MenuItemWord.h"
#include "core/view/RedSign.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"
#include "tests/core/view/ModalFixture.h"

namespace zavolo {
namespace {

constexpr Color kWhite = Color::rgb(255, 255, 255);
constexpr Color kGrey = Color::rgb(166, 166, 166);
constexpr Color kRed = Color::rgb(214, 64, 52);

class BadgeAndWordTest : public ModalTest {
protected:
    // A button of the view, 100 × 40, centred at (200, 600).
    Button* button() {
        auto* button = make<Button>("res/ui/common/btn_primary.png");
        button->setContentSize({100, 40});
        button->setPosition(200, 600);
        current()->addChild(button, 5);
        return button;
    }
    // An item on a menu of the view, centred at (375, 400).
    MenuItemWord* word(const std::string& title, MenuItem::Callback callback = {}) {
        auto* menu = make<Menu>();
        auto* item = MenuItemWord::create(title, std::move(callback));
        item->setPosition(375, 400);
        menu->addChild(item);
        current()->addChild(menu, 5);
        // Steps once before handing the item out, since callers measure it and touch it straight
        // away.
        step();
        return item;
    }
};

TEST_F(BadgeAndWordTest, ABadgeSitsOnItsParentsTopRightCornerAndShowsWhileItCounts) {
    EXPECT_EQ(RedSign::create(nullptr), nullptr);

    Button* parent = button();
    RedSign* badge = RedSign::create(parent);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->parent(), parent);
    // The place is in the parent's own coordinates: the top right corner of a 100 × 40 button is
    // (100, 40). In the world the button centred at (200, 600) starts at (150, 580), which puts
    // the badge at (250, 620).
    EXPECT_EQ(badge->position(), (Vec2{100, 40}));
    EXPECT_EQ(badge->worldBox().centre(), (Vec2{250, 620}));
    EXPECT_FALSE(badge->isVisible());

    struct Step {
        const char* what;
        std::function<void()> change;
        int count;
        bool visible;
    };
    // The steps share one badge, so each starts from the count the last one left and their order
    // matters. Taking 5 from 3 stops at 0, but adding may go below zero: 1 - 2 gives -1. A sum
    // below zero leaves the visibility as it was, so -1 stays seen and -4 + 1 = -3 stays hidden.
    const std::vector<Step> steps{
        {"set 3", [&] { badge->setMsgCount(3); }, 3, true},
        {"take 5", [&] { badge->subMsgNotice(5); }, 0, false},
        {"add 2", [&] { badge->addMsgNotice(2); }, 2, true},
        {"set 0", [&] { badge->setMsgCount(0); }, 0, false},
        {"set 1", [&] { badge->setMsgCount(1); }, 1, true},
        {"add -2 leaves it seen", [&] { badge->addMsgNotice(-2); }, -1, true},
        {"set -4", [&] { badge->setMsgCount(-4); }, -4, false},
        {"add 1 to a negative count", [&] { badge->addMsgNotice(1); }, -3, false},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(badge->msgCount(), s.count) << s.what;
        EXPECT_EQ(badge->isVisible(), s.visible) << s.what;
    }
    badge->setMsgCount(7);
    parent->setTitleText("Chat");
    step();
    saveScreen("badge_on_button");
}

TEST_F(BadgeAndWordTest, AWordTakesTheDefaultsOfItsTimeOnly) {
    MenuItemWord* before = MenuItemWord::create("Back");
    MenuItemWord::setGlobalNormalColor(kRed);
    MenuItemWord* after = MenuItemWord::create("Back");
    // A word takes the default when it is created, so a later change does not reach it.
    EXPECT_EQ(before->color(), kWhite);
    EXPECT_EQ(after->color(), kRed);
    EXPECT_EQ(after->getFontNameObj(), "Marker Felt");
    EXPECT_EQ(after->getFontSizeObj(), 32);
    // The default is static and outlives this test, while the tests below expect a new word to be
    // white.
    MenuItemWord::setGlobalNormalColor(kWhite);
}

TEST_F(BadgeAndWordTest, PressingGreysTheWordAndLiftingRestoresIt) {
    int taps = 0;
    MenuItemWord* item = word("Back", [&](MenuItem&) { ++taps; });
    const Vec2 centre = item->worldBox().centre();
    input::touchBegan(0, centre);
    step();
    EXPECT_EQ(item->color(), kGrey);
    // The finger lifts 200 units from the centre, outside the word, so the press ends without a
    // tap and the colour still has to come back.
    input::touchEnded(0, {centre.x, centre.y - 200});
    step();
    EXPECT_EQ(item->color(), kWhite);
    EXPECT_EQ(taps, 0);

    tapAt(centre);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(item->color(), kWhite);
}

TEST_F(BadgeAndWordTest, DisablingGreysTheWordAndEnablingBringsBackItsColour) {
    MenuItemWord* item = word("Save");
    item->setNormalColor(kRed);
    EXPECT_EQ(item->color(), kWhite) << "a stored colour waits for the next change";
    // Setting the same text again still counts as a change and applies the stored colour.
    item->setTextString("Save");
    EXPECT_EQ(item->color(), kRed);

    item->setEnabled(false);
    EXPECT_EQ(item->color(), kGrey);
    tapAt(item->worldBox().centre());
    // Lifting a finger from an enabled word brings its normal colour back, so grey after a whole
    // tap shows that no press began.
    EXPECT_EQ(item->color(), kGrey) << "a disabled word takes no press";
    item->setEnabled(true);
    EXPECT_EQ(item->color(), kRed);
}

TEST_F(BadgeAndWordTest, AWordGrowsWithItsFont) {
    MenuItemWord* item = word("Back");
    // Held by value, so that it keeps the old size once the font has grown.
    const Size small = item->contentSize();
    item->setFontSizeObj(40);
    EXPECT_EQ(item->getFontSizeObj(), 40);
    EXPECT_FLOAT_EQ(item->label()->fontSize(), 40);
    const Size label = item->label()->contentSize();
    EXPECT_GT(item->contentSize().width, small.width);
    EXPECT_GE(item->contentSize().width, label.width);
    EXPECT_GE(item->contentSize().height, label.height);
    item->setFontNameObj("Inter SemiBold");
    EXPECT_EQ(item->label()->fontName(), "Inter SemiBold");
}

}  // namespace
}  // namespace zavolo
