#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "net/pictures/IconType.h"

namespace zavolo {

// An avatar waiting for the picture of one (id, type), keyed "<id>_<type>". The target is not retained, and one that
// has been destroyed hears nothing. GL thread only.
class IconObserver : public Ref {
public:
    using Done = std::function<void(bool ok, const std::string& path)>;
    using Start = std::function<void()>;

    static std::string createKey(int id, IconType type);

    const std::string& getKey() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    int getIconID() const { return m_iconId; }
    void setIconID(int id) { m_iconId = id; }
    IconType getIconType() const { return m_iconType; }
    void setIconType(IconType type) { m_iconType = type; }
    Owner* getTarget() const { return m_target.get(); }
    void setTarget(Owner* target) { m_target = target; }
    void setSelector(Done done) { m_done = std::move(done); }
    void setStart(Start start) { m_start = std::move(start); }

    // The picture has come (ok with its path) or could not be had.
    void performSelector(bool ok, const std::string& path) const;
    // Its download has begun.
    void performStart() const;

private:
    std::string m_key;
    int m_iconId = 0;
    IconType m_iconType = IconTypeUser;
    OwnerHandle m_target;
    Done m_done;
    Start m_start;
};

}  // namespace zavolo
