#include "engine/Engine.h"

#include "engine/base/Scheduler.h"
#include "engine/base/Services.h"

namespace engine {
namespace {

LaunchOptions currentOptions;

}  // namespace

void start(LaunchOptions options) {
    currentOptions = std::move(options);
    scheduler();  // Made first so that it goes last: other threads post to it until their services have ended.
}

void step(float elapsed) {
    scheduler().step(elapsed);
    drainAutoreleasePool();
}

void stop() {
    Services::destroyAll();
}

const LaunchOptions& launchOptions() {
    return currentOptions;
}

}  // namespace engine
