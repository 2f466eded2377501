/*
 * Keeps the list by which a request learns, when its reply comes, whether its target still waits.
 * MyHttpRequest registers itself on sending, and on the reply asks observerExisted() and calls
 * removeHttpReq() before its callback. Entries are matched by what each request reports at that
 * moment, not by values stored on registration.
 */
#include "net/web/MyHttpCenter.h"

#include <algorithm>

namespace zavolo {
namespace {

constexpr std::size_t kInitialRoom = 3;

}  // namespace

MyHttpCenter::MyHttpCenter() {
    m_requests.reserve(kInitialRoom);
}

void MyHttpCenter::addHttpRequest(Owner* target, const std::string& cmdName, MyHttpDelegate* request) {
    // Requests of destroyed targets read as having none; they are of no more use.
    std::erase_if(m_requests, [](const RefPtr<MyHttpDelegate>& each) { return each->getTarget() == nullptr; });
    // A second request of the same pair is not stored; the first entry stands for both, so
    // whichever reply comes first removes it and the other is not delivered.
    if (!request || observerExisted(target, cmdName))
        return;
    m_requests.emplace_back(request);
}

bool MyHttpCenter::observerExisted(Owner* target, const std::string& cmdName) const {
    return std::ranges::any_of(m_requests, [&](const RefPtr<MyHttpDelegate>& request) {
        return request->getTarget() == target && request->getCmdName() == cmdName;
    });
}

void MyHttpCenter::removeHttpReq(Owner* target, const std::string& cmdName) {
    const auto found = std::ranges::find_if(m_requests, [&](const RefPtr<MyHttpDelegate>& request) {
        return request->getTarget() == target && request->getCmdName() == cmdName;
    });
    if (found != m_requests.end())
        m_requests.erase(found);
}

unsigned MyHttpCenter::removeAllHttpReqs(Owner* target) {
    std::vector<RefPtr<MyHttpDelegate>> cancelled;
    for (const RefPtr<MyHttpDelegate>& request : m_requests) {
        if (request->getTarget() == target) {
            cancelled.push_back(request);
            request->cancel();
        }
    }
    // Looked up in the cancelled list rather than by target, because a cancelled MyHttpRequest
    // answers null from getTarget().
    std::erase_if(m_requests, [&](const RefPtr<MyHttpDelegate>& request) {
        return std::ranges::find(cancelled, request) != cancelled.end();
    });
    return static_cast<unsigned>(cancelled.size());
}

}  // namespace zavolo
