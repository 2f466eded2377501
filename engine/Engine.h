#pragma once

#include <string>

namespace engine {

// Where a run of the engine reads and writes, and what it may use of the machine.
struct LaunchOptions {
    std::string packageFolder;  // Holds "res" and "configs".
    std::string overlayFolder;  // Searched before the package; may be empty.
    std::string dataFolder;     // The writable folder; empty means the user's XDG data folder.
    std::string locale;         // As "zh_CN"; empty means the environment's.
    bool headless = false;      // Draws off screen, without a display, and plays no sound.
};

// Starts the engine. The calling thread is the GL thread from then on.
void start(LaunchOptions options);

// One frame, without the drawing: scene changes, timers, actions, and then the autorelease pool.
void step(float elapsed);

// Takes the scenes down and destroys every service. The engine can be started again afterwards.
void stop();

const LaunchOptions& launchOptions();

}  // namespace engine
