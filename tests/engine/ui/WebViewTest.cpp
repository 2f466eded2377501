/*
 * Drives a WebView through real page loads, from the overlay folder and from a local HTTP server,
 * and checks its callbacks, its scrolling and the pixels it paints. The fixture writes its pages
 * first, then puts the view on a running scene and records the URLs the view asks about, finishes
 * and fails. Loading ends later than loadUrl(), so the tests wait on those lists before they look
 * at the page. Free functions read the painted texture by colour, by the gaps between words and by
 * lines of ink.
 */
#include <fstream>

#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WebView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

using engine::WebView;

constexpr Size kViewSize{400, 600};
// The heading and paper colours repeat the style sheet of kHelpPage (#c03020 and #f0e0c0), and
// must change together with it.
constexpr Color kHeadingColor = Color::rgb(192, 48, 32);
constexpr Color kPaperColor = Color::rgb(240, 224, 192);
constexpr Color kPictureColor = Color::rgb(20, 60, 230);

// Counts the pixels whose red, green and blue each lie within 8 of the colour; alpha is not looked
// at. For a red of 192, a value of 200 still counts and 201 does not.
int pixelsNear(const Texture& texture, Color color) {
    int count = 0;
    const auto pixels = texture.pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
        count += near(pixels[i], color.r) && near(pixels[i + 1], color.g) && near(pixels[i + 2], color.b);
    }
    return count;
}

// The link fills the top 120 points, where the tests tap and start their drag, and the tall block
// at the end makes the page long enough to scroll.
const char* kHelpPage = R"(<!DOCTYPE html>
<html><head><title>Help</title><style>
  body { background: #f0e0c0; margin: 0; }
  h1 { color: #c03020; font-size: 48px; }
  a.big { display: block; height: 120px; }
</style></head>
<body><a class="big" href="second.html">Next page</a>
<h1>How to play</h1><p>Two cards are dealt to each player. 每位玩家发两张牌。</p>
<ul><li>Fold</li><li>Call</li></ul>
<img src="pictures/chip.png">
<div style="height: 2000px">tall</div>
</body></html>)";

// Its link lies where the one on the help page does, so the same tap hits it. The link's target
// has the word in it that the fixture's delegate refuses.
const char* kSecondPage = R"(<html><body style="margin:0">
<a style="display:block; height:120px" href="forbidden.html">Do not go</a><p>Second</p></body></html>)";

// A web view of 400 × 600 points on the running scene, its lower left corner at the origin, with what it reports
// kept. Touches and the wheel go in through the engine's input, at the view's real place.
class WebViews : public EngineTest {
protected:
    WebViews() {
        // The pages and the picture are written before a test can load them.
        overlay("pages/help.html", kHelpPage);
        overlay("pages/second.html", kSecondPage);
        overlay("pages/forbidden.html", "<p>forbidden</p>");
        overlay("pages/pictures/chip.png", pngOf(60, 40, kPictureColor));
        view = engine::make<WebView>();
        view->setContentSize(kViewSize);
        // The position is that of the view's centre, (200, 300).
        view->setPosition(kViewSize.width / 2, kViewSize.height / 2);
        // The URL is noted before the answer is given, so refused URLs appear in `asked` too.
        view->setShouldStartLoading([this](const std::string& url) {
            asked.push_back(url);
            return url.find("forbidden") == std::string::npos;
        });
        view->onDidFinishLoading([this](const std::string& url) { finished.push_back(url); });
        view->onDidFailLoading([this](const std::string& url) { failed.push_back(url); });
        engine::Scene* scene = engine::make<engine::Scene>();
        scene->addChild(view.get());
        engine::director().runWithScene(scene);
        step();
    }

    // Loads a page and waits until it has either finished or failed; true does not mean success,
    // so callers look at the lists. The count is taken before loadUrl(), so that results of
    // earlier loads are not mistaken for this one.
    bool load(const std::string& url) {
        const std::size_t before = finished.size() + failed.size();
        view->loadUrl(url);
        return waitUntil([&] { return finished.size() + failed.size() > before; });
    }

