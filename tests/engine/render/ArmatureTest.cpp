/*
 * Checks skeletal animation from a JSON figure: bones are posed, keys are interpolated over time,
 * and bad files give an armature without bones. The fixture puts a generated picture and the JSON
 * in place before any armature loads them. Tests then start an animation by name, move time on
 * with advance() and read the bones' resulting transforms.
 */
#include <fstream>

#include "engine/render/Texture.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Director.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::FloatNear;

// The keys of "spin" are out of time order on purpose, and each names only some properties. A
// property runs between the keys that name it: rotation goes straight from 0 to 360 past the key
// at 0.5, while opacity falls from 200 to 0 by 0.5 and stays there.
constexpr std::string_view kFigure = R"({
  "bones": [
    { "name": "ring", "picture": "ring.png", "x": 5, "opacity": 200 },
    { "name": "dot", "parent": "ring", "x": 10, "y": -4, "z": 2, "scale": 0.5 }
  ],
  "animations": [
    { "name": "spin", "duration": 1,
      "keys": { "ring": [ { "time": 1, "rotation": 360, "x": 105 }, { "time": 0, "rotation": 0, "x": 5, "opacity": 200 },
                          { "time": 0.5, "opacity": 0 } ] } },
    { "name": "pop",
      "keys": { "dot": [ { "time": 0.2, "scale": 1, "y": -4 }, { "time": 0.4, "scale": 2, "y": 20 } ] } }
  ]
})";

class Armatures : public EngineTest {
protected:
    // The picture is saved and read back because the overlay needs encoded PNG bytes, not raw
    // pixels.
    Armatures() {
        std::vector<std::uint8_t> white(40 * 40 * 4, 255);
        const std::string picture = scratchPath("ring.png");
        makeRef<Texture>(40, 40, white)->save(picture);
        std::ifstream in(picture, std::ios::binary);
        overlay("res/ui/figure/ring.png", std::string(std::istreambuf_iterator<char>(in), {}));
        overlay("res/ui/figure/Figure.ExportJson", kFigure);
        scene = make<Scene>();
        director().runWithScene(scene);
    }

    Armature* figure() {
        auto* armature = make<Armature>("res/ui/figure/Figure.ExportJson");
        scene->addChild(armature);
        return armature;
    }

    Scene* scene = nullptr;
};

TEST_F(Armatures, KeyFramesInterpolateAndLoop) {
    Armature* armature = figure();
    Node* ring = armature->bone("ring");
    Node* dot = armature->bone("dot");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->parent(), ring);
    EXPECT_EQ(ring->contentSize(), (Size{40, 40}));
    // The bones' own pose: the dot is placed from the centre of the ring.
    EXPECT_EQ(ring->position(), (Vec2{5, 0}));
    EXPECT_EQ(ring->opacity(), 200);
    // The ring is 40 x 40, so its centre is (20, 20), and the offset (10, -4) lands on (30, 16).
    EXPECT_EQ(dot->position(), (Vec2{30, 16}));
    EXPECT_EQ(dot->scaleX(), 0.5F);

    ASSERT_TRUE(armature->play("spin"));
    advance(0.25F);
    // A quarter of the way through: 360 / 4 = 90 degrees, x = 5 + 100 / 4 = 30, and opacity is
    // halfway from 200 to 0.
    EXPECT_THAT(ring->rotation(), FloatNear(90, 0.5F));
    EXPECT_THAT(ring->position().x, FloatNear(30, 0.2F));
    EXPECT_NEAR(ring->opacity(), 100, 2);
    advance(0.5F);
    EXPECT_THAT(ring->rotation(), FloatNear(270, 0.5F));
    EXPECT_LE(ring->opacity(), 1);  // Held after its last key.
    advance(0.5F);
    EXPECT_THAT(ring->rotation(), FloatNear(90, 0.5F));  // Round again.
    EXPECT_EQ(dot->position(), (Vec2{30, 16}));          // The spin does not move the dot.

    // A copy has bones of its own, in the same pose, and plays on.
    auto* copy = static_cast<Armature*>(armature->clone());
    scene->addChild(copy);
    // Only the ring hangs directly from the armature, as the dot is the ring's child; a second
    // child here would mean duplicated bones.
    ASSERT_EQ(copy->children().size(), 1U);
    EXPECT_THAT(copy->bone("ring")->rotation(), FloatNear(90, 0.5F));
    advance(0.25F);
    EXPECT_THAT(copy->bone("ring")->rotation(), FloatNear(180, 0.5F));
}

TEST_F(Armatures, OnceThroughHoldsItsLastFrameAndSaysSo) {
    Armature* armature = figure();
    std::vector<std::string> finished;
    // The callback holds the vector by reference, so the animation must not finish after this
    // test's body ends.
    armature->onFinished([&](const std::string& name) { finished.push_back(name); });
    ASSERT_TRUE(armature->play("pop", false));
    Node* dot = armature->bone("dot");
    // No time has passed, yet the scale is already 1 and not the pose's 0.5: play() applies the
    // first frame itself.
    EXPECT_EQ(dot->scaleX(), 1);  // Before its first key the first key holds.
    advance(0.3F);
    EXPECT_THAT(dot->scaleX(), FloatNear(1.5F, 0.03F));
    EXPECT_THAT(dot->position().y, FloatNear(28, 0.3F));  // Halfway from -4 to 20, from the ring's centre.
    advance(1);
    EXPECT_EQ(dot->scaleX(), 2);
    EXPECT_FALSE(armature->isPlaying());
    EXPECT_THAT(finished, testing::ElementsAre("pop"));

    EXPECT_FALSE(armature->play("dance"));
    clearLog();
}

TEST_F(Armatures, BadFilesAreNamedAndHarmless) {
    // The doubled comma stands on the third line of the text, the one the log must name.
    overlay("res/ui/figure/Broken.ExportJson", "{\n  \"bones\": [\n    { \"name\": \"a\" },,\n  ]\n}");
    auto* broken = make<Armature>("res/ui/figure/Broken.ExportJson");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(logged("armature \"res/ui/figure/Broken.ExportJson\" line 3"));
    EXPECT_FALSE(broken->play("spin"));
    EXPECT_TRUE(broken->children().empty());

    make<Armature>("res/ui/figure/Absent.ExportJson");
    make<Armature>("res/ui/figure/Absent.ExportJson");
    // Two loads of the same absent file leave one log line.
    EXPECT_EQ(
        std::ranges::count(logLines(), std::string(kMissingPrefix) + "picture \"res/ui/figure/Absent.ExportJson\""), 1);
    clearLog();
}

}  // namespace
}  // namespace zavolo
