/*
 * Builds node trees from small XML layouts held in memory and compares them with sizes, colours
 * and log lines worked out by hand. A test puts text under a resource path with `overlay`, turns
 * the path into a tree with `loadLayout`, and finds nodes by name and class with `child`. The
 * Layouts fixture registers a look, a bar and a screen that include one another, so a single load
 * passes through palette, styles, includes and percentages. Bad input is judged by the log, which
 * is emptied after it has been read. The last fixture loads the shared style files against
 * pictures it makes itself.
 */
#include "engine/scene/Clipper.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressRing.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/WidgetFixture.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::HasSubstr;

// "link" holds the name of another colour instead of a value, so it resolves in two steps: link to
// accent, accent to E0782B with full alpha. "Title" builds on "Label" in the same way and replaces
// its size and colour.
constexpr std::string_view kLook = R"(<layout>
  <color name="ink" value="20,30,40"/>
  <color name="accent" value="#E0782Bff"/>
  <color name="link" value="accent"/>
  <style name="Label" font="Inter" fontSize="28" color="ink"/>
  <style name="Title" style="Label" fontSize="36" color="white"/>
  <style name="Bar" size="100%,128" anchor="0,1" position="0,100%" background="ink"/>
</layout>)";

// The bar sets no background of its own. It gets ink from its style, which leaves room for an
// including file to put another colour over it.
constexpr std::string_view kBar = R"(<layout>
  <include file="res/test/Look.xml"/>
  <Layout name="bar" style="Bar">
    <Text name="txt_title" style="Title" textKey="Title" position="50%,50%"/>
  </Layout>
</layout>)";

// Attributes on an include go to the root of the included file, so "bar" arrives here as "top_bar"
// with the background "link". A coordinate may join a percentage and points: "100%-428" in a
// parent 1334 high gives 906.
constexpr std::string_view kScreen = R"(<layout>
  <include file="res/test/Look.xml"/>
  <Layer name="root" size="100%,100%">
    <include file="res/test/Bar.xml" name="top_bar" background="link"/>
    <Layout name="panel" size="50%,200" anchor="0.5,0" position="50%,100%-428" opacity="128">
      <Text name="txt_body" style="Label" text="Hello" fontSize="30"/>
    </Layout>
    <ListView name="list" size="100%,600" anchor="0,0" margin="8">
      <Layout name="row_a" size="100%,100"/>
      <Layout name="row_b" size="100%,100"/>
    </ListView>
  </Layer>
  <timeline name="show">
    <key node="panel" time="0" position="50%,-200" opacity="0"/>
    <key node="panel" time="0.5" position="50%,100" opacity="255" ease="sineOut"/>
    <key node="txt_body" time="0.25" visible="false"/>
    <key node="txt_body" time="0.5" visible="true"/>
  </timeline>
</layout>)";

class Layouts : public EngineTest {
protected:
    Layouts() {
        overlay("res/test/Look.xml", kLook);
        overlay("res/test/Bar.xml", kBar);
        overlay("res/test/Screen.csb", kScreen);
        // A key other than "Title" comes back unchanged, so only text that really went through the
        // resolver can read "Chat".
        setTextResolver([](std::string_view key) { return key == "Title" ? "Chat" : std::string(key); });
    }

    // What the log says about a bad file, once it has failed to load, with the file's name as "Bad.csb".
    std::string failureOf(std::string_view content) {
        // Each call needs a new path, because a file is read once and a second load of the same
        // path would give the earlier content.
        const std::string name = fmt::format("res/test/Bad{}.csb", ++m_badFiles);
        overlay(name, content);
        EXPECT_EQ(loadLayout(name), nullptr);
        std::string lines;
        // The loop works on copies of the lines and swaps the numbered path for "Bad.csb", so an
        // expected message does not depend on how many bad files came before it. Only the first
        // mention in a line is replaced.
        for (std::string line : logLines()) {
            if (const auto at = line.find(name); at != std::string::npos)
                line.replace(at, name.size(), "Bad.csb");
            lines += line + "\n";
        }
        // Without this the next call in the same test would return these lines again along with
        // its own.
        clearLog();
        return lines;
    }

private:
    // Counts up within one test only, since GoogleTest builds a new fixture for each test.
    int m_badFiles = 0;
};

