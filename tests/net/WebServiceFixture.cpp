#include "tests/net/WebServiceFixture.h"

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/render/Texture.h"
#include "net/web/WebApiConfig.h"

namespace zavolo {

WebServiceFixture::WebServiceFixture()
    : server([this](httplib::Server& routes) {
          routes.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
              serve("GET", request, response);
          });
          routes.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
              serve("POST", request, response);
          });
      }) {
    const std::string base = server.url("");
    for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
        engine::settings().setString(setting, base);
    engine::settings().setString(WebApiConfig::kSignSaltSetting, kSalt);
}

WebServiceFixture::~WebServiceFixture() {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_released.notify_all();
}

void WebServiceFixture::answer(const std::string& path, std::string body, std::string contentType) {
    answer(path,
           [body = std::move(body), contentType = std::move(contentType)](
               const httplib::Request&, httplib::Response& response) { response.set_content(body, contentType); });
}

void WebServiceFixture::answer(const std::string& path, Handler handler) {
    const std::lock_guard lock(m_mutex);
    m_handlers[path] = std::move(handler);
}

void WebServiceFixture::answer(const std::string& path, HostileBody body) {
    answer(path, [body](const httplib::Request&, httplib::Response& response) { answerHostile(body, response); });
}

void WebServiceFixture::hold(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_held.insert(path);
}

void WebServiceFixture::release(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_held.erase(path);
    m_released.notify_all();
}

std::vector<WebServiceFixture::Arrival> WebServiceFixture::arrivals(const std::string& path) const {
    const std::lock_guard lock(m_mutex);
    std::vector<Arrival> found;
    for (const Arrival& arrival : m_arrivals) {
        if (path.empty() || arrival.path == path)
            found.push_back(arrival);
    }
    return found;
}

bool WebServiceFixture::held(const std::string& path, std::size_t count) {
    return waitUntil([&] {
        const std::lock_guard lock(m_mutex);
        return m_waiting[path] == count;
    });
}

std::string WebServiceFixture::pngBytes(std::uint8_t shade) {
    // A diagonal sweep from the shade to its complement, so that a picture in place is told from a flat disc.
    constexpr int kSide = 96;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const auto sweep = static_cast<std::uint8_t>((x + y) * 255 / (2 * kSide));
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(shade ^ sweep), static_cast<std::uint8_t>(255 - shade),
                                     static_cast<std::uint8_t>(96 + sweep / 3), 255});
        }
    }
    const std::string path = scratchPath("picture.png");
    engine::Texture(kSide, kSide, rgba).save(path);
    return engine::files().read(path).value_or("");
}

void WebServiceFixture::serve(const std::string& method, const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
        std::unique_lock lock(m_mutex);
        m_arrivals.push_back({method, request.path, request.target, request.params, request.body, request.files});
        ++m_waiting[request.path];
        m_released.wait(lock, [&] { return m_stopping || !m_held.contains(request.path); });
        --m_waiting[request.path];
        const auto found = m_handlers.find(request.path);
        if (found != m_handlers.end())
            handler = found->second;
    }
    if (handler)
        handler(request, response);
    else
        response.status = 404;
}

}  // namespace zavolo
