#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/Action.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tests/support/Sandbox.h"

namespace zavolo {
namespace {

// A plain 32 × 32 chip picture, made in memory so that the benchmark reads no file.
RefPtr<Texture> chipPicture() {
    std::vector<std::uint8_t> pixels(32 * 32 * 4, 255);
    return makeRef<Texture>(32, 32, pixels, "bench/chip");
}

// The engine headless with an off-screen window, showing `scene` once everything in it has been drawn once.
struct Stage : Sandbox {
    explicit Stage(Scene* scene) {
        window::open("Zavolo", 450, 800);
        director().runWithScene(scene);
        step(2);
        window::present();
    }

    void frame() {
        engine::step(kFrame);
        window::present();
        engine::endFrame();
    }
};

// Five hundred sprites that never stop moving and fifty labels over them: a busy table at its worst.
void BM_FrameWithMovingSpritesAndLabels(benchmark::State& state) {
    Scene* scene = make<Scene>();
    const RefPtr<Texture> chip = chipPicture();
    for (int i = 0; i < 500; ++i) {
        auto* sprite = make<Sprite>(chip.get());
        sprite->setPosition({static_cast<float>(i % 25) * 30 + 15, static_cast<float>(i / 25) * 60 + 40});
        const float dx = static_cast<float>(i % 7) * 10 - 30;
        sprite->runAction(actions::repeatForever(
            actions::sequence({actions::moveBy(0.5F, {dx, 40}), actions::moveBy(0.5F, {-dx, -40})})));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        auto* label = Text::create(fmt::format("Player {} · 12,500", i), "Inter", 26);
        label->setPosition({static_cast<float>(i % 5) * 150 + 75, static_cast<float>(i / 5) * 120 + 80});
        scene->addChild(label);
    }
    Stage stage(scene);
    for (auto _ : state)
        stage.frame();
    state.counters["draws"] = window::lastDrawCount();
}
BENCHMARK(BM_FrameWithMovingSpritesAndLabels)->Unit(benchmark::kMillisecond);

// A list of rows of a label each, scrolled a little every frame; rows out of sight should cost nothing.
void BM_ScrollingAList(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    Scene* scene = make<Scene>();
    auto* list = make<ListView>();
    list->setContentSize({750, 1334});
    list->setAnchor({0, 0});
    for (int i = 0; i < rows; ++i) {
        auto* row = make<Layout>();
        row->setContentSize({750, 120});
        row->setBackgroundColor(i % 2 ? Color{245, 246, 248, 255} : colors::kWhite);
        auto* label = Text::create(fmt::format("Row {}", i), "Inter", 30);
        label->setPosition({200, 60});
        row->addChild(label);
        list->pushBackItem(row);
    }
    scene->addChild(list);
    Stage stage(scene);
    float percent = 0;
    for (auto _ : state) {
        percent = percent >= 100 ? 0 : percent + 0.5F;
        list->jumpToPercentVertical(percent);
        stage.frame();
    }
    state.counters["draws"] = window::lastDrawCount();
}
BENCHMARK(BM_ScrollingAList)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zavolo
