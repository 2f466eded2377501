/*
 * Opens the system-message page over an empty hall, once in English and once in Chinese, and
 * checks which addresses it loads and which links it follows. The fixture overlays three small
 * local pages, points the web view's settings at two of them and serves two more pages from a web
 * server of its own. openPage hands title and address over in a ViewData and waits until loading
 * has ended; a test then reads the web view's url or taps the link. Both tests go Back before they
 * open the page again.
 */
#include "core/Languages.h"
#include "core/view/IViewFactory.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "hall/ui/notices/SystemMsgView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

// A link as tall as a finger at the top of a page.
std::string pageLinkingTo(const std::string& address, const char* words) {
    // The address goes into the href as it is, so it must not hold a double quote. With the body's
    // margin at 0 the link starts right at the page's top edge, where tapTheLink aims.
    return R"(<html><body style="margin:0"><a style="display:block; height:120px; font-size:48px" href=")" + address +
           R"(">)" + words + "</a><p>周末锦标赛：周六或周日在任意牌桌入座。</p></body></html>";
}

// The system-message page, which no view name opens in the program, under the name of its class.
class PageViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* /*data*/) override {
        // MainView, which the fixture opens first, gets the plain ViewBase, so the page can be
        // tested without the real hall and its data.
        return name == "SystemMsgView" ? static_cast<ViewBase*>(SystemMsgView::create()) : make<ViewBase>();
    }
};

// The hall with the system-message page opened over it; the default page links to another local page, and a web
// server serves a page that links to a second one of its own.
class SystemMsgViewTest : public EngineTest, public testing::WithParamInterface<int> {
protected:
    WebServer web{[](httplib::Server& routes) {
        routes.Get("/news.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(pageLinkingTo("/more.html", "Weekend tables"), "text/html");
        });
        routes.Get("/more.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body><h1>More</h1></body></html>", "text/html");
        });
    }};

    SystemMsgViewTest() {
        // Set before the first view is made, so that the page is built in the language of the run.
        Languages::getInstance()->setLocalLanguage(GetParam());
        // The link is relative and leads to pages/other.html beside it. That page exists, so a tap
        // that leaves the url at home.html was refused, not lost for want of a target.
        overlay("pages/home.html", pageLinkingTo("other.html", "Zavolo"));
        overlay("pages/other.html", "<html><body><h1>Other</h1></body></html>");
        overlay("pages/leave.html", "<html><body></body></html>");
        engine::settings().setString(WebView::kDefaultPageSetting, "pages/home.html");
        engine::settings().setString(WebView::kLeavePageSetting, "pages/leave.html");
        views().SetViewFactory(new PageViews);
        views().GotoView("MainView", ViewManager::Default, 0);
        step(2);
    }
    // Puts English back, so that the Chinese run does not hand its language on to a later test.
    ~SystemMsgViewTest() override { Languages::getInstance()->setLocalLanguage(Languages::kEnglish); }

    static ViewManager& views() { return *ViewManager::getInstance(); }

    void openPage(const std::string& title, const std::string& url) {
        auto* bag = make<ViewData>();
        bag->setString("Title", title);
        bag->setString("URL", url);
        views().GotoView("SystemMsgView", bag, ViewManager::Default, 0);
        step(2);
        ASSERT_TRUE(settled());
    }
    // Looks the page up afresh at each poll, so one wait covers both a view that is not there yet
    // and a page still loading.
    [[nodiscard]] bool settled() {
        return waitUntil([this] { return page() && !page()->isLoading(); });
    }
    // Null while no SystemMsgView is found under the name. The tests use the result unchecked only
    // after settled() has held.
    engine::WebView* page() const {
        auto* view = dynamic_cast<SystemMsgView*>(views().GetView("SystemMsgView"));
        return view ? view->page() : nullptr;
    }
    // A tap on the link at the top of the page, under the title bar.
    void tapTheLink() {
        // The box's origin is its lower left corner, so the tap lands 100 in from the left and 50
        // below the top edge.
        const Rect box = page()->worldBox();
        tapAt({box.origin.x + 100, box.origin.y + box.size.height - 50});
        // Gives the tap time to start a load; without it settled() could pass at once on the page
        // that is about to be left.
        step(3);
    }
};

TEST_P(SystemMsgViewTest, AnAddressThatIsNotOnTheWebShowsTheDefaultPage) {
    // A local file, a script, a relative path and another protocol. The third names an overlaid
    // page that does exist, so it is turned down for its kind and not because nothing is there.
    for (const char* address :
         {"file:///etc/hostname", "javascript:alert(1)", "pages/other.html", "ftp://127.0.0.1/"}) {
        openPage("Weekend tables", address);
        EXPECT_TRUE(page()->url().ends_with("pages/home.html")) << address << " showed " << page()->url();
        // Closes the page, so that the next round looks at a new one and not at the page of the
        // last address.
        views().Back(ViewManager::Default, 0);
        step(2);
    }
    EXPECT_TRUE(logged("SystemMsgView: a page that is not on the web was refused"));
}

TEST_P(SystemMsgViewTest, AWebPageShowsUnderItsTitleAndMayGoOnOnlyToTheWeb) {
    openPage("Weekend tables", web.url("/news.html"));
    EXPECT_EQ(child<Text>(find("img_top_bg"), "txt_title")->string(), "Weekend tables");
    saveScreen(GetParam() == Languages::kChinese ? "system_message_view_zh" : "system_message_view_en");
    tapTheLink();
    ASSERT_TRUE(settled());
    EXPECT_EQ(page()->url(), web.url("/more.html")) << "a web link is followed";

    views().Back(ViewManager::Default, 0);
    step(2);
    openPage("", "");
    // The same tap now meets a local target, other.html. The url is read after the page has
    // settled again, so a load that began late would still be seen.
    tapTheLink();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(page()->url().ends_with("pages/home.html")) << "a local link is not followed: " << page()->url();
}

INSTANTIATE_TEST_SUITE_P(Languages, SystemMsgViewTest, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
