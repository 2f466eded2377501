/*
 * Makes the keys that tie waiting avatars to a picture and passes news on to them; an unset
 * callback is skipped.
 */
#include "net/pictures/IconObserver.h"

#include "core/util/Format.h"

namespace zavolo {

std::string IconObserver::createKey(int id, IconType type) {
    return formatText("%d_%d", id, static_cast<int>(type));
}

void IconObserver::performSelector(bool ok, const std::string& path) const {
    if (!m_done)
        return;
    // Runs a copy, so a callback that sets a new one does not destroy itself.
    const Done done = m_done;
    m_target.call([&] { done(ok, path); });
}

void IconObserver::performStart() const {
    if (!m_start)
        return;
    const Start start = m_start;
    m_target.call([&] { start(); });
}

}  // namespace zavolo
