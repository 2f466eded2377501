// The program of the library that the launcher test loads in place of the client: a button and a text field, built
// from the engine's widgets, which say in the log where they are on the window and what reached them.

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

constexpr Size kDesignSize{750, 1334};
constexpr Color kGround = Color::rgb(242, 243, 245);
constexpr Color kInk = Color::rgb(34, 40, 46);

// Where a widget's centre falls on the window, in pixels from its upper left corner.
void logPlace(std::string_view what, const Widget& widget) {
    const Vec2 pixel = director().designToWindow(widget.worldBox().centre());
    logInfo("probe: {} at {} {}", what, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

class LauncherProbe : public Application {
public:
    bool didLaunch() override {
        director().setDesignResolution(kDesignSize);
        if (!window::open("Launcher probe", 375, 667))
            return false;
        files().addSearchPath("res");
        Scene* scene = make<Scene>();
        scene->addChild(make<ColorLayer>(kGround, kDesignSize));

        auto* button = make<Button>("ui/common/btn_primary.png");
        button->setNineSliced(true);
        button->setContentSize({360, 100});
        button->setTitleText("Tap");
        button->setPosition(375, 900);
        button->onClick([] { logInfo("probe: clicked"); });
        scene->addChild(button);

        auto* field = make<TextField>();
        field->setGroundPicture("ui/common/field_bg.png");
        field->setContentSize({560, 88});
        field->setPlaceholder("Type here");
        field->setTextColor(kInk);
        field->setPosition(375, 600);
        field->onEvent([field](TextFieldEvent event) {
            if (event == TextFieldEvent::Attach)
                logInfo("probe: field attached");
            if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete)
                logInfo("probe: text \"{}\"", field->string());
        });
        scene->addChild(field);
        scene->onKey([](Key key, KeyPhase phase) {
            logInfo("probe: {} {}", key == Key::Enter ? "enter" : "back", phase == KeyPhase::Pressed ? "down" : "up");
        });

        logPlace("button", *button);
        logPlace("field", *field);
        director().runWithScene(scene);
        return true;
    }

    void didEnterBackground() override { logInfo("probe: background"); }
    void willEnterForeground() override { logInfo("probe: foreground"); }

    ~LauncherProbe() override { logInfo("probe: stopped"); }
};

}  // namespace

void libraryLoaded() {
    logInfo("probe: loaded");
}

std::unique_ptr<Application> createApplication() {
    return std::make_unique<LauncherProbe>();
}

}  // namespace engine
