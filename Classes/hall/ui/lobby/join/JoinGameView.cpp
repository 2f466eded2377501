/*
 * Builds the code entry screen from its layout and ties the join button to the shared code check
 * and request. A tap runs checkInviteCode() first and sends only a positive result, so a refused
 * code never reaches the network.
 */
#include "hall/ui/lobby/join/JoinGameView.h"

#include "core/Languages.h"
#include "core/view/TopBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/lobby/join/InviteCode.h"

namespace zavolo {

JoinGameView* JoinGameView::create() {
    RefPtr<JoinGameView> view = makeRef<JoinGameView>();
    if (!view->init())
        return nullptr;
    // The reference passes to the autorelease pool, and leak() keeps the RefPtr from releasing it
    // a second time.
    view->autorelease();
    return view.leak();
}

bool JoinGameView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);

    if (Node* bar = child<Node>(root, "img_top_bg")) {
        TopBar top(*bar);
        top.setTitle(text("JoinGame"));
        top.addBackWord();
    }
    if (auto* message = child<Text>(root, "txt_message"))
        message->setString(text("JoinGameDescription"));
    m_inviteCode = child<TextField>(root, "txf_invitecode");
    if (m_inviteCode)
        m_inviteCode->setPlaceholder(text("InvitationCode"));
    if (auto* join = child<Button>(root, "btn_join")) {
        join->setTitleText(text("WordJoin"));
        join->onClick([this] {
            // The scan accepts a sign, so "-12345" comes back as -12345 and is stopped here,
            // without a message.
            if (const int code = checkInviteCode(); code > 0)
                sendGetGameConfig(code);
        });
    }
    return true;
}

int JoinGameView::checkInviteCode() {
    // A layout without the field reads as empty text and gets the same message as an empty field.
    const std::optional<int> code = InviteCode::read(m_inviteCode ? m_inviteCode->string() : std::string());
    return code.value_or(0);
}

void JoinGameView::sendGetGameConfig(int code) {
    InviteCode::sendGetGameConfig(code);
}

}  // namespace zavolo
