#include "net/pictures/ImageUploadObserver.h"

namespace zavolo {

void ImageUploadObserver::performSelector(const std::string& reply) const {
    if (!m_selector)
        return;
    const Selector selector = m_selector;
    m_target.call([&] { selector(m_imagePath, reply); });
}

}  // namespace zavolo
