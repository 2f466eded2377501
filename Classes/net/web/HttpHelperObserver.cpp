/*
 * Runs the stored selector through the target's handle when a reply is handed in.
 */
#include "net/web/HttpHelperObserver.h"

namespace zavolo {

void HttpHelperObserver::performSelector(bool ok, const std::string& body) const {
    if (!m_selector)
        return;
    // A copy, so that replacing the selector during the call does not destroy the one that is
    // running.
    const Selector selector = m_selector;
    m_target.call([&] { selector(ok, body); });
}

}  // namespace zavolo
