#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "engine/base/Owner.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

namespace zavolo {

// Plays the main road by itself when the setting "tour" asks for it: signs in with the account that fills the form,
// opens the game tab, creates a table, starts it from the waiting room, sits, buys in, starts the hand and plays it
// to its end against the computer players, checking or calling whenever it is its turn. It drives the client as a
// player would: a touch at the place where the running scene shows a widget, and typing into the field that has
// the keyboard, so that it reaches nothing that a finger could not. Each step waits until its screen shows what it
// taps and has come to rest, prints a line, and saves a picture of it in the folder of the setting "tour-screens".
// The run then ends with status 0 once a seat shows what it won in the hand, or 1 when a step waits in vain.
//
// "tour" is "play" for that; "guide" taps and types nothing and prints where each tap goes instead, in window pixels
// from the upper left corner, for real clicks from outside; "launch" ends the run as soon as the login screen has
// been drawn, saying when. The tour lives from the launch to the end of the run, on the GL thread.
class Tour : public Owner {
public:
    static constexpr const char* kModeSetting = "tour";
    static constexpr const char* kScreensSetting = "tour-screens";
    // The name that the tour gives the table it creates.
    static constexpr const char* kTableName = "Tour table";

    enum class Mode { Play, Guide, Launch };

    // The tour that the settings ask for, running from the next frame on; null when they ask for none.
    static std::unique_ptr<Tour> startIfAsked();

    // The node `name` in `root` that is shown (it and its parents visible), the topmost first, or null.
    static Node* shownNamed(Node& root, std::string_view name);

private:
    // One screen of the road: what it taps there, once `target` finds it shown, and what it then types.
    struct Step {
        std::string picture;
        std::string says;
        std::function<Node*()> target;
        std::string typed;
    };

    Tour(Mode mode, std::string screens);
    void buildRoad();
    void onFrame();
    void seek(const Step& step);
    void finishStep(const Step& step);
    void nextStep();
    void playHand();
    bool isSettled(Node& target);
    void tap(Node& target);
    void say(const std::string& line) const;
    void savePicture(const std::string& name);
    void fail(const std::string& why);
    void end(int status);

    Mode m_mode;
    std::string m_screens;
    std::vector<Step> m_road;
    std::size_t m_next = 0;
    int m_pictures = 0;
    // The step's target once found, where it was last frame and for how many frames it has stayed there.
    Node* m_watched = nullptr;
    Vec2 m_lastPlace;
    int m_stillFrames = 0;
    // A touch that began and ends at the next frame.
    bool m_pressing = false;
    Vec2 m_pressPlace;
    bool m_tapped = false;
    bool m_typed = false;
    bool m_retrying = false;
    std::chrono::steady_clock::time_point m_tapTime;
    int m_turnsPlayed = 0;
    bool m_loginDrawn = false;
    std::chrono::steady_clock::time_point m_stepStart;
    bool m_ended = false;
};

}  // namespace zavolo
