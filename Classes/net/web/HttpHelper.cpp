/*
 * Sends requests past the client's queue and routes each reply back by a text key. send() records
 * an observer under the key and puts the same key in the request's tag; onHttpCallbacks() finds
 * the observer by the tag of the reply, takes it off the list and calls its selector. An observer
 * removed in between leaves its reply without a match, which drops it. The callback overload of
 * createByGet() bypasses the list altogether.
 */
#include "net/web/HttpHelper.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>

#include "engine/base/Services.h"
#include "engine/io/HttpClient.h"

namespace zavolo {
namespace {

// Only a starting capacity; the list grows past it.
constexpr std::size_t kInitialRoom = 3;

struct HttpHelperInstance {
    RefPtr<HttpHelper> helper = makeRef<HttpHelper>();
};

// The reply goes to whichever helper there is by then: none after the engine has stopped.
void deliver(const engine::HttpResponse& response) {
    if (auto* instance = Services::find<HttpHelperInstance>())
        instance->helper->onHttpCallbacks(&engine::http(), response);
}

}  // namespace

HttpHelper* HttpHelper::getInstance() {
    return Services::get<HttpHelperInstance>().helper;
}

HttpHelper::HttpHelper() {
    m_observers.reserve(kInitialRoom);
}

void HttpHelper::createByGet(const std::string& url, Owner* target, Selector selector) {
    getInstance()->send(url, nullptr, target, std::move(selector));
}

void HttpHelper::createByPost(const std::string& url, const std::string& body, Owner* target, Selector selector) {
    getInstance()->send(url, &body, target, std::move(selector));
}

void HttpHelper::createByGet(const std::string& url, const std::function<void(bool, const std::string&)>& callback) {
    // Nothing looks this tag up: the reply goes straight to the lambda, which holds its own copy
    // of the callback, since the caller's may be gone by then.
    engine::http().sendNow({.url = url, .tag = url}, [callback](const engine::HttpResponse& response) {
        if (response.succeeded && callback)
            callback(true, response.body);
    });
}

void HttpHelper::clean(Owner* target) {
    // Without an instance no observer can be pending, so there is nothing to remove.
    if (auto* instance = Services::find<HttpHelperInstance>())
        instance->helper->removeObserverByTarget(target);
}

// The target counts only as a number and is never dereferenced. With a hash of 12 and a target at
// 0x10 the key is "1216".
std::string HttpHelper::keyWithHash(const std::string& url, const void* target) {
    return fmt::format("{}{}", std::hash<std::string>{}(url), reinterpret_cast<std::uintptr_t>(target));
}

bool HttpHelper::addObserver(const std::string& key, const std::string& url, Owner* target, Selector selector) {
    const auto pending = std::ranges::find_if(
        m_observers, [&](const RefPtr<HttpHelperObserver>& observer) { return observer->getKey() == key; });
    // Two sends of one URL for one target share one observer: the first reply to arrive uses it up
    // with the latest selector, and the other finds no match.
    if (pending != m_observers.end()) {
        (*pending)->setTarget(target);
        (*pending)->setSelector(std::move(selector));
        return true;
    }
    auto observer = makeRef<HttpHelperObserver>();
    observer->setKey(key);
    observer->setUrl(url);
    observer->setTarget(target);
    observer->setSelector(std::move(selector));
    m_observers.push_back(std::move(observer));
    return true;
}

// Compares what each handle reads now, so null sweeps out observers whose target is gone as well
// as those registered without one.
void HttpHelper::removeObserverByTarget(Owner* target) {
    std::erase_if(m_observers,
                  [&](const RefPtr<HttpHelperObserver>& observer) { return observer->getTarget() == target; });
}

void HttpHelper::send(const std::string& url, const std::string* body, Owner* target, Selector selector) {
    // A destroyed target reads as null; its observers are of no more use.
    removeObserverByTarget(nullptr);
    const std::string key = keyWithHash(url, target);
    // Registered before the transfer goes out, so that the observer is in place whenever deliver()
    // runs.
    addObserver(key, url, target, std::move(selector));
    engine::HttpRequest request{.url = url, .tag = key};
    // A null body means GET; an empty one still makes a POST.
    if (body) {
        request.method = engine::HttpRequest::Method::Post;
        request.body = *body;
    }
    engine::http().sendNow(std::move(request), deliver);
}

void HttpHelper::onHttpCallbacks(engine::HttpClient* /*client*/, const engine::HttpResponse& response) {
    const auto found = std::ranges::find_if(
        m_observers, [&](const RefPtr<HttpHelperObserver>& observer) { return observer->getKey() == response.tag; });
    if (found == m_observers.end())
        return;
    // Taken off the list before the call, so that a request the selector sends again keeps its own reply.
    const RefPtr<HttpHelperObserver> observer = *found;
    // `observer` holds its own reference, so the object outlives its place in the list through the
    // call below.
    m_observers.erase(found);
    observer->performSelector(response.succeeded, response.succeeded ? response.body : std::string());
}

}  // namespace zavolo
