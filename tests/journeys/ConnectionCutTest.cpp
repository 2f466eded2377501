#include <fmt/format.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "debug/Tour.h"
#include "engine/base/Clock.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressRing.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "net/pictures/IconView.h"
#include "net/socket/MsgBase.h"
#include "net/socket/NetworkClient.h"
#include "net/socket/NetworkMsg.h"
#include "net/socket/NetworkStateMsg.h"
#include "protocol/GameConfig.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameStateManager.h"
#include "protocol/wire/CommandIds.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "table/UICenterPort.h"
#include "table/UIMyOperate.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

// The game connection cut at random moments while Ada plays hands against the stand-in's computer players, with the
// whole client: she signs in, makes a table from the hall, sits, buys in and acts by tapping. The connection goes
// from the server's side (at once, or after a given number of the frames that the server sends, which lands the cut
// inside the deal, a showdown or any burst) and from the client's own side (its socket shut as a lost network would),
// in the middle of a hand, between hands, during a chip flight, with a panel open, while the game is paused and just
// as Ada acts. The client reconnects by itself; once it has settled, what the table shows agrees with the server's
// own table: each seat's player, chips and bet, the pot and the side pots, the board, Ada's cards, whose turn it is,
// the action bar, and whether the game runs or is paused. Then play goes on.
//
// The seeded short form runs in the test list. The long form, 200 hands:
//   ZAVOLO_CUT_HANDS=200 ZAVOLO_CUT_SEED=16 build/asan/bin/journeys_tests --gtest_filter='ConnectionCuts.*'
// (under dbus-run-session and xvfb-run, as the test list runs it).
namespace zavolo {
namespace {

using Clock = std::chrono::steady_clock;

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The moments at which a cut comes, and from which side.
enum class Cut {
    ServerNow,          // the server drops the connection at once
    ServerAfterFrames,  // the server lets a few more frames through and then drops it, as play goes on
    ClientSide,         // the client's own socket is shut
    WhileActing,        // Ada taps an action, and the connection goes in the same frame
    DuringAnimation,    // chips fly, cards are dealt or the hand's end is shown
    WithPanelOpen,      // one of the table's panels is open
    WhilePaused,        // Ada paused the game from her host settings
    // The connection stays open but stalls, which only the client's probe of it notices:
    ServerSilent,  // the server hangs: it sends nothing more and answers nothing
    HalfFrame,     // the server stops in the middle of a frame, and the rest of it never comes
    // A head announces a length that no frame has, which ends the connection at once.
    ImpossibleLength,
};
constexpr const char* kCutNames[] = {"server now",   "server after frames", "client side",  "while acting",
                                     "in animation", "with a panel open",   "while paused", "server silent",
                                     "half a frame", "impossible length"};

// The server's table, as its test hook tells it.
struct ServerTable {
    struct Chair {
        int user = 0;
        std::string name;
        long long stack = 0;
        long long bet = 0;
        bool inHand = false;
    };
    bool running = false;
    bool paused = false;
    bool handOn = false;
    long long pot = 0;
    std::vector<long long> pots;
    std::vector<int> board;
    std::vector<int> own;
    int toAct = -1;
    long long toCall = 0;
    bool insuranceOffered = false;
    std::vector<Chair> chairs;
};

std::optional<ServerTable> parseTable(const std::string& json) {
    rapidjson::Document document;
    if (document.Parse(json.c_str()).HasParseError() || !document.IsObject() || !document.HasMember("chairs"))
        return std::nullopt;
    ServerTable table;
    table.running = document["running"].GetBool();
    table.paused = document["paused"].GetBool();
    table.handOn = document["hand"].GetBool();
    table.pot = document["pot"].GetInt64();
    for (const auto& pot : document["pots"].GetArray())
        table.pots.push_back(pot.GetInt64());
    for (const auto& card : document["board"].GetArray())
        table.board.push_back(card.GetInt());
    for (const auto& card : document["own"].GetArray())
        table.own.push_back(card.GetInt());
    table.toAct = document["toAct"].GetInt();
    table.toCall = document["toCall"].GetInt64();
    table.insuranceOffered = document["insurance"].GetBool();
    for (const auto& chair : document["chairs"].GetArray())
        table.chairs.push_back({.user = chair["user"].GetInt(),
                                .name = chair["name"].GetString(),
                                .stack = chair["stack"].GetInt64(),
                                .bet = chair["bet"].GetInt64(),
                                .inHand = chair["in"].GetBool()});
    return table;
}

class ConnectionCuts : public EngineTest {
protected:
    static constexpr int kAdasChair = 0;
    static constexpr const char* kAda = "13800000001";

