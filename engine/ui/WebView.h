#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A web page shown in place: a widget of a set size that lays out HTML with simple CSS (text, headings, lists, links,
// pictures, colours, tables) and draws it into a texture of its size. It scrolls by dragging and by the mouse wheel;
// tapping a link navigates. Pages come over http and https through the HttpClient, or from local files: a file: URL,
// an absolute path, or a name that the Files resolve. Every navigation, the first load too, is put to the
// should-start handler, which may refuse it; a load that goes ahead ends, on a later frame, in finished or failed.
// Stylesheets are read from local files only. GL thread only.
class WebView : public Widget {
public:
    using NavigationHandler = std::function<bool(const std::string& url)>;
    using LoadHandler = std::function<void(const std::string& url)>;

    WebView();
    // The size, handlers and address of `other`, with the page loading afresh when shown.
    WebView(const WebView& other);
    ~WebView() override;
    Node* clone() const override { return cloneOf(*this); }

    void loadUrl(const std::string& url);
    // Shows `html` as if it had come from `baseUrl`, against which its links and pictures resolve.
    void loadHtml(const std::string& html, const std::string& baseUrl = "");
    void reload();
    // Forgets the load under way; it reports nothing.
    void stopLoading();
    bool canGoBack() const;
    void goBack();

    // The address of the page shown, or of the one loading; local pages have file: URLs.
    const std::string& url() const;
    const std::string& title() const;
    bool isLoading() const;

    // Answers whether a navigation to the URL may go ahead.
    void setShouldStartLoading(NavigationHandler handler);
    void onDidFinishLoading(LoadHandler handler);
    void onDidFailLoading(LoadHandler handler);

    // How far the page is scrolled, in points from its top, and how tall it is laid out.
    float scrollOffset() const;
    void setScrollOffset(float offset);
    float pageHeight() const;

    void setContentSize(Size size) override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    struct Page;
    std::unique_ptr<Page> m_page;
};

}  // namespace engine
