#pragma once

#include <optional>
#include <string>

#include "core/view/ViewBase.h"
#include "hall/ui/account/SmsCountDown.h"

namespace engine {
class Button;
class Layout;
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class MenuItemWord;

// "RegisterView", the phone registration on one screen: the player picks a dialling code, types a phone number and
// a password, asks for an SMS code, types it and registers. A new account goes on to the nickname step with its
// member id, code, phone number and password. The opener hands in the dialling code to show ("Code"), and so does
// the picker when it comes back. The SMS button and the register word go on only when the phone number and the
// password pass their rules (the register word when a code is typed too). GL thread only.
class RegisterView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/RegisterView.csb";
    static constexpr float kLiftMargin = 100;
    static constexpr float kCodeLiftMargin = 80;

    static RegisterView* create();

    ~RegisterView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    bool bindFields(Layout& content);
    void bindField(TextField& field, float liftMargin, void (RegisterView::*check)(const std::string&));
    int code() const;

    void checkPhoneFormate(const std::string& text);
    void checkPassword(const std::string& text);
    void checkCode(const std::string& text);
    void checkCanPermission();

    void sendGetSmsAndCheck(int code, const std::string& phone);
    void sendRegister(int code, const std::string& phone, const std::string& password, const std::string& sms);
    void onSmsCallback(bool ok, const std::string& body);
    void onRegisterCallback(bool ok, const std::string& body);

    Layout* m_content = nullptr;
    MenuItemWord* m_registerItem = nullptr;
    Text* m_codeText = nullptr;
    TextField* m_phoneField = nullptr;
    TextField* m_passwordField = nullptr;
    TextField* m_verifyField = nullptr;
    Button* m_smsButton = nullptr;
    Text* m_phoneMessage = nullptr;
    Text* m_passwordMessage = nullptr;
    std::optional<SmsCountDown> m_countDown;
};

}  // namespace zavolo
