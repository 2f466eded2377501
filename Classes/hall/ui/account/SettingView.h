#pragma once

#include "core/view/ViewBase.h"

namespace zavolo {

// "SettingView": the signed-in user's settings, above the hall. Signing out (after a question) closes the hall
// connection, so that nothing reconnects, and makes the login view the only view. Two switches turn the game's
// sound effects and the chat-notice sound on and off; the vibration row only shows its label. The chat-notice
// switch keeps its state in the stored setting "play_sound" and hands it to the user's record. GL thread only.
class SettingView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/SettingView.csb";
    static constexpr const char* kPlaySoundSetting = "play_sound";

    static SettingView* create();

    bool init() override;

private:
    void bindSoundRows(Node& scroll);
    static void onClickAccount();
    static void signOut();
    static void setNoticeSound(bool play);

    Node* m_rootNode = nullptr;
};

}  // namespace zavolo
