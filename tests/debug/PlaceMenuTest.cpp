/*
 * Checks where PlaceMenu puts a column of items for a chosen edge and padding, and that a tapped
 * item calls its handler. The expected places are worked out for a canvas of 750 by 1334 with y
 * growing upwards. The menu is a singleton that keeps its items, so a test that lays out several
 * cases restarts the engine between them.
 */
#include "debug/PlaceMenu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

class PlaceMenuTest : public EngineTest {
protected:
    // Adds `count` items, each made `height` tall, whatever their own label.
    void addItems(int count, float height) {
        for (int i = 0; i < count; ++i) {
            placer()->addMenuItem("Item", [](Ref*) {});
            // The item just added is the last child. Its size is overridden so that the expected
            // places do not depend on the label.
            Node* item = placer()->getMenu()->children().back().get();
            item->setContentSize({120, height});
        }
    }
    static PlaceMenu* placer() { return PlaceMenu::getInstance(); }
    Node* item(int index) const { return placer()->getMenu()->children()[static_cast<std::size_t>(index)].get(); }
};

TEST_F(PlaceMenuTest, LaysTheColumnOutAtTheChosenEdge) {
    struct Case {
        PlaceMenu::Horizontal horizontal;
        PlaceMenu::Vertical vertical;
        PlaceMenu::Padding padding;
        int count;
        float anchorX;
        std::vector<Vec2> centres;
    };
    // Padding(50, 10) is vertical, then horizontal. At the top, the first of three items 40 high
    // sits at 1334 - 50 - 40 = 1244, and the rest follow 40 lower each. At the bottom with
    // Padding(20), the last sits at 20 + 40 / 2 = 40. Two centred items lie 20 above and below
    // 667.
    const Case cases[] = {
        {PlaceMenu::HCentre, PlaceMenu::VCentre, PlaceMenu::Padding(50, 10), 1, 0.5F, {{375, 667}}},
        {PlaceMenu::Left, PlaceMenu::Top, PlaceMenu::Padding(50, 10), 3, 0, {{10, 1244}, {10, 1204}, {10, 1164}}},
        {PlaceMenu::Right, PlaceMenu::Bottom, PlaceMenu::Padding(20), 3, 1, {{730, 120}, {730, 80}, {730, 40}}},
        // Centred, the paddings count for nothing; the column's middle is the canvas's.
        {PlaceMenu::HCentre, PlaceMenu::VCentre, PlaceMenu::Padding(1, 2, 3, 4), 2, 0.5F, {{375, 687}, {375, 647}}},
        {static_cast<PlaceMenu::Horizontal>(7),
         static_cast<PlaceMenu::Vertical>(7),
         PlaceMenu::Padding(30),
         2,
         0.5F,
         {{0, 0}, {0, -40}}},
    };
    for (const Case& c : cases) {
        restartEngine();
        addItems(c.count, 40);
        // Values outside the enums, such as 7, start the column at the origin with a centred
        // anchor.
        placer()->placeOrder(c.horizontal, c.vertical, c.padding);
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(testing::Message()
                         << "horizontal " << c.horizontal << ", vertical " << c.vertical << ", item " << i);
            EXPECT_EQ(item(i)->position(), c.centres[static_cast<std::size_t>(i)]);
            // With anchor 0 or 1 the expected x is the item's left or right edge, not its middle.
            EXPECT_EQ(item(i)->anchor(), Vec2(c.anchorX, 0.5F));
        }
    }
}

TEST_F(PlaceMenuTest, SpacesEveryItemByTheFirstItemsHeight) {
    addItems(1, 40);
    addItems(1, 90);
    addItems(1, 10);
    placer()->placeOrder(PlaceMenu::Left, PlaceMenu::Top, PlaceMenu::Padding());
    EXPECT_EQ(item(0)->position().y, 1294);
    // The step stays 40 although this item is 90 high, so it overlaps its neighbours.
    EXPECT_EQ(item(1)->position().y, 1254);
    EXPECT_EQ(item(2)->position().y, 1214);
    // The left edges sit on the canvas's edge.
    EXPECT_EQ(item(2)->boundingBox().origin.x, 0);
}

TEST_F(PlaceMenuTest, WithNoItemsPlacingDoesNothingAndTheMenuStaysAtTheOrigin) {
    placer()->placeOrder(PlaceMenu::Right, PlaceMenu::Bottom, PlaceMenu::Padding(20));
    EXPECT_TRUE(placer()->getMenu()->children().empty());
    EXPECT_EQ(placer()->getMenu()->position(), Vec2(0, 0));
    // A name that was never added gives null.
    EXPECT_EQ(placer()->findMenuItem("Item"), nullptr);
}

TEST_F(PlaceMenuTest, AnItemCallsItsHandlerWithItselfWhenTapped) {
    Ref* heard = nullptr;
    placer()->addMenuItem("Deal", [&heard](Ref* sender) { heard = sender; });
    auto* screen = make<Layer>();
    // The test puts the menu into the scene itself; placing the items does not show them.
    screen->addChild(placer()->getMenu());
    auto* scene = make<Scene>();
    scene->addChild(screen);
    director().runWithScene(scene);
    placer()->placeOrder(PlaceMenu::HCentre, PlaceMenu::VCentre, PlaceMenu::Padding());
    step(2);
    tapAt({375, 667});
    EXPECT_EQ(heard, placer()->findMenuItem("Deal"));
    // Without this, the line above would also pass if the tap missed and the item was not found,
    // both being null.
    EXPECT_NE(heard, nullptr);
}

}  // namespace
}  // namespace zavolo
