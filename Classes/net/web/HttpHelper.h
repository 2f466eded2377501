#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "net/web/HttpHelperObserver.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace zavolo {

// The small request helper of the sign-in, registration, password-reset and notice screens. Each request goes out
// at once, beside the HTTP client's queue, and its reply reaches the target's selector as (ok, body), a failed
// transfer as (false, ""). The helper keeps one observer for each (URL, target) until the reply; observers do not
// retain their targets, so an owner calls HttpHelper::clean(this) before it goes. One instance, made on first use.
// GL thread only.
class HttpHelper : public Ref {
public:
    using Selector = HttpHelperObserver::Selector;
    template <class T>
    using Member = void (T::*)(bool ok, const std::string& body);

    static HttpHelper* getInstance();

    HttpHelper();

    static void createByGet(const std::string& url, Owner* target, Selector selector);
    // No observer: the callback hears only a transfer that succeeded, with its body.
    static void createByGet(const std::string& url, const std::function<void(bool, const std::string&)>& callback);
    static void createByPost(const std::string& url, const std::string& body, Owner* target, Selector selector);

    template <std::derived_from<Owner> T>
    static void createByGet(const std::string& url, T* target, Member<T> selector) {
        createByGet(url, static_cast<Owner*>(target), bind(target, selector));
    }
    template <std::derived_from<Owner> T>
    static void createByPost(const std::string& url, const std::string& body, T* target, Member<T> selector) {
        createByPost(url, body, static_cast<Owner*>(target), bind(target, selector));
    }

    // Forgets every pending observer of the target; their replies are dropped.
    static void clean(Owner* target);

    // The hash of the URL followed by the target's address, both in full decimal.
    static std::string keyWithHash(const std::string& url, const void* target);
    // A key that is pending already keeps its place and takes the new selector. Always true.
    bool addObserver(const std::string& key, const std::string& url, Owner* target, Selector selector);
    void removeObserverByTarget(Owner* target);
    void onHttpCallbacks(engine::HttpClient* client, const engine::HttpResponse& response);

    // How many observers wait.
    std::size_t pendingCount() const { return m_observers.size(); }

private:
    void send(const std::string& url, const std::string* body, Owner* target, Selector selector);

    template <class T>
    static Selector bind(T* target, Member<T> selector) {
        if (!selector)
            return {};
        return [target, selector](bool ok, const std::string& body) { (target->*selector)(ok, body); };
    }

    std::vector<RefPtr<HttpHelperObserver>> m_observers;
};

}  // namespace zavolo
