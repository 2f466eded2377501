#include "net/pictures/ImageWallDeleteObserver.h"

namespace zavolo {

void ImageWallDeleteObserver::performSelector(bool ok) const {
    if (!m_selector)
        return;
    const Selector selector = m_selector;
    m_target.call([&] { selector(ok); });
}

}  // namespace zavolo
