/*
 * Turns each fixed-size record of a circle list into a group of its own and files it in a map by
 * group id.
 */
#include "hall/data/circle/CricleDataManager.h"

#include "hall/data/circle/CricleMessages.h"

namespace zavolo {

void CricleDataManager::loadCricleListData(const void* data, unsigned short len) {
    using Record = wire::CMD_CS_GetCricleList_Back;
    // A record is 580 bytes: 1160 bytes give two groups, but 1161 give none, not even the whole
    // ones. An empty list passes.
    if (!data || len % sizeof(Record) != 0) {
        logWarning(
            "CricleDataManager: a circle list of {} bytes failed \"len % sizeof(CMD_CS_GetCricleList_Back) == 0\"",
            len);
        return;
    }
    for (const Record& record : readRecords<Record>(ByteView(static_cast<const std::uint8_t*>(data), len))) {
        auto* group = make<GroupData>();
        group->setGroupID(record.groupID);
        group->setGroupName(record.groupName.str());
        group->setMembers(record.members.str());
        addCricleToList(group);
    }
}

void CricleDataManager::addCricleToList(GroupData* group) {
    // This comes before the count, so a repeated id does not raise it.
    if (!group || m_groups.contains(group->getGroupID()))
        return;
    ++m_cricleCount;
    m_groups.emplace(group->getGroupID(), group);
}

void CricleDataManager::delCricleDataFromList(int groupID) {
    m_groups.erase(groupID);
}

}  // namespace zavolo
