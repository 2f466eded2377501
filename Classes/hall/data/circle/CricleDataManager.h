#pragma once

#include <map>

#include "core/Singleton.h"
#include "hall/data/circle/GroupData.h"

namespace zavolo {

// The user's circles by group id, filled from circle lists. A group id is held once: the first group of an id stays.
// Kept in memory only. GL thread only.
class CricleDataManager : public Singleton<CricleDataManager> {
public:
    // Adds the groups of a run of whole records; anything else is logged and adds nothing.
    void loadCricleListData(const void* data, unsigned short len);
    // Holds the group unless its id is held already, counting each group added.
    void addCricleToList(GroupData* group);
    // Forgets the group of that id; the count stays as it was.
    void delCricleDataFromList(int groupID);

    const std::map<int, RefPtr<GroupData>>& getCricleList() const { return m_groups; }
    int getCricleCount() const { return m_cricleCount; }

private:
    std::map<int, RefPtr<GroupData>> m_groups;
    int m_cricleCount = 0;
};

}  // namespace zavolo
