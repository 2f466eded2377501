/*
 * The building blocks of a list screen are tested here on a small layout of their own: rows copied
 * from a template, a top bar with words beside its title, a bar of tabs, and the paging that
 * decides when to ask for more rows. The first two work on the tree the fixture loads, while the
 * tabs and the paging need no layout. The paging tests play the server themselves: the request
 * callback notes the offset, and the test then reports a page, a failure or nothing at all.
 */
#include "core/view/MenuItemWord.h"
#include "core/view/PagedList.h"
#include "core/view/RowTemplate.h"
#include "core/view/TabBar.h"
#include "core/view/TopBar.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

// The template is hidden and its last text has no name; both matter to the row test, which expects
// a visible copy without that text. The title stands at half the width of the bar, the 375 that
// the top bar test checks.
constexpr const char* kListLayout = R"(<layout>
  <Layer name="root" size="100%,100%">
    <Layout name="bar" anchor="0,1" position="0,100%" size="100%,128">
      <Text name="tfTtile" text="Title" fontSize="36" size="600,56" position="50%,50%"/>
      <Button name="btnBack" size="88,88" position="60,50%"/>
    </Layout>
    <Layout name="row_template" anchor="0,0" size="750,112" visible="false">
      <Text name="txt_name" text="Name" position="40,56"/>
      <Button name="btn_row" size="750,112" position="375,56"/>
      <Text text="not copied" position="700,56"/>
    </Layout>
  </Layer>
</layout>)";

class ListPieces : public EngineTest {
protected:
    // The overlays have to be in place before the layout is loaded from the same path.
    ListPieces() {
        overlay("res/ListPieces.csb", kListLayout);
        overlay("res/Row.csb", R"(<layout><Layout name="row_root" size="750,96"/></layout>)");
        root = loadLayout("res/ListPieces.csb");
    }
    // Holds the tree for the whole test, as it has no scene to belong to at first.
    RefPtr<Node> root;
};

TEST_F(ListPieces, ARowCopiesTheNamedWidgetsOfItsTemplateAndShows) {
    auto* templ = child<Layout>(root.get(), "row_template");
    Layout* row = RowTemplate::fromTemplate(*templ);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->contentSize(), templ->contentSize());
    EXPECT_EQ(row->anchor(), (Vec2{0, 0}));
    // Two of the three children are copied, the ones with a name.
    ASSERT_EQ(row->children().size(), 2U);
    EXPECT_EQ(child<Text>(row, "txt_name")->string(), "Name");
    EXPECT_NE(child<Text>(row, "txt_name"), child<Text>(templ, "txt_name")) << "copies, not the template's own";

    int record = 7;
    auto* button = child<Button>(row, "btn_row");
    // The button hands back the very address it was given, so the record has to live as long as
    // the row may be asked for it, and the reader has to name the same type.
    RowTemplate::setRecord(*button, &record);
    EXPECT_EQ(RowTemplate::record<int>(*button), &record);

    Layout* fileRow = RowTemplate::fromFile("res/Row.csb");
    ASSERT_NE(fileRow, nullptr);
    EXPECT_EQ(fileRow->contentSize(), (Size{750, 96}));
    EXPECT_NE(child<Layout>(fileRow, "row_root"), nullptr);
}

TEST_F(ListPieces, TheTopBarTitleKeepsClearOfItsWordsAndBothWaysBackAct) {
    Node* bar = child<Layout>(root.get(), "bar");
    // The bar works on widgets that are already in the layout, so it is checked for validity
    // before words are added.
    TopBar top(*bar, TopBar::kSocialNames);
    ASSERT_TRUE(top.isValid());
    int backs = 0;
    int actions = 0;
    MenuItemWord* back = top.addBackWord([&] { ++backs; });
    MenuItemWord* action = top.addActionWord("Save", [&] { ++actions; });
    EXPECT_FLOAT_EQ(back->position().x, TopBar::kBackWordX);
    // The back word has a fixed x but takes its height from the back button, which it stands
    // beside.
    EXPECT_FLOAT_EQ(back->position().y, child<Button>(bar, "btnBack")->position().y);
    EXPECT_FLOAT_EQ(action->position().x, TopBar::kActionWordX);
    const Rect title = top.title()->boundingBox();
    EXPECT_GT(title.minX(), back->boundingBox().maxX());
    EXPECT_LT(title.maxX(), action->boundingBox().minX());
    // The title gives way to the words yet stays centred: 375 is half of the 750 wide bar.
    EXPECT_FLOAT_EQ(title.centre().x, 375);

    top.setTitle("A title far too long to stand between the two words of this bar");
    EXPECT_TRUE(top.title()->string().ends_with("..."));

    // The checks above need positions alone; taps need the bar in a running scene, so the tree
    // moves there now.
    auto* stage = make<Scene>();
    stage->addChild(root.get());
    director().runWithScene(stage);
    step();
    tap("btnBack");
    tap(TopBar::kBackWordName);
    tap(TopBar::kActionWordName);
    // The callback was given once, with the back word, and the button of the layout calls it too:
    // two taps, two calls.
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(actions, 1);
}

