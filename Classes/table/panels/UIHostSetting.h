#pragma once

#include "core/view/UIBase.h"

namespace engine {
class Button;
class Switch;
}  // namespace engine

namespace zavolo {

// The table creator's settings: a switch for controlled buy-in (every buy-in waits for the creator's approval) and a
// button that pauses the game. A flip of the switch tells the server at once and the dialog stays; pausing tells the
// server and closes it. Neither changes the table here: the server's answer reaches the table view. It opens with a
// ViewData holding "IsControlBuyScore", the table's present setting, and pops up and away. The table view makes it
// once; GL thread only.
class UIHostSetting : public UIBase {
public:
    // Null without a layout.
    static UIHostSetting* create(Layout* layout);
    ~UIHostSetting() override;

    // Nothing is sent while the table code is 0 or less.
    void setGameCode(int gameCode) { m_gameCode = gameCode; }
    // The switch's handler: sends the new setting, unless the panel itself has just set the switch.
    void valueChanged(Switch* sender);

    Switch* getSwitch() const { return m_switch; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    void buildSwitch();

    Layout* m_content = nullptr;
    Button* m_closeButton = nullptr;
    Button* m_pauseButton = nullptr;
    Switch* m_switch = nullptr;
    int m_gameCode = 0;
    // Set just before the panel sets the switch, whose handler then hears a change that nobody made.
    bool m_switchGuard = false;
};

}  // namespace zavolo
