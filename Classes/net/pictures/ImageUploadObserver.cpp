#include "net/pictures/ImageUploadObserver.h"

namespace zavolo {

void ImageUploadObserver::performSelector(std::string reply) const {
    if (!m_selector)
        return;
    const Selector selector = m_selector;
    m_target.call([&] { selector(m_imagePath, std::move(reply)); });
}

}  // namespace zavolo
