#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingCanvas.h"

namespace zavolo {

// Widgets in the engine, on a stage that is running, touched where a finger would touch them.
class WidgetTest : public EngineTest {
protected:
    WidgetTest() { stage->onEnter(); }
    ~WidgetTest() override { stage->onExit(); }

    // Puts `widget` on the stage, where its clicks, timers and animations run.
    template <class T>
    T* onStage(T* widget) {
        stage->addChild(widget);
        return widget;
    }

    static engine::Vec2 worldCentre(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        return node.toWorld({size.width / 2, size.height / 2});
    }
    using Sandbox::tap;
    using Sandbox::tapAt;
    // A press and a lift at a world point of the widget, straight to its handlers.
    static void tap(engine::Widget& widget) { tapAt(widget, worldCentre(widget)); }
    static void tapAt(engine::Widget& widget, engine::Vec2 world) {
        const engine::Touch touch{.location = world, .previousLocation = world, .startLocation = world};
        if (widget.touchBegan(touch))
            widget.touchEnded(touch);
    }
    static engine::Touch touchAt(engine::Vec2 world) {
        return {.location = world, .previousLocation = world, .startLocation = world};
    }

    // A picture of one colour in the overlay folder, as a BMP, under `name`.
    void makePicture(const std::string& name, int width, int height, engine::Color color = engine::colors::kWhite);

    const engine::RefPtr<engine::Node> stage = engine::make<engine::Node>();
};

}  // namespace zavolo
