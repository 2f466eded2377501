#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Clipper.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressRing.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr Color kGround = colors::kBlack;
constexpr Color kBars = Color::rgb(18, 20, 23);
constexpr Color kRed = Color::rgb(230, 20, 30);
constexpr Color kBlue = Color::rgb(20, 40, 230);
constexpr Color kGreen = Color::rgb(20, 200, 60);
constexpr Color kYellow = Color::rgb(240, 220, 20);
constexpr Color kWhite = colors::kWhite;

// A picture painted pixel by pixel, from the top left.
RefPtr<Texture> paint(int width, int height, const std::function<Color(int x, int y)>& colorAt) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = colorAt(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return makeRef<Texture>(width, height, rgba);
}

RefPtr<Texture> plain(int width, int height, Color color) {
    return paint(width, height, [=](int, int) { return color; });
}

Color pixelOf(const Texture& picture, int x, int y) {
    const auto* p = picture.pixels().data() + (static_cast<std::size_t>(y) * picture.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// How sharp the edges of what a frame shows are: the energy of the steps between neighbouring pixels, for each unit
// of brightness. Blurring spreads a step over several pixels and lowers it.
double edgeSharpness(const Texture& frame) {
    double energy = 0;
    double brightness = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x + 1 < frame.width(); ++x) {
            const double step = pixelOf(frame, x + 1, y).g - pixelOf(frame, x, y).g;
            energy += step * step;
            brightness += pixelOf(frame, x, y).g;
        }
    }
    return brightness > 0 ? energy / brightness : 0;
}

MATCHER_P(Looks, expected, "") {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
    *result_listener << "is (" << int(arg.r) << ", " << int(arg.g) << ", " << int(arg.b) << ", " << int(arg.a) << ")";
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b) && near(arg.a, expected.a);
}

class Frames : public EngineTest {
protected:
    Frames() {
        scene = make<Scene>();
        director().runWithScene(scene);
    }

    template <class T>
    T* place(T* node, Vec2 at) {
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }

    // Shows the scene, saves the frame and reads it back.
    void saveFrame(const std::string& name = "frame.png") {
        step();
        const std::string path = scratchPath(name);
        ASSERT_TRUE(window::saveFrame(path));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        frame = TextureCache::decode(bytesOfText(bytes));
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->width(), director().windowWidth());
    }

    Color pixel(int x, int y) const { return pixelOf(*frame, x, y); }
    // The colour at a point of the design canvas.
    Color at(Vec2 design) const {
        const Vec2 window = director().designToWindow(design);
        return pixel(static_cast<int>(window.x), static_cast<int>(window.y));
    }

    Scene* scene = nullptr;
    RefPtr<Texture> frame;
};

TEST_F(Frames, SpritesShowTheirPictureFlippedAndInPart) {
    const auto halves = paint(100, 100, [](int x, int) { return x < 50 ? kRed : kBlue; });
    place(make<Sprite>(halves.get()), {150, 1100});
    place(make<Sprite>(halves.get()), {400, 1100})->setFlipX(true);
    place(make<Sprite>(halves.get(), Rect{{50, 0}, {50, 100}}), {600, 1100});
    auto* faded = place(make<Sprite>(plain(60, 60, kWhite).get()), {150, 900});
    faded->setTint(kGreen);
    faded->setOpacity(128);
    EXPECT_EQ(scene->childByTag(Node::kNoTag)->contentSize(), (Size{100, 100}));
    saveFrame();

    EXPECT_THAT(at({125, 1100}), Looks(kRed));
    EXPECT_THAT(at({175, 1100}), Looks(kBlue));
    EXPECT_THAT(at({210, 1100}), Looks(kGround));
    EXPECT_THAT(at({375, 1100}), Looks(kBlue));
    EXPECT_THAT(at({425, 1100}), Looks(kRed));
    EXPECT_THAT(at({590, 1100}), Looks(kBlue));  // Only the blue half, 50 points wide about its centre.
    EXPECT_THAT(at({635, 1100}), Looks(kGround));
    EXPECT_THAT(at({150, 900}), Looks(Color::rgb(10, 100, 30)));
}