// Follows the values from their source to the finished nodes. Where one attribute is set in
// several places, the nearest wins: the include over the included root, the element over its
// style, and a style over the one it builds on.
TEST_F(Layouts, StylesIncludesPaletteAndPercentPlacesBuildTheTree) {
    const RefPtr<Node> root = loadLayout("res/test/Screen.csb");
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(root->contentSize(), director().designSize());
    auto* bar = child<Layout>(*root, "top_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->contentSize(), (Size{750, 128}));
    // Anchor 0,1 at position 0,100% pins the top left corner of the bar to the top left of the
    // root, so its upper edge lies at the full design height.
    EXPECT_EQ(bar->worldBox().maxY(), 1334);
    EXPECT_EQ(bar->backgroundColor(), (Color{0xE0, 0x78, 0x2B, 0xFF})) << "the include's own attribute wins";
    auto* title = child<Text>(*bar, "txt_title");
    EXPECT_EQ(title->string(), "Chat");
    EXPECT_EQ(title->fontSize(), 36) << "a style over the style it builds on";
    EXPECT_EQ(title->textColor(), colors::kWhite);
    // Percentages refer to the direct parent: half of the bar's 750 by 128, not half of the
    // screen.
    EXPECT_EQ(title->position(), (Vec2{375, 64}));

    auto* panel = child<Layout>(*root, "panel");
    EXPECT_EQ(panel->contentSize(), (Size{375, 200}));
    // x is 50% of 750, and y is 1334 - 428.
    EXPECT_EQ(panel->position(), (Vec2{375, 906}));
    EXPECT_EQ(panel->opacity(), 128);
    auto* body = child<Text>(*panel, "txt_body");
    EXPECT_EQ(body->fontSize(), 30) << "the element over its style";
    // The colour "ink" was written with three numbers, and its alpha becomes 255.
    EXPECT_EQ(body->textColor(), (Color{20, 30, 40, 255}));

    auto* list = child<ListView>(*root, "list");
    ASSERT_EQ(list->itemCount(), 2);
    EXPECT_EQ(list->item(1)->name(), "row_b");
    EXPECT_EQ(list->itemsMargin(), 8);
    // A node remembers the file it came from, and the messages about missing widgets print that
    // name.
    EXPECT_EQ(body->sourceName(), "res/test/Screen.csb");
}

using PictureLayouts = WidgetTest;

// Checks attributes that need a picture, and that a Clipper keeps one of its children as its
// stencil while the other can still be found as a child.
TEST_F(PictureLayouts, PictureNodesTakeTheirLooksAndAClipperItsStencil) {
    makePicture("res/test/dot.bmp", 8, 8);
    overlay("res/test/Avatar.csb", R"(<layout><Node name="root">
  <Clipper name="avatar" threshold="0.5" inverted="true">
    <Sprite name="stencil" picture="res/test/dot.bmp"/>
    <Sprite name="face" picture="res/test/dot.bmp" flipX="true"/>
  </Clipper>
  <NineSlice name="ground" picture="res/test/dot.bmp" insets="1,2,3,4" size="40,30"/>
  <ImageView name="frame" picture="res/test/dot.bmp" insets="1,2,3,4"/>
  <ProgressRing name="clock" picture="res/test/dot.bmp" percentage="40" reversed="true"/>
</Node></layout>)");

    const RefPtr<Node> root = loadLayout("res/test/Avatar.csb");
    ASSERT_NE(root, nullptr);

    auto* avatar = child<Clipper>(*root, "avatar");
    ASSERT_NE(avatar->stencil(), nullptr);
    EXPECT_EQ(avatar->stencil()->name(), "stencil");
    EXPECT_TRUE(avatar->isInverted());
    EXPECT_TRUE(child<Sprite>(*avatar, "face")->flipsX());
    auto* ground = child<NineSlice>(*root, "ground");
    // The four numbers of "insets" run left, top, right, bottom. They all differ, so a swapped
    // pair would show.
    EXPECT_EQ(ground->insets(), (Insets{.left = 1, .top = 2, .right = 3, .bottom = 4}));
    EXPECT_EQ(ground->contentSize(), (Size{40, 30}));
    auto* frame = child<ImageView>(*root, "frame");
    // Nothing in the layout asks for nine slices by name. Giving an ImageView insets is enough to
    // turn them on.
    EXPECT_TRUE(frame->isNineSliced());
    EXPECT_EQ(frame->insets(), ground->insets());
    auto* clock = child<ProgressRing>(*root, "clock");
    EXPECT_EQ(clock->percentage(), 40);
    EXPECT_TRUE(clock->isReversed());
}

TEST_F(Layouts, AFileIsReadOnceAndEachLoadIsAFreshCopy) {
    const RefPtr<Node> first = loadLayout("res/test/Screen.csb");
    child<Text>(*first, "txt_body")->setString("Changed");
    // The new content must have no effect, because the path has already been read. The second tree
    // still has "txt_body" with its first text, so neither this overlay nor the change to the
    // first tree reaches it.
    overlay("res/test/Screen.csb", "<layout><Node name=\"other\"/></layout>");

    const RefPtr<Node> second = loadLayout("res/test/Screen.csb");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(child<Text>(*second, "txt_body")->string(), "Hello");
}

TEST_F(Layouts, ATimelineAnimatesNamedNodesAndCallsBackAtItsEnd) {
    const RefPtr<Node> root = loadLayout("res/test/Screen.csb");
    // The tree is never put in a scene, so the test enters it here and leaves it by hand at the
    // end.
    root->onEnter();
    Node* panel = child<Node>(*root, "panel");
    // "txt_body" sits inside "panel", so the lookup from the root goes deeper than direct
    // children.
    Node* body = child<Node>(*root, "txt_body");
    int ends = 0;

    ASSERT_TRUE(playTimeline(*root, "show", false, [&] { ++ends; }));
    // The keys at time 0 apply as soon as the timeline is played, before a frame has passed.
    EXPECT_EQ(panel->position(), (Vec2{375, -200}));
    EXPECT_EQ(panel->opacity(), 0);
    // 0.3 of 0.5 seconds is 60% of the way. A linear move from -200 to 100 would be at -20, while
    // a sine ease out is at about 43. The text was hidden at 0.25 and stays so until 0.5.
    advance(0.3F);
    EXPECT_GT(panel->position().y, -200 + 300 * 0.6F) << "eased out: more than 60% of the way at 60% of the time";
    EXPECT_LT(panel->position().y, 100);
    EXPECT_FALSE(body->isVisible());
    advance(0.5F);
    EXPECT_EQ(panel->position(), (Vec2{375, 100}));
    EXPECT_EQ(panel->opacity(), 255);
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(ends, 1);

    // 1.1 seconds cover two full passes of 0.5 and the start of a third, so the panel is short of
    // its end again. Neither the passes of a loop nor stopping it calls the callback, which is why
    // `ends` stays at 1.
    ASSERT_TRUE(playTimeline(*root, "show", true, [&] { ++ends; }));
    advance(1.1F);
    EXPECT_LT(panel->position().y, 100) << "a loop starts over";
    stopTimeline(*root, "show");
    EXPECT_EQ(ends, 1);

    EXPECT_FALSE(playTimeline(*root, "hide"));
    EXPECT_TRUE(logged("no timeline \"hide\""));
    clearLog();
    root->onExit();
}

TEST_F(Layouts, ABadFileNamesItsFileAndLine) {
    EXPECT_THAT(failureOf("<layout>\n<Node>\n  <Node name=\"a\">\n  </Layer>\n</Node>\n</layout>"),
                HasSubstr("Bad.csb:3: malformed XML"));
    EXPECT_THAT(failureOf("<layout>\n<Node>\n  <Gadget/>\n</Node>\n</layout>"),
                HasSubstr("Bad.csb:3: unknown element <Gadget>"));
    EXPECT_THAT(failureOf("<layout>\n<Node>\n\n  <Text fontSize=\"big\"/>\n</Node>\n</layout>"),
                HasSubstr("Bad.csb:4: <Text> fontSize=\"big\" is not a number"));
    EXPECT_THAT(failureOf("<layout>\n<Layout backgroud=\"red\"/>\n</layout>"),
                HasSubstr("Bad.csb:2: <Layout> has no attribute \"backgroud\""));
    EXPECT_THAT(failureOf("<layout>\n<Layout background=\"mauve\"/>\n</layout>"),
                HasSubstr("Bad.csb:2: <Layout> background=\"mauve\" is no colour"));
    EXPECT_THAT(failureOf("<layout>\n<Node>\n<Text style=\"Nope\"/>\n</Node>\n</layout>"),
                HasSubstr("Bad.csb:3: no style \"Nope\""));
    EXPECT_THAT(failureOf("<layout>\n<Node size=\"50%\"/>\n</layout>"), HasSubstr("Bad.csb:2: <Node> size="));
    // The line reported is that of the key, not of the timeline around it.
    EXPECT_THAT(failureOf("<layout>\n<Node/>\n<timeline name=\"t\">\n<key node=\"ghost\" opacity=\"0\"/>\n"
                          "</timeline>\n</layout>"),
                HasSubstr("Bad.csb:4: the key names node \"ghost\""));
    EXPECT_THAT(failureOf("<layout>\n<Node>\n  <include file=\"res/test/Gone.xml\"/>\n</Node>\n</layout>"),
                HasSubstr("Bad.csb:3: includes \"res/test/Gone.xml\", which is missing"));
}

TEST_F(Layouts, MissingLayoutsAndWidgetsNameWhatIsMissing) {
    EXPECT_EQ(loadLayout("res/test/Nowhere.csb"), nullptr);
    EXPECT_TRUE(logged("missing layout \"res/test/Nowhere.csb\""));

    const RefPtr<Node> root = loadLayout("res/test/Screen.csb");
    Node* panel = child<Node>(*root, "panel");
    // Looked up from the panel, yet the message names the layout file and the widget, not the node
    // where the search began.
    EXPECT_EQ(child<Button>(panel, "btn_send"), nullptr);
    EXPECT_EQ(child<Button>(*root, "txt_body"), nullptr) << "a widget of another class is missing too";
    EXPECT_TRUE(logged("missing widget \"res/test/Screen.csb:btn_send\""));
    EXPECT_TRUE(logged("missing widget \"res/test/Screen.csb:txt_body\""));
    clearLog();
}

}  // namespace
}  // namespace zavolo

