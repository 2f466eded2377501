#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "core/util/ChipSum.h"

namespace zavolo {

// One club of the signed-in user, as the clubs replies give it, with its count of new messages for the red dots.
// Counted: the club list holds one reference. GL thread only.
class ClubData : public Ref {
public:
    int getClubID() const { return m_clubID; }
    std::string getClubName() const { return m_clubName; }
    // The region code of the club.
    std::string getArea() const { return m_area; }
    // The region's name in the current language; "" when the code is not a known place.
    std::string getAreaName() const { return m_areaName; }
    std::string getIntroduce() const { return m_introduce; }
    int getMemberLimit() const { return m_memberLimit; }
    int getMemberCount() const { return m_memberCount; }
    int getCreaterID() const { return m_createrID; }
    int getIsNewAlerts() const { return m_newAlerts; }
    // A club's pictures, kinds of game and members reach the screens through the replies that carry them.
    std::vector<std::string> getBackgroundList() const { return {}; }
    std::vector<int> getGameClassifyList() const { return {}; }
    std::vector<int> getMemberIDList() const { return {}; }

    void setClubID(int id) { m_clubID = id; }
    void setCardID(int id) { m_cardID = id; }
    void setClubName(std::string name) { m_clubName = std::move(name); }
    void setArea(std::string area) { m_area = std::move(area); }
    void setAreaName(std::string name) { m_areaName = std::move(name); }
    void setIntroduce(std::string introduce) { m_introduce = std::move(introduce); }
    void setMemberLimit(int limit) { m_memberLimit = limit; }
    void setMemberCount(int count) { m_memberCount = count; }
    void setCreaterID(int id) { m_createrID = id; }

    // Sets the count of new messages, never below 0. A change posts "Club_new_msg_updata", since the hall's total
    // includes it, and then "ClubItem_new_msg_updata" with the club id as an integer; no change posts nothing.
    void setIsNewAlerts(int n);
    void addNewAlerts(int n) { setIsNewAlerts(addChips(m_newAlerts, n)); }
    void subNewAlerts(int n) { setIsNewAlerts(chipsOf(static_cast<std::int64_t>(m_newAlerts) - n)); }

private:
    int m_clubID = 0;
    int m_cardID = 0;
    std::string m_clubName;
    std::string m_area;
    std::string m_areaName;
    std::string m_introduce;
    int m_memberLimit = 0;
    int m_memberCount = 0;
    int m_createrID = 0;
    int m_newAlerts = 0;
};

}  // namespace zavolo