TEST_F(Frames, NineSliceKeepsItsCornersWhenStretched) {
    // A green frame ten pixels wide around a white middle.
    const auto framed = paint(60, 60, [](int x, int y) {
        const bool border = x < 10 || y < 10 || x >= 50 || y >= 50;
        return border ? kGreen : kWhite;
    });
    auto* panel = place(make<NineSlice>(framed.get(), Insets{10, 10, 10, 10}), {375, 700});
    panel->setContentSize({400, 200});
    auto* small = place(make<NineSlice>(framed.get(), Insets{10, 10, 10, 10}), {375, 400});
    small->setContentSize({10, 10});  // Smaller than its corners: they shrink, nothing folds over.
    saveFrame();

    EXPECT_THAT(at({375, 700}), Looks(kWhite));
    EXPECT_THAT(at({180, 700}), Looks(kGreen));  // 5 points in from the left edge.
    EXPECT_THAT(at({195, 700}), Looks(kWhite));  // 20 points in.
    EXPECT_THAT(at({375, 796}), Looks(kGreen));
    EXPECT_THAT(at({375, 785}), Looks(kWhite));
    EXPECT_THAT(at({570, 610}), Looks(kGreen));
    EXPECT_THAT(at({170, 700}), Looks(kGround));
    EXPECT_THAT(at({375, 400}), Looks(kGreen));
    EXPECT_THAT(at({375, 420}), Looks(kGround));
}

TEST_F(Frames, ClipperShowsChildrenOnlyWhereTheStencilIsOpaque) {
    // Opaque on the left, faint in the middle, clear on the right.
    const auto stencilPicture = paint(300, 100, [](int x, int) {
        return Color{255, 255, 255, static_cast<std::uint8_t>(x < 100 ? 255 : x < 200 ? 60 : 0)};
    });
    const auto makeClipper = [&](Vec2 at, float threshold, bool inverted) {
        auto* stencil = make<Sprite>(stencilPicture.get());
        stencil->setPosition({150, 50});
        auto* clipper = place(make<Clipper>(stencil), at);
        clipper->setAlphaThreshold(threshold);
        clipper->setInverted(inverted);
        clipper->addChild(make<ColorLayer>(kYellow, Size{300, 100}));
        return clipper;
    };
    makeClipper({100, 1000}, 0, false);
    makeClipper({100, 800}, 0.5F, false);
    makeClipper({100, 600}, 0.5F, true);
    auto* copied = static_cast<Clipper*>(makeClipper({100, 400}, 0, true)->clone());
    scene->addChild(copied);
    copied->setPosition({100, 200});
    saveFrame();
    // The same scene drawn in software, which has no custom blends and cuts its layers in memory.
    auto* software = make<RenderTexture>(750, 1334);
    software->render(*scene);
    const Texture& drawn = *software->texture();

    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "on the GPU");
        const auto row = [&](float y) {
            std::vector<Color> colours;
            for (const float x : {150, 250, 350})
                colours.push_back(inMemory ? pixelOf(drawn, static_cast<int>(x), 1334 - static_cast<int>(y))
                                           : at({x, y}));
            return colours;
        };
        const Color none = inMemory ? colors::kClear : kGround;
        EXPECT_THAT(row(1050), testing::ElementsAre(Looks(kYellow), Looks(kYellow), Looks(none)));
        EXPECT_THAT(row(850), testing::ElementsAre(Looks(kYellow), Looks(none), Looks(none)));
        EXPECT_THAT(row(650), testing::ElementsAre(Looks(none), Looks(kYellow), Looks(kYellow)));
        EXPECT_THAT(row(250), testing::ElementsAre(Looks(none), Looks(none), Looks(kYellow)));
    }
}

