#pragma once

#include <chrono>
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

// Web requests over http and https only, redirects included, with TLS verified, with time-outs and with the reply held
// to ReplyLimit's bound (engine/io/Curl.h): a reply past it fails, and its body is empty. The transfers run
// on a worker thread that the client owns; destroying the client ends them and joins it. The callback always comes
// later, on the GL thread, on failure too; it does not come at all once the client is gone, as when the engine has
// stopped. Calls come from the GL thread. No URL is ever logged: it may carry a session's key.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr std::chrono::milliseconds kConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kTotalTimeout{30'000};

    HttpClient();
    ~HttpClient();

    // For the requests that start from now on: how long a connection may take, and a whole transfer.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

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
