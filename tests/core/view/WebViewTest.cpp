/*
 * Drives the web page view through the view stack: opening it with a title and address, covering
 * it, scrolling it and closing it again. PageFactory makes the real view for "WebView" alone,
 * while pattern views stand in for the screens around it. Each test starts with the notice list on
 * the stack; openPage hands over a bag and waits for the load, and page() then reaches the engine
 * widget inside the view. A last test asks ViewFactory directly, without the manager.
 */
#include "core/Languages.h"
#include "core/view/ViewData.h"
#include "core/view/ViewFactory.h"
#include "core/view/WebView.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "tests/core/view/ViewStackFixture.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;
// At sixty frames a second, 21 frames make 0.35 s, so stepping this many plays one change to its
// end.
constexpr int kFrames = 21;

// The 2400px block makes the page taller than its widget, which gives the dragging test something
// to scroll.
const char* kNewsPage = R"(<html><body style="margin:24px; background:#ffffff">
<h1>Weekend tournament</h1>
<p>Sit down at any table on Saturday or Sunday and play for the weekly prize pool.</p>
<p>周末锦标赛：周六或周日在任意牌桌入座，即可争夺每周奖池。</p>
<div style="height:2400px"></div><p>The end</p></body></html>)";

// The real factory for the page, and pattern views for the screens around it.
class PageFactory : public IViewFactory {
public:
    PageFactory(std::vector<std::string>& journal, std::map<std::string, int>& made) : m_patterns(journal, made) {}
    ViewBase* GetView(std::string name, Ref* data) override {
        // The comparison is exact, so every other name, such as "UserInfoLayer", gets a pattern
        // view.
        return name == "WebView" ? m_pages.GetView(name, data) : m_patterns.GetView(name, data);
    }

private:
    ViewFactory m_pages;
    PatternFactory m_patterns;
};

// The notice list is open, and the pages it opens are local files.
class WebViewTest : public ViewStackTest {
protected:
    WebViewTest() {
        overlay("pages/home.html", "<html><body><h1>Home</h1></body></html>");
        overlay("pages/leave.html", "<html><body></body></html>");
        overlay("pages/news.html", kNewsPage);
        settings().setString(WebView::kDefaultPageSetting, "pages/home.html");
        settings().setString(WebView::kLeavePageSetting, "pages/leave.html");
        // Replaces the PatternFactory that the base constructor set; with that one, "WebView"
        // would come out as a pattern view and page() would be null.
        views().SetViewFactory(new PageFactory(journal, made));
        open({"SystemMsgListView"});
    }

    // Opens the page as the notice list does, with the title and address given (null leaves the key out).
    void openPage(const char* title, const char* url) {
        ViewData* bag = make<ViewData>();
        if (title)
            bag->setString("Title", title);
        // An empty string still puts the key in the bag, which is a different case from null.
        if (url)
            bag->setString("URL", url);
        views().GotoView("WebView", bag, ViewManager::Default, kSeconds);
        step(kFrames + 1);
        // Loading is not tied to the frame count, so it is waited for separately. A failure here
        // returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(waitUntil([this] { return page() && !page()->isLoading(); }));
    }

    // Looks the view up afresh on every call. The result is null when the view is not there and
    // also when it holds no widget, as while another view covers it.
    engine::WebView* page() const {
        auto* view = dynamic_cast<WebView*>(views().GetView("WebView"));
        return view ? view->page() : nullptr;
    }

    std::string title() const { return child<Text>(find("img_top_bg"), "txt_title")->string(); }

    // Needs the page to be open and settled. settledView() is null during a transition, so a
    // result after kFrames also shows that the change took no longer than that.
    void expectClosedBy(std::string_view control) {
        tap(control);
        EXPECT_TRUE(director().isInTransition());
        step(kFrames);
        ASSERT_NE(settledView(), nullptr) << control;
        EXPECT_EQ(settledView()->getViewName(), "SystemMsgListView") << control;
    }
};

// An empty address counts as none and falls back to the page named in the settings.
TEST_F(WebViewTest, ShowsTheTitleAndTheDefaultPageWithoutAnAddress) {
    openPage("News", "");
    EXPECT_EQ(title(), "News");
    EXPECT_TRUE(page()->url().ends_with("pages/home.html")) << page()->url();
    EXPECT_EQ(page()->contentSize(), (Size{750, 1206}));
    EXPECT_EQ(views().GetCurrentView()->handedData(), nullptr) << "the bag is read once";
}

