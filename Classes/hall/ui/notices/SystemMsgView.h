#pragma once

#include "core/view/WebView.h"

namespace zavolo {

// The page of one system message under a title bar, from the view data "Title" and "URL": the twin of "WebView",
// which it is in every way but its layout and that it goes only to web pages. An address handed over that is not
// http or https shows the default page instead, and the page may go on only to http and https addresses. No view
// name opens it. GL thread only.
class SystemMsgView : public WebView {
public:
    static constexpr const char* kLayout = "res/SystemMsgView.csb";

    static SystemMsgView* create();

protected:
    const char* layoutFile() const override { return kLayout; }
    bool mayNavigate(const std::string& url) const override;
    std::string pageAddress(const std::string& url) const override;
};

}  // namespace zavolo
