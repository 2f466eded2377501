/*
 * Turns one search record into a row that ClubRow lays out, and sends an allowed tap to ClubRow's
 * detail screen with the id and name from the row's own copy.
 */
#include "hall/ui/club/SearchClubItem.h"

#include "engine/ui/Button.h"
#include "hall/ui/club/ClubRow.h"

namespace zavolo {

SearchClubItem* SearchClubItem::create(const wire::CMD_SC_SearchClubByAreaBack& record, std::function<bool()> mayTap) {
    auto* row = new SearchClubItem();
    if (!row->initWithInfo(record, std::move(mayTap))) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

SearchClubItem::~SearchClubItem() = default;

bool SearchClubItem::initWithInfo(const wire::CMD_SC_SearchClubByAreaBack& record, std::function<bool()> mayTap) {
    if (!Layout::init())
        return false;
    // The copy is needed because a tap comes after this call has returned, when the caller's
    // record may be gone.
    m_record = record;
    m_button = ClubRow::buildSummary(*this, ClubRow::of(record), std::move(mayTap), [this] { onClickClubItem(); });
    return m_button != nullptr;
}

void SearchClubItem::onClickClubItem() {
    ClubRow::openDetail(m_record.clubID, m_record.clubName.str());
}

}  // namespace zavolo
