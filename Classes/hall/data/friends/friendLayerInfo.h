#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "hall/data/friends/friendBaseInfo.h"

namespace zavolo {

// What every screen hands to the profile screen "UserInfoLayer": whose profile, and the opener's name for itself,
// such as "MyFriend", "AddFriend" or "ClubMember", which the profile compares with "AddFriend". Two values that some
// openers fill from their rows come along unread. Everything is zero, the texts empty, until the opener sets it.
// Counted.
class friendLayerInfo : public friendBaseInfo {
public:
    static constexpr std::size_t kTextSize = 512;

    // One that lives to the end of the frame unless the opened screen keeps it.
    static friendLayerInfo* create(int userID) {
        auto* info = make<friendLayerInfo>();
        info->m_userID = userID;
        return info;
    }

    // Keeps as much of `origin` as its field holds, ended by a zero byte.
    void setOrigin(std::string_view origin) {
        const std::size_t length = std::min(origin.size(), kTextSize - 1);
        std::memcpy(m_origin, origin.data(), length);
        m_origin[length] = '\0';
    }
    std::string_view origin() const { return {m_origin, strnlen(m_origin, kTextSize)}; }

    int m_firstValue = 0;
    int m_secondValue = 0;
    char m_reserved[kTextSize] = {};
    char m_origin[kTextSize] = {};
};

}  // namespace zavolo
