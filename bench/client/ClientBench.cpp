// The client as a player runs it, signed in against the stand-in program, with the JVM and the desktop's device
// services in its process: the work of an idle hall's frame, and the resident size while every screen opens and
// closes a hundred times and while computer players play five hundred hands at a table it watches. Both clocks are
// manual, so that the hands go as fast as the client can follow them. Prints one "figure NAME VALUE" line a figure
// and exits 1 when a step fails; bench/run compares the figures with their targets.
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/Screens.h"
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/VxRunLoop.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/base/Clock.h"
#include "engine/io/Settings.h"
#include "engine/render/CountingCanvas.h"
#include "engine/scene/Director.h"
#include "hall/data/UserData.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/table/GameFactory.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HandMessages.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableRecord.h"
#include "table/TexasHoldemView.h"
#include "tests/platform/JavaHost.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/Sandbox.h"

namespace zavolo {
namespace {

constexpr const char* kAdaPhone = "008613800000001";
constexpr const char* kBrunoPhone = "008613800000002";
constexpr int kFirstCountedHand = 20;
constexpr std::uint16_t kBrunoChair = 0;
constexpr int kBrunoChips = 1000;
constexpr std::uint8_t kFold = 1, kCheck = 2;
// How long a table may go without a hand ending before a new one is made, on the stand-in's clock, in ms.
constexpr std::int64_t kStall = 120'000;
// What the run measures; fewer for a quick look (zavolo_client_bench ROUNDS HANDS).
int kScreenRounds = 100;
int kHands = 500;
// A frame of the hands' run: coarser than the display's, which changes what is drawn, not what is kept.
constexpr float kHandFrame = 0.05F;

void figure(const std::string& name, double value) {
    std::printf("figure %s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The process's resident size, or its highest, in MB.
double residentMb(const char* field = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == field) {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

class Client : public Sandbox {
public:
    Client() : standIn({"--manual-clock", "--seed", "7"}) {
        startJavaHost();
        VxRunLoop::getInstance();
        Languages::getInstance();
        for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                    WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
            engine::settings().setString(setting, standIn.webBase());
        engine::settings().setString(WebApiConfig::kSignSaltSetting, StandInProcess::kSalt);
        for (const std::string_view name : {notification::kNetworkSuccess, notification::kLoginSuccess})
            listener.observe(name, [this, name] { posts.emplace_back(name); });
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = {},
             .waitingRoomPanel = {}});
        ViewManager::getInstance()->SetViewFactory(new ViewFactory);
    }

    ~Client() override {
        HttpHelper::clean(&listener);
        MainMessageController::getInstance()->stop();
    }

    bool posted(std::string_view name) const { return std::ranges::find(posts, name) != posts.end(); }

    // Signs in on the web and on the game server, as the sign-in screen does, and opens the hall.
    bool signIn() {
        std::optional<std::string> body;
        bool answered = false;
        const auto form =
            WebApiSign::Form().add("m", "").addTyped("password", "zavolo").addTyped("username", kAdaPhone);
        HttpHelper::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/member/login", form), &listener,
                                [&](bool ok, std::string reply) {
                                    answered = true;
                                    if (ok)
                                        body = std::move(reply);
                                });
        if (!waitUntil([&] { return answered; }) || !body)
            return failed("the web sign-in had no answer");
        const WebApiReply reply(*body);
        if (!reply.succeeded())
            return failed("the web sign-in was refused: " + *body);
        UserData::getInstance()->setSigninKey(WebApiReply::stringOf(reply.data(), "signin_key"));
        const int ada = WebApiReply::intOf(reply.data(), "member_id");
        if (!SendHallMsg::connectServer("127.0.0.1", standIn.gamePort()) ||
            !waitUntil([&] { return posted(notification::kNetworkSuccess); }))
            return failed("the game server did not connect");
        if (!SendHallMsg::sendLoginReq(ada, "", 0, 0) ||
            !waitUntil([&] { return posted(notification::kLoginSuccess); }))
            return failed("the game server refused the sign-in");
        views().GotoView("MainView", ViewManager::Default, 0);
        advance(3);
        if (views().GetViewNames() != std::vector<std::string>{"MainView"})
            return failed("the hall did not stay open: " + fmt::format("{}", fmt::join(views().GetViewNames(), ", ")));
        return true;
    }

    // The hall left alone: each frame's own work, the step and issuing the draws, without rasterising them.
    void idleHall() {
        CountingCanvas canvas;
        std::vector<double> frames;
        for (int i = 0; i < 1200; ++i) {
            Clock::advance(kFrame);
            const auto began = std::chrono::steady_clock::now();
            engine::step(kFrame);
            canvas.beginFrame();
            director().draw(canvas);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
            engine::endFrame();
        }
        std::ranges::sort(frames);
        figure("idle_hall_draws", canvas.drawCount());
        figure("idle_hall_frame_median_ms", frames[frames.size() / 2]);
        figure("idle_hall_frame_p99_ms", frames[frames.size() * 99 / 100]);
    }

    // Opens every screen of the factory over the hall and goes back to the hall, round after round.
    void screens() {
        std::vector<std::string> names;
        for (const std::string_view name : ViewFactory::viewNames())
            if (name != "MainView" && name != "LoadingView")
                names.emplace_back(name);
        figure("rss_hall_mb", residentMb());
        for (int round = 1; round <= kScreenRounds; ++round) {
            for (const std::string& name : names) {
                views().GotoView(name, screenData(name), ViewManager::Default, 0);
                step(3);
                views().GotoView("MainView", ViewManager::TreeLevel, ViewManager::Default, 0);
                step(3);
            }
            if (round == 1)
                figure("rss_screens_round_1_mb", residentMb());
        }
        figure("rss_screens_round_100_mb", residentMb());
    }

    // Bruno makes a table, starts it, sits and starts the hands; computer players fill it, and the client watches
    // it. The table that Bruno made last, or nothing.
    std::optional<wire::TableRecord> openTable(RawPeer& bruno, std::int32_t brunoId) {
        bruno.send(cmd::kMainGameUser, cmd::game_user::kCreateTable,
                   wire::CreateTableReq{.gameType = 7,
                                        .gameName = "Long evening",
                                        .enterScore = 1,
                                        .gameTime = 24 * 60,
                                        .smallBlind = 5,
                                        .bigBlind = 10,
                                        .isAdvancedSetup = 1,
                                        .minEnterRate = 1,
                                        .maxEnterRate = 1000});
        const auto created = bruno.next(cmd::kMainGameUser, cmd::game_user::kCreateTableSuccess);
        if (!created)
            return std::nullopt;
        const auto table = *engine::readRecord<wire::TableRecord>(created->body);
        const std::int32_t code = table.gameCode.value();
        bruno.send(cmd::kMainGameUser, cmd::game_user::kStartTable,
                   wire::TableReq{.gameID = table.gameID, .gameCode = code, .userID = brunoId});
        bruno.send(cmd::kMainGameUser, cmd::game_user::kEnterTable,
                   wire::EnterTableReq{.gameID = table.gameID, .mode = 1, .gameCode = code, .userID = brunoId});
        // Computer players never play among themselves: Bruno sits too.
        bruno.send(cmd::kMainGameUser, cmd::game_user::kSitDown,
                   wire::SeatReq{.gameCode = code, .userID = brunoId, .gameID = table.gameID, .chair = kBrunoChair});
        bruno.send(cmd::kMainGameUser, cmd::game_user::kBuyScore,
                   wire::BuyScoreReq{.playerID = brunoId, .gameCode = code, .score = kBrunoChips});
        if (!bruno.next(cmd::kMainGameUser, cmd::game_user::kBuyScoreSuccess))
            return std::nullopt;
        bruno.send(cmd::kMainGameUser, cmd::game_user::kStartGame, wire::GameCodeReq{code});
        views().GotoView("MainView", ViewManager::TreeLevel, ViewManager::Default, 0);
        step(3);
        views().GotoView("GameView", TexasHoldemConfig::createFromRecord(table, false), ViewManager::Default, 0);
        step(3);
        return table;
    }

    // Hands at one table after another: the computer players knock each other out, and a table that deals no more
    // gives way to a new one. Bruno checks, or folds to a bet, so that he lasts.
    bool hands() {
        RawPeer bruno(standIn.gamePort());
        const std::int32_t brunoId = bruno.signIn(standIn, kBrunoPhone);
        const auto began = std::chrono::steady_clock::now();
        int hands = 0;
        int tables = 0;
        std::int64_t clock = 0;
        while (hands < kHands) {
            const auto table = openTable(bruno, brunoId);
            if (!table)
                return failed(fmt::format("table {} was not made", tables + 1));
            ++tables;
            const std::int32_t code = table->gameCode.value();
            std::int64_t lastEnd = clock;
            while (hands < kHands && clock - lastEnd < kStall) {
                clock += 250;
                standIn.setClock(clock);
                for (int frame = 0; frame < 5; ++frame) {
                    Clock::advance(kHandFrame);
                    engine::step(kHandFrame);
                    engine::endFrame();
                }
                while (const auto frame =
                           bruno.nextOf({{cmd::kMainGame, cmd::game::kAction}, {cmd::kMainGame, cmd::game::kGameEnd}},
                                        std::chrono::milliseconds(1))) {
                    if (frame->subId == cmd::game::kAction) {
                        const auto action = engine::readRecord<wire::Action>(frame->body);
                        if (action && action->gameCode.value() == code && action->nextChair == kBrunoChair) {
                            const bool bet = action->nextActionCallToBlance.value() > 0;
                            bruno.send(
                                cmd::kMainGame, cmd::game::kAddScore,
                                wire::AddScoreReq{
                                    .gameCode = code, .userID = brunoId, .score = 0, .action = bet ? kFold : kCheck});
                        }
                        continue;
                    }
                    ++hands;
                    lastEnd = clock;
                    if (hands == kFirstCountedHand)
                        figure("rss_hand_20_mb", residentMb());
                    if (hands % 100 == 0)
                        say(fmt::format("hands played: {} at {} tables", hands, tables));
                }
            }
            if (hands == 0)
                return failed("the first table dealt no hand");
        }
        if (views().GetViewNames().back() != "GameView")
            return failed("the client left the table");
        figure("rss_hand_500_mb", residentMb());
        say(fmt::format("{} hands at {} tables in {:.0f} s, {} s on the stand-in's clock", hands, tables,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), clock / 1000));
        return true;
    }

    static bool failed(const std::string& why) {
        say(why);
        return false;
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }

    StandInProcess standIn;
    Owner listener;
    std::vector<std::string> posts;
};

int run() {
    Client client;
    if (!client.signIn())
        return 1;
    client.idleHall();
    client.screens();
    if (!client.hands())
        return 1;
    figure("rss_highest_mb", residentMb("VmHWM:"));
    return 0;
}

}  // namespace
}  // namespace zavolo

int main(int argc, char** argv) {
    if (argc == 3) {
        zavolo::kScreenRounds = std::max(1, std::atoi(argv[1]));
        zavolo::kHands = std::max(zavolo::kFirstCountedHand, std::atoi(argv[2]));
    }
    return zavolo::run();
}