    // A PNG file of one colour.
    std::string pngOf(int width, int height, Color color) const {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < width * height; ++i)
            rgba.insert(rgba.end(), {color.r, color.g, color.b, 255});
        // The texture is saved to a scratch file and read back as bytes. Each call overwrites the
        // same file, which does no harm because the bytes are returned as a string.
        const std::string path = scratchPath("picture.png");
        makeRef<Texture>(width, height, rgba)->save(path);
        // Binary mode keeps bytes that look like line ends unchanged.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A point of the view, measured from its top left corner.
    static Vec2 atPage(Vec2 fromTopLeft) { return {fromTopLeft.x, kViewSize.height - fromTopLeft.y}; }

    // Draws the view by itself, without the scene, and answers the texture of the last draw. Use
    // the reference before the canvas is cleared or the view is drawn again.
    const Texture& drawnPage() {
        canvas.clear();
        view->draw(canvas, view->toWorldTransform(), colors::kWhite);
        return *canvas.draws().back().texture;
    }

    RefPtr<WebView> view;
    RecordingCanvas canvas;
    std::vector<std::string> asked;
    std::vector<std::string> finished;
    std::vector<std::string> failed;
};

TEST_F(WebViews, ALocalPageFinishesLaterAndIsDrawnInPlace) {
    view->loadUrl("pages/help.html");
    // Callers may rely on a chance to act between loadUrl() and the callback, even for a local
    // file.
    EXPECT_TRUE(finished.empty()) << "finished at once";
    ASSERT_TRUE(waitUntil([&] { return !finished.empty(); }));
    // One question for the whole page: the picture in it is fetched without asking.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_TRUE(asked[0].starts_with("file:///") && asked[0].ends_with("/pages/help.html")) << asked[0];
    EXPECT_EQ(finished, asked);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(view->url(), asked[0]);
    EXPECT_EQ(view->title(), "Help");
    EXPECT_GT(view->pageHeight(), 2000);

    const Texture& page = drawnPage();
    EXPECT_EQ(page.size(), kViewSize);
    saveScreen("webview-help");
    // Half of the view's 240,000 pixels at least must be paper.
    EXPECT_GT(pixelsNear(page, kPaperColor), 400 * 300);
    EXPECT_GT(pixelsNear(page, kHeadingColor), 200);
    // The picture is drawn at its own size, 2,400 pixels, give or take 60 for its edges.
    EXPECT_NEAR(pixelsNear(page, kPictureColor), 60 * 40, 60);
}

// The widths, in pixels, of the runs of columns without ink between inked ones, widest first: the spaces between
// the words of a page of one line, and then the narrower gaps between letters.
std::vector<int> gapsBetweenInk(const Texture& page) {
    // A column counts as inked when the red byte of a pixel in any of its rows is below 160, so
    // the page needs dark words on a light ground.
    std::vector<bool> inked(static_cast<std::size_t>(page.width()));
    const auto pixels = page.pixels();
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            inked[static_cast<std::size_t>(x)] = inked[static_cast<std::size_t>(x)] ||
                                                 pixels[(static_cast<std::size_t>(y) * page.width() + x) * 4] < 160;
    }
    std::vector<int> gaps;
    int lastInk = -1;
    for (int x = 0; x < page.width(); ++x) {
        if (!inked[static_cast<std::size_t>(x)])
            continue;
        // Ink in columns 4 and 9 leaves a gap of 9 - 4 - 1 = 4. The margin before the first ink is
        // skipped because lastInk is still -1, and the one after the last ink is never closed.
        if (lastInk >= 0 && x - lastInk > 1)
            gaps.push_back(x - lastInk - 1);
        lastInk = x;
    }
    std::ranges::sort(gaps, std::greater<>());
    return gaps;
}

