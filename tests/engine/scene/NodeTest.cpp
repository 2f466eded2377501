/*
 * Checks how nodes are placed, drawn, looked up, cloned, removed and clipped. Tests on drawing run
 * a tree through a RecordingCanvas and read back its draws or clips, so nothing needs a screen.
 * Tests on exits and touches first put a scene on the director and step one frame, since the nodes
 * have to be on stage for that. World positions are in design units with y pointing up.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingCanvas.h"

namespace zavolo {
namespace {

using engine::ColorLayer;
using engine::Layer;
using testing::ElementsAre;

using Nodes = EngineTest;

constexpr Size kSquare{10, 10};

ColorLayer* square(Color color) {
    return engine::make<ColorLayer>(color, kSquare);
}

// Gives the colour of each draw in drawing order, the rearmost first, so a place in the list
// stands for depth. The colours are those that reach the canvas, with opacity and tint already
// applied.
std::vector<Color> drawnColors(Node& root) {
    RecordingCanvas canvas;
    canvas.drawTree(root);
    std::vector<Color> colors;
    for (const RecordingCanvas::Draw& draw : canvas.draws())
        colors.push_back(draw.color());
    return colors;
}

// A box starts at the parent's origin plus the position minus anchor times size. The parent is at
// 100, 200, so the plain node starts at 110, 220, and the centred button of 4 by 6 starts 2
// further left and 3 lower, at 108, 217.
TEST_F(Nodes, APositionPlacesTheAnchorFromTheParentsLowerLeftWithYUp) {
    Node* parent = engine::make<Node>();
    parent->setPosition(100, 200);
    Node* plain = engine::make<Node>();
    plain->setContentSize({4, 6});
    plain->setPosition(10, 20);
    engine::Button* button = engine::make<engine::Button>();
    button->setContentSize({4, 6});
    button->setPosition(10, 20);
    Layer* layer = engine::make<Layer>();
    layer->setPosition(10, 20);
    // The casts give the list a single element type, which the loop cannot deduce from three
    // different pointers.
    for (Node* child : {plain, static_cast<Node*>(button), static_cast<Node*>(layer)})
        parent->addChild(child);

    EXPECT_EQ(plain->worldBox().origin, (Vec2{110, 220})) << "a plain node anchors at its lower left";
    EXPECT_EQ(button->worldBox().origin, (Vec2{108, 217})) << "a widget anchors at its centre";
    // The anchor reads as the centre although placing leaves it out; reading it alone does not
    // tell where a layer lies.
    EXPECT_EQ(layer->anchor(), (Vec2{0.5F, 0.5F}));
    EXPECT_EQ(layer->worldBox().origin, (Vec2{110, 220})) << "a layer ignores its anchor";
    EXPECT_GT(plain->toWorld({0, 1}).y, plain->toWorld({0, 0}).y) << "y points up";
}

TEST_F(Nodes, EqualZDrawsInInsertionOrderAndNegativeZBehindTheParent) {
    const Color red = Color::rgb(200, 0, 0);
    const Color green = Color::rgb(0, 200, 0);
    const Color blue = Color::rgb(0, 0, 200);
    const Color grey = Color::rgb(90, 90, 90);
    const Color white = Color::rgb(250, 250, 250);
    ColorLayer* parent = square(white);
    ColorLayer* above = square(blue);
    // Added first but with the highest z, so blue comes last only if z counts before the order of
    // insertion.
    parent->addChild(above, 1);
    parent->addChild(square(red));
    parent->addChild(square(green));
    parent->addChild(square(grey), -1);
    EXPECT_THAT(drawnColors(*parent), ElementsAre(grey, white, red, green, blue));

    // Changing z on a child that is already in the tree must sort it anew: -2 goes behind grey's
    // -1, and both stay behind the parent.
    above->setZ(-2);
    EXPECT_THAT(drawnColors(*parent), ElementsAre(blue, grey, white, red, green));
}

// Opacities multiply on the way down: 128 of 255 on the parent and again on the child gives 128 *
// 128 / 255, about 64. The grandchild has full opacity of its own and so also ends at 64.
TEST_F(Nodes, OpacityAndTintPassDownToTheChildren) {
    ColorLayer* parent = square(colors::kWhite);
    parent->setOpacity(128);
    parent->setTint(Color::rgb(255, 0, 0));
    // Cyan has no red and the tint lets nothing but red through, so the product is black. An
    // overwriting tint would show as red instead.
    ColorLayer* child = square(Color::rgb(0, 255, 255));
    child->setOpacity(128);
    ColorLayer* grandchild = square(colors::kWhite);
    parent->addChild(child);
    child->addChild(grandchild);

    const std::vector<Color> drawn = drawnColors(*parent);
    ASSERT_EQ(drawn.size(), 3U);
    EXPECT_EQ(drawn[0].r, 255);
    EXPECT_EQ(drawn[0].g, 0);
    EXPECT_NEAR(drawn[0].a, 128, 1);
    EXPECT_EQ(drawn[1].r, 0) << "the red tint over cyan";
    EXPECT_EQ(drawn[1].g, 0);
    EXPECT_NEAR(drawn[1].a, 64, 1);
    // The grandchild is white and has no tint of its own, so a green of 0 can come only from
    // above.
    EXPECT_EQ(drawn[2].g, 0) << "the tint reaches the grandchild";
    EXPECT_NEAR(drawn[2].a, 64, 1);
}

TEST_F(Nodes, LookUpSearchesTheDirectChildrenAndTheDefaultTagIsNotZero) {
    Node* root = engine::make<Node>();
    Node* child = engine::make<Node>();
    Node* grandchild = engine::make<Node>();
    root->addChild(child, 0, "row");
    child->addChild(grandchild, 0, "label");
    // The tag sits two levels below the root, so finding 7 from the root would mean that the
    // search went deeper than the direct children.
    grandchild->setTag(7);

    EXPECT_EQ(root->childByName("row"), child);
    EXPECT_EQ(root->childByName("label"), nullptr);
    EXPECT_EQ(root->descendantByName("label"), grandchild);
    EXPECT_EQ(root->childByTag(7), nullptr);
    EXPECT_NE(engine::make<Node>()->tag(), 0);
    // The child still has its default tag. If that were 0, asking for tag 0 would answer an
    // arbitrary untagged node.
    EXPECT_EQ(root->childByTag(0), nullptr) << "a node that was given no tag";
}

// Sets values that differ from a fresh node's, so that a property the clone forgot would show.
TEST_F(Nodes, ACloneIsDeepAndKeepsNameTagPlaceVisibilityAndLooks) {
    ColorLayer* original = square(Color::rgb(10, 20, 30));
    original->setName("template");
    original->setTag(3);
    original->setPosition(40, 50);
    original->setScale(2);
    original->setRotation(30);
    original->setOpacity(100);
    original->setTint(Color::rgb(200, 100, 50));
    ColorLayer* child = square(Color::rgb(1, 2, 3));
    // A hidden child must be copied as well, and stay hidden.
    child->setVisible(false);
    original->addChild(child, 4, "badge");

    RefPtr<Node> copy = original->clone();
    // The copy is handed out as a Node, but must be of the original's own type.
    ASSERT_TRUE(dynamic_cast<ColorLayer*>(copy.get()));
    EXPECT_EQ(copy->name(), "template");
    EXPECT_EQ(copy->tag(), 3);
    EXPECT_EQ(copy->position(), (Vec2{40, 50}));
    EXPECT_EQ(copy->scaleX(), 2);
    EXPECT_EQ(copy->rotation(), 30);
    EXPECT_EQ(copy->opacity(), 100);
    EXPECT_EQ(copy->tint(), Color::rgb(200, 100, 50));
    EXPECT_EQ(copy->contentSize(), kSquare);
    Node* copiedChild = copy->childByName("badge");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, child);
    EXPECT_FALSE(copiedChild->isVisible());
    EXPECT_EQ(copiedChild->z(), 4);
    // A cast to a reference throws when the type is wrong, so a child copied as a plain node fails
    // here.
    EXPECT_EQ(dynamic_cast<ColorLayer&>(*copiedChild).color(), Color::rgb(1, 2, 3));
    EXPECT_EQ(child->parent(), original) << "the original keeps its child";
}

// A node that takes itself out of its parent as it exits, as a view closing itself does.
struct LeavesOnExit : Node {
    // Runs while the parent is already removing this node, so removeFromParent() starts a second
    // removal inside the first.
    void onExit() override {
        Node::onExit();
        removeFromParent();
    }
};

// The nested removal must leave nothing for the outer one to erase again.
TEST_F(Nodes, ANodeThatLeavesItsParentOnExitIsRemovedOnce) {
    engine::Scene* scene = engine::make<engine::Scene>();
    RefPtr<Node> leaving = engine::make<LeavesOnExit>();
    scene->addChild(leaving.get());
    // The sibling follows the leaving node in the list, so a second erase at the same place would
    // hit it.
    scene->addChild(engine::make<Node>(), 0, "sibling");
    engine::director().runWithScene(scene);
    step();

    scene->removeChild(leaving.get());
    EXPECT_EQ(leaving->parent(), nullptr);
    ASSERT_EQ(scene->children().size(), 1U);
    EXPECT_EQ(scene->children()[0]->name(), "sibling");
}

// A child that lies outside its parent's rectangle shows and is tapped there, until the parent is set to clip.
TEST_F(Nodes, AParentsSizeClipsNeitherDrawingNorTouchesUnlessSetTo) {
    engine::Scene* scene = engine::make<engine::Scene>();
    Node* parent = engine::make<Node>();
    parent->setContentSize({100, 100});
    parent->setPosition(100, 100);
    engine::Button* button = engine::make<engine::Button>();
    button->setContentSize({80, 80});
    // The button is centred on its position, so in the world it spans 310 to 390 by 110 to 190,
    // wholly to the right of the parent, which ends at 200.
    button->setPosition(250, 50);
    int clicks = 0;
    button->onClick([&] { ++clicks; });
    parent->addChild(button);
    scene->addChild(parent);
    engine::director().runWithScene(scene);
    step();
    const Vec2 onButton{350, 150};

    RecordingCanvas canvas;
    canvas.drawTree(*scene);
    EXPECT_EQ(canvas.clipsPushed(), 0);
    tapAt(onButton);
    EXPECT_EQ(clicks, 1);

    parent->setClipsChildren(true);
    canvas.clear();
    canvas.drawTree(*scene);
    EXPECT_EQ(canvas.clipsPushed(), 1);
    // The click count runs on from the first tap, so staying at 1 means that this tap did not
    // arrive.
    tapAt(onButton);
    EXPECT_EQ(clicks, 1) << "clipped away, the button is out of reach";
}

}  // namespace
}  // namespace zavolo
