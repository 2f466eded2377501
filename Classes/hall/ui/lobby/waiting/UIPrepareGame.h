#pragma once

#include "core/view/UIBase.h"

namespace zavolo {

class GameConfig;

// The table's card in its waiting room: the blinds, the play time, the code that others type to join, and the
// start button, which only the table's creator can press. It sends the start request; the waiting room hears the
// answer. Fixed once made, since nothing of it changes while the room waits. GL thread only.
class UIPrepareGame : public UIBase {
public:
    static constexpr const char* kLayout = "res/UIPrepareGame.csb";

    // Null when `config` is null or the layout cannot be loaded.
    static UIPrepareGame* create(GameConfig* config);

    bool initWithGameCofnig(GameConfig* config);

private:
    void onStart();

    int m_gameID = 0;
    int m_gameCode = 0;
};

}  // namespace zavolo