// Painted at the pixels of a large window, words are as wide as the layout measured them in points, so the spaces
// between them keep their width. Words of many narrow letters would show any difference in each letter's advance.
TEST_F(WebViews, AtTheWindowsPixelsTheSpacesBetweenWordsKeepTheirWidth) {
    overlay("pages/words.html", R"(<html><body style="margin:0; padding:8px; font-size:22px; background:#fff">
<p>lllllllllllllll lllllllllllllll lllllllllllllll lllllllllllllll</p></body></html>)");
    ASSERT_TRUE(load("pages/words.html"));
    // Four words on one line have three spaces between them. Sorted widest first, these come
    // before the gaps between letters, so index 2 is the narrowest space.
    constexpr std::size_t kSpaces = 3;
    std::vector<double> narrowestSpace;
    for (const float scale : {1.0F, 1.44F}) {
        RecordingCanvas scaled(scale);
        view->draw(scaled, view->toWorldTransform(), colors::kWhite);
        const std::vector<int> gaps = gapsBetweenInk(*scaled.draws().back().texture);
        ASSERT_GE(gaps.size(), kSpaces);
        // Dividing by the scale turns pixels back into points, so the two measurements can be
        // compared.
        narrowestSpace.push_back(gaps[kSpaces - 1] / scale);
    }
    EXPECT_NEAR(narrowestSpace[1], narrowestSpace[0], 1.5) << "in points, at one pixel a point and at 1.44";
}

// The rows of a page that hold ink, each as its first and last inked column: the lines of a page of text.
struct InkedRow {
    int left = 0;
    int right = 0;
};
// Joins neighbouring rows with ink into one line and lets a blank row end it: ink in rows 5 to 20
// and 45 to 60 gives two lines. Lines of text that touch would come out as one.
std::vector<InkedRow> inkedLines(const Texture& page) {
    std::vector<InkedRow> lines;
    bool inLine = false;
    const auto pixels = page.pixels();
    for (int y = 0; y < page.height(); ++y) {
        int left = page.width();
        int right = -1;
        for (int x = 0; x < page.width(); ++x) {
            if (pixels[(static_cast<std::size_t>(y) * page.width() + x) * 4] < 160) {
                left = std::min(left, x);
                right = x;
            }
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine)
            lines.push_back({left, right});
        // Widens the line by this row's ink; for a line just begun this changes nothing.
        lines.back() = {std::min(lines.back().left, left), std::max(lines.back().right, right)};
        inLine = true;
    }
    return lines;
}

// Chinese punctuation that closes stays on the line of the character before it, and punctuation that opens goes to the
// line of the character after it, so the line that would hold ten characters and the mark holds nine.
TEST_F(WebViews, ChinesePunctuationKeepsToItsCharacterAcrossALineBreak) {
    constexpr int kEm = 20;
    // Ten and a half characters wide, 210 points: ten characters fit and an eleventh does not. kEm
    // must equal the font size of the page below, whose line height of 40 leaves blank rows
    // between the lines.
    view->setContentSize({kEm * 10 + kEm / 2, kViewSize.height});
    for (const std::string text :
         {"一二三四五六七八九十。", "一二三四五六七八九十，", "一二三四五六七八九「十」", "一二三四五六七八九十：好"}) {
        overlay("pages/marks.html",
                "<html><body style=\"margin:0; font-size:20px; line-height:40px\"><p style=\"margin:0\">" + text +
                    "</p></body></html>");
        ASSERT_TRUE(load("pages/marks.html"));
        const std::vector<InkedRow> lines = inkedLines(drawnPage());
        ASSERT_EQ(lines.size(), 2U) << text;
        // Nine characters end by 180, and a tenth would put ink between 180 and 200.
        EXPECT_LT(lines[0].right, kEm * 9) << text << ": the first line holds ten characters";
        // Ink beyond the first 20 points means that the mark has a character with it.
        EXPECT_GT(lines[1].right, kEm) << text << ": the second line is only the mark";
    }
}

