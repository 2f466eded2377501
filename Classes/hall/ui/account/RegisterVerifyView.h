#pragma once

#include <optional>
#include <string>

#include "core/view/ViewBase.h"
#include "hall/ui/account/SmsCountDown.h"

namespace engine {
class Button;
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class MenuItemWord;

// "RegisterVerifyView", registration in two steps, of which this is the second: its opener has asked for an SMS code
// already and hands in the dialling code, the phone number and the password ("Code", "Phone", "Password"). The player
// types the code, may ask for another, and registers; a new account goes on to the nickname step. The password is
// held in memory only. Nothing in the program opens this screen; the view factory makes it by its name. GL thread
// only.
class RegisterVerifyView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/RegisterVerifyView.csb";

    static RegisterVerifyView* create();

    ~RegisterVerifyView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void sendGetSms();
    void sendRegister(const std::string& sms);
    void onSmsCallback(bool ok, const std::string& body);
    void onRegisterCallback(bool ok, const std::string& body);

    TextField* m_verifyField = nullptr;
    Text* m_phoneText = nullptr;
    MenuItemWord* m_submitItem = nullptr;
    Button* m_smsButton = nullptr;
    std::optional<SmsCountDown> m_countDown;
    int m_code = 0;
    std::string m_phone;
    std::string m_password;
};

}  // namespace zavolo
