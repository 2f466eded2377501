/*
 * Raises a negative count to 0 before comparing, so -3 on a count of 0 posts nothing.
 */
#include "hall/data/clubs/ClubData.h"

#include <algorithm>

#include "core/Notifications.h"

namespace zavolo {

void ClubData::setIsNewAlerts(int n) {
    n = std::max(n, 0);
    if (n == m_newAlerts)
        return;
    m_newAlerts = n;
    post(notification::kClubNewMsgUpdate);
    post(notification::kClubItemNewMsgUpdate, m_clubID);
}

}  // namespace zavolo
