/*
 * Takes the account just registered, asks for a nickname and passes both on to the login view; it
 * sends nothing to the service itself. init builds the form, and onEnter then copies the account
 * out of the view data. Each edit runs through checkNickname, which sets the message and the
 * confirm item together, and the confirm item calls sendEditNickname.
 */
#include "hall/ui/account/EditNicknameView.h"

#include "core/Languages.h"
#include "core/view/KeyboardLift.h"
#include "core/view/MenuItemWord.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/account/AccountRules.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

}  // namespace

EditNicknameView* EditNicknameView::create() {
    return make<EditNicknameView>();
}

EditNicknameView::~EditNicknameView() {
    // The lift was given this view, its content and its field to follow, so it must not go on
    // after they are gone.
    KeyboardLift::stop();
}

bool EditNicknameView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);

    auto* content = child<Layout>(root, "ly_content");
    auto* field = child<TextField>(content, "txf_nickname");
    m_messageText = child<Text>(content, "txt_nickname_message");
    Node* bar = child<Node>(root, "img_top_bg");
    if (!field || !m_messageText || !bar)
        return false;
    field->setPlaceholder(text("NickName"));
    // The handler reaches the confirm item through the member when an event comes, so it can be
    // set before the item is made below. Only inserts and deletes change the text and need a
    // check.
    field->onEvent([this, content, field](TextFieldEvent event) {
        if (event == TextFieldEvent::Attach)
            KeyboardLift::follow(*this, *content, *field, kLiftMargin);
        else if (event == TextFieldEvent::Insert || event == TextFieldEvent::Delete)
            checkNickname(field->string());
    });
    m_messageText->setString("");

    TopBar top(*bar);
    top.setTitle(text("TitleNicknameView"));
    // Back on the registration screen, whose form is as it was left.
    top.addBackWord();
    m_confirmItem = top.addActionWord(text("Register"), [this, field] { sendEditNickname(field->string()); });
    // The field starts empty, which is not a valid nickname, but no message is shown until the
    // player types.
    m_confirmItem->setEnabled(false);
    return true;
}

void EditNicknameView::onEnter() {
    ViewBase::onEnter();
    // Entering without view data leaves the members as they are, so an account copied earlier is
    // kept.
    if (const ViewData* data = viewData()) {
        m_memberId = data->getInt("id");
        m_code = data->getInt("code");
        m_phone = data->getString("phone");
        m_password = data->getString("password");
    }
    setUserData(nullptr);
}

void EditNicknameView::checkNickname(const std::string& nickname) {
    const std::string message = AccountRules::nicknameMessage(nickname);
    m_messageText->setString(message);
    // The item is enabled exactly when there is no message, which is what keeps a nickname over
    // the length limit from being sent.
    m_confirmItem->setEnabled(message.empty());
}

// The nickname and the new account go back to the login view at the root of the stack.
void EditNicknameView::sendEditNickname(const std::string& nickname) {
    // Only emptiness is tested again here, with a text of its own that differs from the one shown
    // while typing.
    if (nickname.empty()) {
        m_messageText->setString(text("CompleteInfoMessage4"));
        return;
    }
    auto* account = make<ViewData>();
    account->setInt("id", m_memberId);
    account->setInt("code", m_code);
    account->setString("phone", m_phone);
    account->setString("password", m_password);
    account->setString("nickname", nickname);
    ViewManager::getInstance()->GotoView("LoginView", ViewManager::TreeLevel, account, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
