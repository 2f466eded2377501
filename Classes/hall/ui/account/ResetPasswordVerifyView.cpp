#include "hall/ui/account/ResetPasswordVerifyView.h"

#include "core/Languages.h"
#include "core/view/KeyboardLift.h"
#include "core/view/Loading.h"
#include "core/view/MenuItemWord.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/account/AccountRules.h"
#include "hall/ui/account/AccountService.h"
#include "net/web/WebApiReply.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

}  // namespace

ResetPasswordVerifyView* ResetPasswordVerifyView::create() {
    return make<ResetPasswordVerifyView>();
}

ResetPasswordVerifyView::~ResetPasswordVerifyView() {
    HttpHelper::clean(this);
    KeyboardLift::stop();
}

bool ResetPasswordVerifyView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    Node* bar = child<Node>(root, "img_top_bg");
    auto* content = child<Layout>(root, "ly_content");
    auto* passwordWord = child<Text>(content, "txt_password");
    m_passwordField = child<TextField>(content, "txf_password");
    m_passwordMessage = child<Text>(content, "txt_password_message");
    auto* sentWord = child<Text>(content, "txt_word_1");
    m_phoneText = child<Text>(content, "txt_phone");
    auto* smsButton = child<Button>(content, "btn_resend");
    auto* verifyWord = child<Text>(content, "txt_verify");
    m_verifyField = child<TextField>(content, "txf_verify");
    if (!bar || !passwordWord || !m_passwordField || !m_passwordMessage || !sentWord || !m_phoneText || !smsButton ||
        !verifyWord || !m_verifyField)
        return false;

    TopBar top(*bar);
    top.setTitle(text("WriteSecurityCode"));
    top.addBackWord(TopBar::goBack, text("Cancel"));
    m_submitItem = top.addActionWord(
        text("Submit"), [this] { sendResetPsd(m_code, m_phone, m_passwordField->string(), m_verifyField->string()); });
    m_submitItem->setEnabled(false);

    passwordWord->setString(text("SetPassword"));
    m_passwordField->setPlaceholder(text("NewPassword"));
    m_passwordMessage->setString("");
    m_passwordField->onEvent([this, content](TextFieldEvent event) {
        if (event == TextFieldEvent::Attach)
            KeyboardLift::follow(*this, *content, *m_passwordField, kPasswordLiftMargin);
        else if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete)
            updateSubmit();
    });

    sentWord->setString(text("SecurityCodeMessage"));
    m_countDown.emplace(*this, *smsButton);
    smsButton->onClick([this] { sendGetSms(m_code, m_phone); });
    verifyWord->setString(text("PleaseEnterSecurityCode"));
    m_verifyField->setPlaceholder(text("SecurityCode"));
    m_verifyField->onEvent([this, content](TextFieldEvent event) {
        if (event == TextFieldEvent::Attach)
            KeyboardLift::follow(*this, *content, *m_verifyField, kCodeLiftMargin);
        else if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete)
            updateSubmit();
    });
    return true;
}

void ResetPasswordVerifyView::onEnter() {
    ViewBase::onEnter();
    const ViewData* data = viewData();
    if (!data)
        return;
    m_code = data->getInt("Code");
    m_phone = data->getString("Phone");
    m_phoneText->setString(m_phone);
    sendGetSms(m_code, m_phone);
}

// The length rule judges the password field as it stands, edited or not, so that an untouched field can never
// reset the account to an empty password.
void ResetPasswordVerifyView::updateSubmit() {
    m_passwordMessage->setString(AccountRules::passwordMessage(m_passwordField->string()));
    m_submitItem->setEnabled(m_passwordMessage->string().empty() && !m_verifyField->string().empty());
}

// The request and the count-down start together; nothing but the count-down's own end stops it.
void ResetPasswordVerifyView::sendGetSms(int code, const std::string& phone) {
    AccountService::sendSms(*this, code, phone, AccountService::kPasswordReset,
                            [this](bool ok, const std::string& body) { onSmsCallback(ok, body); });
    if (m_countDown)
        m_countDown->start();
}

// A number that the service will not send a code to is not worth staying for: back to the phone entry.
void ResetPasswordVerifyView::onSmsCallback(bool ok, const std::string& body) {
    const WebApiReply reply(body);
    if (!ok || !reply.parsed() || reply.errcode() == 0)
        return;
    MessageBox::Show(WebApiReply::errorText(reply.errcode()), [](MessageBox::MessageBoxResult) {
        ViewManager::getInstance()->Back(ViewManager::Default, kSeconds);
    });
}

void ResetPasswordVerifyView::sendResetPsd(int code, const std::string& phone, const std::string& password,
                                           const std::string& sms) {
    AccountService::sendResetPassword(*this, code, phone, password, sms,
                                      [this](bool ok, const std::string& body) { onResetPsdCallback(ok, body); });
}

// The login view lies below both reset screens, so going to it pops them; it empties its password field.
void ResetPasswordVerifyView::onResetPsdCallback(bool ok, const std::string& body) {
    Loading::Hide();
    const WebApiReply reply(body);
    if (!ok || !reply.parsed())
        return;
    if (reply.errcode() != 0) {
        AccountService::showRefusal(reply.errcode());
        return;
    }
    auto* data = make<ViewData>();
    data->setBool("IsResetPassword", true);
    ViewManager::getInstance()->GotoView("LoginView", data, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
