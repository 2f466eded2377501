#include "hall/ui/account/LoginView.h"

#include <charconv>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/TelephoneCode.h"
#include "core/ZavoloConfig.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/MenuItemWord.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "platform/Account.h"
#include "platform/Contact.h"
#include "platform/GamePlugin.h"
#include "platform/Purchase.h"
#include "platform/QzNotification.h"
#include "platform/SDKCenter.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr int kRootTag = 1;
constexpr int kSocialFaceId = 500;
constexpr int kSocialSignInWaitSeconds = 20;
constexpr const char* kOrderPath = "/api/order/google/submit";
constexpr float kSeconds = 0.35F;
constexpr Color kLoginTitle = Color::rgb(48, 61, 70);
constexpr Color kLoginTitleDisabled = Color::rgb(99, 99, 99);
constexpr Color kWordNormal = Color::rgb(255, 255, 255);
constexpr Color kWordGrey = Color::rgb(166, 166, 166);

constexpr int kStateWaiting = -1;
constexpr int kStateConnected = 1;
constexpr int kStateFailed = 2;

// The leading digits of a text, as the configuration writes its numbers; 0 when there are none.
int leadingNumber(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A member of the reply's data when it is a string.
const JsonHelper::Value* stringMember(const JsonHelper::Value& data, const char* key) {
    if (!data.IsObject())
        return nullptr;
    const auto found = data.FindMember(key);
    return found != data.MemberEnd() && found->value.IsString() ? &found->value : nullptr;
}

void openView(const char* name, int code, ViewManager::Transitions transition) {
    auto* data = make<ViewData>();
    data->setInt("Code", code);
    ViewManager::getInstance()->GotoView(name, ViewManager::TreeLevel, data, transition, kSeconds);
}

void showConnectFailure() {
    Loading::Hide();
    MessageBox::Show(text("LoginFailedMessage2"), text("LoginFailedCaption"));
}

}  // namespace

LoginView* LoginView::create() {
    return make<LoginView>();
}

LoginView::LoginView() {
    observe(note::kNetworkSuccess, [this] { m_connectState = kStateConnected; });
    // A connection that fails or drops while the view waits for it ends the wait with a message.
    observe(note::kNetworkError, [this] {
        if (isScheduled(kConnectCheckKey))
            m_connectState = kStateFailed;
    });
    observe(note::kLoginSuccess, [this] { onLoginSuccess(); });
    observe(note::kLoginFailure, [this] { onLoginFail(); });
    HttpHelper::clean(this);
}

LoginView::~LoginView() {
    HttpHelper::clean(this);
}

bool LoginView::init() {
    if (!ViewBase::init())
        return false;
    MenuItemWord::setGlobalNormalColor(kWordNormal);
    MenuItemWord::setGlobalSelectedColor(kWordGrey);
    MenuItemWord::setGlobalDisableColor(kWordGrey);

    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    root->setTag(kRootTag);
    addChild(root);

    if (auto* title = child<Text>(root, "txt_game"))
        title->setString(text("Zavolo"));
    m_forgotPasswordButton = child<Button>(root, "btn_forgot_password");
    m_phoneLoginLayout = child<Layout>(root, "ly_phonelogin");
    m_socialLoginLayout = child<Layout>(root, "ly_facebooklogin");
    m_networkErrorLayout = child<Layout>(root, "ly_networkerror");
    if (!m_forgotPasswordButton || !m_phoneLoginLayout || !m_socialLoginLayout || !m_networkErrorLayout)
        return false;
    m_forgotPasswordButton->setTitleText(text("ForgetThePassword"));
    m_forgotPasswordButton->onClick([this] { openView("ResetPasswordView", code(), ViewManager::MoveInFromBottom); });

    bindPhoneLogin();
    bindSocialLogin();
    bindNetworkError();
    if (!m_codeText || !m_phoneField || !m_passwordField || !m_loginButton || !m_networkErrorText)
        return false;
    hideNetworkError();
    showSavedAccount();

    const ZavoloConfig::LoginServer server = ZavoloConfig::getInstance()->getDefaultLoginServer();
    m_serverIp = server.ip;
    m_serverPort = server.port;
    m_versionName = GamePlugin::getInstance()->getVersionName();

    Purchase* purchase = SDKCenter::getPurchase();
    purchase->setPayUrl((WebApiConfig::payBaseUrl() + kOrderPath).c_str());
    purchase->prepare();
    return true;
}

