#pragma once

#include <optional>
#include <string>

#include "engine/Application.h"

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

// A frame is step(), then window::present() where there is drawing, then endFrame().

// Scene changes, timers and actions.
void step(float elapsed);
// Releases what the frame autoreleased, once it has been drawn.
void endFrame();

// Takes the scenes down and destroys every service. The engine can be started again afterwards.
void stop();

const LaunchOptions& launchOptions();

// Asks whoever runs the frames to end the run after this frame, with `status` as the process's exit status. The
// launcher stops at the next frame; the first request holds. GL thread only.
void requestQuit(int status);
// The status asked for, or nothing while no request has come. stop() clears it.
std::optional<int> quitRequest();

// The window. A headless engine draws into an off-screen canvas of the window's size instead.
namespace window {

// Opens the window, or the off-screen canvas when headless. False, with a plain message in the log, when there is
// no display to open it on.
bool open(const std::string& title, int width, int height, const GlContextAttributes& attributes = {});
bool isOpen();

// What happened to the window since the last poll.
struct Events {
    bool quit = false;
    bool wentToBackground = false;
    bool cameToForeground = false;
};
// Feeds the window's input to the scene and answers what else happened. Headless, nothing happens.
Events poll();

// Draws the running scene and shows it.
void present();

// Draws the running scene and writes it as a PNG or JPEG file, by the name's ending. False when it could not.
bool saveFrame(const std::string& path);

// How many draws the last frame issued.
int lastDrawCount();

}  // namespace window

}  // namespace engine
