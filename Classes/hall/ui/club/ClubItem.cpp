/*
 * Builds one list row for a club: ClubRow lays out and fills the shared part, and this code adds
 * the request mail button for clubs the viewer owns. A tap on the row opens the club's chat, a tap
 * on the mail opens the requests screen. A notification keeps the unread badge current while the
 * row lives on the same club.
 */
#include "hall/ui/club/ClubItem.h"

#include "core/Notifications.h"
#include "core/view/RedSign.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/clubMessageInfo.h"
#include "hall/ui/club/ClubRow.h"

namespace zavolo {

ClubItem* ClubItem::create(ClubData* data, std::function<bool()> mayTap) {
    // A row whose init fails is deleted here, so callers get either null or a complete,
    // autoreleased row.
    auto* row = new ClubItem();
    if (!row->initWithInfo(data, std::move(mayTap))) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

ClubItem::~ClubItem() = default;

bool ClubItem::initWithInfo(ClubData* data, std::function<bool()> mayTap) {
    if (!Layout::init() || !data)
        return false;
    // Set before the handlers are wired, since both taps and the badge refresh read the club
    // through it.
    m_club = data;
    m_button = ClubRow::build(*this, std::move(mayTap), [this] { onClickClubItem(); });
    if (!m_button)
        return false;
    ClubRow::show(*m_button, {.id = data->getClubID(),
                              .name = data->getClubName(),
                              .memberCount = data->getMemberCount(),
                              .memberLimit = data->getMemberLimit(),
                              .introduction = data->getIntroduce()});
    auto* city = child<Text>(m_button, "tfCity");
    city->setString(data->getAreaName());
    city->setVisible(false);

    auto* mail = child<Button>(m_button, "btnMail");
    mail->onClick([this] { onClickMailItem(); });
    const bool founded = ClubDataManager::getInstance()->changeIsOwner(data->getClubID());
    mail->setVisible(founded);
    // For other clubs m_sign is never created here and nothing is observed, so onRefreshMsgBack
    // has to test it.
    if (founded) {
        m_sign = RedSign::create(child<Widget>(mail, "imgMail"));
        if (m_sign)
            m_sign->setMsgCount(data->getIsNewAlerts());
        observe(notification::kClubItemNewMsgUpdate, [this](const Payload& payload) {
            if (const auto clubID = payload.integer())
                onRefreshMsgBack(*clubID);
        });
    }
    return true;
}

void ClubItem::onClickClubItem() {
    ClubRow::openChat(m_club->getClubID(), m_club->getClubName());
}

void ClubItem::onClickMailItem() {
    clubMessageInfo* requests = clubMessageInfo::create();
    requests->m_clubID = m_club->getClubID();
    requests->m_clubName = m_club->getClubName();
    requests->m_clubType = m_club->getClubName();
    // With a limit of 50, 49 members give true and 50 give false.
    requests->m_hasRoom = m_club->getMemberCount() < m_club->getMemberLimit();
    ViewManager::getInstance()->GotoView("ClubMessageLayer", requests, ViewManager::Default, ClubRow::kSeconds);
}

void ClubItem::onRefreshMsgBack(int clubID) {
    const ClubData* club = ClubDataManager::getInstance()->getClubDataById(clubID);
    // The notice names one club but reaches each observing row, so rows of other clubs ignore it;
    // an id the manager can't find leaves the badge unchanged.
    if (club && m_sign && clubID == m_club->getClubID())
        m_sign->setMsgCount(club->getIsNewAlerts());
}

}  // namespace zavolo
