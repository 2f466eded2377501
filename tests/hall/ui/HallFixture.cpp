/*
 * Carries hall tests on two loopback servers, one for the web services and one for the game
 * connection, and points the client's settings at them. A web request is recorded first, then
 * waits while its path is held, and is answered last, so a test can look at a request or change
 * its answer while it is pending. The web handlers run on server threads and share the answers,
 * holds and recorded requests with the test under m_mutex. Screens are opened through a view
 * factory that builds the real ones for a fixed set of names and blank views for the rest.
 */
#include "tests/hall/ui/HallFixture.h"

#include <set>

#include "core/Languages.h"
#include "core/ZavoloConfig.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewBase.h"
#include "core/view/ViewFactory.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "hall/ui/friends/MyFriendView.h"
#include "net/web/WebApiConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/wire/HallMessages.h"
#include "tests/support/ProbeAnswer.h"

namespace zavolo {

// Hands the listed names to the program's own factory, together with their data. A name in neither
// group gets an empty view, which still appears on the stack; its data is dropped. A screen a test
// wants to see for real must therefore be in this set.
ViewBase* HallViews::GetView(std::string name, Ref* data) {
    static const std::set<std::string> built = {"LoginView",         "MainView",
                                                "WebView",           "EditNicknameView",
                                                "TelephoneCodeView", "PermissionView",
                                                "RegisterView",      "RegisterVerifyView",
                                                "ResetPasswordView", "ResetPasswordVerifyView",
                                                "SettingView",       "SelfSettingView",
                                                "ShopExchangeLayer", "ShopRechargeLayer",
                                                "ChatRoomView",      "FriendsLayer",
                                                "NewFriendLayer",    "UserInfoLayer",
                                                "ClubSettingView",   "ClubMemberLayer",
                                                "ClubMessageLayer",  "ClubInfoLayer",
                                                "AddFriendView",     "SearchFriendLayer",
                                                "ContactMailLayer",  "FaceBookFriendLayer",
                                                "SystemMsgListView", "SearchClubLayer"};
    if (built.contains(name))
        return ViewFactory().GetView(name, data);
    // The client opens it by no name; the tests open it by this one.
    if (name == "MyFriendView")
        return MyFriendView::create();
    return make<ViewBase>();
}

// The web server is the last member, so the mutex and maps its handlers use exist before it can
// take a request. The order in the body matters too: addresses and configuration are written
// before anything reads them.
HallRoad::HallRoad()
    : web([this](httplib::Server& routes) {
          const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
              // It has to be a unique_lock, because the wait below gives the mutex up. Otherwise
              // one held request would block the others and the test itself.
              std::unique_lock lock(m_mutex);
              Request arrival{.path = request.path, .target = request.target};
              // A parameter that comes more than once keeps its last value here; the target still
              // shows them all as they came in the query.
              for (const auto& [key, value] : request.params)
                  arrival.params[key] = value;
              for (const auto& [field, file] : request.files)
                  arrival.files[field] = file.content;
              // Recorded before the wait, so that waitForRequests() also sees requests that are
              // being held.
              m_requests.push_back(arrival);
              // The condition is tested again on each wake-up, since a release of another path
              // wakes this handler too.
              m_released.wait(lock, [&] { return !m_held.contains(request.path); });
              // The answer is looked up after the wait: a body set with answer() while the request
              // was held is the one that is sent.
              const auto found = m_answers.find(request.path);
              if (found == m_answers.end())
                  response.status = 404;
              else
                  response.set_content(found->second, "application/json");
          };
          routes.Get(".*", serve);
          routes.Post(".*", serve);
      }) {
    // The four services share one address, so tests tell their requests apart by path alone.
    const std::string base = web.url("");
    for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
        settings().setString(setting, base);
    settings().setString(WebApiConfig::kSignSaltSetting, kSalt);
    // The frame server's port is known only at run time, so the configuration is written here, and
    // before init(), which reads it.
    overlay("configs/Zavolo.xml",
            fmt::format("<root><ip>127.0.0.1</ip><port>{}</port><telcode>86</telcode></root>", hall.port()));
    ZavoloConfig::getInstance()->init();
    MainMessageController::getInstance();
    views().SetViewFactory(new HallViews);
}

// Ends the holds before the members are destroyed. A handler still waiting would otherwise sit in
// m_released while the web server is being taken down.
HallRoad::~HallRoad() {
    MainMessageController::getInstance()->stop();
    {
        const std::lock_guard lock(m_mutex);
        m_held.clear();
    }
    m_released.notify_all();
}

