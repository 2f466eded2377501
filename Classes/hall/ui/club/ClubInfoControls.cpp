// The member and owner controls of the club detail screen: the alert and member-verification switches, clearing the
// club's chat history, and for the club's owner the membership-request mail with its badge and the Edit word. A
// switch that is ticked shows its setting off.
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/MenuItemWord.h"
#include "core/view/MessageBox.h"
#include "core/view/RedSign.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/clubMessageInfo.h"
#include "hall/data/clubs/clubSettingInfo.h"
#include "hall/data/message/ChatMsgData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/club/ClubInfoLayer.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {

// Runs once, while the screen is built. The handlers read m_clubID when they are tapped, so the
// same wiring serves each club shown later.
void ClubInfoLayer::initControls() {
    m_alertSwitch->onSelect([this](bool selected) { onClickNoticeNew(selected); });
    m_verifySwitch->onSelect([this](bool selected) { onClickNewMemberNotice(selected); });
    m_deleteRecord->onClick([this] { onClickDeleteRecord(); });
    m_mail->onClick([this] { onClickMail(); });
}

// Once the club's whole record has come.
void ClubInfoLayer::initOwnerControls() {
    if (!m_full)
        return;
    // A newAlerts of 1 leaves the alert switch clear and any other value ticks it; a verification
    // of 0 ticks the second switch.
    m_alertSwitch->setSelected(m_full->newAlerts != 1);
    m_verifySwitch->setSelected(m_full->verification == 0);
    ClubDataManager& clubs = *ClubDataManager::getInstance();
    // The two switches above are set for each member; what follows is built for the owner alone
    // and taken down by cleanOwnerControls.
    if (!clubs.changeIsOwner(m_clubID))
        return;
    m_mail->setVisible(true);
    m_badge = RedSign::create(child<Widget>(m_mail, "imgMail"));
    if (m_badge) {
        if (const ClubData* club = clubs.getClubDataById(m_clubID))
            m_badge->setMsgCount(club->getIsNewAlerts());
    }
    observe(notification::kClubItemNewMsgUpdate, [this](const Payload& payload) { onRefreshMsgBack(payload); });
    TopBar top(*m_bar, TopBar::kSocialNames);
    MenuItemWord* edit = top.addActionWord(text("Edit"), [this] { onClickEdit(); });
    // The node that holds the word is kept, not the word, so that removing it later takes the
    // whole entry off the bar.
    m_editMenu = edit ? edit->parent() : nullptr;
}

// Takes down what initOwnerControls built, before another club is shown. The pointers are nulled,
// so a call for a club without these controls finds nothing to remove and a late badge update is
// ignored.
void ClubInfoLayer::cleanOwnerControls() {
    stopObserving(notification::kClubItemNewMsgUpdate);
    m_mail->setVisible(false);
    if (m_badge) {
        m_badge->removeFromParent();
        m_badge = nullptr;
    }
    if (m_editMenu) {
        m_editMenu->removeFromParent();
        m_editMenu = nullptr;
    }
}

void ClubInfoLayer::onClickNoticeNew(bool selected) {
    // The tick is inverted on its way out, as it is on its way in: ticked sends 0, clear sends 1.
    SendHallMsg::sendClubConfig(m_clubID, selected ? 0 : 1);
}

void ClubInfoLayer::onClickNewMemberNotice(bool selected) {
    // Ticked sends false. The answer comes to onNewMemberVerificationCallBack, which sets the
    // switch again from the server's value.
    SendHallMsg::sendClubMemberVerificationSetting(m_clubID, !selected);
}

// Takes the server's word for the state, ticking the switch when `on` is 0. An answer for another
// club is ignored.
void ClubInfoLayer::onNewMemberVerificationCallBack(const Payload& payload) {
    const auto answer = payload.record<wire::ClubVerificationBack>();
    if (answer && answer->clubID == m_clubID)
        m_verifySwitch->setSelected(answer->on == 0);
}

void ClubInfoLayer::onClickDeleteRecord() {
    MessageBox::Show(text("IsCleanChatLog"), "", MessageBox::ButtonsYesNo,
                     guarded([this](MessageBox::MessageBoxResult result) {
                         if (result == MessageBox::ResultYes)
                             MsgDataManager::getInstance()->removeChatMsgData(
                                 ChatMsgData::makeLocalFileKey(m_clubID, ChatMsgData::FromClub));
                     }));
}

void ClubInfoLayer::onClickMail() {
    if (!m_full)
        return;
    clubMessageInfo* requests = clubMessageInfo::create();
    requests->m_clubID = m_full->clubID;
    requests->m_clubName = m_full->clubName.str();
    requests->m_clubType = requests->m_clubName;
    // True while a place is left: 49 members of 50 give true, 50 of 50 give false.
    requests->m_hasRoom = m_full->memberCount < m_full->memberLimit;
    ViewManager::getInstance()->GotoView("ClubMessageLayer", requests, ViewManager::Default, kSeconds);
}

// The payload carries just a club ID; the count itself is read from the club manager. The badge
// changes only if that ID is the shown club's and the owner controls are up.
void ClubInfoLayer::onRefreshMsgBack(const Payload& payload) {
    const std::optional<int> id = payload.integer();
    const ClubData* club = id ? ClubDataManager::getInstance()->getClubDataById(*id) : nullptr;
    if (id && club && m_badge && m_full && *id == m_full->clubID)
        m_badge->setMsgCount(club->getIsNewAlerts());
}

// The settings view gets copies of the texts, so nothing typed there touches the held record. A
// change reaches this screen through initClubSettingCallBack.
void ClubInfoLayer::onClickEdit() {
    if (!m_full)
        return;
    clubSettingInfo* setting = clubSettingInfo::create();
    setting->m_clubID = m_full->clubID;
    setting->m_clubName = m_full->clubName.str();
    setting->m_introduce = m_full->introduction.str();
    ViewManager::getInstance()->GotoView("ClubSettingView", setting, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
