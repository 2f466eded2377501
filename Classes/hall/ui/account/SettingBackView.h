#pragma once

#include <functional>
#include <string>

#include "core/view/ViewBase.h"

namespace zavolo {

// The pop-up over one wall picture, the user's own or a club's: delete it, or cancel. A delete that the account
// service takes is announced ("BackGroup_del_update" or "ClubBack_del_update", a ViewData with the owner, "pictID"
// and "pictPath") and closes the panel at once; a refused one leaves it open. "btnOriginal" shows nothing yet. Its
// owner adds it as a child and removes it in the close callback. GL thread only.
class SettingBackView : public ViewBase {
public:
    enum ControlBackType : int {
        UserBack = 0,
        ClubBack = 1,
    };

    static constexpr const char* kLayout = "res/SettingBackLayer.csb";
    static constexpr const char* kOpenAnimation = "backActionUp";
    static constexpr const char* kCloseAnimation = "backActionDown";

    static SettingBackView* create(const std::function<void()>& onClose, int pictID, int ownerID, std::string pictPath,
                                   ControlBackType type);

    ~SettingBackView() override;

    virtual bool initWithTarget(const std::function<void()>& onClose, int pictID, int ownerID, std::string pictPath,
                                ControlBackType type);
    virtual void didDeleteBackGroupImage(bool ok);

    void onExit() override;

private:
    void onClickDelete();
    void onClickBack();
    void closePhotoView();

    std::function<void()> m_onClose;
    Node* m_root = nullptr;
    int m_ownerID = 0;
    int m_pictID = 0;
    std::string m_pictPath;
    ControlBackType m_type = UserBack;
};

}  // namespace zavolo
