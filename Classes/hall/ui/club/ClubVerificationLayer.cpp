/*
 * Keeps its own copy of a raw club block and reads the id and the name out of it on demand.
 * Sending only posts the request; the prompt is raised later by the notification, and when it ends
 * it runs m_back, just as the back button does.
 */
#include "hall/ui/club/ClubVerificationLayer.h"

#include <cstring>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "hall/data/UserData.h"
#include "hall/ui/friends/RequestPage.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/Wire.h"

namespace zavolo {
namespace {

constexpr std::size_t kNameOffset = 4;

}  // namespace

ClubVerificationLayer* ClubVerificationLayer::create(const void* club, std::function<void()> back) {
    auto* layer = make<ClubVerificationLayer>();
    return layer && layer->initWithTarget(club, std::move(back)) ? layer : nullptr;
}

bool ClubVerificationLayer::initWithTarget(const void* club, std::function<void()> back) {
    if (!club)
        return false;
    // The caller's block must be at least kBlockSize bytes long, as that many are copied whatever
    // it holds.
    std::memcpy(m_club.data(), club, kBlockSize);
    // clubName() reads up to the first zero byte; this one ends it inside the array even if the
    // block has none.
    m_club.back() = 0;
    m_back = std::move(back);
    m_verification = RequestPage::build(
        *this, text("ClubVerify"), [this] { onClickBack(); }, [this] { onClickSendVerification(); });
    if (!m_verification)
        return false;
    observe(notification::kClubAddReqUpdate, [this] { sendVerificationInfo(); });
    return true;
}

void ClubVerificationLayer::onExit() {
    stopObservingAll();
    Layer::onExit();
}

int ClubVerificationLayer::clubID() const {
    const auto id = readRecord<WireInt>(ByteView(m_club.data(), m_club.size()));
    return id ? id->value() : 0;
}

std::string ClubVerificationLayer::clubName() const {
    return reinterpret_cast<const char*>(m_club.data() + kNameOffset);
}

void ClubVerificationLayer::onClickBack() {
    // The owner's function removes this layer, so nothing here may use a member after the call.
    if (m_back)
        m_back();
}

void ClubVerificationLayer::onClickSendVerification() {
    SendHallMsg::sendApplyJoinClubReq(UserData::getInstance()->getUserID(), clubID(),
                                      RequestPage::words(m_verification));
}

// The request went out: say so over this page, and close once the prompt has been read.
void ClubVerificationLayer::sendVerificationInfo() {
    RequestPage::showSent(*this, clubName(), text("VerifyClubMessage1"), [this] { onClickBack(); });
}

}  // namespace zavolo
