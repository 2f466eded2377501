#pragma once

#include <string>

#include "core/view/ViewBase.h"

namespace engine {
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class MenuItemWord;

// "EditNicknameView", the last step of a registration: the registration screen hands it the new member's id,
// dialling code, phone number and password ("id", "code", "phone", "password"); the player chooses a nickname of 1
// to 24 bytes, and confirming takes all of it back to the login view, whose next hall login goes under that name.
// Nothing is sent from here. GL thread only.
class EditNicknameView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/NicknameView.csb";
    static constexpr float kLiftMargin = 100;

    static EditNicknameView* create();

    ~EditNicknameView() override;

    bool init() override;
    void onEnter() override;

private:
    void checkNickname(const std::string& nickname);
    void sendEditNickname(const std::string& nickname);

    Text* m_messageText = nullptr;
    MenuItemWord* m_confirmItem = nullptr;
    int m_memberId = 0;
    int m_code = 0;
    std::string m_phone;
    std::string m_password;
};

}  // namespace zavolo
