#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/Screens.h"
#include "core/Languages.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "hall/data/UserData.h"
#include "protocol/table/GameFactory.h"
#include "table/TexasHoldemView.h"
#include "tests/support/Sandbox.h"

namespace zavolo {
namespace {

constexpr const char* kRest = "BenchRest";

// The program's views, and an empty one to rest on between rounds.
class Views : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        return name == kRest ? make<ViewBase>() : m_views.GetView(std::move(name), data);
    }

private:
    ViewFactory m_views;
};

// One screen of the factory opened by its name from an empty stage and drawn in a window: its layout read from the
// package and built, its widgets filled, and the first frame presented. The servers are a closed port, so what a
// screen asks of them plays no part. Each round builds the layout afresh.
void BM_OpenAScreenAndDrawIt(benchmark::State& state, const std::string& name) {
    Sandbox sandbox;
    window::open("Zavolo", 450, 800);
    for (const char* setting : {"web-config-url", "web-account-url", "web-pay-url", "web-collection-url"})
        settings().setString(setting, "http://127.0.0.1:9");
    UserData::getInstance()->setUserID(10001);
    GameFactory::getInstance()->setGameScreens(
        {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
         .configForm = {},
         .waitingRoomPanel = {}});
    ViewManager& views = *ViewManager::getInstance();
    views.SetViewFactory(new Views);
    views.GotoView(kRest, ViewManager::ToRoot, ViewManager::Default, 0);
    sandbox.step(2);
    double built = 0;
    double drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Languages::getInstance()->init();  // forgets the layouts built so far
        Ref* data = screenData(name);
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        views.GotoView(name, data, ViewManager::Default, 0);
        sandbox.step(2);
        const auto stepped = std::chrono::steady_clock::now();
        window::present();
        const auto presented = std::chrono::steady_clock::now();
        state.PauseTiming();
        built += std::chrono::duration<double, std::milli>(stepped - began).count();
        drawn += std::chrono::duration<double, std::milli>(presented - stepped).count();
        // The loading view hands over to the login view as soon as it is on the stage.
        const std::string shown = views.GetViewNames().back();
        if (shown != name && !(name == "LoadingView" && shown == "LoginView")) {
            state.SkipWithError(fmt::format("{} did not open", name).c_str());
            break;
        }
        views.GotoView(kRest, ViewManager::ToRoot, ViewManager::Default, 0);
        sandbox.step(2);
        state.ResumeTiming();
    }
    const auto rounds = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["built_ms"] = built / rounds;
    state.counters["drawn_ms"] = drawn / rounds;
    state.counters["draws"] = window::lastDrawCount();
}

const bool kRegistered = [] {
    for (const std::string_view name : ViewFactory::viewNames())
        benchmark::RegisterBenchmark(fmt::format("BM_OpenAScreenAndDrawIt/{}", name).c_str(), BM_OpenAScreenAndDrawIt,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    return true;
}();

}  // namespace
}  // namespace zavolo
