#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// What the request registry knows of a request that waits for its reply: the command it carries and the object that
// asked for it. GL thread only.
class MyHttpDelegate : public Ref {
public:
    ~MyHttpDelegate() override = default;

    virtual std::string getCmdName() const { return ""; }
    // The object that waits, or null once it has been cancelled, answered or destroyed.
    virtual Owner* getTarget() const { return nullptr; }
    // The reply, when it comes, reaches nobody.
    virtual void cancel() {}
};

}  // namespace zavolo