void LoginView::bindPhoneLogin() {
    m_codeButton = child<Button>(m_phoneLoginLayout, "btn_code");
    if (m_codeButton)
        m_codeButton->onClick([this] { openView("TelephoneCodeView", code(), ViewManager::Default); });
    m_codeText = child<Text>(m_codeButton, "txt_code");

    m_phoneField = child<TextField>(m_phoneLoginLayout, "txf_phone");
    m_passwordField = child<TextField>(m_phoneLoginLayout, "txf_password");
    for (TextField* field : {m_phoneField, m_passwordField}) {
        if (!field)
            continue;
        field->onEvent([this](TextFieldEvent event) {
            if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete)
                enableLoginWhenFilled();
        });
    }
    if (m_phoneField)
        m_phoneField->setPlaceholder(text("WordMobile"));
    if (m_passwordField)
        m_passwordField->setPlaceholder(text("WordPassword"));

    m_loginButton = child<Button>(m_phoneLoginLayout, "btn_login");
    if (m_loginButton) {
        m_loginButton->setTitleText(text("WordLogin"));
        setLoginEnabled(false);
        m_loginButton->onClick([this] {
            if (passesConfigGate())
                sendLoginByHtml(code(), m_phoneField->string(), m_passwordField->string());
        });
    }
    m_registerButton = child<Button>(m_phoneLoginLayout, "btn_register");
    if (m_registerButton) {
        m_registerButton->setTitleText(text("Register"));
        m_registerButton->onClick([this] { openView("RegisterView", code(), ViewManager::MoveInFromBottom); });
    }
}

void LoginView::bindSocialLogin() {
    if (auto* orWord = child<Text>(m_socialLoginLayout, "txt_or"))
        orWord->setString(text("LoginOr"));
    m_socialLoginButton = child<Button>(m_socialLoginLayout, "btnFackBookLogin");
    if (m_socialLoginButton) {
        m_socialLoginButton->setTitleText(text("LoginSocial"));
        m_socialLoginButton->onClick([this] {
            if (passesConfigGate())
                startSocialLogin();
        });
    }
}

void LoginView::bindNetworkError() {
    m_networkErrorText = child<Text>(m_networkErrorLayout, "txt_message");
}

// The account saved at the last sign-in fills the form; nothing of it is logged.
void LoginView::showSavedAccount() {
    const ZavoloConfig::LoginAccount account = ZavoloConfig::getInstance()->getLoginAccount();
    showCode(account.telcode);
    m_phoneField->setString(account.name);
    m_passwordField->setString(account.password);
    setLoginEnabled(true);
}

// The dialling code lives in the tag of its text, and only there.
void LoginView::showCode(int code) {
    m_codeText->setString(formatText("+%d", code));
    m_codeText->setTag(code);
}

int LoginView::code() const {
    return m_codeText->tag();
}

void LoginView::enableLoginWhenFilled() {
    setLoginEnabled(!m_phoneField->string().empty() && !m_passwordField->string().empty());
}

void LoginView::setLoginEnabled(bool enabled) {
    m_loginButton->setEnabled(enabled);
    m_loginButton->setTitleColor(enabled ? kLoginTitle : kLoginTitleDisabled);
}

void LoginView::onEnter() {
    ViewBase::onEnter();
    readHandedData();
}

