#pragma once

#include "core/Zavolo.h"

namespace engine {
class Button;
}

namespace zavolo {

// The SMS button of the account screens while the code that it asked for is on its way. start() turns the button off;
// a second later its title reads "59s", and so on down to "1s"; 60 s after the start the count-down ends and the
// button is at rest: on, titled with the "TestGetCode" text. Starting while it runs leaves the count alone, and a
// screen may turn the button on meanwhile without ending it. The tick is a timer of the screen, so it ends with the
// screen. The button belongs to the screen's tree. GL thread only.
class SmsCountDown {
public:
    static constexpr const char* kKey = "UPDATESMSTIME";
    static constexpr int kSeconds = 60;

    SmsCountDown(Owner& screen, Button& button) : m_screen(screen), m_button(button) {}

    void start();
    // At rest at once.
    void end();
    bool isRunning() const;
    int secondsLeft() const { return m_secondsLeft; }

private:
    void tick();

    Owner& m_screen;
    Button& m_button;
    int m_secondsLeft = kSeconds;
};

}  // namespace zavolo
