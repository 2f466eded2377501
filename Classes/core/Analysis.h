#pragma once

#include <map>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// The event-tracking facade. No tracking service is wired in, so every call is accepted, in any order and with null
// texts, and has no effect; attribution events reach the Java side through the device bridges instead.
class Analysis : public Ref {
public:
    Analysis() = default;
    ~Analysis() override;

    void prepare() {}
    void trackEvent(const char* /*event*/) {}
    void trackEvent(const char* /*event*/, const char* /*label*/) {}
    void trackEvent(const char* /*event*/, const char* /*label*/, std::map<std::string, std::string>& /*attributes*/) {}
};

}  // namespace zavolo
