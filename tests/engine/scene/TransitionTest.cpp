/*
 * Plays each transition in the table from a red scene to a blue one and judges it by sampled
 * colours, so one test fits kinds that move in quite different ways. look() draws the director's
 * present frame and counts the probe points that are nearly red or nearly blue, without letting
 * time pass. The test steps frame by frame to the start, the middle, the last frame and the end,
 * then checks the journal and that both scenes are back in their resting state.
 */
#include "engine/scene/Director.h"
#include "tests/engine/scene/Journaled.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingCanvas.h"

namespace zavolo {
namespace {

using testing::Pair;
using testing::UnorderedElementsAre;

constexpr Color kRed = Color::rgb(255, 0, 0);
constexpr Color kBlue = Color::rgb(0, 0, 255);
constexpr float kSeconds = 2;
// The two seconds of kSeconds at sixty frames a second; the two constants have to change together.
constexpr int kFrames = 120;

// Allows a difference of up to 54 in each channel and ignores alpha. An even mix of red and blue
// is about 128 away from both and so counts as neither.
bool looksLike(Color seen, Color expected) {
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(a - b) < 55; };
    return near(seen.r, expected.r) && near(seen.g, expected.g) && near(seen.b, expected.b);
}

// Points spread over the part of the canvas between `from` and `to`, as fractions of its sides.
std::vector<Vec2> probes(float from, float to, int perSide) {
    // Builds a square grid that includes both ends: 0.3 to 0.7 with 5 per side gives the fractions
    // 0.3, 0.4, 0.5, 0.6 and 0.7, 25 points in all. `perSide` must be at least 2, as the step is
    // divided by perSide - 1.
    const Size canvas = director().designSize();
    std::vector<Vec2> points;
    for (int i = 0; i < perSide; ++i) {
        for (int j = 0; j < perSide; ++j) {
            const float x = from + (to - from) * static_cast<float>(i) / static_cast<float>(perSide - 1);
            const float y = from + (to - from) * static_cast<float>(j) / static_cast<float>(perSide - 1);
            points.push_back({canvas.width * x, canvas.height * y});
        }
    }
    return points;
}

// Points that look like neither colour are counted in `count` alone, so red and blue together may
// fall short of it.
struct Picture {
    int red = 0;
    int blue = 0;
    int count = 0;
};

Picture look(const std::vector<Vec2>& points) {
    RecordingCanvas canvas;
    director().draw(canvas);
    Picture picture;
    for (const Vec2 point : points) {
        const Color seen = canvas.colorAt(point);
        picture.red += looksLike(seen, kRed) ? 1 : 0;
        picture.blue += looksLike(seen, kBlue) ? 1 : 0;
        ++picture.count;
    }
    return picture;
}

// These are the values of a scene at rest. A transition may move, scale or turn its scenes while
// it plays, but a scene that is shown again later must not start from what was left behind.
void expectUntouched(const Scene& scene) {
    EXPECT_EQ(scene.position(), Vec2{});
    EXPECT_EQ(scene.anchor(), (Vec2{0.5F, 0.5F}));
    EXPECT_EQ(scene.scaleX(), 1);
    EXPECT_EQ(scene.scaleY(), 1);
    EXPECT_EQ(scene.rotation(), 0);
    EXPECT_EQ(scene.rotationY(), 0);
}

struct Kind {
    TransitionKind kind;
    const char* name;
    friend void PrintTo(const Kind& value, std::ostream* out) { *out << value.name; }
};

// Like the scenes' journal elsewhere, this one is a member and dies before the base's destructor
// runs, hence the early end.
class Transitions : public EngineTest, public testing::WithParamInterface<Kind> {
protected:
    // The scenes end while the journal they write in is still there.
    ~Transitions() override { director().end(); }

    Scene* coloured(std::string_view name, Color color) {
        Scene* scene = make<Journaled<Scene>>(name, journal);
        // The layer is given no size; the final check counts on it covering the canvas right out
        // to the outer probes.
        scene->addChild(make<ColorLayer>(color));
        return scene;
    }