    ConnectionCuts()
        : hands(fromEnvironment("ZAVOLO_CUT_HANDS", 3)),
          seed(static_cast<unsigned>(fromEnvironment("ZAVOLO_CUT_SEED", 16))),
          random(seed),
          standIn({"--manual-clock", "--seed", std::to_string(seed), "--client-version", ""}) {
        began = Clock::now();
        engine::Clock::setManual(std::chrono::system_clock::now());
        pointClientAt(*this, standIn.gamePort(), standIn.webBase());
        MainMessageController* controller = MainMessageController::getInstance();
        // Everything the connection brings still goes to the program; the test notes the frames' ids on the way.
        NetworkClient::getInstance()->setMessageListener([this, controller](MsgBase* message) {
            if (const auto* frame = dynamic_cast<NetworkMsg*>(message)) {
                received.emplace_back(frame->getMainId(), frame->getSubId());
                ++framesOnThisConnection;
            } else if (const auto* change = dynamic_cast<NetworkStateMsg*>(message)) {
                changes.push_back(change->getState());
                if (change->getState() == NET_STATE_CONNECTED)
                    framesOnThisConnection = 0;
            }
            controller->onMsg(message);
        });
        listener.observe(notification::kRelogonBack, [this] { ++relogins; });
        listener.observe(notification::kNetworkError, [this] { ++losses; });
        ViewManager::getInstance()->SetViewFactory(new ViewFactory);
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = [](GameConfig::CreateType type, int fromID, std::string fromName) -> UIBase* {
                 return UITexasHoldemConfig::create(type, fromID, std::move(fromName));
             },
             .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
    }

