#pragma once

#include <string>

#include "core/view/ViewBase.h"
#include "platform/AccountDelegate.h"

namespace engine {
class Button;
class Layout;
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

// "LoginView", the first view: it signs a user in with a phone number and password (or a social-network account)
// at the account web service, then into the game server over the hall connection, and on success makes "MainView"
// the root. A social sign-in makes the view the account bridge's delegate until the hall login succeeds. From here
// the user also reaches the dialling-code picker, registration and password reset, which hand
// their results back through the view's data.
//
// Before anything else it makes sure the server configuration is known: the first login view of a run asks the
// configuration service for it, shows a network error bar with the inputs disabled while it fails and asks again
// after a pause, keeps the answer in ZavoloConfig for the rest of the run, and says so when a newer client exists;
// a forced update keeps both sign-in buttons from going on. GL thread only.
class LoginView : public ViewBase, public AccountDelegate {
public:
    static constexpr const char* kLayout = "res/LoginView.csb";
    static constexpr const char* kConnectCheckKey = "LoginView_Check_Connect";
    static constexpr const char* kConfigRetryKey = "LoginView_Config_Retry";
    // A failed configuration request is sent again after this pause.
    static constexpr float kConfigRetrySeconds = 3;
    static constexpr int kArrivalWaitSeconds = 30;
    static constexpr int kPhoneSignInWaitSeconds = 30;

    static LoginView* create();

    LoginView();
    ~LoginView() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // The account bridge's results.
    void didLoginFinished(const char* error) override;
    void didLoginCancel() override;

private:
    // Set-up
    void bindPhoneLogin();
    void bindSocialLogin();
    void bindNetworkError();
    void showSavedAccount();
    void showCode(int code);
    int code() const;
    void enableLoginWhenFilled();
    void setLoginEnabled(bool enabled);
    void readHandedData();

    // Signing in
    bool passesConfigGate();
    void startSocialLogin();
    void sendFaceBookLoginByHtml();
    void sendLoginByHtml(int code, const std::string& phone, const std::string& password);
    void onHttpLoginCallback(bool ok, const std::string& body);
    void sendLogin();
    void checkConnect();
    void onLoginSuccess();
    void onLoginFail();
    static void showHttpErrorWithMessageBox(int code);
    static void cleanLogin();

    // The server configuration and the version check
    void sendGetConfig();
    void onHttpConfigCallback(bool ok, const std::string& body);
    void applyConfig(const std::string& body);
    void showHttpErrorWithTextMessage(int code);
    void hideNetworkError();
    void setInputsEnabled(bool enabled);
    void placeBlocks(float barShare);
    bool checkUpdate();
    static void openUpdateUrl(const std::string& url);

    Layout* m_networkErrorLayout = nullptr;
    Layout* m_phoneLoginLayout = nullptr;
    Layout* m_socialLoginLayout = nullptr;
    Text* m_networkErrorText = nullptr;
    Text* m_codeText = nullptr;
    TextField* m_phoneField = nullptr;
    TextField* m_passwordField = nullptr;
    Button* m_codeButton = nullptr;
    Button* m_loginButton = nullptr;
    Button* m_registerButton = nullptr;
    Button* m_socialLoginButton = nullptr;
    Button* m_forgotPasswordButton = nullptr;

    // The hall connection of the present attempt: -1 waiting, 1 connected, 2 failed.
    int m_connectState = -1;
    int m_loginFlag = 1;
    int m_faceId = 0;
    int m_memberId = -1;
    std::string m_nickname;
    // Empty until the configuration is known.
    std::string m_serverIp;
    int m_serverPort = 0;
    std::string m_versionName;
    std::string m_newVersion;
    bool m_forceUpdate = false;
    std::string m_updateUrl;
};

}  // namespace zavolo
