/*
 * Holds a message's page to web addresses at two points: when the first address is chosen and
 * whenever the page wants to move on.
 */
#include "hall/ui/notices/SystemMsgView.h"

#include "core/util/Util.h"

namespace zavolo {

SystemMsgView* SystemMsgView::create() {
    return make<SystemMsgView>();
}

bool SystemMsgView::mayNavigate(const std::string& url) const {
    return Util::isWebAddress(url);
}

std::string SystemMsgView::pageAddress(const std::string& url) const {
    // An empty address gets the default page without a warning.
    if (!url.empty() && !Util::isWebAddress(url))
        logWarning("SystemMsgView: a page that is not on the web was refused");
    return Util::isWebAddress(url) ? url : defaultPage();
}

}  // namespace zavolo
