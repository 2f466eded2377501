#pragma once

#include <optional>
#include <string>

#include "core/view/ViewBase.h"
#include "hall/ui/account/SmsCountDown.h"

namespace engine {
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class MenuItemWord;

// "ResetPasswordVerifyView", the second step of a password reset. The phone-entry step hands in the dialling code and
// the phone number ("Code", "Phone"); on entry the screen asks for an SMS code for that account. The player types a
// new password and the code and submits; once the service has taken the new password the login view shows again,
// with its password field emptied, and both reset screens are gone. A refused SMS request goes back to the phone
// entry when its box closes. The new password is never logged or kept. GL thread only.
class ResetPasswordVerifyView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/ResetPasswordVerifyView.csb";
    static constexpr float kPasswordLiftMargin = 100;
    static constexpr float kCodeLiftMargin = 80;

    static ResetPasswordVerifyView* create();

    ~ResetPasswordVerifyView() override;

    bool init() override;
    void onEnter() override;

private:
    void updateSubmit();
    void sendGetSms(int code, const std::string& phone);
    void sendResetPsd(int code, const std::string& phone, const std::string& password, const std::string& sms);
    void onSmsCallback(bool ok, const std::string& body);
    void onResetPsdCallback(bool ok, const std::string& body);

    Text* m_passwordMessage = nullptr;
    Text* m_phoneText = nullptr;
    TextField* m_passwordField = nullptr;
    TextField* m_verifyField = nullptr;
    MenuItemWord* m_submitItem = nullptr;
    std::optional<SmsCountDown> m_countDown;
    int m_code = 0;
    std::string m_phone;
};

}  // namespace zavolo