// A round stencil cut at a threshold keeps the smooth rim that its picture has, rather than a jagged one.
TEST_F(Frames, ARoundStencilKeepsItsSmoothEdge) {
    constexpr int kSize = 100;
    const auto disc = paint(kSize, kSize, [](int x, int y) {
        const float cover = std::clamp(49.5F - std::hypot(x + 0.5F - 50, y + 0.5F - 50) + 0.5F, 0.0F, 1.0F);
        return Color{255, 255, 255, static_cast<std::uint8_t>(std::lround(cover * 255))};
    });
    auto* clipper = place(make<Clipper>(make<Sprite>(disc.get())), {375, 667});
    clipper->setAlphaThreshold(0.5F);
    auto* face = make<ColorLayer>(kWhite, Size{kSize, kSize});
    face->setPosition(-kSize / 2, -kSize / 2);
    clipper->addChild(face);
    saveFrame();
    auto* software = make<RenderTexture>(750, 1334);
    software->render(*scene);
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "on the GPU");
        int partly = 0;
        for (int y = 667 - kSize / 2; y < 667 + kSize / 2; ++y) {
            for (int x = 375 - kSize / 2; x < 375 + kSize / 2; ++x) {
                const Color seen = inMemory ? pixelOf(*software->texture(), x, 1334 - y) : at({x + 0.5F, y + 0.5F});
                const int cover = inMemory ? seen.a : seen.g;
                partly += cover > 30 && cover < 225 ? 1 : 0;
            }
        }
        EXPECT_GT(partly, 150) << "the rim of a disc of 100 pixels is about 300 pixels long";
        EXPECT_THAT(inMemory ? pixelOf(*software->texture(), 375, 667) : at({375, 667}), Looks(kWhite));
    }
}

// Inside a parent that clips, a clipper cuts its own children and leaves what comes after it alone, on the GPU and in
// software.
TEST_F(Frames, AClipperInsideAClipLeavesWhatFollowsItDrawn) {
    auto* frame = place(make<Layout>(), {100, 900});
    frame->setAnchor({0, 0});
    frame->setContentSize({400, 200});
    frame->setClipping(true);
    auto* clipper = make<Clipper>(make<ColorLayer>(kWhite, Size{100, 100}));
    clipper->addChild(make<ColorLayer>(kRed, Size{200, 200}));
    frame->addChild(clipper);
    auto* after = make<ColorLayer>(kBlue, Size{100, 100});
    after->setPosition(250, 50);
    frame->addChild(after);
    saveFrame();
    auto* software = make<RenderTexture>(750, 1334);
    software->render(*scene);
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "on the GPU");
        const auto colourAt = [&](Vec2 point) {
            return inMemory ? pixelOf(*software->texture(), static_cast<int>(point.x), 1334 - static_cast<int>(point.y))
                            : at(point);
        };
        const Color none = inMemory ? colors::kClear : kGround;
        EXPECT_THAT(colourAt({150, 950}), Looks(kRed));
        EXPECT_THAT(colourAt({250, 1050}), Looks(none)) << "cut by the stencil";
        EXPECT_THAT(colourAt({400, 1000}), Looks(kBlue));
    }
}

// A yellow band in a layer, cut by a masking draw that reaches over its left two thirds and is opaque over the first.
class MaskedBand : public Node {
public:
    void draw(Canvas& canvas, const Transform& toWorld, Paint) override {
        canvas.beginLayer();
        canvas.fillRect(toWorld, {{0, 0}, {300, 100}}, kYellow);
        canvas.drawQuad(m_stencil.get(), toWorld, {{0, 0}, {200, 100}}, {{0, 0}, {1, 1}}, kWhite, Blend::Mask);
        canvas.endLayer(kWhite);
    }

private:
    RefPtr<Texture> m_stencil = paint(64, 1, [](int x, int) { return x < 32 ? kWhite : colors::kClear; });
};