TEST_F(ListPieces, ATabBarChoosesOneTabAtATimeAndAgainWhenChosen) {
    TabBar tabs({.normal = Color::rgb(1, 2, 3), .chosen = Color::rgb(9, 9, 9)});
    // The widgets belong to no parent, so these references keep them alive while the bar uses
    // them.
    std::vector<RefPtr<CheckBox>> boxes;
    std::vector<RefPtr<Text>> words;
    std::vector<int> heard;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(make<CheckBox>());
        words.push_back(Text::create("tab"));
        EXPECT_EQ(tabs.addTab(boxes.back().get(), words.back().get()), i);
    }
    tabs.onChoose([&](int key) { heard.push_back(key); });
    // Choosing 2 again is reported again. Keys 5 and -1 lie outside the three tabs and change
    // nothing, so 0 stays chosen and three calls are heard.
    for (int key : {2, 2, 0, 5, -1}) {
        tabs.choose(key);
    }
    EXPECT_EQ(heard, (std::vector<int>{2, 2, 0}));
    EXPECT_EQ(tabs.chosen(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes[i]->isSelected(), i == 0);
        EXPECT_EQ(words[i]->textColor(), i == 0 ? Color::rgb(9, 9, 9) : Color::rgb(1, 2, 3));
        // Adding a tab also tags its box with the key and makes its word touchable.
        EXPECT_EQ(boxes[i]->tag(), i);
        EXPECT_TRUE(words[i]->isTouchEnabled());
    }
}

// One page is asked for at a time: a second bottom before the answer asks nothing, so that no page comes twice and
// none is skipped; a short page, or a held count that reaches the total, ends the paging.
TEST_F(ListPieces, APagedListAsksForOnePageAtATimeUntilNoMoreCan) {
    std::vector<int> asked;
    PagedList paging(10, [&](int offset, int count) {
        EXPECT_EQ(count, 10);
        asked.push_back(offset);
    });
    paging.requestNext();
    paging.requestNext();
    EXPECT_EQ(asked, std::vector<int>{0});
    paging.pageArrived(10);
    paging.requestNext();
    paging.requestNext();
    paging.pageArrived(10);
    EXPECT_EQ(asked, (std::vector<int>{0, 10}));
    // Twenty rows are held by now, so offset 20 is asked for. The 7 rows that answer are fewer
    // than the 10 wanted, which ends the paging.
    paging.requestNext();
    paging.pageArrived(7);
    paging.requestNext();
    EXPECT_EQ(asked, (std::vector<int>{0, 10, 20})) << "a short page is the last";
    EXPECT_FALSE(paging.hasMore());

    // With a total: a list that came with 10 of 25 pages on while fewer are held, and a removal takes one off both.
    PagedList members(10, [&](int offset, int) { asked.push_back(offset); });
    asked.clear();
    members.setTotal(25);
    // Rows that came with the list itself count as held, so the first request starts at offset 10
    // and not at 0.
    members.setHeld(10);
    members.requestNext();
    members.pageArrived(10);
    // 20 of 25 become 19 of 24. The next offset has to drop to 19 as well, or the row that moved
    // up into the gap would be skipped. The 10 rows that follow carry the count past 24.
    members.rowRemoved();
    EXPECT_TRUE(members.hasMore());
    members.requestNext();
    members.pageArrived(10);
    EXPECT_FALSE(members.hasMore()) << "all 24 held";
    members.requestNext();
    EXPECT_EQ(asked, (std::vector<int>{10, 19}));
}

// Without a total only a page of the size asked for lets another follow; with one, a longer page is taken whole and
// the total decides. Either way a request left unanswered is given up after its wait, and the same page is asked for
// again; an answer that could not be read gives it up at once.
TEST_F(ListPieces, APagedListEndsOnAPageOfAnotherSizeUnlessItKnowsTheTotalAndWaitsForAnAnswerAWhileOnly) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "with a total" : "without a total");
        PagedList longPage(10, [](int, int) {});
        if (counted)
            longPage.setTotal(40);
        longPage.requestNext();
        // Eleven rows answer a request for ten. Without a total that is not a full page and ends
        // the list; with a total of 40, 11 is still short of it.
        longPage.pageArrived(11);
        EXPECT_EQ(longPage.hasMore(), counted);

        std::vector<int> asked;
        PagedList paging(10, [&](int offset, int) { asked.push_back(offset); });
        if (counted)
            paging.setTotal(40);
        paging.setHeld(10);
        paging.requestNext();
        // One second before the wait is over the request still stands, so the next call asks
        // nothing.
        advance(PagedList::kAnswerWait - 1);
        paging.requestNext();
        EXPECT_TRUE(paging.isWaiting());
        advance(1);
        EXPECT_FALSE(paging.isWaiting());
        // Giving up the wait and giving up the answer are two states: a new request may go out
        // while a late page would still be taken.
        EXPECT_TRUE(paging.awaitsAnswer()) << "a late answer is still taken";
        paging.requestNext();
        paging.pageFailed();
        EXPECT_FALSE(paging.awaitsAnswer());
        EXPECT_FALSE(paging.isWaiting());
        EXPECT_EQ(paging.held(), 10);
        paging.requestNext();
        // The three requests are the first, the one after the wait ran out and the one after the
        // failure. All ask for offset 10, because no rows were added in between.
        EXPECT_EQ(asked, (std::vector<int>{10, 10, 10}));
    }
}

}  // namespace
}  // namespace zavolo
