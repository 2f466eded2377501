#include "engine/Engine.h"

#include "engine/base/Scheduler.h"
#include "engine/base/Services.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

LaunchOptions currentOptions;

}  // namespace

void start(LaunchOptions options) {
    currentOptions = std::move(options);
    scheduler();  // Made first so that it goes last: other threads post to it until their services have ended.
}

void step(float elapsed) {
    director().step(elapsed);
}

void stop() {
    // The scenes exit while the services they use are still there.
    if (auto* scenes = Services::find<Director>())
        scenes->end();
    Services::destroyAll();
}

const LaunchOptions& launchOptions() {
    return currentOptions;
}

}  // namespace engine
