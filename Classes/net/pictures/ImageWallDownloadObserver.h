#pragma once

#include <string>

#include "core/Zavolo.h"
#include "net/pictures/ImageType.h"

namespace zavolo {

// One wall picture waiting for a download slot, with the key of the list that asked for it ("" when that list's
// screen has gone). GL thread only.
class ImageWallDownloadObserver : public Ref {
public:
    ImageWallDownloadObserver(std::string key, int id, ImageType type, std::string url);

    const std::string& getKey() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    int getID() const { return m_id; }
    void setID(int id) { m_id = id; }
    ImageType getType() const { return m_type; }
    void setType(ImageType type) { m_type = type; }
    const std::string& getUrl() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }

private:
    std::string m_key;
    int m_id = 0;
    ImageType m_type = ImageTypeMember;
    std::string m_url;
};

}  // namespace zavolo
