#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"

namespace zavolo {

// A circle: a chat group with its name and its members as the server lists them. Counted: made with make<>().
// GL thread only.
class GroupData : public Ref {
public:
    int getGroupID() const { return m_groupID; }
    std::string getGroupName() const { return m_groupName; }
    std::string getMembers() const { return m_members; }
    // The members are not read as ids, so the list is empty.
    std::vector<int> getMemberIDList() const { return {}; }

    void setGroupID(int id) { m_groupID = id; }
    void setGroupName(std::string name) { m_groupName = std::move(name); }
    void setMembers(std::string members) { m_members = std::move(members); }

private:
    int m_groupID = 0;
    std::string m_groupName;
    std::string m_members;
};

}  // namespace zavolo
