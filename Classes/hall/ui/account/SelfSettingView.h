#pragma once

#include <string>

#include "core/view/ViewBase.h"

namespace engine {
class Button;
class CheckBox;
class ScrollView;
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class IconView;
class SettingBackView;
class SettingPhotoView;

// "SelfSettingView": the signed-in user edits their nickname, signature and gender, saved with one hall command,
// and their head picture, which the picture picker uploads on its own. The screen goes back once the server has
// confirmed the saved profile, and shows the new head picture when it arrives. The form moves up out of the
// keyboard's way while a field is typed in. GL thread only.
class SelfSettingView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/SelfSettingView.csb";
    static constexpr const char* kNameKey = "SettingUserName";
    static constexpr const char* kSignatureKey = "SettingUserIntroduce";
    // The server's limits for the two texts, in bytes, counting three for every character beyond ASCII.
    static constexpr int kNameBytes = 24;
    static constexpr int kSignatureBytes = 90;
    // The most background pictures a user keeps.
    static constexpr std::size_t kMostBackPictures = 8;
    static constexpr float kKeyboardSeconds = 0.3F;

    static SelfSettingView* create();

    ~SelfSettingView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Moves the form so that the field of `key` stands just above a keyboard `height` high.
    void didSoftKeyBoardCallBackByKey(bool visible, int height, const std::string& key);

    // What the user's own background pictures would do; no control of this form lists them yet.
    void onClickPhoto();
    void onClickBackPict(int pictID, const std::string& path);

private:
    void placeHead();
    void bindFields();
    void showGender(bool female);
    void onClickSave();
    void onClickHead();
    void reflashSelfHead();
    void removeSettingPhotoViewFun();
    void removeSettingBackViewFun();

    Node* m_root = nullptr;
    ScrollView* m_scroll = nullptr;
    Text* m_gender = nullptr;
    CheckBox* m_genderBox = nullptr;
    TextField* m_name = nullptr;
    TextField* m_introduce = nullptr;
    IconView* m_head = nullptr;
    SettingPhotoView* m_photoView = nullptr;
    SettingBackView* m_backView = nullptr;
    std::vector<Button*> m_backPictures;
};

}  // namespace zavolo
