/*
 * Holds a request's target and a way back while the player writes. Sending passes the words to the
 * network and leaves the screen open; the notification that follows shows the prompt, whose end
 * runs the same way back as the back button.
 */
#include "hall/ui/friends/FriendVerificationLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/ui/friends/RequestPage.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

// One byte less than the nickname field holds, so a name cut to this limit does not fill it.
constexpr int kNicknameBytes = sizeof(wire::CMD_SC_SearchFriendBack::nickname) - 1;

}  // namespace

FriendVerificationLayer* FriendVerificationLayer::create(const wire::CMD_SC_SearchFriendBack& target,
                                                         std::function<void()> back) {
    // make() has set the base view up.
    auto* screen = make<FriendVerificationLayer>();
    return screen && screen->initWithTarget(target, std::move(back)) ? screen : nullptr;
}

wire::CMD_SC_SearchFriendBack FriendVerificationLayer::recordFor(int userID, std::string_view name) {
    // The braces zero the record first, so fields other than the id and the nickname hold no
    // leftover values.
    wire::CMD_SC_SearchFriendBack record{};
    record.userID = userID;
    record.nickname = Util::getStrWithCountLimit(std::string(name), kNicknameBytes);
    return record;
}

bool FriendVerificationLayer::initWithTarget(const wire::CMD_SC_SearchFriendBack& target, std::function<void()> back) {
    m_target = target;
    m_back = std::move(back);
    m_verification = RequestPage::build(
        *this, text("FriendsVerify"), [this] { onClickBack(); }, [this] { onClickSendVerification(); });
    if (!m_verification)
        return false;
    observe(notification::kFriendVerificationUpdate, [this] { sendVerificationInfo(); });
    return true;
}

void FriendVerificationLayer::onClickBack() {
    // Running m_back may remove this screen from its parent, as FriendRequestSlot::close does, so
    // nothing here may use the screen's members afterwards.
    if (m_back)
        m_back();
}

void FriendVerificationLayer::onClickSendVerification() {
    SendHallMsg::sendApplyAddFriendReq(UserData::getInstance()->getUserID(), m_target.userID,
                                       RequestPage::words(m_verification));
}

// The request went out: say so over this screen, and go back once the prompt has been read.
void FriendVerificationLayer::sendVerificationInfo() {
    RequestPage::showSent(*this, m_target.nickname.str(), text("SendFriendApply"), [this] { onClickBack(); });
}

}  // namespace zavolo
