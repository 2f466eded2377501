#pragma once

#include <string>

#include "core/view/ViewBase.h"

namespace engine {
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class MenuItemWord;

// "ResetPasswordView", the first step of a password reset: the player confirms the dialling code that the login view
// handed in ("Code") and types the account's phone number; "Next" hands both to the code step. It sends nothing
// itself. GL thread only.
class ResetPasswordView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/ResetPasswordView.csb";
    static constexpr float kLiftMargin = 100;

    static ResetPasswordView* create();

    ~ResetPasswordView() override;

    bool init() override;
    void onEnter() override;

private:
    void checkPhoneFormate(const std::string& text);
    void openCodeStep();
    int code() const;

    Text* m_codeText = nullptr;
    TextField* m_phoneField = nullptr;
    Text* m_phoneMessage = nullptr;
    MenuItemWord* m_nextItem = nullptr;
};

}  // namespace zavolo