TEST_F(WebViews, ScrollsByDragAndWheelWithinThePage) {
    ASSERT_TRUE(load("pages/help.html"));
    // The finger moves up by 150 points and ends above the view, and the page follows it by the
    // same distance. The drag begins on the link on purpose.
    drag(atPage({50, 20}), atPage({50, -130}));
    EXPECT_FLOAT_EQ(view->scrollOffset(), 150);
    EXPECT_EQ(asked.size(), 1U) << "a drag over the link is no tap";

    // One notch of the wheel moves the page by 80 points: 150 - 80 = 70. Five more stop at the
    // top, and two the other way give 160.
    engine::input::wheel({200, 300}, 1);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 70);
    engine::input::wheel({200, 300}, 5);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
    engine::input::wheel({200, 300}, -2);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 160);
    // Far past the end, the offset stops where the page's last 600 points fill the view.
    view->setScrollOffset(1e6F);
    EXPECT_FLOAT_EQ(view->scrollOffset(), view->pageHeight() - kViewSize.height);
}

TEST_F(WebViews, ALinkTapAsksTheDelegateAndARefusedNavigationLoadsNothing) {
    ASSERT_TRUE(load("pages/help.html"));
    const std::string help = view->url();

    tapAt(atPage({50, 40}));
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_TRUE(asked[1].ends_with("/pages/second.html")) << asked[1];
    // The delegate is asked during the tap, but the page itself arrives later.
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(view->url(), asked[1]);

    tapAt(atPage({50, 40}));
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_TRUE(asked[2].ends_with("/pages/forbidden.html")) << asked[2];
    // A refused navigation gives no callback to wait for, so a few steps give a load that should
    // not happen the time to show itself.
    step(5);
    EXPECT_EQ(finished.size(), 2U);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(view->url(), asked[1]);
    EXPECT_FALSE(view->isLoading());

    // The refused page left no entry in the history, so one step back reaches the help page and
    // then nothing is left.
    ASSERT_TRUE(view->canGoBack());
    view->goBack();
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 3; }));
    EXPECT_EQ(view->url(), help);
    EXPECT_FALSE(view->canGoBack());
}

TEST_F(WebViews, PagesComeOverHttpReachNoLocalFileAndFailOnAnErrorStatus) {
    // The route for the picture holds this string by reference. Declared before the server, it is
    // destroyed after it.
    const std::string chip = pngOf(60, 200, kPictureColor);
    const WebServer server([&](httplib::Server& routes) {
        routes.Get("/page.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"(<body style="margin:0">
                <a style="display:block; height:100px" href="file:///etc/hostname">local</a>
                <img src="/chip.png"><img src="file:///etc/hostname"></body>)",
                                 "text/html");
        });
        routes.Get("/chip.png", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(chip, "image/png");
        });
        routes.Get("/missing.html", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("<p>Not Found</p>", "text/html");
        });
    });

    ASSERT_TRUE(load(server.url("/page.html")));
    EXPECT_EQ(finished, std::vector{server.url("/page.html")});
    // The page finishes before its picture is in. The height tells when it has come: 100 for the
    // link and 200 for the picture.
    EXPECT_TRUE(waitUntil([&] { return view->pageHeight() >= 300; })) << "the picture never came";
    EXPECT_NEAR(pixelsNear(drawnPage(), kPictureColor), 60 * 200, 100);
    tapAt(atPage({50, 40}));
    step(3);
    // The link from an HTTP page to a local file is dropped without a question to the delegate, so
    // the count stays at one.
    EXPECT_EQ(asked.size(), 1U);
    EXPECT_EQ(view->url(), server.url("/page.html"));

    // load() is true here because the failure was reported; the lists then show which way it
    // ended.
    ASSERT_TRUE(load(server.url("/missing.html")));
    EXPECT_EQ(failed, std::vector{server.url("/missing.html")});
    EXPECT_EQ(view->url(), server.url("/page.html")) << "a failed load keeps the page shown";
    // A local file that does not exist fails in the same way as an error status.
    ASSERT_TRUE(load("pages/none.html"));
    EXPECT_EQ(failed.size(), 2U);
    EXPECT_EQ(finished.size(), 1U);
}

}  // namespace
}  // namespace zavolo
