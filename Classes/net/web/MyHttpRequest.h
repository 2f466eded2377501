#pragma once

#include <concepts>
#include <functional>
#include <string>

#include "net/web/MyHttpDelegate.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace zavolo {

// A one-shot web request over the engine's HTTP client whose reply goes to a member of the object that asked for it,
// a screen or a data manager. It is registered with MyHttpCenter under (target, command name) from sending until its
// reply, and its reply is delivered only while so registered: an owner that goes first calls
// MyHttpCenter::removeAllHttpReqs(this). The target is not retained; a destroyed target hears nothing either. The
// engine request keeps this object alive until its reply. GL thread only.
class MyHttpRequest : public MyHttpDelegate {
public:
    using Callback = std::function<void(engine::HttpClient* client, const engine::HttpResponse& response)>;
    template <class T>
    using Member = void (T::*)(engine::HttpClient* client, const engine::HttpResponse& response);

    // Sends a GET, through the client's queue unless `immediate`, and registers it. The callback may be empty: the
    // reply then only unregisters the request. Autoreleased.
    static MyHttpRequest* createByGet(const std::string& url, const std::string& cmdName, Owner* target,
                                      Callback callback, bool immediate = false);
    // The same as a POST of `body`, up to its terminating zero. No content type is set.
    static MyHttpRequest* createByPost(const std::string& url, const char* body, const std::string& cmdName,
                                       Owner* target, Callback callback, bool immediate = false);

    template <std::derived_from<Owner> T>
    static MyHttpRequest* createByGet(const std::string& url, const std::string& cmdName, T* target, Member<T> callback,
                                      bool immediate = false) {
        return createByGet(url, cmdName, target, bind(target, callback), immediate);
    }
    template <std::derived_from<Owner> T>
    static MyHttpRequest* createByPost(const std::string& url, const char* body, const std::string& cmdName, T* target,
                                       Member<T> callback, bool immediate = false) {
        return createByPost(url, body, cmdName, target, bind(target, callback), immediate);
    }

    MyHttpRequest(std::string cmdName, Owner* target, Callback callback);

    std::string getCmdName() const override { return m_cmdName; }
    Owner* getTarget() const override { return m_target.get(); }
    void cancel() override { m_target = {}; }

    // The reply, on the GL thread.
    void onHttpCallbacks(engine::HttpClient* client, const engine::HttpResponse& response);

private:
    static MyHttpRequest* send(const std::string& url, const char* body, const std::string& cmdName, Owner* target,
                               Callback callback, bool immediate);

    template <class T>
    static Callback bind(T* target, Member<T> callback) {
        if (!callback)
            return {};
        return [target, callback](engine::HttpClient* client, const engine::HttpResponse& response) {
            (target->*callback)(client, response);
        };
    }

    OwnerHandle m_target;
    Callback m_callback;
    std::string m_cmdName;
};

}  // namespace zavolo
