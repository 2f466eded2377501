#pragma once

#include <vector>

#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"

namespace zavolo {

// Opens a club's members list: the club's founder and counts as the detail screen knew them, and the members it has
// received so far (pages and joins, in arrival order, less those removed since).
class clubMemberInfo : public clubBaseInfo {
public:
    static clubMemberInfo* create() { return make<clubMemberInfo>(); }

    int m_createrID = 0;
    int m_memberCount = 0;
    int m_memberLimit = 0;
    std::vector<wire::CMD_SC_GetClubMemberInfoBack> m_memberList;
};

}  // namespace zavolo
