/*
 * Plays scripted nine-player hands at a real table view without a server and times the work of
 * each frame. A hand is a list of closures, each of which builds one record and passes it to the
 * game manager. The frame loop runs the next closure only when the state manager is idle, so the
 * frames in between carry on with what the last record set off. Drawing goes to a canvas that
 * counts draws, and the frame times are sorted at the end to give the median and the 99th
 * percentile.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "core/view/IViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/base/Clock.h"
#include "engine/render/CountingCanvas.h"
#include "engine/scene/Director.h"
#include "hall/data/UserData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSidePort.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameStateManager.h"
#include "protocol/table/TexasHoldemManager.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "tests/support/Sandbox.h"

namespace zavolo {
namespace {

using Opt = GameOperate::GameOptType;

// The script deals cards to chair 4 by number, so the player with id kMe has to sit there. Each
// hand starts every chair at kStack again, so no stack runs down however many hands are played.
constexpr int kCode = 482910;
constexpr int kMe = 1001;
constexpr int kChairs = 9;
constexpr int kStack = 20000;

// Only the table is a real view; any other name, such as "MainView", gives a bare ViewBase.
class Views : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "GameView")
            return GameFactory::getInstance()->getGameView(data);
        return make<ViewBase>();
    }
};

// Stamps the record with the game code that the table was opened with, so every record of the
// script must pass through here.
void give(GameDataBase* record) {
    record->setGameCode(kCode);
    TexasHoldemManager::getInstance()->updateGameData(record);
}

// `level` fills three betting fields, and `stackAfter` serves both for the player who moved and
// for the next one. `next` is a chair index, or 999 when nobody follows in this betting round.
GameOperate* move(int chair, Opt type, int added, int stackAfter, int pot, int next, int level) {
    auto* record = new GameOperate();
    record->setAction(chair);
    record->setActionOptType(type);
    record->setActionAddScore(added);
    record->setActionScore(stackAfter);
    record->setPotScore(pot);
    record->setNextAction(next);
    record->setBlanceScore(level);
    record->setNextActionCallToBlance(level);
    record->setNextActionMinRaise(level);
    record->setNextActionScore(stackAfter);
    return record;
}

// One hand of nine players, as the server sends it: everybody calls the big blind, then checks every street, and
// the last two show down; each step waits until the table has drawn the one before.
std::vector<std::function<void()>> nineSeatHand(int button) {
    // The closures run long after this function has returned, so they capture by value. A full
    // hand is 44 steps: the start, nine calls, three streets of eleven steps each, and the end.
    std::vector<std::function<void()>> steps;
    steps.emplace_back([button] {
        auto* start = new GameStart();
        start->setButtonPlayer(button);
        start->setSmallBlindPlayer((button + 1) % kChairs);
        start->setBigBlindPlayer((button + 2) % kChairs);
        start->setSmallBlindScore(50);
        start->setPotScore(150);
        for (int chair = 0; chair < kChairs; ++chair) {
            start->m_chairState[chair] = 1;
            start->m_chairTotalScore[chair] = kStack;
        }
        start->m_chairHandPoker[4][0] = 0x01;
        start->m_chairHandPoker[4][1] = 0x11;
        give(start);
    });
    int pot = 150;
    // Calls begin three chairs after the button and end on the big blind: with button 0 the order
    // is 3, 4, ... 8, 0, 1, 2. Each step keeps the pot as it stood when the step was made, from
    // 250 at the first call to 1050 at the last.
    for (int k = 3; k < 3 + kChairs; ++k) {
        const int chair = (button + k) % kChairs;
        pot += 100;
        const bool last = k == 2 + kChairs;
        steps.emplace_back(
            [=] { give(move(chair, Opt::Call, 100, kStack - 100, pot, last ? 999 : (chair + 1) % kChairs, 100)); });
    }
    // The first two numbers of a row are the index of the street's first board card and how many
    // cards it adds.
    const int boards[][3] = {{0, 3, 0}, {3, 1, 0}, {4, 1, 0}};
    for (const auto& street : boards) {
        steps.emplace_back([pot] {
            auto* pots = new GameSidePort();
            GameSidePort::SidePort main;
            main.m_score = pot;
            for (int chair = 0; chair < kChairs; ++chair) {
                main.m_chairFlag[chair] = 1;
                main.m_chairScore[chair] = 100;
            }
            pots->m_sidePorts.push_back(main);
            give(pots);
        });
        steps.emplace_back([first = street[0], count = street[1]] {
            auto* board = new GameSendPoker();
            board->setIndex(first);
            board->setCount(count);
            const int cards[5] = {0x02, 0x1B, 0x2C, 0x3D, 0x19};
            // New cards go to the front of the record whatever their place on the board: for {3,
            // 1} the record has index 3 and holds 0x3D in its first slot.
            std::copy_n(cards, first + count, board->m_centerPoker);
            give(board);
        });
        // After the flop the order starts next to the button and ends on the button itself, where
        // k equals kChairs.
        for (int k = 1; k <= kChairs; ++k) {
            const int chair = (button + k) % kChairs;
            const bool last = k == kChairs;
            steps.emplace_back(
                [=] { give(move(chair, Opt::Check, 0, kStack - 100, pot, last ? 999 : (chair + 1) % kChairs, 0)); });
        }
    }
    steps.emplace_back([pot] {
        auto* end = new GameEnd();
        for (int chair = 0; chair < kChairs; ++chair) {
            // Chairs 4 and 5 show their cards, and 4 wins: with a pot of 1050 it ends on 19900 +
            // 1050 = 20950.
            end->m_chairShowdown[chair] = chair == 4 || chair == 5 ? 1 : 0;
            end->m_chairHandOrder[chair] = chair == 4 ? 0 : (chair == 5 ? 1 : 255);
            end->m_chairBackScore[chair] = chair == 4 ? kStack - 100 + pot : kStack - 100;
            end->m_chairWinScore[chair] = chair == 4 ? pot - 100 : -100;
        }
        end->m_chairHandPoker[4][0] = 0x01;
        end->m_chairHandPoker[4][1] = 0x11;
        end->m_chairHandPoker[5][0] = 0x0D;
        end->m_chairHandPoker[5][1] = 0x1D;
        end->m_chairPatterns[4] = 2;
        end->m_chairPatterns[5] = 2;
        give(end);
    });
    return steps;
}

// Plays nine-seat hands over and over at the table and times each frame's own work: the step (records, timers and
// animations) and issuing the draws, without rasterising them.
void BM_NineSeatHandFrame(benchmark::State& state) {
    Sandbox sandbox;
    UserData::getInstance()->setUserID(kMe);
    // The table creator must be in place before "GameView" is opened, because Views asks
    // GameFactory for that view.
    GameFactory::getInstance()->setGameScreens(
        {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
         .configForm = {},
         .waitingRoomPanel = {}});
    ViewManager::getInstance()->SetViewFactory(new Views);
    ViewManager::getInstance()->GotoView("MainView", ViewManager::Default, 0);
    sandbox.step(2);
    auto* config = new TexasHoldemConfig();
    config->setGameCode(kCode);
    config->setGameName("Benchmark table of nine");
    config->setSmallBlind(50);
    config->setBigBlind(100);
    ViewManager::getInstance()->GotoView("GameView", config, ViewManager::Default, 0);
    sandbox.step(3);
    const char* names[kChairs] = {"Alexandria Montgomery", "Bartholomew", "长长的名字的玩家", "Kim",       "Me",
                                  "Wwwwwwwwwwwwwwww",      "Christopher", "Evangeline",       "Maximilian"};
    for (int chair = 0; chair < kChairs; ++chair) {
        auto* sit = new GameSitDown();
        sit->setChairNum(chair);
        sit->setPlayerID(chair == 4 ? kMe : 3000 + chair);
        sit->setPlayerName(names[chair]);
        sit->setTogalScore(kStack);
        give(sit);
    }
    sandbox.advance(1);

    CountingCanvas canvas;
    std::vector<double> frames;
    std::vector<std::function<void()>> script;
    std::size_t next = 0;
    int button = 0;
    int hands = 0;
    int mostDraws = 0;
    for (auto _ : state) {
        if (GameStateManager::getInstance()->isIdle()) {
            // Both sides are zero on the first idle frame, so the same test builds the first hand
            // and each later one. The button moves one chair per hand, which takes the player in
            // chair 4 through every position in nine hands.
            if (next == script.size()) {
                script = nineSeatHand(button);
                ++hands;
                button = (button + 1) % kChairs;
                next = 0;
            }
            script[next++]();
        }
        Clock::advance(Sandbox::kFrame);
        // Handing over the record happens before this point and endFrame() after the reading, so
        // neither is in `frames`, though both are in the benchmark's own time.
        const auto began = std::chrono::steady_clock::now();
        engine::step(Sandbox::kFrame);
        canvas.beginFrame();
        director().draw(canvas);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        mostDraws = std::max(mostDraws, canvas.drawCount());
        engine::endFrame();
    }
    std::ranges::sort(frames);
    // Needs sorted, non-empty frames. The index is rounded down: of 6000 frames, 0.99 * 5999 =
    // 5939.01 picks element 5939.
    const auto at = [&](double share) { return frames[static_cast<std::size_t>(share * (frames.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["most_draws"] = mostDraws;
    state.counters["hands"] = hands;
    state.counters["seated"] = TableChair::getMySelfChairState();
}
// The fixed count gives every run the same number of frames to take its percentiles from.
BENCHMARK(BM_NineSeatHandFrame)->Unit(benchmark::kMillisecond)->Iterations(6000);

}  // namespace
}  // namespace zavolo
