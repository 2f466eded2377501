#include "hall/ui/account/ResetPasswordView.h"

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

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

}  // namespace

ResetPasswordView* ResetPasswordView::create() {
    return make<ResetPasswordView>();
}

ResetPasswordView::~ResetPasswordView() {
    KeyboardLift::stop();
}

bool ResetPasswordView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    Node* bar = child<Node>(root, "img_top_bg");
    auto* content = child<Layout>(root, "ly_content");
    auto* codeButton = child<Button>(content, "btn_code");
    m_codeText = child<Text>(codeButton, "txt_code");
    auto* phoneWord = child<Text>(content, "txt_phone");
    m_phoneField = child<TextField>(content, "txf_Phone");
    m_phoneMessage = child<Text>(content, "txt_phone_message");
    if (!bar || !m_codeText || !phoneWord || !m_phoneField || !m_phoneMessage)
        return false;

    TopBar top(*bar);
    top.setTitle(text("ResetPassword"));
    top.addBackWord(TopBar::goBack, text("Cancel"));
    m_nextItem = top.addActionWord(text("RegisterNext"), [this] { openCodeStep(); });

    codeButton->onClick([this] {
        auto* data = make<ViewData>();
        data->setInt("Code", code());
        ViewManager::getInstance()->GotoView("TelephoneCodeView", data, ViewManager::MoveInFromBottom, kSeconds);
    });
    phoneWord->setString(text("PleaseEnterPhone"));
    m_phoneField->setPlaceholder(text("WordMobile"));
    m_phoneMessage->setString("");
    m_nextItem->setEnabled(false);
    m_phoneField->onEvent([this, content](TextFieldEvent event) {
        if (event == TextFieldEvent::Attach) {
            KeyboardLift::follow(*this, *content, *m_phoneField, kLiftMargin);
        } else if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete) {
            checkPhoneFormate(m_phoneField->string());
            m_nextItem->setEnabled(m_phoneMessage->string().empty());
        }
    });
    return true;
}

void ResetPasswordView::onEnter() {
    ViewBase::onEnter();
    if (const ViewData* data = viewData(); data && data->getInt("Code") >= 1)
        AccountRules::showCode(*m_codeText, data->getInt("Code"));
}

void ResetPasswordView::checkPhoneFormate(const std::string& text) {
    m_phoneMessage->setString(AccountRules::phoneMessage(text));
}

// The number goes on as typed: the field's own check is the only gate.
void ResetPasswordView::openCodeStep() {
    auto* data = make<ViewData>();
    data->setInt("Code", code());
    data->setString("Phone", m_phoneField->string());
    ViewManager::getInstance()->GotoView("ResetPasswordVerifyView", data, ViewManager::MoveInFromBottom, kSeconds);
}

int ResetPasswordView::code() const {
    return m_codeText->tag();
}

}  // namespace zavolo
