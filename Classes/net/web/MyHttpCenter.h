#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "net/web/MyHttpDelegate.h"

namespace zavolo {

// The requests that still wait for their reply, in order of registration, at most one for each (target, command
// name). It holds a reference to each request and none to the targets. GL thread only.
class MyHttpCenter : public Singleton<MyHttpCenter> {
public:
    MyHttpCenter();

    // Ignored for a null request, or when a request of that target and command is registered already.
    void addHttpRequest(Owner* target, const std::string& cmdName, MyHttpDelegate* request);
    bool observerExisted(Owner* target, const std::string& cmdName) const;
    // Removes the first request of that target and command.
    void removeHttpReq(Owner* target, const std::string& cmdName);
    // Cancels and removes every request of the target; answers how many there were.
    unsigned removeAllHttpReqs(Owner* target);

private:
    std::vector<RefPtr<MyHttpDelegate>> m_requests;
};

}  // namespace zavolo
