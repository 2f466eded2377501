#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// A screen that waits for the pictures of one wall list; it hears each picture as it comes. The target is not
// retained, and one that has been destroyed hears nothing. GL thread only.
class ImageWallUrlObserver : public Ref {
public:
    using Selector = std::function<void(int pictureId, const std::string& path)>;

    const std::string& getKey() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    Owner* getTarget() const { return m_target.get(); }
    void setTarget(Owner* target) { m_target = target; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }

    void performSelector(int pictureId, const std::string& path) const;

private:
    std::string m_key;
    OwnerHandle m_target;
    Selector m_selector;
};

}  // namespace zavolo