    ~ConnectionCuts() override {
        if (HasFailure()) {
            saveScreen(fmt::format("connection_cut_failed_{}", seed));
            for (const std::string& line : standIn.output())
                std::printf("stand-in: %s\n", line.c_str());
            for (const std::string& line : logLines())
                std::printf("client: %s\n", line.c_str());
            std::string last;
            for (std::size_t at = received.size() > 60 ? received.size() - 60 : 0; at < received.size(); ++at)
                last += fmt::format(" {}/{}", received[at].first, received[at].second);
            std::printf("the last frames received:%s\nthe server's table: %s\n", last.c_str(), tableJson().c_str());
        }
        std::printf(
            "connection cuts: %d hands, %d cuts (%s), %d of them in a hand, %d insurance offers, seed %u, "
            "%.1f s\n",
            handsPlayed, cutsMade, cutCounts().c_str(), checksInAHand, offers, seed,
            std::chrono::duration<double>(Clock::now() - began).count());
        MainMessageController::getInstance()->stop();
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    TexasHoldemView* table() const { return dynamic_cast<TexasHoldemView*>(views().GetCurrentView()); }

    Node* shown(std::string_view name) const {
        ViewBase* view = views().GetCurrentView();
        return view ? Tour::shownNamed(*view, name) : nullptr;
    }
    void tapShown(std::string_view name) {
        Node* found = shown(name);
        ASSERT_NE(found, nullptr) << name;
        tapAt(found->worldBox().centre());
    }
    void typeInto(std::string_view field, std::string_view typed) {
        tapShown(field);
        type(typed);
        press(Key::Enter);
    }

    void signIn() {
        views().GotoView("LoginView", ViewManager::Default, 0);
        advance(1);
        ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); }));
        typeInto("txf_phone", kAda);
        typeInto("txf_password", "zavolo");
        tapShown("btn_login");
        ASSERT_TRUE(waitUntil([] { return views().GetViewNames() == std::vector<std::string>{"MainView"}; }));
        advance(1);
        ada = UserData::getInstance()->getUserID();
    }

    // From the hall's form, with the longest play time, into the waiting room and on to the table.
    void makeATable() {
        tapShown("chb_game");
        advance(1);
        tapShown("btn_create");
        ASSERT_TRUE(advanceUntil([&] { return views().IsCurrentView("CreateGameView"); }, 3));
        advance(1);
        typeInto("txf_gamename", "Cuts at dawn");
        tapShown("img_insure_switch");
        Node* time = shown("sld_time");
        ASSERT_NE(time, nullptr);
        const Rect box = time->worldBox();
        drag({box.minX() + 4, box.centre().y}, {box.maxX() + 40, box.centre().y});
        advance(1);
        saveScreen("connection_cut_form");
        tapShown("btn_start");
        ASSERT_TRUE(waitUntil([&] { return views().IsCurrentView("PrepareGameView"); }));
        advance(1);
        tapShown("btn_start");
        ASSERT_TRUE(waitUntil([&] { return views().IsCurrentView("GameView"); }));
        advance(1);
        view = table();
        ASSERT_NE(view, nullptr);
        code = view->getConfig() ? view->getConfig()->getGameCode() : 0;
        // The computer players take their chairs as the table starts.
        ASSERT_TRUE(waitUntil([&] { return view->getChair(2)->getIsSitDown(); }));
    }

    // Ada signs in, makes a table, sits at it with chips and starts the game.
    void startPlaying() {
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_NO_FATAL_FAILURE(makeATable());
        ASSERT_NO_FATAL_FAILURE(sitDown());
        ASSERT_TRUE(advanceUntil([&] { return shown("btn_start") != nullptr; }, 5));
        tapShown("btn_start");
        ASSERT_TRUE(waitUntil([&] { return server().running; }));
    }

    // Taps the free chair and takes the chips that the buy-in offers, by its button.
    void sitDown() {
        tapAt(avatarOf(ownSeat())->worldBox().centre());
        ASSERT_TRUE(waitUntil([&] { return TableChair::getMySelfChairState() != 0; }));
        ASSERT_NO_FATAL_FAILURE(buyIn());
    }
    void buyIn() {
        Node* panel = find("ly_auto_buy_chip");
        ASSERT_NE(panel, nullptr);
        // The panel opens by itself once the hand that took her chips has been drawn.
        ASSERT_TRUE(keepPaceUntil([&] { return onScreen(*panel); })) << "the buy-in panel never opened";
        advance(0.6F);
        Node* ok = Tour::shownNamed(*panel, "btn_ok");
        ASSERT_NE(ok, nullptr);
        tapAt(ok->worldBox().centre());
        ASSERT_TRUE(waitUntil([&] { return view->getOwnChair() == kAdasChair && ownSeat().getTotalScore() > 0; }));
        advance(1);
    }
    TableChair& ownSeat() const { return *view->getChair(kAdasChair); }
    // The seat's picture, where a free seat shows its chair.
    static const Node* avatarOf(const TableChair& seat) {
        for (const RefPtr<Node>& part : seat.children()) {
            if (dynamic_cast<IconView*>(part.get()))
                return part.get();
        }
        return &seat;
    }
    // A panel slid in, not out of sight.
    static bool onScreen(const Node& panel) {
        const Rect box = panel.worldBox();
        return panel.isShown() && box.maxX() > 0 && box.minY() < 1334 && box.minX() < 750;
    }

    // The server's own table as Ada should see it, in the stand-in's words.
    std::string tableJson() const { return standIn.hook(fmt::format("/standin/table?code={}&mid={}", code, ada)); }
    ServerTable server() {
        const std::string json = tableJson();
        const auto parsed = parseTable(json);
        EXPECT_TRUE(parsed) << "the stand-in's table: " << json;
        return parsed.value_or(ServerTable{});
    }

    bool adasTurn() const {
        return GameStateManager::getInstance()->isIdle() && view->getCurrentActor() == kAdasChair &&
               onBar("btn_fold") != nullptr;
    }

    // A server that answers lets the client's probe have its answer before the clock moves on; one that has been
    // made to stall does not.
    void beforeFrame(float elapsed) override {
        if (elapsed > 0 && !stalled)
            awaitTheProbesAnswer();
    }

    // Whether the program has heard every frame that the server has sent on the connection.
    bool everythingSentHasCome() const {
        rapidjson::Document document;
        const std::string json = standIn.hook(fmt::format("/standin/sent?mid={}", ada));
        return !document.Parse(json.c_str()).HasParseError() && document.IsObject() && document.HasMember("frames") &&
               document["frames"].GetInt() == framesOnThisConnection;
    }

    // The server's clock moves on, so that the computer players act, the board is dealt and hands follow.
    void moveServerClock(std::int64_t ms) {
        serverMs += ms;
        standIn.setClock(serverMs);
    }

    // A part of Ada's action bar that she can see (the insurance panel has buttons of the same names).
    Node* onBar(std::string_view name) const {
        Node* bar = find("ly_my_opt");
        Node* part = bar ? Tour::shownNamed(*bar, name) : nullptr;
        return part && onScreen(*part) ? part : nullptr;
    }
    void tapOnBar(std::string_view name) {
        Node* part = onBar(name);
        ASSERT_NE(part, nullptr) << name;
        tapAt(part->worldBox().centre());
    }

    // Ada's move on her turn; none lets her clock run out.
    void act() {
        const int choice = std::uniform_int_distribution(0, 99)(random);
        if (choice < 45)
            tapOnBar("btn_follow");
        else if (choice < 80)
            tapOnBar("btn_fold");
        else if (choice < 92 && onBar("btn_pond_1"))
            tapOnBar("btn_pond_1");
        else if (choice < 96)
            tapOnBar("btn_follow");
        else
            advance(static_cast<float>(view->getTurnSeconds()) * 1.1F + 0.5F);
    }

    // The client's socket to the game server, shut from its own side.
    void shutClientSocket() {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int fd = std::atoi(entry.path().filename().c_str());
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sin_family == AF_INET &&
                ntohs(peer.sin_port) == standIn.gamePort())
                ::shutdown(fd, SHUT_RDWR);
        }
    }

    void cut(Cut kind) {
        ++cutsMade;
        ++cutsOf[static_cast<int>(kind)];
        relogonsBefore = relogins;
        lossesBefore = losses;
        receivedBefore = received.size();
        changesBefore = changes.size();
        switch (kind) {
            case Cut::ClientSide:
                shutClientSocket();
                break;
            case Cut::HalfFrame:
                stalled = true;
                // The head of a frame of 100 bytes and three of the rest.
                EXPECT_FALSE(standIn.hook(fmt::format("/standin/send?mid={}&raw=01006400650001", ada)).empty());
                EXPECT_FALSE(standIn.hook(fmt::format("/standin/silence?mid={}", ada)).empty());
                break;
            case Cut::ServerSilent:
                stalled = true;
                EXPECT_FALSE(standIn.hook(fmt::format("/standin/silence?mid={}", ada)).empty());
                break;
            case Cut::ImpossibleLength:
                // 20000 bytes.
                EXPECT_FALSE(standIn.hook(fmt::format("/standin/send?mid={}&raw=0100204e", ada)).empty());
                break;
            case Cut::ServerAfterFrames:
                // Play goes on, and what the server says next is cut short.
                EXPECT_FALSE(standIn
                                 .hook(fmt::format("/standin/cut?mid={}&after={}", ada,
                                                   std::uniform_int_distribution(1, 8)(random)))
                                 .empty());
                pendingCut = true;
                break;
            default:
                EXPECT_FALSE(standIn.hook(fmt::format("/standin/drop?mid={}", ada)).empty());
                break;
        }
    }

    // The client comes back by itself: it reconnects, signs in again and asks for the table, and what the server
    // answers has been drawn.
    void recover(Cut kind) {
        const bool back = keepPaceUntil(
            [&] {
                if (relogins == relogonsBefore)
                    return false;
                for (std::size_t at = receivedBefore; at < received.size(); ++at) {
                    if (received[at] == std::pair{cmd::kMainGameUser, cmd::game_user::kTableScene})
                        return true;
                }
                return false;
            },
            6, 60);
        ASSERT_TRUE(back) << "no table scene came after the cut " << kCutNames[static_cast<int>(kind)];
        // The scene is followed by more (the side pots, and the answers to what drawing it asks for): the table is
        // settled once everything the server has sent has come and been drawn, and again after its last delays.
        const auto settled = [&] {
            return GameStateManager::getInstance()->isIdle() && !view->getWinBadge()->isVisible() &&
                   everythingSentHasCome();
        };
        const auto unsettled = [&] {
            return fmt::format("the table never settled: {} frames heard, the server says {}", framesOnThisConnection,
                               standIn.hook(fmt::format("/standin/sent?mid={}", ada)));
        };
        ASSERT_TRUE(keepPaceUntil(settled, 12, 60)) << unsettled();
        advance(1.2F);
        ASSERT_TRUE(keepPaceUntil(settled, 12, 60)) << unsettled();
        ASSERT_NO_FATAL_FAILURE(expectTheServersTable(kind));
    }

    // What the table shows, as a person sees it, against the server's own table.
    void expectTheServersTable(Cut kind) {
        const ServerTable truth = server();
        checksInAHand += truth.handOn ? 1 : 0;
        SCOPED_TRACE(
            fmt::format("after cut {} ({}), hand {}", cutsMade, kCutNames[static_cast<int>(kind)], handsPlayed + 1));
        ASSERT_EQ(truth.chairs.size(), 9U);
        for (int chair = 0; chair < 9; ++chair) {
            const ServerTable::Chair& held = truth.chairs[chair];
            TableChair& seat = *view->getChair(chair);
            const auto* name = dynamic_cast<Text*>(Tour::shownNamed(seat, "txt_name"));
            const auto* score = dynamic_cast<Text*>(Tour::shownNamed(seat, "txt_score"));
            const auto* bet = dynamic_cast<Text*>(Tour::shownNamed(seat, "txt_bet"));
            if (held.user == 0) {
                EXPECT_EQ(seat.getSeatState(), TableChair::Free) << "chair " << chair << " is free";
                EXPECT_NE(Tour::shownNamed(seat, "txt_site_word"), nullptr) << "chair " << chair << " offers itself";
                // A seat that was held without chips goes on showing their 0 once it is free, as it always has.
                EXPECT_TRUE(!score || score->string() == "0") << "chair " << chair << " shows chips";
                continue;
            }
            EXPECT_EQ(seat.getPlayerID(), held.user) << "chair " << chair;
            // Ada's own seat, at the foot beside her cards, goes without her name.
            if (chair != kAdasChair)
                EXPECT_TRUE(name && !name->string().empty() && held.name.starts_with(name->string().substr(0, 2)))
                    << "chair " << chair << " shows the name " << (name ? name->string() : "(none)") << " for "
                    << held.name;
            EXPECT_EQ(score ? score->string() : "(none)", std::to_string(held.stack))
                << "chair " << chair << "'s chips";
            EXPECT_EQ(bet ? bet->string() : "0", std::to_string(held.bet)) << "chair " << chair << "'s bet";
            if (!truth.handOn || chair == kAdasChair)
                continue;
            // In the hand a seat shows its cards, face down or turned up; out of it, none and no mark of a fold.
            const bool cards = Tour::shownNamed(seat, "img_poker") || Tour::shownNamed(seat, "img_poker1") ||
                               Tour::shownNamed(seat, "img_poker2");
            EXPECT_EQ(cards, held.inHand) << "chair " << chair << "'s cards";
            const auto* mark = dynamic_cast<Text*>(Tour::shownNamed(seat, "txt_opt_word"));
            EXPECT_FALSE(held.inHand && mark && mark->string() == "FOLD") << "chair " << chair << " marked folded";
        }
        const auto* caption = dynamic_cast<Text*>(shown("txt_pond"));
        if (truth.handOn)
            EXPECT_EQ(caption ? caption->string() : "(none)",
                      fmt::format("{}: {}", Languages::getInstance()->getStringForKey("Pot"), truth.pot))
                << "the pot";
        for (int pot = 0; pot < UICenterPort::kPotCount; ++pot) {
            const long long expected = pot < static_cast<int>(truth.pots.size()) ? truth.pots[pot] : 0;
            EXPECT_EQ(view->getCenterPort()->shownSidePortValue(pot), expected) << "pot " << pot;
        }
        for (int position = 0; position < TexasHoldemView::kBoardCount; ++position) {
            const ImageView* card = view->getBoardImage(position);
            const bool dealt = position < static_cast<int>(truth.board.size());
            EXPECT_EQ(card->isShown(), dealt) << "board card " << position;
            if (dealt && card->isShown())
                EXPECT_EQ(card->picture(), TableChair::cardPicture(truth.board[position])) << "board card " << position;
        }
        const char* ownCards[] = {"img_poker1", "img_poker2"};
        for (int index = 0; index < 2; ++index) {
            const auto* card = dynamic_cast<ImageView*>(Tour::shownNamed(ownSeat(), ownCards[index]));
            if (truth.own.empty()) {
                EXPECT_EQ(card, nullptr) << "Ada holds no card " << index;
                continue;
            }
            EXPECT_TRUE(card && card->picture() == TableChair::cardPicture(truth.own[index]))
                << "Ada's card " << index << " shows " << (card ? card->picture() : "(nothing)");
        }
        for (int chair = 0; chair < 9; ++chair) {
            const bool ringing = shownRing(*view->getChair(chair));
            EXPECT_EQ(ringing, truth.toAct == chair && chair != kAdasChair) << "the turn ring of chair " << chair;
        }
        const bool hersToPlay = truth.toAct == kAdasChair;
        EXPECT_EQ(onBar("btn_fold") != nullptr, hersToPlay) << "the action bar";
        if (hersToPlay) {
            const auto* amount = dynamic_cast<Text*>(onBar("txt_follow"));
            const long long stack = truth.chairs[kAdasChair].stack;
            const std::string expected = truth.toCall == 0       ? "(none)"
                                         : truth.toCall >= stack ? "Allin"
                                                                 : std::to_string(truth.toCall);
            EXPECT_EQ(amount ? amount->string() : "(none)", expected) << "the follow button";
        }
        EXPECT_EQ(view->getCurrentActor() == kAdasChair, hersToPlay) << "whose turn it is";
        EXPECT_FALSE(!hersToPlay && view->getMyOperate()->isRaiseOpen()) << "the raise slider on another's turn";
        EXPECT_EQ(view->getIsPause(), truth.paused) << "the pause";
        EXPECT_EQ(shown("btn_play") != nullptr, truth.paused) << "the owner's resume button";
        EXPECT_EQ(shown("btn_start") != nullptr, !truth.running) << "the owner's start button";
        const Node* insurance = find("ly_insure");
        EXPECT_EQ(insurance && onScreen(*insurance), truth.insuranceOffered) << "the insurance offer";
        if (const Node* buying = find("ly_auto_buy_chip"); buying && onScreen(*buying))
            EXPECT_EQ(truth.chairs[kAdasChair].stack, 0) << "the buy-in panel is open";
        if (HasFailure() && !savedFirstFailure) {
            savedFirstFailure = true;
            saveScreen(fmt::format("connection_cut_disagrees_{}", seed));
        }
    }

    // The live record of the players is open as the connection goes; it shows the table's new answer afterwards and
    // closes by its button.
    void cutWithThePlayersListOpen() {
        tapShown("btn_table_player");
        advance(0.6F);
        Node* panel = find("ly_current_player");
        ASSERT_TRUE(panel && onScreen(*panel)) << "the players' list is open";
        cut(Cut::WithPanelOpen);
        ASSERT_NO_FATAL_FAILURE(recover(Cut::WithPanelOpen));
        Node* back = panel->descendantByName("btn_back");
        ASSERT_NE(back, nullptr);
        tapAt(back->worldBox().centre());
        advance(0.6F);
        ASSERT_FALSE(onScreen(*panel)) << "the players' list closed";
    }

    // Ada is offered insurance: she buys it, refuses it, or lets its clock run out; or the connection goes with the
    // offer open, and after the reconnect the offer is open again exactly when the server still waits for her.
    void answerTheInsurance(Node& panel, bool mayCut = true) {
        ++offers;
        advance(0.6F);
        const int choice = std::uniform_int_distribution(0, 99)(random);
        if (mayCut && !pendingCut && choice < 30) {
            cut(Cut::WithPanelOpen);
            ASSERT_NO_FATAL_FAILURE(recover(Cut::WithPanelOpen));
            return;
        }
        if (mayCut && choice >= 90) {
            ASSERT_TRUE(advanceUntil([&] { return !onScreen(panel); }, 20)) << "the offer ran out";
            return;
        }
        Node* button = panel.descendantByName(choice < 60 ? "btn_follow" : "btn_fold");
        ASSERT_NE(button, nullptr);
        tapAt(button->worldBox().centre());
        ASSERT_TRUE(advanceUntil([&] { return !onScreen(panel); }, 3)) << "the answered offer closes";
    }

    // Ada pauses the game from her host settings, the connection goes, and once the table agrees that it is paused
    // she resumes it from the notice.
    void cutWhilePaused() {
        tap("btn_menu");
        advance(0.4F);
        tap("btn_menu_2");
        advance(0.6F);
        Node* settings = find("ly_host_setting");
        ASSERT_NE(settings, nullptr);
        Node* pause = settings->descendantByName("btn_pause");
        ASSERT_NE(pause, nullptr);
        tapAt(pause->worldBox().centre());
        ASSERT_TRUE(waitUntil([&] { return server().paused; }));
        Node* close = settings->descendantByName("btn_close");
        ASSERT_NE(close, nullptr);
        tapAt(close->worldBox().centre());
        ASSERT_TRUE(keepPaceUntil([&] { return shown("btn_play") != nullptr; }));
        advance(0.6F);
        cut(Cut::WhilePaused);
        ASSERT_NO_FATAL_FAILURE(recover(Cut::WhilePaused));
        // An insurance offer that came as she paused covers the table until she answers it.
        if (Node* insurance = find("ly_insure"); insurance && onScreen(*insurance))
            ASSERT_NO_FATAL_FAILURE(answerTheInsurance(*insurance, false));
        tapShown("btn_play");
        ASSERT_TRUE(waitUntil([&] { return !server().paused; }));
        advance(0.6F);
    }

    // The stall is noticed on the client's own clock: its probe of the connection goes unanswered, the connection is
    // dropped and a new one tried, within 20 s of the stall. A length that no frame has ends the connection at once.
    void awaitTheDrop(Cut kind) {
        const auto since = [&](NET_STATE_TYPE state) {
            return std::find(changes.begin() + static_cast<std::ptrdiff_t>(changesBefore), changes.end(), state) !=
                   changes.end();
        };
        if (kind == Cut::ImpossibleLength) {
            ASSERT_TRUE(waitUntil([&] { return since(NET_STATE_DISCONNECTED); })) << "the bad head ended nothing";
            return;
        }
        float passed = 0;
        for (; !since(NET_STATE_AUTO_RECONNECT); passed += kFrame) {
            ASSERT_LT(passed, 20.5F) << "the stalled connection was never dropped ("
                                     << kCutNames[static_cast<int>(kind)] << ")";
            step();
        }
        stalled = false;
        EXPECT_FALSE(since(NET_STATE_DISCONNECTED)) << "the socket itself never said that it was lost";
    }

    // Play goes on for `serverSteps` moves of the server's clock, Ada answering whatever comes to her.
    void playOn(int serverSteps) {
        int frames = 0;
        for (int moved = 0; moved < serverSteps && !HasFatalFailure();) {
            ASSERT_LT(++frames, 20000) << "play stood still: " << tableJson();
            step();
            if (Node* insurance = find("ly_insure"); insurance && onScreen(*insurance)) {
                ASSERT_NO_FATAL_FAILURE(answerTheInsurance(*insurance, false));
                continue;
            }
            if (adasTurn()) {
                act();
                continue;
            }
            if (!GameStateManager::getInstance()->isIdle() || view->getWinBadge()->isVisible() ||
                frames % kStallFrames != 0)
                continue;
            const ServerTable truth = server();
            if (!truth.handOn && !truth.chairs.empty() && truth.chairs[kAdasChair].stack == 0) {
                ASSERT_NO_FATAL_FAILURE(buyIn());
                continue;
            }
            if (truth.toAct == kAdasChair)
                continue;
            moveServerClock(kServerStepMs);
            ++moved;
        }
    }

    static bool shownRing(const TableChair& seat) {
        for (const RefPtr<Node>& part : seat.children()) {
            if (const auto* ring = dynamic_cast<const ProgressRing*>(part.get()))
                return ring->isShown() && ring->percentage() > 0;
        }
        return false;
    }

    std::string cutCounts() const {
        std::string all;
        for (int kind = 0; kind < static_cast<int>(std::size(kCutNames)); ++kind)
            all += fmt::format("{}{} {}", all.empty() ? "" : ", ", cutsOf[kind], kCutNames[kind]);
        return all;
    }

    static constexpr std::int64_t kServerStepMs = 700;
    static constexpr int kStallFrames = 8;

    const int hands;
    const unsigned seed;
    std::mt19937 random;
    StandInProcess standIn;
    Owner listener;
    std::vector<std::pair<int, int>> received;
    // The connection's changes as the program heard them, and how many there were before the last cut.
    std::vector<NET_STATE_TYPE> changes;
    std::size_t changesBefore = 0;
    // The frames that the program has heard on the connection it has now.
    int framesOnThisConnection = 0;
    // The server has been made to stall, and the client's probe is to go unanswered.
    bool stalled = false;
    int relogins = 0;
    int relogonsBefore = 0;
    int losses = 0;
    int lossesBefore = 0;
    // A cut that the server makes after the frames it lets through.
    bool pendingCut = false;
    std::size_t receivedBefore = 0;
    int ada = 0;
    int code = 0;
    RefPtr<TexasHoldemView> view;
    std::int64_t serverMs = 0;
    int handsPlayed = 0;
    int cutsMade = 0;
    std::array<int, std::size(kCutNames)> cutsOf{};
    bool savedFirstFailure = false;
    int checksInAHand = 0;
    int offers = 0;
    Clock::time_point began;
};

