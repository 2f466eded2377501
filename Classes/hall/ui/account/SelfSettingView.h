#pragma once

#include <string>
#include <vector>

#include "hall/ui/account/SettingFormView.h"

namespace engine {
class Button;
class CheckBox;
class Text;
}  // namespace engine

namespace zavolo {

// "SelfSettingView": the signed-in user edits their nickname, signature and gender, saved with one hall command,
// and their head picture, which the picture picker uploads on its own. The screen goes back once the server has
// confirmed the saved profile, and shows the new head picture when it arrives. The form moves up out of the
// keyboard's way while a field is typed in. GL thread only.
class SelfSettingView : public SettingFormView {
public:
    static constexpr const char* kLayout = "res/SelfSettingView.csb";
    static constexpr const char* kNameKey = "SettingUserName";
    static constexpr const char* kSignatureKey = "SettingUserIntroduce";
    // The server's limits for the two texts, in bytes, counting three for every character beyond ASCII.
    static constexpr int kNameBytes = 24;
    static constexpr int kSignatureBytes = 90;
    // The most background pictures a user keeps.
    static constexpr std::size_t kMostBackPictures = 8;

    static SelfSettingView* create();

    SelfSettingView() : SettingFormView(kNameKey, kSignatureKey) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // What the user's own background pictures would do; no control of this form lists them yet.
    void onClickPhoto();
    void onClickBackPict(int pictID, const std::string& path);

private:
    void placeHead();
    void showFields();
    void showGender(bool female);
    void onClickSave() override;
    void onClickHead();
    void reflashSelfHead();

    Text* m_gender = nullptr;
    CheckBox* m_genderBox = nullptr;
    std::vector<Button*> m_backPictures;
};

}  // namespace zavolo