// What the picker, the nickname step or the password reset handed back.
void LoginView::readHandedData() {
    const ViewData* data = viewData();
    if (!data)
        return;
    if (data->isContain("Code") && data->getInt("Code") != 0)
        showCode(data->getInt("Code"));
    if (data->isContain("id")) {
        m_memberId = data->getInt("id");
        m_nickname = data->getString("nickname");
        if (data->getInt("code") > 0)
            showCode(data->getInt("code"));
        if (!data->getString("phone").empty())
            m_phoneField->setString(data->getString("phone"));
        m_passwordField->setString(data->getString("password"));
    }
    if (data->isContain("IsResetPassword") && data->getBool("IsResetPassword"))
        m_passwordField->setString("");
    setUserData(nullptr);
}

// Neither sign-in goes on before the configuration is known, nor past a forced update.
bool LoginView::passesConfigGate() {
    if (m_serverIp.empty()) {
        sendGetConfig();
        return false;
    }
    return !(m_forceUpdate && checkUpdate());
}

// The social-network road: the account bridge signs the user in and reports to didLoginFinished.
void LoginView::startSocialLogin() {
    Loading::Show();
    Account* account = SDKCenter::getAccount();
    account->prepare();
    account->setDelegate(this);
    account->login();
}

void LoginView::didLoginFinished(const char* error) {
    if (error) {
        Loading::Hide();
        return;
    }
    UserData::getInstance()->setLoginType(1);
    sendFaceBookLoginByHtml();
}

void LoginView::didLoginCancel() {
    Loading::Hide();
}

// The account service turns the social account into a member. Each of the bridge's texts lasts only until the
// next is asked for, so each is copied at once; none of them is logged.
void LoginView::sendFaceBookLoginByHtml() {
    Loading::Show(kSocialSignInWaitSeconds);
    Account* account = SDKCenter::getAccount();
    const std::string id = account->getId();
    const std::string email = account->getEmail();
    const std::string picture = account->getProfileImage();
    m_nickname = account->getName();
    m_faceId = kSocialFaceId;
    WebApiSign::Form form;
    form.addTyped("email", email)
        .addTyped("fbid", id)
        .addTyped("headimg", picture)
        .add("m", GamePlugin::getInstance()->getGameEdition());
    HttpHelper::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/fb/login", form), this,
                            &LoginView::onHttpLoginCallback);
    UserData::getInstance()->setLoginType(1);
}

void LoginView::sendLoginByHtml(int code, const std::string& phone, const std::string& password) {
    const std::string userName = formatText("00%d%s", code, phone);
    Loading::Show(kPhoneSignInWaitSeconds);
    WebApiSign::Form form;
    form.add("m", GamePlugin::getInstance()->getGameEdition())
        .addTyped("password", password)
        .addTyped("username", userName);
    HttpHelper::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/member/login", form), this,
                            &LoginView::onHttpLoginCallback);
    UserData::getInstance()->setLoginType(0);
}

// The web sign-in's reply names the member; the hall connection follows, under the same waiting indicator.
void LoginView::onHttpLoginCallback(bool ok, const std::string& body) {
    const WebApiReply reply(body);
    if (!ok || !reply.parsed()) {
        Loading::Hide();
        return;
    }
    if (reply.errcode() != 0) {
        showHttpErrorWithMessageBox(reply.errcode());
        Loading::Hide();
        return;
    }
    const JsonHelper::Value& data = reply.data();
    if (data.IsNull())
        return;
    // Only this reply names the member: one without an id signs nobody in.
    m_memberId = WebApiReply::intOf(data, "member_id", -1);
    if (const JsonHelper::Value* key = stringMember(data, "signin_key"))
        UserData::getInstance()->setSigninKey(std::string(key->GetString(), key->GetStringLength()));
    sendLogin();
}

void LoginView::showHttpErrorWithMessageBox(int code) {
    if (code < 0)
        WebApiReply::showError(code);
}

