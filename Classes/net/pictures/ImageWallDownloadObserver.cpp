#include "net/pictures/ImageWallDownloadObserver.h"

namespace zavolo {

ImageWallDownloadObserver::ImageWallDownloadObserver(std::string key, int id, ImageType type, std::string url)
    : m_key(std::move(key)), m_id(id), m_type(type), m_url(std::move(url)) {}

}  // namespace zavolo
