// Feeds the client frames as the game server sends them, over a loopback connection, with the screens of the
// program on stage: the main hall with its tabs, or (built with ZAVOLO_FUZZ_TABLE) a table opened over it. Each input
// is a run of frames, each its main id, sub id and payload length (three little-endian 16-bit numbers) and then its
// payload; the last one takes what is left when its length says more. The frames go out mapped, as the server maps
// them, and the client reads them on its socket thread; a heartbeat after them tells when all have been read, and
// then the engine runs two frames, in which the handlers hand what came to the screens and the screens draw it.
//
// What must not carry over from one input to the next is made afresh: the table is opened anew for every input, and
// the hall is opened again whenever an input has taken it off the stage or lost the connection. The hall's data
// stay, as they stay through a session.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/ZavoloConfig.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/base/Bytes.h"
#include "engine/io/Settings.h"
#include "hall/data/UserData.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "net/socket/ControlCommands.h"
#include "net/socket/Frame.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/table/GameFactory.h"
#include "protocol/wire/HallMessages.h"
#include "table/TexasHoldemView.h"
#include "tests/support/FrameServer.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizerOptions.h"

#ifndef ZAVOLO_FUZZ_TABLE
#define ZAVOLO_FUZZ_TABLE 0
#endif

namespace zavolo {
namespace {

// The player and the table of the seed corpora: the hall's are written by make_corpus.py, the table's by
// table_stage_seeds, where player 1 made the stand-in's table and plays at it.
constexpr int kUser = ZAVOLO_FUZZ_TABLE ? 1 : 20031;
constexpr int kTableCode = 211015;
constexpr int kGameID = 1;
constexpr int kCreater = 1;

constexpr auto kReadLimit = std::chrono::seconds(3);

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "stage fuzzer: %s\n", what);
    std::abort();
}

// The server's end of one connection: a listener on a free loopback port and the one client it accepted.
class Line {
public:
    Line() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size))
            fail("no loopback listener");
        m_port = ntohs(address.sin_port);
    }
    ~Line() {
        hangUp();
        ::close(m_listener);
    }

    unsigned short port() const { return m_port; }
    bool connected() const { return m_peer >= 0; }

    bool accept() {
        hangUp();
        pollfd ready{.fd = m_listener, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kReadLimit).count())) != 1)
            return false;
        m_peer = ::accept(m_listener, nullptr, nullptr);
        return m_peer >= 0;
    }
    // Closes the connection and those still waiting to be accepted.
    void dropWaiting() {
        hangUp();
        pollfd ready{.fd = m_listener, .events = POLLIN, .revents = 0};
        while (::poll(&ready, 1, 0) == 1) {
            const int waiting = ::accept(m_listener, nullptr, nullptr);
            if (waiting < 0)
                break;
            ::close(waiting);
        }
    }
    void hangUp() {
        if (m_peer >= 0)
            ::close(m_peer);
        m_peer = -1;
    }

    bool send(const engine::Bytes& bytes) {
        std::size_t sent = 0;
        while (m_peer >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(m_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return sent == bytes.size();
    }

    // Reads the client's frames until one with these ids, answering its probes; false when the connection ends or
    // nothing comes in time.
    bool readUntil(std::uint16_t mainId, std::uint16_t subId) {
        std::vector<char> frame(frame::kMaxSize);
        while (readExactly(frame.data(), frame::kPrefixSize)) {
            const int length = frame::lengthOf(frame.data());
            if (length < frame::kMinSize || length > frame::kMaxSize ||
                !readExactly(frame.data() + frame::kPrefixSize, length - frame::kPrefixSize) ||
                !Common_unMappedBuffer(frame.data(), length))
                return false;
            FrameHead head;
            std::memcpy(&head, frame.data(), sizeof head);
            if (head.mainId == mainId && head.subId == subId)
                return true;
            // The client's probe of the connection, answered as the game server answers it.
            if (head.mainId == control::kMainId && head.subId == control::kCheckConnect &&
                !send(FrameServer::frameBytes(control::kMainId, control::kCheckConnect)))
                return false;
        }
        return false;
    }

private:
    bool readExactly(char* into, int count) {
        const auto until = std::chrono::steady_clock::now() + kReadLimit;
        while (count > 0 && m_peer >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd ready{.fd = m_peer, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) != 1)
                return false;
            const ssize_t n = ::recv(m_peer, into, static_cast<std::size_t>(count), 0);
            if (n <= 0)
                return false;
            into += n;
            count -= static_cast<int>(n);
        }
        return count == 0;
    }

    int m_listener = -1;
    int m_peer = -1;
    unsigned short m_port = 0;
};