// A frame that does not move the clock needs no answer from the server, so it does not wait for
// one.
void HallRoad::beforeFrame(float elapsed) {
    if (elapsed > 0)
        awaitTheProbesAnswer();
}

// Replaces an earlier answer for the same path and stays in force for later requests. The body
// goes out as JSON with whatever text it has, so broken replies can be served too.
void HallRoad::answer(const std::string& path, std::string body) {
    const std::lock_guard lock(m_mutex);
    m_answers[path] = std::move(body);
}

// Has to be called before the request arrives; one that has already passed the wait is answered as
// usual.
void HallRoad::hold(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_held.insert(path);
}

void HallRoad::release(const std::string& path) {
    {
        const std::lock_guard lock(m_mutex);
        m_held.erase(path);
    }
    // All waiting handlers share one condition variable, so waking a single one could pick a
    // handler whose path is still held.
    m_released.notify_all();
}

// Returns copies in order of arrival, so the caller can read them without the lock while further
// requests come in.
std::vector<HallRoad::Request> HallRoad::requests(const std::string& path) const {
    const std::lock_guard lock(m_mutex);
    std::vector<Request> found;
    for (const Request& request : m_requests) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

// Counts from the start of the test, not from this call: to wait for a second request to the same
// path, ask for 2.
bool HallRoad::waitForRequests(const std::string& path, std::size_t count) {
    return waitUntil([&] { return requests(path).size() >= count; });
}

void HallRoad::openAsRoot(const std::string& name) {
    // The first view of a run opens on an empty stack, which has no root to replace.
    if (stack().empty())
        views().GotoView(name, ViewManager::Default, 0);
    else
        views().GotoView(name, ViewManager::ToRoot, ViewManager::Default, 0);
    settle();
}

void HallRoad::acceptHallLogin(int peer, int userId, const std::string& name) {
    wire::LoginSuccess record{};
    record.userID = userId;
    record.gender = 1;
    record.name = name;
    record.score = 1500;
    record.diamond = 12;
    Bytes bytes;
    // The signature has no field in the fixed record. It follows as text of free length and is
    // closed by a zero byte.
    append(bytes, bytesOf(record));
    append(bytes, bytesOfText(kSignature));
    bytes.push_back(0);
    hall.sendFrame(peer, 101, 1, bytes);
}

bool HallRoad::waitForFrames(int peer, std::uint16_t mainId, std::uint16_t subId, int count) {
    // The number of peers is checked first, so the count is not asked for a connection that has
    // not come yet. Peers count from 0: peer 0 needs at least one connection.
    return waitUntil([&] { return hall.peers() > peer && hall.count(peer, mainId, subId) >= count; });
}

bool HallRoad::sendAnnounced(int peer, std::uint16_t mainId, std::uint16_t subId, ByteView body,
                             std::string_view announced) {
    bool came = false;
    // The listener must be in place before the frame is sent, or the announcement could pass
    // unseen. It is declared after the flag it writes to, so it goes first.
    Owner listener;
    listener.observe(announced, [&came] { came = true; });
    hall.sendFrame(peer, mainId, subId, body);
    if (!waitUntil([&came] { return came; }))
        return false;
    // One more frame runs after the announcement before the caller looks at the result.
    step();
    return true;
}

FrameServer::Frame HallRoad::lastFrame(int peer, std::uint16_t mainId, std::uint16_t subId) const {
    FrameServer::Frame found;
    for (const FrameServer::Frame& frame : hall.frames(peer)) {
        if (frame.mainId == mainId && frame.subId == subId)
            found = frame;
    }
    return found;
}

std::string HallRoad::text(const std::string& key) {
    return Languages::getInstance()->getStringForKey(key);
}

// Whether the current view has a message box open that says `message`.
bool HallRoad::showsMessage(const std::string& message) const {
    ViewBase* view = views().GetCurrentView();
    // Only children of the current view are searched, so a box on a view further down the stack
    // does not count. No view, no box or no text in it all give false, and the message must match
    // in full.
    Node* box = view ? view->childByName(MessageBox::kKey) : nullptr;
    if (!box)
        return false;
    auto* content = dynamic_cast<Text*>(box->descendantByName("txt_content"));
    return content && content->string() == message;
}

}  // namespace zavolo
