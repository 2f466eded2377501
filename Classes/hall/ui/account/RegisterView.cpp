#include "hall/ui/account/RegisterView.h"

#include "core/Languages.h"
#include "core/view/KeyboardLift.h"
#include "core/view/MenuItemWord.h"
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
constexpr const char* kEmptyReplyLog = "[error] RegisterVerifyView::sendRegister_ Empty httpcallback string.";

}  // namespace

RegisterView* RegisterView::create() {
    return make<RegisterView>();
}

RegisterView::~RegisterView() {
    HttpHelper::clean(this);
    KeyboardLift::stop();
}

bool RegisterView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    m_content = child<Layout>(root, "ly_content");
    Node* bar = child<Node>(root, "img_top_bg");
    if (!m_content || !bar || !bindFields(*m_content))
        return false;

    TopBar top(*bar);
    top.setTitle(text("NewUserRegister"));
    top.addBackWord(TopBar::goBack, text("Cancel"));
    m_registerItem = top.addActionWord(text("Register"), [this] {
        sendRegister(code(), m_phoneField->string(), m_passwordField->string(), m_verifyField->string());
    });
    m_registerItem->setEnabled(false);
    return true;
}

bool RegisterView::bindFields(Layout& content) {
    auto* codeButton = child<Button>(content, "btn_code");
    m_codeText = child<Text>(codeButton, "txt_code");
    m_phoneField = child<TextField>(content, "txf_phone");
    m_phoneMessage = child<Text>(content, "txt_phone_message");
    m_passwordField = child<TextField>(content, "txf_password");
    m_passwordMessage = child<Text>(content, "txt_password_message");
    m_verifyField = child<TextField>(content, "txf_verify");
    m_smsButton = child<Button>(content, "btn_resend");
    auto* permission = child<Button>(content, "btn_permission");
    auto* phoneWord = child<Text>(content, "txt_phone");
    auto* passwordWord = child<Text>(content, "txt_password");
    auto* verifyWord = child<Text>(content, "txt_verify");
    auto* notes = child<Text>(content, "txt_info1");
    if (!m_codeText || !m_phoneField || !m_phoneMessage || !m_passwordField || !m_passwordMessage || !m_verifyField ||
        !m_smsButton || !permission || !phoneWord || !passwordWord || !verifyWord || !notes)
        return false;

    codeButton->onClick([this] {
        auto* data = make<ViewData>();
        data->setInt("Code", code());
        ViewManager::getInstance()->GotoView("TelephoneCodeView", data, ViewManager::Default, kSeconds);
    });

    phoneWord->setString(text("PleaseEnterPhone"));
    m_phoneField->setPlaceholder(text("RegisterPhonePlaceHolder"));
    bindField(*m_phoneField, kLiftMargin, &RegisterView::checkPhoneFormate);
    m_phoneMessage->setString("");

    passwordWord->setString(text("SetPassword"));
    m_passwordField->setPlaceholder(text("WordPassword"));
    bindField(*m_passwordField, kLiftMargin, &RegisterView::checkPassword);
    m_passwordMessage->setString("");

    verifyWord->setString(text("PleaseEnterSecurityCode"));
    m_verifyField->setPlaceholder(text("SecurityCode"));
    bindField(*m_verifyField, kCodeLiftMargin, &RegisterView::checkCode);

    m_countDown.emplace(*this, *m_smsButton);
    m_smsButton->onClick([this] {
        sendGetSmsAndCheck(code(), m_phoneField->string());
        m_countDown->start();
    });
    m_smsButton->setEnabled(false);
    m_smsButton->setTitleText(text("TestGetCode"));

    permission->setTitleText(text("RegiserPermission"));
    permission->onClick([] {});
    notes->setString(text("RegiserNotesInfo"));
    return true;
}

// An edit runs the field's check on its whole text; getting the keyboard lifts the form above it.
void RegisterView::bindField(TextField& field, float liftMargin, void (RegisterView::*check)(const std::string&)) {
    field.onEvent([this, &field, liftMargin, check](TextFieldEvent event) {
        if (event == TextFieldEvent::Attach)
            KeyboardLift::follow(*this, *m_content, field, liftMargin);
        else if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete)
            (this->*check)(field.string());
    });
}

int RegisterView::code() const {
    return m_codeText->tag();
}

void RegisterView::onEnter() {
    ViewBase::onEnter();
    if (const ViewData* data = viewData(); data && data->getInt("Code") != 0)
        AccountRules::showCode(*m_codeText, data->getInt("Code"));
}

// Covered by the picker or the nickname step: the count-down ends.
void RegisterView::onExit() {
    ViewBase::onExit();
    if (m_countDown)
        m_countDown->end();
}

void RegisterView::checkPhoneFormate(const std::string& text) {
    m_phoneMessage->setString(AccountRules::phoneMessage(text));
    checkCanPermission();
}

void RegisterView::checkPassword(const std::string& text) {
    m_passwordMessage->setString(AccountRules::passwordMessage(text));
    checkCanPermission();
}

void RegisterView::checkCode(const std::string& /*text*/) {
    checkCanPermission();
}

// The one gate of the SMS button and the register word. It does not look at the count-down: an edit that passes
// turns the button on while its title still counts.
void RegisterView::checkCanPermission() {
    const bool accountPasses = m_phoneMessage->string().empty() && m_passwordMessage->string().empty() &&
                               !m_phoneField->string().empty() && !m_passwordField->string().empty();
    m_smsButton->setEnabled(accountPasses);
    m_registerItem->setEnabled(accountPasses && !m_verifyField->string().empty());
}

void RegisterView::sendGetSmsAndCheck(int code, const std::string& phone) {
    AccountService::sendSms(*this, code, phone, AccountService::kRegistration,
                            [this](bool ok, const std::string& body) { onSmsCallback(ok, body); });
}

// A refused code ends the count-down, so that the player may ask again at once.
void RegisterView::onSmsCallback(bool ok, const std::string& body) {
    const WebApiReply reply(body);
    if (!ok || !reply.parsed() || reply.errcode() == 0)
        return;
    AccountService::showRefusal(reply.errcode());
    if (m_countDown)
        m_countDown->end();
}

void RegisterView::sendRegister(int code, const std::string& phone, const std::string& password,
                                const std::string& sms) {
    AccountService::sendRegister(*this, {.code = code, .phone = phone, .password = password}, sms,
                                 [this](bool ok, const std::string& body) { onRegisterCallback(ok, body); });
}

void RegisterView::onRegisterCallback(bool ok, const std::string& body) {
    AccountService::finishRegistration(
        ok, body, kEmptyReplyLog,
        {.code = code(), .phone = m_phoneField->string(), .password = m_passwordField->string()});
}

}  // namespace zavolo