TexasHoldemConfig* tableConfig() {
    auto* config = new TexasHoldemConfig();
    config->setGameID(kGameID);
    config->setGameCode(kTableCode);
    config->setGameName("Friday");
    config->setCreaterID(kCreater);
    config->setCreaterName("Carol");
    config->setCreateType(GameConfig::CreateInHall);
    config->setSmallBlind(5);
    config->setBigBlind(10);
    config->setEnterScore(1000);
    config->setMinEnterRate(1);
    config->setMaxEnterRate(3);
    config->setGameState(GameConfig::Started);
    return config;
}

constexpr const char* kBlank = "BlankView";

// The program's views, and a blank one that takes the table's place between inputs.
class StageViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == kBlank)
            return make<ViewBase>();
        return m_views.GetView(std::move(name), data);
    }

private:
    ViewFactory m_views;
};

// The client as the program makes it, signed in and connected to the line.
class Stage : public Sandbox {
public:
    Stage() {
        overlay("configs/Zavolo.xml",
                fmt::format("<root><ip>127.0.0.1</ip><port>{}</port><telcode>86</telcode></root>", m_line.port()));
        ZavoloConfig::getInstance()->init();
        ViewManager::getInstance()->SetViewFactory(new StageViews);
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = [](GameConfig::CreateType createType, int fromID, std::string fromName) -> UIBase* {
                 return UITexasHoldemConfig::create(createType, fromID, std::move(fromName));
             },
             .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
        connect();
    }
    ~Stage() override { MainMessageController::getInstance()->stop(); }

    // Sends the frames, waits until the client has read them all, and runs two frames of the engine.
    void deliver(const engine::Bytes& frames) {
        if (!m_line.connected())
            connect();
        setStage();
        engine::Bytes bytes = frames;
        engine::append(bytes, FrameServer::frameBytes(control::kMainId, control::kHeartbeat));
        if (!m_line.send(bytes) || !m_line.readUntil(control::kMainId, control::kHeartbeat))
            m_line.hangUp();
        step(2);
        clearStage();
        clearLog();
    }

private:
    // Connects anew and signs in, with the hall on stage.
    void connect() {
        for (int attempt = 0; !signIn(); ++attempt) {
            if (attempt == 2)
                fail("the client did not connect and sign in");
        }
        step(2);
        UserData::getInstance()->setUserID(kUser);
        // What the input before started on its way out (a message closing, the login view coming) may still land on
        // the hall; it is opened again after that.
        for (int attempt = 0; attempt < 3 && !hallReady(); ++attempt) {
            openHall();
            step(30);
        }
        if (!hallReady()) {
            for (const std::string& name : ViewManager::getInstance()->GetViewNames())
                std::fprintf(stderr, "open: %s\n", name.c_str());
            fail("the hall did not open");
        }
    }