namespace zavolo {
namespace {

// The shared styles, used as a screen uses them. The pictures come from the art pipeline; this test is about the
// styles, so a stand-in of the right size under each name will do.
class SharedStyles : public WidgetTest {
protected:
    // The pictures must exist before a layout is loaded. Their height of 88 matches the least
    // touch height checked at the end of the test.
    SharedStyles() {
        makePicture("res/ui/common/btn_back.png", 88, 88);
        makePicture("res/ui/common/btn_back_pressed.png", 88, 88);
        for (const char* name : {"btn_primary", "btn_primary_pressed", "btn_secondary", "btn_secondary_pressed",
                                 "btn_disabled", "field_bg"})
            makePicture(fmt::format("res/ui/common/{}.png", name), 120, 88);
    }
};

// Loads the shared files as a screen would and checks what comes out of them, so a changed style
// that breaks a size or colour shows up here.
TEST_F(SharedStyles, AScreenGetsItsTitleBarRowsButtonsAndFieldFromThem) {
    overlay("res/test/Styled.csb", R"(<layout>
      <include file="res/styles/Common.xml"/>
      <Layer name="root" size="100%,100%">
        <include file="res/styles/TitleBar.xml"/>
        <ListView name="list" style="GroupedList" size="100%,100%-128" anchor="0,0">
          <include file="res/styles/ListRow.xml" name="row_first"/>
          <include file="res/styles/ListRow.xml"/>
        </ListView>
        <Button name="btn_ok" style="PrimaryButton" title="OK" position="50%,300"/>
        <Button name="btn_cancel" style="SecondaryButton" title="Cancel" position="50%,180"/>
        <Button name="btn_more" style="TextButton" title="More" position="50%,80"/>
        <TextField name="txf_name" style="Field" placeholder="Name" position="50%,420"/>
      </Layer>
    </layout>)");
    const RefPtr<Node> root = loadLayout("res/test/Styled.csb");
    ASSERT_NE(root, nullptr);

    auto* bar = child<Layout>(*root, "title_bar");
    EXPECT_EQ(bar->backgroundColor(), Color::rgb(48, 61, 70));
    // The bar is 128 high under the top edge, so it begins at 1206. The list takes the "100%-128"
    // that is left below.
    EXPECT_EQ(bar->worldBox(), (Rect{{0, 1334 - 128}, {750, 128}}));
    EXPECT_EQ(child<Text>(*bar, "txt_title")->textColor(), colors::kWhite);
    EXPECT_GE(child<Button>(*bar, "btn_back")->contentSize().height, 88);

    auto* list = child<ListView>(*root, "list");
    ASSERT_EQ(list->itemCount(), 2);
    EXPECT_EQ(list->item(0)->name(), "row_first");
    // The same file is included twice. The first include renames its row, and the second keeps the
    // name given inside the file.
    EXPECT_EQ(list->item(1)->name(), "row");
    EXPECT_EQ(list->item(0)->contentSize(), (Size{750, 112}));
    EXPECT_NE(child<Text>(*list->item(1), "txt_detail"), nullptr);

    auto* primary = child<Button>(*root, "btn_ok");
    auto* secondary = child<Button>(*root, "btn_cancel");
    EXPECT_EQ(primary->normalPicture(), "res/ui/common/btn_primary.png");
    EXPECT_EQ(primary->titleLabel()->textColor(), colors::kWhite);
    EXPECT_NE(secondary->titleLabel()->textColor(), colors::kWhite) << "dark text on the light secondary button";
    for (const char* name : {"btn_ok", "btn_cancel", "btn_more", "txf_name"})
        EXPECT_GE(child<Widget>(*root, name)->contentSize().height, 88) << name << " is a full touch target";
}

}  // namespace
}  // namespace zavolo
