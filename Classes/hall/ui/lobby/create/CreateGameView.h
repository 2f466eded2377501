#pragma once

#include "core/view/ViewBase.h"

namespace engine {
class ScrollView;
}

namespace zavolo {

// "CreateGameView": the screen on which a player creates a private table. Under a title bar with its way back it
// holds, in a scroll view, the creation form of the game factory for where the table is being created, which it
// reads from the ViewData it is opened with: "CreateType" (0 the hall, else the conversation kind), "TargetID" and
// "TargetName" of that club or group. The form closes the screen itself once the table is made. GL thread only.
class CreateGameView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/CreateGameView.csb";
    static constexpr const char* kBackground = "res/ui/texasholdem/quick_game_background@2x.png";
    static constexpr Size kFormArea{750, 1206};
    static constexpr int kLayoutZ = 100;
    static constexpr int kFormZ = 10;

    static CreateGameView* create();

    bool init() override;
    void onEnter() override;

private:
    ScrollView* m_scroll = nullptr;
};

}  // namespace zavolo
