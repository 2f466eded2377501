#pragma once

#include <string>

#include "core/view/ViewBase.h"

namespace engine {
class ScrollView;
class TextField;
}  // namespace engine

namespace zavolo {

class IconView;
class SettingBackView;
class SettingPhotoView;

// What the user's and the club's setting screens share: the form in a scroll view under a top bar with a Save word,
// the name and introduction fields, each naming its keyboard key when it gets the keyboard so that the form moves up
// out of the keyboard's way, and the picture pop-ups, one open at a time. GL thread only.
class SettingFormView : public ViewBase {
public:
    static constexpr float kKeyboardSeconds = 0.3F;

    ~SettingFormView() override;

    // Moves the form so that the field of `key` stands just above a keyboard `height` high.
    void didSoftKeyBoardCallBackByKey(bool visible, int height, const std::string& key);

protected:
    // The keyboard keys of the name field and of the introduction field.
    SettingFormView(const char* nameKey, const char* introduceKey) : m_nameKey(nameKey), m_introduceKey(introduceKey) {}

    // Shows `layout` with its top bar titled `title`; false when the layout, its bar or its scroll view is missing.
    bool initForm(const char* layout, const std::string& title);
    // Finds the two fields and binds their keyboard keys; false when one is missing.
    bool bindFields();
    virtual void onClickSave() = 0;

    // Closes the picture pop-up that is open and answers true; false when none was.
    bool closePhotoView();
    // Shows `view` as the picture pop-up, when it could be made.
    void showPhotoView(SettingPhotoView* view);
    // Closes the background pop-up that is open and answers true; false when none was.
    bool closeBackView();
    // Shows `view` as the background pop-up, when it could be made.
    void showBackView(SettingBackView* view);
    void removeSettingPhotoViewFun();
    void removeSettingBackViewFun();

    Node* m_root = nullptr;
    ScrollView* m_scroll = nullptr;
    TextField* m_name = nullptr;
    TextField* m_introduce = nullptr;
    IconView* m_head = nullptr;
    SettingPhotoView* m_photoView = nullptr;
    SettingBackView* m_backView = nullptr;

private:
    const char* m_nameKey;
    const char* m_introduceKey;
};

}  // namespace zavolo
