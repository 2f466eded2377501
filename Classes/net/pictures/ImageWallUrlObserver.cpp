#include "net/pictures/ImageWallUrlObserver.h"

namespace zavolo {

void ImageWallUrlObserver::performSelector(int pictureId, const std::string& path) const {
    if (!m_selector)
        return;
    const Selector selector = m_selector;
    m_target.call([&] { selector(pictureId, path); });
}

}  // namespace zavolo