    Journal journal;
};

// The change starts on the outgoing scene, passes gradually through something that is neither, and ends on the
// incoming one, which then stands alone on the stack, entered and finished once, with both scenes as they were.
TEST_P(Transitions, PlayFromTheOutgoingToTheIncomingSceneOverTheirDuration) {
    // Replacing takes this scene off the stack, and the reference keeps it readable for the last
    // check.
    RefPtr<Scene> outgoing = coloured("out", kRed);
    RefPtr<Scene> incoming = coloured("in", kBlue);
    director().runWithScene(outgoing);
    step();
    journal.clear();
    const auto inner = probes(0.3F, 0.7F, 5);
    const auto whole = probes(0.05F, 0.95F, 7);

    director().replaceScene(makeTransition(GetParam().kind, kSeconds, incoming));
    step();
    ASSERT_TRUE(director().isInTransition());
    // One frame in, the middle of the canvas must still be mostly red; 20 of 25 leaves room for
    // kinds that start at once.
    EXPECT_GE(look(inner).red, 20);

    // With the frame above this makes 60 of 120, the exact middle. Neither scene may fill the
    // canvas there, which catches a kind that simply switches over.
    step(kFrames / 2 - 1);
    const Picture halfway = look(whole);
    EXPECT_LT(halfway.red, halfway.count);
    EXPECT_LT(halfway.blue, halfway.count);

    // Now 119 frames have passed, the last one in which the transition still runs, and the picture
    // must nearly have arrived, without a jump at the end.
    step(kFrames / 2 - 1);
    ASSERT_TRUE(director().isInTransition());
    EXPECT_GE(look(inner).blue, 20);

    step();
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().runningScene(), incoming);
    EXPECT_EQ(director().sceneCount(), 1);
    // 7 by 7 probes, all of them blue: nothing of the transition is left, even near the edges.
    EXPECT_EQ(look(whole).blue, 49);
    EXPECT_THAT(journal, UnorderedElementsAre(Pair("out exit", 1), Pair("in enter", 1), Pair("in finished", 1)));
    expectUntouched(*incoming);
    expectUntouched(*outgoing);
}

// A kind is tested only if it is listed here. The name becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
constexpr Kind kKinds[] = {
    {TransitionKind::JumpZoom, "JumpZoom"},
    {TransitionKind::PageTurnBack, "PageTurnBack"},
    {TransitionKind::MoveInFromLeft, "MoveInFromLeft"},
    {TransitionKind::MoveInFromRight, "MoveInFromRight"},
    {TransitionKind::MoveInFromTop, "MoveInFromTop"},
    {TransitionKind::MoveInFromBottom, "MoveInFromBottom"},
    {TransitionKind::SlideInFromLeft, "SlideInFromLeft"},
    {TransitionKind::SlideInFromRight, "SlideInFromRight"},
    {TransitionKind::SlideInFromTop, "SlideInFromTop"},
    {TransitionKind::SlideInFromBottom, "SlideInFromBottom"},
    {TransitionKind::ShrinkGrow, "ShrinkGrow"},
    {TransitionKind::FlipX, "FlipX"},
    {TransitionKind::FlipY, "FlipY"},
    {TransitionKind::FlipAngular, "FlipAngular"},
    {TransitionKind::ZoomFlipX, "ZoomFlipX"},
    {TransitionKind::ZoomFlipY, "ZoomFlipY"},
    {TransitionKind::ZoomFlipAngular, "ZoomFlipAngular"},
    {TransitionKind::FadeTopRight, "FadeTopRight"},
    {TransitionKind::FadeBottomLeft, "FadeBottomLeft"},
    {TransitionKind::FadeUp, "FadeUp"},
    {TransitionKind::FadeDown, "FadeDown"},
    {TransitionKind::SplitColumns, "SplitColumns"},
    {TransitionKind::SplitRows, "SplitRows"},
    {TransitionKind::Fade, "Fade"},
    {TransitionKind::CrossFade, "CrossFade"},
    {TransitionKind::TurnOffTiles, "TurnOffTiles"},
    {TransitionKind::RotoZoom, "RotoZoom"},
};

INSTANTIATE_TEST_SUITE_P(Scenes, Transitions, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zavolo
