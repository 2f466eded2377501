#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    std::string body;
    std::vector<std::string> headers;
    std::string tag;  // Comes back with the response.
};

struct HttpResponse {
    bool succeeded = false;  // False for a failed transfer and for an error status.
    int status = 0;
    std::string body;
    std::string contentType;
    std::string error;  // Never holds the URL.
    std::string tag;
};

// Web requests over http and https only, with TLS verified and with time-outs. The callback always comes later, on
// the GL thread, on failure too; it does not come at all once the engine has stopped.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();

    // Queued requests run one after another, in order.
    void enqueue(HttpRequest request, Callback callback);
    // Starts at once, beside the queue.
    void sendNow(HttpRequest request, Callback callback);

    // Whether every request has had its callback.
    bool isIdle() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

HttpClient& http();

// Whether `url` begins with "http://" or "https://", in any case.
bool isWebUrl(std::string_view url);

}  // namespace engine