TEST_F(Frames, MaskingDrawsCutOnlyWhatTheyReach) {
    place(make<MaskedBand>(), {100, 1000});
    saveFrame();
    auto* software = make<RenderTexture>(750, 1334);
    software->render(*scene);
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "on the GPU");
        const auto colourAt = [&](float x) {
            return inMemory ? pixelOf(*software->texture(), static_cast<int>(x), 1334 - 1050) : at({x, 1050});
        };
        EXPECT_THAT(colourAt(130), Looks(kYellow));
        EXPECT_THAT(colourAt(230), Looks(inMemory ? colors::kClear : kGround));
        EXPECT_THAT(colourAt(350), Looks(kYellow));
    }
}

TEST_F(Frames, ProgressRingSweepsFromTwelveOClock) {
    const auto disc = plain(200, 200, kWhite);
    auto* quarter = place(make<ProgressRing>(disc.get()), {200, 1000});
    quarter->setPercentage(25);
    auto* reversed = place(make<ProgressRing>(disc.get()), {550, 1000});
    reversed->setPercentage(60);
    reversed->setReversed(true);
    reversed->setTint(kRed);
    auto* full = place(make<ProgressRing>(disc.get()), {200, 600});
    full->setPercentage(250);
    EXPECT_EQ(full->percentage(), 100);
    saveFrame();

    EXPECT_THAT(at({250, 1050}), Looks(kWhite));   // Upper right.
    EXPECT_THAT(at({150, 1050}), Looks(kGround));  // Upper left.
    EXPECT_THAT(at({250, 950}), Looks(kGround));   // Lower right.
    EXPECT_THAT(at({500, 1050}), Looks(kRed));
    EXPECT_THAT(at({500, 950}), Looks(kRed));
    EXPECT_THAT(at({570, 940}), Looks(kRed));  // 60 % anticlockwise goes on past six o'clock.
    EXPECT_THAT(at({600, 960}), Looks(kGround));
    EXPECT_THAT(at({600, 1050}), Looks(kGround));
    EXPECT_THAT(at({150, 550}), Looks(kWhite));
}

TEST_F(Frames, RenderTextureDrawsOffScreenSavesAndShows) {
    auto* canvas = make<RenderTexture>(64, 32);
    canvas->clear(kBlue);
    auto* stamp = make<Sprite>(plain(32, 32, kRed).get());
    stamp->setAnchor({0, 0});
    canvas->render(*stamp);
    const std::string saved = scratchPath("rendered.jpg");
    ASSERT_TRUE(canvas->save(saved));
    std::ifstream in(saved, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(bytes.substr(0, 2), "\xff\xd8");  // A JPEG, as the name asks.
    const RefPtr<Texture> read = TextureCache::decode(bytesOfText(bytes));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->size(), (Size{64, 32}));

    canvas->setScale(4);
    place(canvas, {375, 667});
    place(make<Sprite>(canvas->texture()), {375, 300});
    saveFrame();
    EXPECT_THAT(at({375 - 64, 667}), Looks(kRed));
    EXPECT_THAT(at({375 + 64, 667}), Looks(kBlue));
    EXPECT_THAT(at({375 - 16, 300}), Looks(kRed));
    EXPECT_THAT(at({375 + 16, 300}), Looks(kBlue));
}

