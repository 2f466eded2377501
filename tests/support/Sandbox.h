#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"

namespace zavolo {

// The engine without a display, on a manual clock, in a temporary data folder, with its log kept.
// Tests get one through EngineTest; benchmarks make their own.
class Sandbox {
public:
    static constexpr float kFrame = 1.0F / 60;

    Sandbox();
    virtual ~Sandbox();

    // Stops the engine and starts it again on the same folders, as closing and reopening the client would.
    void restartEngine(const std::string& locale = "en_US");

    void step(int frames = 1);
    // Steps one frame that took `elapsed` seconds, as the window steps by the time a frame really took.
    void stepBy(float elapsed);
    // Steps frames until `seconds` have passed on the manual clock.
    void advance(float seconds);
    // Steps frames, with the clock standing still, until other threads have made `condition` true. False when they
    // have not within a generous real-time limit.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition);
    // Steps frames, with the clock running, until `condition` holds. False when `limit` seconds have passed on it.
    [[nodiscard]] bool advanceUntil(const std::function<bool()>& condition, float limit = 60);
    // Steps frames until `condition` holds, for what comes from other programs in real time: the clock runs ahead
    // of real time by no more than `lead` seconds (what the screen's own animations and delays take) and then keeps
    // pace with it, so that a slow answer does not run out the clocks that the screen keeps meanwhile. False when
    // `limit` seconds of real time have passed.
    [[nodiscard]] bool keepPaceUntil(const std::function<bool()>& condition, float lead = 6, float limit = 30);

    // A path for the test's own files, outside the data folder.
    std::string scratchPath(const std::string& name) const { return m_folder + "/scratch/" + name; }
    // Puts a file where the engine finds it before the packaged one of that name.
    void overlay(const std::string& name, std::string_view content);

    // A finger on the screen, in design points. A widget that is covered or off the screen is missed, as a finger
    // would miss it. Each touch steps a frame, so that what it started can run.
    void tapAt(Vec2 point);
    void drag(Vec2 from, Vec2 to, int steps = 8);
    // Taps the centre of the node `name` of the running scene as it is on the screen now. A node that is not
    // there is reported as a missing widget, which fails the test.
    void tap(std::string_view name);
    // The first node named `name` in the running scene, or null.
    Node* find(std::string_view name) const;
    // Types into the text field that has the keyboard, and presses keys: press() is a whole keystroke, down and up
    // with a frame after each; holdKey() and releaseKey() are its halves.
    void type(std::string_view text);
    void backspace(int times = 1);
    void press(Key key);
    void holdKey(Key key);
    void releaseKey(Key key);

    // Draws the running scene and saves it as build/screens/<name>.png, for people to look at.
    void saveScreen(const std::string& name);

    std::vector<std::string> logLines() const;
    bool logged(std::string_view text) const;
    void clearLog();

protected:
    // Runs before each frame, for what must keep pace with the clock.
    virtual void beforeFrame(float /*elapsed*/) {}

private:
    void startEngine(const std::string& locale);

    std::string m_folder;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

}  // namespace zavolo
