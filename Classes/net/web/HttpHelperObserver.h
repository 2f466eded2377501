#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// One HttpHelper request that waits for its reply: its key, its URL and the member of the target that hears it. The
// target is not retained, and one that has been destroyed hears nothing. GL thread only.
class HttpHelperObserver : public Ref {
public:
    using Selector = std::function<void(bool ok, const std::string& body)>;

    const std::string& getKey() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    const std::string& getUrl() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }
    Owner* getTarget() const { return m_target.get(); }
    void setTarget(Owner* target) { m_target = target; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }

    // Calls the selector while the target is there.
    void performSelector(bool ok, const std::string& body) const;

private:
    std::string m_key;
    std::string m_url;
    OwnerHandle m_target;
    Selector m_selector;
};

}  // namespace zavolo
