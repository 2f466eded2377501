#pragma once

#include <optional>

#include "core/view/TopBar.h"
#include "core/view/ViewBase.h"

namespace engine {
class Layout;
class Text;
class WebView;
}  // namespace engine

namespace zavolo {

// The full-screen page that shows one web page under a title bar with a way back. It is opened by the name
// "WebView" with a bag holding "Title" and "URL"; without an address it shows the default page. The web widget
// lives only while the view is on stage: it is built on each entry, from the bag handed over last (which the view
// then lets go), and removed on each exit after the leave page has been put into it. GL thread only.
class WebView : public ViewBase {
public:
    static constexpr int kWebTag = 1001;
    // The settings that hold the two page addresses.
    static constexpr const char* kDefaultPageSetting = "web-default-page";
    static constexpr const char* kLeavePageSetting = "web-leave-page";

    static WebView* create();

    WebView() = default;
    ~WebView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The web widget while the view is on stage; null otherwise.
    engine::WebView* page() const;

protected:
    // The file that draws the page's bar.
    virtual const char* layoutFile() const;
    // Whether the page may go on to `url`, after the first load of a showing, which is the view's own.
    virtual bool mayNavigate(const std::string& /*url*/) const { return true; }
    // The address to load for the one handed over.
    virtual std::string pageAddress(const std::string& url) const;
    // The address shown when none is handed over.
    static std::string defaultPage();

private:
    void bindTitleBar(Node& bar);
    void showTitle(const std::string& title);
    void buildContent();

    std::optional<TopBar> m_bar;
    Text* m_title = nullptr;
    Layout* m_content = nullptr;
};

}  // namespace zavolo
