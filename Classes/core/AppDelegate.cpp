#include "core/AppDelegate.h"

#include "core/CrashReport.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace zavolo {
namespace {

constexpr float kFrameInterval = 1.0F / 60;
// The window opens at three fifths of the design size, which fits a laptop's screen.
constexpr float kWindowScale = 3.0F / 5;

}  // namespace

GlContextAttributes AppDelegate::glContextAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::didLaunch() {
    CrashReport::applySettings();
    director().setDesignResolution(kDesignSize);
    if (!window::isOpen() && !window::open("Zavolo", static_cast<int>(kDesignSize.width * kWindowScale),
                                           static_cast<int>(kDesignSize.height * kWindowScale), glContextAttributes()))
        return false;
    director().setFrameInterval(kFrameInterval);
    files().addSearchPath("res");
    files().addSearchPath("configs");
    director().runWithScene(make<Scene>());
    return true;
}

}  // namespace zavolo

void engine::libraryLoaded() {
    zavolo::CrashReport::install();
    logInfo("Zavolo's library is loaded");
}

std::unique_ptr<engine::Application> engine::createApplication() {
    return std::make_unique<zavolo::AppDelegate>();
}
