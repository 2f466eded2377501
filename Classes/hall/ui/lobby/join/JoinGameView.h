#pragma once

#include "core/view/ViewBase.h"

namespace engine {
class TextField;
}

namespace zavolo {

// "JoinGameView": the screen on which a player types the code that a table's creator shared and asks to enter that
// table. It only checks the code and sends the request; the hall, under it on the stack, takes the answer and opens
// the waiting room or the table above it, or says that there is no such table. GL thread only.
class JoinGameView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/JoinGameView.csb";

    static JoinGameView* create();

    bool init() override;

    // The code typed, or 0 after telling the user what is wrong with it; six bytes that give no positive number
    // are 0 without a word.
    int checkInviteCode();
    void sendGetGameConfig(int code);

private:
    TextField* m_inviteCode = nullptr;
};

}  // namespace zavolo
