#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"
#include "tests/support/HostileReplies.h"
#include "tests/support/WebServer.h"

namespace zavolo {

// The web services on a loopback server, with the client's settings pointing at it. A test says what each path
// answers, may hold a path's answers back until it releases them, and reads what arrived.
class WebServiceFixture : public EngineTest {
protected:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    static constexpr const char* kSalt = "Salt-For-Tests-17";

    struct Arrival {
        std::string method;
        std::string path;
        std::string target;  // Path and query as they came, still encoded.
        httplib::Params params;
        std::string body;
        httplib::MultipartFormDataMap files;
    };

    WebServiceFixture();
    ~WebServiceFixture() override;

    void answer(const std::string& path, std::string body, std::string contentType = "application/json");
    void answer(const std::string& path, Handler handler);
    void answer(const std::string& path, HostileBody body);
    // Answers to `path` wait until release(path).
    void hold(const std::string& path);
    void release(const std::string& path);

    std::vector<Arrival> arrivals(const std::string& path = "") const;
    std::size_t arrivalCount(const std::string& path) const { return arrivals(path).size(); }
    // Whether `count` requests for `path` reached the server and wait there.
    bool held(const std::string& path, std::size_t count);

    // The bytes of a small PNG picture, different for each shade.
    std::string pngBytes(std::uint8_t shade);
    // The address of `path` on the server.
    std::string url(const std::string& path) const { return server.url(path); }

private:
    void serve(const std::string& method, const httplib::Request& request, httplib::Response& response);

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::map<std::string, Handler> m_handlers;
    std::set<std::string> m_held;
    std::map<std::string, std::size_t> m_waiting;
    std::vector<Arrival> m_arrivals;
    bool m_stopping = false;

protected:
    // Last, so that it stops first, while what its handlers use is still there.
    WebServer server;
};

}  // namespace zavolo
