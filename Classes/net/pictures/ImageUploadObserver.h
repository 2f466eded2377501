#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// A screen that waits for the reply to one picture upload. The target is not retained, and one that has been
// destroyed hears nothing. GL thread only.
class ImageUploadObserver : public Ref {
public:
    using Selector = std::function<void(const std::string& imagePath, const std::string& reply)>;

    const std::string& getKey() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    const std::string& getImagePath() const { return m_imagePath; }
    void setImagePath(std::string path) { m_imagePath = std::move(path); }
    const std::string& getUrl() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& getCopyName() const { return m_copyName; }
    void setCopyName(std::string name) { m_copyName = std::move(name); }
    Owner* getTarget() const { return m_target.get(); }
    void setTarget(Owner* target) { m_target = target; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }

    void performSelector(const std::string& reply) const;

private:
    std::string m_key;
    std::string m_imagePath;
    std::string m_url;
    std::string m_copyName;
    OwnerHandle m_target;
    Selector m_selector;
};

}  // namespace zavolo