TEST_F(ConnectionCuts, TheTableAgreesWithTheServerAfterEveryCut) {
    ASSERT_NO_FATAL_FAILURE(startPlaying());

    std::bernoulli_distribution cutAsSheActs(0.15), cutInAnimation(0.004), cutBetweenSteps(0.06);
    bool handWasOn = false;
    int stalled = 0;
    int waitingForHer = 0;
    std::string lastState;
    auto lastChange = Clock::now();
    while (handsPlayed < hands && !HasFatalFailure()) {
        step();
        if (pendingCut && losses > lossesBefore) {
            pendingCut = false;
            ASSERT_NO_FATAL_FAILURE(recover(Cut::ServerAfterFrames));
            continue;
        }
        if (Node* insurance = find("ly_insure"); insurance && onScreen(*insurance)) {
            stalled = 0;
            ASSERT_NO_FATAL_FAILURE(answerTheInsurance(*insurance));
            continue;
        }
        if (adasTurn()) {
            stalled = 0;
            act();
            if (!pendingCut && cutAsSheActs(random)) {
                cut(Cut::WhileActing);
                ASSERT_NO_FATAL_FAILURE(recover(Cut::WhileActing));
            }
            continue;
        }
        if (!GameStateManager::getInstance()->isIdle() || view->getWinBadge()->isVisible()) {
            if (!pendingCut && cutInAnimation(random)) {
                cut(Cut::DuringAnimation);
                ASSERT_NO_FATAL_FAILURE(recover(Cut::DuringAnimation));
            }
            continue;
        }
        if (++stalled < kStallFrames)
            continue;
        stalled = 0;
        const std::string json = tableJson();
        const auto truth = parseTable(json);
        ASSERT_TRUE(truth) << "the stand-in's table: " << json;
        if (json != lastState) {
            lastState = json;
            lastChange = Clock::now();
        }
        ASSERT_LT(Clock::now() - lastChange, std::chrono::seconds(60)) << "the table is stuck: " << json;
        if (handWasOn && !truth->handOn)
            ++handsPlayed;
        handWasOn = truth->handOn;
        // Ada lost all she had: she buys in again before the next hand.
        if (!pendingCut && !truth->handOn && truth->chairs[kAdasChair].stack == 0) {
            ASSERT_NO_FATAL_FAILURE(buyIn());
            continue;
        }
        // Her turn has come at the server; the client shows it in a moment, and her clock is the table's to run.
        if (truth->toAct == kAdasChair) {
            ASSERT_LT(++waitingForHer, 400) << "the server waits for Ada, and her action bar never came";
            continue;
        }
        waitingForHer = 0;
        if (pendingCut || !cutBetweenSteps(random)) {
            moveServerClock(kServerStepMs);
            continue;
        }
        static constexpr Cut kBetweenSteps[] = {Cut::ServerNow, Cut::ServerAfterFrames, Cut::ClientSide,
                                                Cut::WithPanelOpen, Cut::WhilePaused};
        const Cut kind = kBetweenSteps[std::uniform_int_distribution<std::size_t>(0, 4)(random)];
        if (kind == Cut::ServerAfterFrames) {
            cut(kind);
            moveServerClock(kServerStepMs);
        } else if (kind == Cut::WithPanelOpen) {
            ASSERT_NO_FATAL_FAILURE(cutWithThePlayersListOpen());
        } else if (kind == Cut::WhilePaused) {
            ASSERT_NO_FATAL_FAILURE(cutWhilePaused());
        } else {
            cut(kind);
            ASSERT_NO_FATAL_FAILURE(recover(kind));
        }
    }
    EXPECT_EQ(handsPlayed, hands);
    for (const std::string& line : standIn.output())
        EXPECT_EQ(line.find("out of turn"), std::string::npos) << line;
}

// A connection that stays open and says nothing more, from a hung server or a frame cut short, is dropped once the
// client's probe of it has gone unanswered, and the usual reconnect brings the hall and the table back; so does a
// head that announces a length no frame has. Then play goes on.
TEST_F(ConnectionCuts, AStalledConnectionIsDroppedByItsProbeAndTheTableComesBack) {
    ASSERT_NO_FATAL_FAILURE(startPlaying());

    for (const Cut kind : {Cut::ServerSilent, Cut::HalfFrame, Cut::ImpossibleLength, Cut::HalfFrame}) {
        SCOPED_TRACE(kCutNames[static_cast<int>(kind)]);
        ASSERT_NO_FATAL_FAILURE(playOn(4));
        cut(kind);
        ASSERT_NO_FATAL_FAILURE(awaitTheDrop(kind));
        ASSERT_NO_FATAL_FAILURE(recover(kind));
    }
    ASSERT_NO_FATAL_FAILURE(playOn(8));
}

}  // namespace
}  // namespace zavolo
