#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/view/IViewFactory.h"
#include "core/view/ViewManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameServer.h"
#include "tests/support/WebServer.h"

namespace zavolo {

// Opens the screens of the hall by name as the program does, and stands in for the screens that other parts of the
// program build: each is a plain view of that name, so that a test sees what was opened.
class HallViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override;
};

// The road from the login view into the hall, against the web services on a loopback web server and the game
// server on a loopback frame server. The packaged game server is the frame server; the web services answer what
// each test says, to GET and POST alike (404 for the rest), and keep what came.
class HallRoad : public EngineTest {
protected:
    static constexpr const char* kSalt = "Salt-For-Tests-17";
    static constexpr float kSeconds = 0.35F;
    static constexpr int kMember = 4100;
    static constexpr const char* kSignature = "Calls every river";

    struct Request {
        std::string path;
        std::string target;  // Path and query as they came, still encoded.
        std::map<std::string, std::string> params;
        std::map<std::string, std::string> files;  // A multipart form's files by field, as they came.
    };

    HallRoad();
    ~HallRoad() override;

    // Lets the server answer the client's probe before the clock moves on.
    void beforeFrame(float elapsed) override;

    void answer(const std::string& path, std::string body);
    // Keeps the requests for `path` waiting at the server, unanswered, until release().
    void hold(const std::string& path);
    void release(const std::string& path);
    std::vector<Request> requests(const std::string& path) const;
    [[nodiscard]] bool waitForRequests(const std::string& path, std::size_t count);

    static ViewManager& views() { return *ViewManager::getInstance(); }
    std::vector<std::string> stack() const { return views().GetViewNames(); }
    // Opens `name` as the only view and lets its transition play out. The view must not be open already.
    void openAsRoot(const std::string& name);
    // Lets the transitions under way play out.
    void settle() { advance(1); }

    // The frame server's side of a sign-in: the answer 101/1 with the user's record.
    void acceptHallLogin(int peer, int userId, const std::string& name);
    [[nodiscard]] bool waitForFrames(int peer, std::uint16_t mainId, std::uint16_t subId, int count);
    // Sends `peer` a frame and steps frames until the client has posted `announced` for it; false when it has not.
    [[nodiscard]] bool sendAnnounced(int peer, std::uint16_t mainId, std::uint16_t subId, ByteView body,
                                     std::string_view announced);
    // The last frame of `peer` with these ids; an empty one when none came.
    FrameServer::Frame lastFrame(int peer, std::uint16_t mainId, std::uint16_t subId) const;

    // The text of `key` in the current language.
    static std::string text(const std::string& key);
    bool showsMessage(const std::string& message) const;

    FrameServer hall{{.answersProbes = true}};

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::map<std::string, std::string> m_answers;
    std::set<std::string> m_held;
    std::vector<Request> m_requests;

protected:
    // Last, so that it stops first, while what its handlers use is still there.
    WebServer web;
};

}  // namespace zavolo
