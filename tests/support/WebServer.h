#pragma once

// As the packaged library was built.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace zavolo {

// A web server on 127.0.0.1 at a free port, for tests of what the client sends and receives: plain HTTP, or HTTPS
// with a certificate that nobody signed. Handlers run on the server's threads. Each connection carries one request,
// so that stopping never waits on a connection kept open.
class WebServer {
public:
    enum class Security { Plain, SelfSigned };

    explicit WebServer(const std::function<void(httplib::Server&)>& routes, Security security = Security::Plain);
    ~WebServer();

    int port() const { return m_port; }
    // The address of `pathAndQuery` (which begins with "/") on this server.
    std::string url(std::string_view pathAndQuery) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_secure = false;
    int m_port = 0;
    std::thread m_thread;
};

// A port on 127.0.0.1 where nothing listens, so that connecting is refused.
int closedPort();

}  // namespace zavolo
