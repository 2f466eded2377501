#include <benchmark/benchmark.h>

#include "core/Languages.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "tests/support/Sandbox.h"

namespace zavolo {
namespace {

// From nothing on the stage to the login view drawn in a window: its layout read from the package and built, its
// saved account filled in, and the first frame presented. The configuration request goes to a closed port and
// plays no part. Each round builds the layout afresh; the first round also reads the pictures and fonts, as a
// launch does, and the one-round run shows that alone.
void BM_OpenTheLoginViewAndDrawIt(benchmark::State& state) {
    Sandbox sandbox;
    window::open("Zavolo", 450, 800);
    settings().setString("web-config-url", "http://127.0.0.1:9");
    ViewManager::getInstance()->SetViewFactory(new ViewFactory);
    for (auto _ : state) {
        state.PauseTiming();
        Languages::getInstance()->init();  // forgets the layouts built so far
        state.ResumeTiming();
        ViewManager::getInstance()->GotoView("LoginView", ViewManager::Default, 0);
        sandbox.step(2);
        window::present();
        state.PauseTiming();
        ViewManager::getInstance()->GotoView("WebView", ViewManager::ToRoot, ViewManager::Default, 0);
        sandbox.step(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTheLoginViewAndDrawIt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTheLoginViewAndDrawIt)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zavolo