    bool signIn() {
        MainMessageController::getInstance()->stop();
        step();
        // A reconnect of the client's own may wait in the backlog, from a connection that is closed by now.
        m_line.dropWaiting();
        if (!MainMessageController::getInstance()->startConnect(0, "127.0.0.1", m_line.port()) || !m_line.accept() ||
            !m_line.readUntil(control::kMainId, control::kHeartbeat))
            return false;
        wire::LoginSuccess record{};
        record.userID = kUser;
        record.gender = 1;
        record.name = "Alice";
        record.score = 50000;
        record.diamond = 12;
        engine::Bytes login;
        engine::append(login, engine::bytesOf(record));
        engine::append(login, engine::bytesOfText("Calls every river"));
        login.push_back(0);
        engine::Bytes bytes = FrameServer::frameBytes(101, 1, login);
        engine::append(bytes, FrameServer::frameBytes(control::kMainId, control::kHeartbeat));
        return m_line.send(bytes) && m_line.readUntil(control::kMainId, control::kHeartbeat);
    }

    // The hall as the only view, or under the blank view that stands in the last table's place (the next input opens a
    // table there).
    static bool hallReady() {
        const std::vector<std::string> open = ViewManager::getInstance()->GetViewNames();
        return open == std::vector<std::string>{"MainView"} ||
               (ZAVOLO_FUZZ_TABLE && open == std::vector<std::string>{"MainView", kBlank});
    }

    // The hall as the only view. The first view of a run opens on an empty stack, which has no root to replace; a hall
    // that an input covered with other views (a waiting room that the server opened) cannot be opened anew while it
    // lies on the stack, so the views over it are closed instead.
    void openHall() {
        ViewManager* views = ViewManager::getInstance();
        const std::vector<std::string> open = views->GetViewNames();
        if (open.empty())
            views->GotoView("MainView", ViewManager::Default, 0);
        else if (std::find(open.begin(), open.end(), "MainView") != open.end())
            views->GotoView("MainView", ViewManager::TreeLevel, ViewManager::Default, 0);
        else
            views->GotoView("MainView", ViewManager::ToRoot, ViewManager::Default, 0);
        step(2);
    }

    // The hall alone, or the hall and a table just entered.
    void setStage() {
        ViewManager* views = ViewManager::getInstance();
        const std::vector<std::string> open = views->GetViewNames();
        if (ZAVOLO_FUZZ_TABLE && open == std::vector<std::string>{"MainView", kBlank}) {
            views->GotoView("GameView", ViewManager::Replace, tableConfig(), ViewManager::Default, 0);
            step();
        } else if (open != std::vector<std::string>{"MainView"}) {
            openHall();
        }
        if (ZAVOLO_FUZZ_TABLE && views->GetViewNames().size() == 1) {
            views->GotoView("GameView", tableConfig(), ViewManager::Default, 0);
            step();
        }
        if (ZAVOLO_FUZZ_TABLE && !dynamic_cast<TexasHoldemView*>(views->GetCurrentView()))
            fail("the table did not open");
    }

    // Puts a blank view in the table's place, so that the table goes, and with it its states still to be played and
    // its timers: nothing of one input is played against the table of the next. The hall under it is not shown
    // again, which would have it ask the server for its lists anew each time.
    void clearStage() {
        ViewManager* views = ViewManager::getInstance();
        if (ZAVOLO_FUZZ_TABLE && views->GetViewNames() == std::vector<std::string>{"MainView", "GameView"}) {
            views->GotoView(kBlank, ViewManager::Replace, ViewManager::Default, 0);
            step();
        }
    }

    Line m_line;
};

}  // namespace
}  // namespace zavolo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zavolo;
    static Stage stage;
    engine::Bytes frames;
    std::size_t at = 0;
    while (size - at >= 6) {
        const std::uint16_t mainId = data[at] | (data[at + 1] << 8);
        const std::uint16_t subId = data[at + 2] | (data[at + 3] << 8);
        const std::size_t length =
            std::min<std::size_t>({std::size_t(data[at + 4] | (data[at + 5] << 8)), size - at - 6, frame::kMaxPayload});
        at += 6;
        // The connection's own commands are the socket's business, not the screens'.
        if (mainId != control::kMainId)
            engine::append(frames, FrameServer::frameBytes(mainId, subId, engine::ByteView(data + at, length)));
        at += length;
    }
    if (!frames.empty())
        stage.deliver(frames);
    return 0;
}