// Opens the hall connection afresh, to the packaged game server, and waits frame by frame for it to come up.
void LoginView::sendLogin() {
    m_connectState = kStateWaiting;
    if (m_memberId < 1) {
        m_connectState = kStateFailed;
        Loading::Hide();
        return;
    }
    const ZavoloConfig::LoginServer server = ZavoloConfig::getInstance()->getDefaultLoginServer();
    m_serverIp = server.ip;
    m_serverPort = server.port;
    // A connection left open by a refused sign-in would refuse this one as busy.
    MainMessageController::getInstance()->stop();
    SendHallMsg::connectServer(m_serverIp, m_serverPort);
    scheduleEveryFrame(kConnectCheckKey, [this](float) { checkConnect(); });
}

void LoginView::checkConnect() {
    if (m_connectState <= 0)
        return;
    unschedule(kConnectCheckKey);
    if (m_connectState >= kStateFailed) {
        showConnectFailure();
        return;
    }
    // The hall knows the user by the nickname just chosen, else the social account's name, else the phone number.
    if (m_nickname.empty())
        m_nickname = m_phoneField->string();
    if (!SendHallMsg::sendLoginReq(m_memberId, m_nickname, m_loginFlag, m_faceId))
        showConnectFailure();
}

// Signed in: the account is kept for the next launch and the hall takes over. The account bridge lets this view go,
// so that a later login view, not this one, hears the next social sign-in.
void LoginView::onLoginSuccess() {
    Loading::Hide();
    Account* account = SDKCenter::getAccount();
    if (account->getDelegate() == this)
        account->setDelegate(nullptr);
    ZavoloConfig::getInstance()->saveLoginAccount(
        {.id = m_memberId, .telcode = code(), .name = m_phoneField->string(), .password = m_passwordField->string()});
    QzNotification::getInstance()->sendDevTokenToServer(m_memberId);
    ViewManager::getInstance()->GotoView("MainView", ViewManager::ToRoot, ViewManager::Default, kSeconds);
}

void LoginView::onLoginFail() {
    Loading::Hide();
    MessageBox::Show(text("LoginFailed"));
}

// A new user starts with none of the previous user's friends, clubs, phone contacts or social friends.
void LoginView::cleanLogin() {
    ContactsDataManager::getInstance()->cleanFriendList();
    ClubDataManager::getInstance()->clearClubList();
    Contact::getInstance()->cleanContactList();
    SDKCenter::getAccount()->clean();
}

// The first login view of a run asks for the configuration; later ones find it kept.
void LoginView::onEnterTransitionDidFinish() {
    ViewBase::onEnterTransitionDidFinish();
    const ZavoloConfig* config = ZavoloConfig::getInstance();
    m_serverIp = config->getServerIP();
    if (m_serverIp.empty()) {
        Loading::Show(kArrivalWaitSeconds, guarded([this] { sendGetConfig(); }));
        sendGetConfig();
    } else {
        m_serverPort = config->getPort();
        m_newVersion = config->getVersion();
        m_updateUrl = config->getUpdateUrl();
        m_forceUpdate = config->getIsForceFlag();
    }
    cleanLogin();
}

void LoginView::sendGetConfig() {
    unschedule(kConfigRetryKey);
    WebApiSign::Form form;
    form.add("m", GamePlugin::getInstance()->getGameEdition());
    HttpHelper::createByGet(WebApiSign::url(WebApiConfig::configBaseUrl(), "/config/getParams", form), this,
                            &LoginView::onHttpConfigCallback);
}

// Anything but a reply of errcode 0 is a failure: the bar shows and the request goes again after a pause.
void LoginView::onHttpConfigCallback(bool ok, const std::string& body) {
    const WebApiReply reply(body);
    if (!ok || !reply.succeeded()) {
        showHttpErrorWithTextMessage(0);
        return;
    }
    Loading::Hide();
    hideNetworkError();
    if (reply.data().IsNull())
        return;
    applyConfig(body);
    checkUpdate();
}

