#include "core/view/WebView.h"

#include <utility>

#include "core/Languages.h"
#include "core/view/ViewData.h"
#include "engine/io/Settings.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"

namespace zavolo {
namespace {

constexpr const char* kLayout = "res/EmptyPage.csb";
constexpr int kOverPage = 100;
constexpr Size kContentSize{750, 1206};

}  // namespace

WebView* WebView::create() {
    return make<WebView>();
}

WebView::~WebView() = default;

bool WebView::init() {
    if (!ViewBase::init())
        return false;
    Node* page = loadLayout(layoutFile());
    if (!page)
        return false;
    addChild(page, kOverPage);
    Node* bar = child<Widget>(page, "img_top_bg");
    if (!bar)
        return false;
    bindTitleBar(*bar);
    if (!m_title)
        return false;
    buildContent();
    return true;
}

const char* WebView::layoutFile() const {
    return kLayout;
}

std::string WebView::pageAddress(const std::string& url) const {
    return url.empty() ? defaultPage() : url;
}

std::string WebView::defaultPage() {
    return settings().string(kDefaultPageSetting);
}

// The title, and two ways back: the arrow and the word beside it.
void WebView::bindTitleBar(Node& bar) {
    m_bar.emplace(bar);
    if (!m_bar->isValid())
        return;
    m_bar->addBackWord();
    m_bar->setTitle(text("TitleSystemMessage"));
    m_title = m_bar->title();
}

void WebView::showTitle(const std::string& title) {
    if (m_bar)
        m_bar->setTitle(title);
}

// The page sits in a scroll view below the title bar; the web widget comes and goes with the view's showing.
void WebView::buildContent() {
    auto* scroll = make<ScrollView>();
    scroll->setAnchor({0, 0});
    scroll->setBounces(true);
    scroll->setContentSize(kContentSize);
    scroll->setPosition(0, 0);
    addChild(scroll, kOverPage);
    m_content = make<Layout>();
    m_content->setAnchor({0, 0});
    m_content->setContentSize(scroll->contentSize());
    scroll->innerContainer()->addChild(m_content);
}

void WebView::onEnter() {
    ViewBase::onEnter();
    const ViewData* data = viewData();
    showTitle(data ? data->getString("Title") : "");
    const std::string url = pageAddress(data ? data->getString("URL") : "");

    auto* page = make<engine::WebView>();
    page->setTag(kWebTag);
    page->setAnchor({0, 0});
    page->setPosition(0, 0);
    page->setContentSize(m_content->contentSize());
    // The page scrolls itself; the scroll view around it must not take its drags.
    page->setPropagateTouches(false);
    page->setShouldStartLoading([this, ownLoad = true](const std::string& address) mutable {
        return std::exchange(ownLoad, false) || mayNavigate(address);
    });
    page->loadUrl(url);
    m_content->addChild(page);
    // What was handed over has been read; a later showing starts afresh.
    setUserData(nullptr);
}

void WebView::onExit() {
    if (engine::WebView* shown = page()) {
        shown->loadUrl(settings().string(kLeavePageSetting));
        shown->removeFromParent();
    }
    ViewBase::onExit();
}

engine::WebView* WebView::page() const {
    return m_content ? dynamic_cast<engine::WebView*>(m_content->childByTag(kWebTag)) : nullptr;
}

}  // namespace zavolo
