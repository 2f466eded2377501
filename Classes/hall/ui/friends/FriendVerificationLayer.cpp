#include "hall/ui/friends/FriendVerificationLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/MenuItemWord.h"
#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/ui/friends/ApplyAddPromptLayer.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

// Handed to the prompt, which shows no picture.
constexpr const char* kPromptIcon = "res/common/clubitem/CLUB-6@2x.png";
constexpr int kPromptZ = 100;
constexpr int kNicknameBytes = sizeof(wire::CMD_SC_SearchFriendBack::nickname) - 1;

}  // namespace

FriendVerificationLayer* FriendVerificationLayer::create(const wire::CMD_SC_SearchFriendBack& target,
                                                         std::function<void()> back) {
    // make() has set the base view up.
    auto* screen = make<FriendVerificationLayer>();
    return screen && screen->initWithTarget(target, std::move(back)) ? screen : nullptr;
}

wire::CMD_SC_SearchFriendBack FriendVerificationLayer::recordFor(int userID, std::string_view name) {
    wire::CMD_SC_SearchFriendBack record{};
    record.userID = userID;
    record.nickname = Util::getStrWithCountLimit(std::string(name), kNicknameBytes);
    return record;
}

bool FriendVerificationLayer::initWithTarget(const wire::CMD_SC_SearchFriendBack& target, std::function<void()> back) {
    m_target = target;
    m_back = std::move(back);
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);

    m_verification = child<TextField>(root, "editVerification");
    if (m_verification)
        m_verification->setString(
            formatText("%s%s", text("VerifyClubMessage"), UserData::getInstance()->getUserName()));
    if (auto* prompt = child<Text>(root, "tfPrompt"))
        prompt->setString(text("FriendsRequest"));

    if (Node* bar = child<Node>(root, "imgTopBack")) {
        TopBar top(*bar, TopBar::kSocialNames);
        top.setTitle(text("FriendsVerify"));
        MenuItemWord* cancel = top.addBackWord([this] { onClickBack(); }, text("Cancel"));
        cancel->setPosition(kCancelX, cancel->position().y);
        top.addActionWord(text("Send"), [this] { onClickSendVerification(); });
    }
    observe(notification::kFriendVerificationUpdate, [this] { sendVerificationInfo(); });
    return true;
}

void FriendVerificationLayer::onClickBack() {
    if (m_back)
        m_back();
}

void FriendVerificationLayer::onClickSendVerification() {
    const std::string words = m_verification ? m_verification->string() : "";
    SendHallMsg::sendApplyAddFriendReq(UserData::getInstance()->getUserID(), m_target.userID,
                                       Util::getStrWithCountLimit(words, kMostTextBytes));
}

// The request went out: say so over this screen, and go back once the prompt has been read.
void FriendVerificationLayer::sendVerificationInfo() {
    ApplyAddPromptLayer* prompt = ApplyAddPromptLayer::create();
    if (!prompt)
        return;
    prompt->initPromptInfo(kPromptIcon, m_target.nickname.str().c_str(), text("SendFriendApply").c_str());
    prompt->addPromptCloseHandle([this] { onClickBack(); });
    addChild(prompt, kPromptZ);
}

}  // namespace zavolo