// Each value is a string; a key that is missing, or holds anything else, leaves the value known before.
void LoginView::applyConfig(const std::string& body) {
    const WebApiReply reply(body);
    const JsonHelper::Value& data = reply.data();
    const auto value = [&data](const char* key) -> std::optional<std::string> {
        const JsonHelper::Value* member = stringMember(data, key);
        return member ? std::optional(std::string(member->GetString(), member->GetStringLength())) : std::nullopt;
    };
    ZavoloConfig* config = ZavoloConfig::getInstance();
    if (auto ip = value("ip")) {
        m_serverIp = *ip;
        config->setServerIP(*ip);
    }
    if (auto port = value("port")) {
        m_serverPort = leadingNumber(*port);
        config->setPort(m_serverPort);
    }
    if (auto version = value("version")) {
        m_newVersion = *version;
        config->setVersion(*version);
    }
    if (auto force = value("force_flag")) {
        m_forceUpdate = leadingNumber(*force) == 1;
        config->setIsForceFlag(m_forceUpdate);
    }
    if (auto url = value("update_url")) {
        m_updateUrl = *url;
        config->setUpdateUrl(*url);
    }
    if (auto codes = value("tel"))
        TelephoneCode::getInstance()->setMapData(*codes);
    if (auto country = value("country"); country && m_phoneField->string().empty())
        showCode(TelephoneCode::getInstance()->getCodeByShortName(*country));
}

void LoginView::showHttpErrorWithTextMessage(int code) {
    m_networkErrorLayout->setVisible(true);
    placeBlocks(0);
    if (code < 0) {
        m_networkErrorText->setString(WebApiReply::errorText(code));
    } else {
        setInputsEnabled(false);
        m_networkErrorText->setString(text("NetworkErrorWarn"));
    }
    scheduleOnce(kConfigRetryKey, kConfigRetrySeconds, [this] { sendGetConfig(); });
}

void LoginView::hideNetworkError() {
    setInputsEnabled(true);
    m_networkErrorLayout->setVisible(false);
    placeBlocks(1);
}

void LoginView::setInputsEnabled(bool enabled) {
    for (Widget* input : std::initializer_list<Widget*>{m_phoneField, m_passwordField, m_registerButton,
                                                        m_socialLoginButton, m_forgotPasswordButton, m_codeButton}) {
        if (input)
            input->setEnabled(enabled);
    }
    setLoginEnabled(enabled);
}

// The sign-in blocks stand under the error bar while it shows, and take its place while it is hidden.
void LoginView::placeBlocks(float barShare) {
    const float barY = m_networkErrorLayout->position().y;
    const float barHeight = m_networkErrorLayout->contentSize().height * barShare;
    const float phoneY = barY - m_phoneLoginLayout->contentSize().height + barHeight;
    m_phoneLoginLayout->setPosition(0, phoneY);
    m_socialLoginLayout->setPosition(0, phoneY - m_socialLoginLayout->contentSize().height);
}

// Tells the player of a newer client; true when a message was shown. A forced update opens the download page
// however the message is closed, any other only on Yes.
bool LoginView::checkUpdate() {
    if (m_versionName == m_newVersion)
        return false;
    if (m_forceUpdate) {
        MessageBox::Show(text("ForeUpdateMessage1"),
                         [url = m_updateUrl](MessageBox::MessageBoxResult) { openUpdateUrl(url); });
    } else {
        MessageBox::Show(text("ForeUpdateMessage2"), "", MessageBox::ButtonsYesNo,
                         [url = m_updateUrl](MessageBox::MessageBoxResult result) {
                             if (result == MessageBox::ResultYes)
                                 openUpdateUrl(url);
                         });
    }
    return true;
}

// The address comes from the server: only a web page is opened, by the desktop's opener, never by a shell.
void LoginView::openUpdateUrl(const std::string& url) {
    if (!engine::openUrl(url))
        logError("[error] LoginView could not open the update address");
}

}  // namespace zavolo
