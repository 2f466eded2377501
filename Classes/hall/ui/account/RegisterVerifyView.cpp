#include "hall/ui/account/RegisterVerifyView.h"

#include "core/Languages.h"
#include "core/view/KeyboardLift.h"
#include "core/view/MenuItemWord.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/account/AccountService.h"
#include "net/web/WebApiReply.h"

namespace zavolo {
namespace {

constexpr const char* kEmptyReplyLog = "[error] RegisterVerifyView::sendRegister Empty httpcallback string.";

}  // namespace

RegisterVerifyView* RegisterVerifyView::create() {
    return make<RegisterVerifyView>();
}

RegisterVerifyView::~RegisterVerifyView() {
    HttpHelper::clean(this);
    KeyboardLift::stop();
}

bool RegisterVerifyView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    Node* bar = child<Node>(root, "img_top_bg");
    auto* sentWord = child<Text>(root, "txt_word_1");
    m_phoneText = child<Text>(root, "txt_phone");
    m_smsButton = child<Button>(root, "btn_resend");
    auto* verifyWord = child<Text>(root, "txt_verify");
    m_verifyField = child<TextField>(root, "txf_verify");
    if (!bar || !sentWord || !m_phoneText || !m_smsButton || !verifyWord || !m_verifyField)
        return false;

    TopBar top(*bar);
    top.setTitle(text("WriteSecurityCode"));
    top.addBackWord(TopBar::goBack, text("Cancel"));
    m_submitItem = top.addActionWord(text("Submit"), [this] { sendRegister(m_verifyField->string()); });
    if (Node* words = m_submitItem->parent())
        words->setName("MenuTop");

    sentWord->setString(text("SecurityCodeMessage"));
    m_countDown.emplace(*this, *m_smsButton);
    m_smsButton->setTitleText(text("TestGetCode"));
    m_smsButton->onClick([this] {
        sendGetSms();
        m_countDown->start();
    });
    verifyWord->setString(text("PleaseEnterSecurityCode"));
    m_verifyField->setPlaceholder(text("SecurityCode"));
    m_verifyField->onEvent([this](TextFieldEvent event) {
        if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete)
            m_submitItem->setEnabled(!m_verifyField->string().empty());
    });
    m_submitItem->setEnabled(false);
    return true;
}

// The opener has asked for a code: the count-down starts with the first entry, and only then.
void RegisterVerifyView::onEnter() {
    ViewBase::onEnter();
    if (const ViewData* data = viewData()) {
        m_code = data->getInt("Code");
        m_phone = data->getString("Phone");
        m_password = data->getString("Password");
        m_phoneText->setString(m_phone);
        if (m_countDown)
            m_countDown->start();
    }
    setUserData(nullptr);
}

void RegisterVerifyView::onExit() {
    ViewBase::onExit();
    if (m_countDown)
        m_countDown->end();
}

void RegisterVerifyView::sendGetSms() {
    AccountService::sendSms(*this, m_code, m_phone, AccountService::kRegistration,
                            [this](bool ok, const std::string& body) { onSmsCallback(ok, body); });
}

// A refused code leaves the count-down running.
void RegisterVerifyView::onSmsCallback(bool ok, const std::string& body) {
    const WebApiReply reply(body);
    if (ok && reply.parsed() && reply.errcode() != 0)
        AccountService::showRefusal(reply.errcode());
}

void RegisterVerifyView::sendRegister(const std::string& sms) {
    AccountService::sendRegister(*this, {.code = m_code, .phone = m_phone, .password = m_password}, sms,
                                 [this](bool ok, const std::string& body) { onRegisterCallback(ok, body); });
}

void RegisterVerifyView::onRegisterCallback(bool ok, const std::string& body) {
    AccountService::finishRegistration(ok, body, kEmptyReplyLog,
                                       {.code = m_code, .phone = m_phone, .password = m_password});
}

}  // namespace zavolo
