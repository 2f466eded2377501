#include "hall/ui/club/ClubVerificationLayer.h"

#include <cstring>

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
#include "protocol/wire/Wire.h"

namespace zavolo {
namespace {

// Handed to the prompt, which shows no picture.
constexpr const char* kPromptIcon = "res/common/clubitem/CLUB-6@2x.png";
constexpr int kPromptZ = 100;
constexpr std::size_t kNameOffset = 4;

}  // namespace

ClubVerificationLayer* ClubVerificationLayer::create(const void* club, std::function<void()> back) {
    auto* layer = make<ClubVerificationLayer>();
    return layer && layer->initWithTarget(club, std::move(back)) ? layer : nullptr;
}

bool ClubVerificationLayer::initWithTarget(const void* club, std::function<void()> back) {
    if (!club)
        return false;
    std::memcpy(m_club.data(), club, kBlockSize);
    m_club.back() = 0;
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
        top.setTitle(text("ClubVerify"));
        MenuItemWord* cancel = top.addBackWord([this] { onClickBack(); }, text("Cancel"));
        cancel->setPosition(kCancelX, cancel->position().y);
        top.addActionWord(text("Send"), [this] { onClickSendVerification(); });
    }
    observe(notification::kClubAddReqUpdate, [this] { sendVerificationInfo(); });
    return true;
}

void ClubVerificationLayer::onExit() {
    stopObservingAll();
    Layer::onExit();
}

int ClubVerificationLayer::clubID() const {
    return readRecord<WireInt>(ByteView(m_club.data(), m_club.size()))->value();
}

std::string ClubVerificationLayer::clubName() const {
    return reinterpret_cast<const char*>(m_club.data() + kNameOffset);
}

void ClubVerificationLayer::onClickBack() {
    if (m_back)
        m_back();
}

void ClubVerificationLayer::onClickSendVerification() {
    const std::string words = m_verification ? m_verification->string() : "";
    SendHallMsg::sendApplyJoinClubReq(UserData::getInstance()->getUserID(), clubID(),
                                      Util::getStrWithCountLimit(words, kMostTextBytes));
}

// The request went out: say so over this page, and close once the prompt has been read.
void ClubVerificationLayer::sendVerificationInfo() {
    ApplyAddPromptLayer* prompt = ApplyAddPromptLayer::create();
    if (!prompt)
        return;
    prompt->initPromptInfo(kPromptIcon, clubName().c_str(), text("VerifyClubMessage1").c_str());
    prompt->addPromptCloseHandle([this] { onClickBack(); });
    addChild(prompt, kPromptZ);
}

}  // namespace zavolo