TEST_F(WebViewTest, WithoutATitleTheBarIsEmpty) {
    openPage(nullptr, "pages/news.html");
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(page()->url().ends_with("pages/news.html"));
}

TEST_F(WebViewTest, TheArrowAndTheBackWordBothClose) {
    openPage("News", "pages/news.html");
    expectClosedBy("btn_back");
    // Opened a second time because the first control has already closed it; the final stack shows
    // that neither way out leaves an entry behind.
    openPage("News", "pages/news.html");
    expectClosedBy("item_back");
    EXPECT_THAT(views().GetViewNames(), testing::ElementsAre("SystemMsgListView"));
}

// Covered and shown again, the view builds a new widget; the bag was read on the first showing, so the title is
// empty and the default page loads. The widget that went was left on the leave page.
TEST_F(WebViewTest, ShownAgainItStartsAfresh) {
    openPage("News", "pages/news.html");
    // Holding a reference keeps the old widget alive after the view drops it. Its address can then
    // still be read, and the new widget cannot take the same memory, which would spoil the
    // comparison of pointers below.
    RefPtr<engine::WebView> first = page();
    views().GotoView("UserInfoLayer", ViewManager::Default, kSeconds);
    step(kFrames + 1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(first->url().ends_with("pages/leave.html")) << first->url();

    views().Back(ViewManager::Default, kSeconds);
    step(kFrames + 1);
    // Waits here and not through openPage, which would hand over a new bag.
    ASSERT_TRUE(waitUntil([this] { return page() && !page()->isLoading(); }));
    EXPECT_NE(page(), first.get());
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(page()->url().ends_with("pages/home.html"));
}

TEST_F(WebViewTest, DraggingScrollsThePageItself) {
    openPage("News", "pages/news.html");
    auto* scroll = dynamic_cast<ScrollView*>(page()->parent()->parent()->parent());
    ASSERT_NE(scroll, nullptr);
    const Vec2 resting = scroll->innerContainerPosition();
    // The finger moves up the canvas by 600, and the page must take the movement while the scroll
    // view around it stays at rest.
    drag({375, 300}, {375, 900});
    advance(1);
    drag({375, 400}, {375, 1000});
    advance(1);
    EXPECT_GT(page()->scrollOffset(), 0);
    EXPECT_EQ(scroll->innerContainerPosition(), resting);
}

TEST_F(WebViewTest, LooksFinishedInBothLanguages) {
    openPage("Weekend tournament: double rewards at every table", "pages/news.html");
    saveScreen("web_page_en");
    auto* bar = child<Text>(find("img_top_bg"), "txt_title");
    EXPECT_TRUE(bar->string().ends_with("...")) << "a long title keeps to one line";
    EXPECT_LE(bar->textSize().width, bar->contentSize().width);
    // The page is closed before the language changes, so that the next one is built with the
    // Chinese texts.
    views().Back(ViewManager::Default, 0);
    step(2);
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    openPage("周末锦标赛", "pages/news.html");
    EXPECT_EQ(dynamic_cast<LabelItem*>(find("item_back"))->string(), "返回");
    saveScreen("web_page_zh");
}

using ViewFactoryTest = EngineTest;

TEST_F(ViewFactoryTest, MakesOnlyTheViewsItHasARowFor) {
    ViewFactory factory;
    ViewBase* view = factory.GetView("WebView", nullptr);
    ASSERT_NE(dynamic_cast<WebView*>(view), nullptr);
    // The factory leaves the name empty; views opened through GotoView do report one.
    EXPECT_EQ(view->getViewName(), "");

    // Names are matched by case, and an unknown one gives null and an error in the log.
    EXPECT_EQ(factory.GetView("webview", nullptr), nullptr);
    // The stars are uneven, 16 before the text and 15 after it, and the line names GetViewByName
    // although the call was GetView.
    EXPECT_THAT(logLines(), testing::Contains(
                                testing::MatchesRegex(R"(\[error\] ViewFactory::GetViewByName \*{16} [^*]+ \*{15})")));
}

}  // namespace
}  // namespace zavolo