// The canvas shows all of itself as large as the window allows, with bars where the shapes differ.
TEST_F(Frames, ShowAllFitsWideAndTallWindowsWithBars) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> corner, bars, ground;  // Window pixels from the top left.
    };
    // 750 × 1334 points fill 225 × 400 pixels of the wide window from x = 388, and 400 × 711 of the tall one from
    // y = 144; the 100-point square in the lower left corner is 30 and 53 pixels wide.
    const std::vector<Case> cases = {
        {1000, 400, {{395, 390}, {415, 375}}, {{380, 200}, {620, 200}, {5, 5}}, {{430, 390}, {500, 10}, {600, 390}}},
        {400, 1000, {{10, 850}, {50, 810}}, {{200, 140}, {200, 860}, {5, 995}}, {{70, 840}, {200, 150}, {390, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        restartEngine();
        ASSERT_TRUE(window::open("frames", c.width, c.height));
        ASSERT_EQ(director().windowWidth(), c.width);
        scene = make<Scene>();
        director().runWithScene(scene);
        auto* square = place(make<Sprite>(plain(100, 100, kRed).get()), {0, 0});
        square->setAnchor({0, 0});
        saveFrame();
        for (const auto& [x, y] : c.corner)
            EXPECT_THAT(pixel(x, y), Looks(kRed)) << x << ", " << y;
        for (const auto& [x, y] : c.bars)
            EXPECT_THAT(pixel(x, y), Looks(kBars)) << x << ", " << y;
        for (const auto& [x, y] : c.ground)
            EXPECT_THAT(pixel(x, y), Looks(kGround)) << x << ", " << y;
    }
}

// In a window larger than the canvas, a text is rendered at the window's pixels: as sharp as the same text drawn
// that much larger in a window of the canvas's size.
TEST_F(Frames, TextIsRenderedAtTheWindowsPixels) {
    constexpr float kSize = 40;
    const auto sharpness = [&](int width, int height, float fontSize, const std::string& name) {
        restartEngine();
        EXPECT_TRUE(window::open("frames", width, height));
        scene = make<Scene>();
        director().runWithScene(scene);
        place(Text::create("Illuminated hills 12,000", "Inter", fontSize), {375, 667});
        saveFrame();
        saveScreen(name);
        return edgeSharpness(*frame);
    };
    const double large = sharpness(1080, 1920, kSize, "text-1080x1920");
    EXPECT_NEAR(director().pixelsPerPoint(), 1.44, 0.01);
    const double native = sharpness(750, 1334, kSize * 1.44F, "text-750x1334");
    EXPECT_GT(large, native * 0.95) << "a text drawn at the canvas's pixels and stretched is soft";
}

// Takes a variable out of the environment until it goes, so that the tests after it in the same process still
// have their display.
class WithoutVariable {
public:
    explicit WithoutVariable(const char* name) : m_name(name) {
        if (const char* value = std::getenv(name))
            m_value = value;
        ::unsetenv(name);
    }
    ~WithoutVariable() {
        if (m_value)
            ::setenv(m_name, m_value->c_str(), 1);
    }
    WithoutVariable(const WithoutVariable&) = delete;
    WithoutVariable& operator=(const WithoutVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

TEST_F(Frames, WithNoDisplayTheWindowSaysSoPlainly) {
    const WithoutVariable noX("DISPLAY");
    const WithoutVariable noWayland("WAYLAND_DISPLAY");
    LaunchOptions options = launchOptions();
    options.headless = false;
    engine::stop();
    engine::start(options);
    EXPECT_FALSE(window::open("frames", 450, 800));
    EXPECT_FALSE(window::isOpen());
    EXPECT_FALSE(window::saveFrame(scratchPath("none.png")));
    EXPECT_TRUE(logged("[error] no display: "));

    // Headless again in the same process, the off-screen window opens.
    options.headless = true;
    engine::stop();
    engine::start(options);
    EXPECT_TRUE(window::open("frames", 450, 800));
}

// The video is started again to go from a window on the display to none: the GL library held for the first is let go
// with it, which the leak check at the end of the program confirms.
TEST_F(Frames, AWindowOnTheDisplayAndThenNoneSavesTheFrameAndLeavesNothingBehind) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X server, as every test run by ./test has";
    LaunchOptions options = launchOptions();
    options.headless = false;
    engine::stop();
    engine::start(options);
    ASSERT_TRUE(window::open("frames", 450, 800));
    options.headless = true;
    engine::stop();
    engine::start(options);
    EXPECT_TRUE(window::saveFrame(scratchPath("after.png")));
}

}  // namespace
}  // namespace zavolo
