/*
 * Sends a web request and hands its reply to the callback if the target still waits. Both create
 * functions go through send(), which gives the client a lambda that holds the request and then
 * registers the request with MyHttpCenter. On the reply, onHttpCallbacks() checks the
 * registration, removes it and uses up target and callback, so one request delivers at most once.
 */
#include "net/web/MyHttpRequest.h"

#include "engine/io/HttpClient.h"
#include "net/web/MyHttpCenter.h"

namespace zavolo {

MyHttpRequest::MyHttpRequest(std::string cmdName, Owner* target, Callback callback)
    : m_target(target), m_callback(std::move(callback)), m_cmdName(std::move(cmdName)) {}

MyHttpRequest* MyHttpRequest::createByGet(const std::string& url, const std::string& cmdName, Owner* target,
                                          Callback callback, bool immediate) {
    return send(url, nullptr, cmdName, target, std::move(callback), immediate);
}

MyHttpRequest* MyHttpRequest::createByPost(const std::string& url, const char* body, const std::string& cmdName,
                                           Owner* target, Callback callback, bool immediate) {
    // A null body becomes an empty string here, since send() takes null as the mark of a GET.
    return send(url, body ? body : "", cmdName, target, std::move(callback), immediate);
}

MyHttpRequest* MyHttpRequest::send(const std::string& url, const char* body, const std::string& cmdName, Owner* target,
                                   Callback callback, bool immediate) {
    RefPtr<MyHttpRequest> request = makeRef<MyHttpRequest>(cmdName, target, std::move(callback));
    engine::HttpRequest transfer{.url = url, .tag = cmdName};
    if (body) {
        transfer.method = engine::HttpRequest::Method::Post;
        transfer.body = body;
    }
    auto onReply = [request](const engine::HttpResponse& response) {
        request->onHttpCallbacks(&engine::http(), response);
    };
    if (immediate)
        engine::http().sendNow(std::move(transfer), std::move(onReply));
    else
        engine::http().enqueue(std::move(transfer), std::move(onReply));
    // Registration follows the hand-over, and a reply without registration is dropped, so this
    // relies on the client not calling onReply from within sendNow() or enqueue().
    MyHttpCenter::getInstance()->addHttpRequest(target, cmdName, request);
    // The autorelease takes over the reference that leak() gives up, so the caller gets a pointer
    // it does not own.
    request->autorelease();
    return request.leak();
}

void MyHttpRequest::onHttpCallbacks(engine::HttpClient* client, const engine::HttpResponse& response) {
    Owner* target = m_target.get();
    MyHttpCenter* center = MyHttpCenter::getInstance();
    if (!target || !center->observerExisted(target, m_cmdName))
        return;
    // Unregistered before the call, so that a request the callback sends again under the same name gets its reply.
    center->removeHttpReq(target, m_cmdName);
    // Moved into locals first: during the call the request already reads as having no target, and
    // the callback stays alive while it runs.
    const OwnerHandle handle = std::exchange(m_target, {});
    const Callback callback = std::exchange(m_callback, {});
    if (callback)
        handle.call([&] { callback(client, response); });
}

}  // namespace zavolo
