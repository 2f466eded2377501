#pragma once

#include <cstddef>

#include "protocol/wire/Wire.h"

// The clubs records that the server sends under main 104 and that the club list reads. The club screens read the
// others from the bytes they are lent.
namespace zavolo::wire {

// 30 and 45: one club; the reply is a whole number of them.
struct CMD_CS_GetClubListBack {
    WireInt clubID;
    FixedText<64> clubName;
    WireInt unread68;
    WireInt memberCount;
    WireInt memberLimit;
    FixedText<12> area;
    FixedText<512> introduction;
    WireInt createrID;
    WireInt newAlerts;
};
static_assert(sizeof(CMD_CS_GetClubListBack) == 612);
static_assert(offsetof(CMD_CS_GetClubListBack, area) == 80 && offsetof(CMD_CS_GetClubListBack, createrID) == 604);

// 46 and 48: one club of the official or the recommended list, as the contacts tab and the join screen show it.
struct CMD_SC_GetGMClubListBack {
    WireInt clubID;
    FixedText<64> clubName;
    WireInt unread68;
    WireInt memberCount;
    WireInt memberLimit;
    std::uint8_t unread80[12];
    FixedText<512> introduction;
    std::uint8_t unread604[8];
};
static_assert(sizeof(CMD_SC_GetGMClubListBack) == 612);
static_assert(offsetof(CMD_SC_GetGMClubListBack, introduction) == 92);

// 32 and 33: one club that a search by name or by region found.
struct CMD_SC_SearchClubByAreaBack {
    WireInt clubID;
    FixedText<64> clubName;
    WireInt memberCount;
    WireInt memberLimit;
    std::uint8_t unread76[12];
    FixedText<512> introduction;
};
static_assert(sizeof(CMD_SC_SearchClubByAreaBack) == 600);
static_assert(offsetof(CMD_SC_SearchClubByAreaBack, introduction) == 88);

// 42: how many clubs the user has created, and how many the user may create.
struct ClubCountBack {
    WireInt created;
    WireInt allowed;
};
static_assert(sizeof(ClubCountBack) == 8);

// 29: the club the user has just created.
struct ClubCreatedBack {
    CMD_CS_GetClubListBack club;
    WireInt cardID;
};
static_assert(sizeof(ClubCreatedBack) == 616);

// 41: whether the user has left a club; the reply is a whole number of them and the first one counts.
struct CMD_SC_ExitClubBack {
    WireInt result;
    WireInt clubID;
};
static_assert(sizeof(CMD_SC_ExitClubBack) == 8);

// 40: a member was removed from a club.
struct ClubMemberRemovedBack {
    WireInt userID;
    WireInt clubID;
};
static_assert(sizeof(ClubMemberRemovedBack) == 8);

// 43: a club's new name and introduction.
struct ClubSettingBack {
    WireInt clubID;
    FixedText<64> clubName;
    FixedText<512> introduction;
};
static_assert(sizeof(ClubSettingBack) == 580);

// A club's new count of new messages.
struct ClubAlertSetting {
    WireInt unread0;
    WireInt clubID;
    WireInt newAlerts;
};
static_assert(sizeof(ClubAlertSetting) == 12);

// 47 (a page) and 37 (one who joined): one member of a club. The two head values go to the head and the profile.
struct CMD_SC_GetClubMemberInfoBack {
    WireInt userID;
    FixedText<64> name;
    FixedText<20> lastSignIn;
    WireInt headSecond;
    WireInt headFirst;
};
static_assert(sizeof(CMD_SC_GetClubMemberInfoBack) == 96);
static_assert(offsetof(CMD_SC_GetClubMemberInfoBack, headSecond) == 88);

// 38: one request to join a club; the reply is a whole number of them.
struct CMD_SC_GetClubApplyListBack {
    enum State : std::int32_t { Pending = 0, Accepted = 1, Refused = 2 };

    WireInt clubID;
    WireInt userID;
    FixedText<64> name;
    FixedText<128> message;
    WireInt state;
};
static_assert(sizeof(CMD_SC_GetClubApplyListBack) == 204);
static_assert(offsetof(CMD_SC_GetClubApplyListBack, message) == 72);

// 39: a request to join was deleted from a club's list.
struct ClubApplicationRemovedBack {
    WireInt clubID;
    WireInt userID;
};
static_assert(sizeof(ClubApplicationRemovedBack) == 8);
// 31: the whole of a club, as its members see it.
struct CMD_SC_GetClubInfoBack {
    WireInt clubID;
    FixedText<64> clubName;
    WireInt memberCount;
    WireInt memberLimit;
    std::uint8_t unread76[12];
    FixedText<512> introduction;
    WireInt createrID;
    WireInt createrHeadSecond;
    FixedText<64> createrName;
    FixedText<24> createTime;
    WireInt newAlerts;
    std::uint8_t verification;
    std::uint8_t unread701[4];
    WireInt cardID;
};
static_assert(sizeof(CMD_SC_GetClubInfoBack) == 709);
static_assert(offsetof(CMD_SC_GetClubInfoBack, createrName) == 608 && offsetof(CMD_SC_GetClubInfoBack, cardID) == 705);

// 34: a club as anybody may see it; the reply is a whole number of them and the first one counts.
struct CMD_SC_GetClubSimpleInfoBack {
    WireInt clubID;
    FixedText<64> clubName;
    WireInt memberCount;
    WireInt memberLimit;
    std::uint8_t unread76[12];
    FixedText<512> introduction;
    std::uint8_t unread600[4];
    FixedText<64> createrName;
    FixedText<20> createTime;
};
static_assert(sizeof(CMD_SC_GetClubSimpleInfoBack) == 688);
static_assert(offsetof(CMD_SC_GetClubSimpleInfoBack, createTime) == 668);

// 36: how the user stands to the club last asked about: 1 is a member.
struct ClubBelongBack {
    WireInt relation;
};
static_assert(sizeof(ClubBelongBack) == 4);

// 55: whether a club asks its founder before it takes a new member.
struct ClubVerificationBack {
    WireInt unread0;
    WireInt clubID;
    std::uint8_t on;
};
static_assert(sizeof(ClubVerificationBack) == 9);

}  // namespace zavolo::wire
