#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/wire/Wire.h"

// The friends records that the server sends under main 102 and that the friend list reads. The friend screens read
// the others from the bytes they are lent.
namespace zavolo::wire {

// 15: one friend of the list; the reply is a whole number of them.
struct CMD_SC_GetFriendListBack {
    WireInt friendID;
    WireInt faceID;
    FixedText<64> nickname;
    FixedText<20> loginTime;
    FixedText<128> introduction;
    WireInt gender;
};
static_assert(sizeof(CMD_SC_GetFriendListBack) == 224);

// 12: a new friend; the list's record without the gender.
struct FriendAddedBack {
    WireInt friendID;
    WireInt faceID;
    FixedText<64> nickname;
    FixedText<20> loginTime;
    FixedText<128> introduction;
};
static_assert(sizeof(FriendAddedBack) == 220);

// 13: a friendship ended; the reply is a whole number of them and the first one counts.
struct CMD_SC_DeleteFriendBack {
    WireInt userID;
    WireInt friendID;
};
static_assert(sizeof(CMD_SC_DeleteFriendBack) == 8);

// 14: the head of one user's details, which a whole number of club records follows. The friend flag is set when
// the user is a friend of the signed-in user; a gender of 0 is a woman.
struct CMD_SC_GetFriendInfoBack {
    std::uint8_t isFriend;
    WireInt userID;
    std::uint8_t unread5[4];
    std::uint8_t gender;
    std::uint8_t unread10;
    FixedText<64> nickname;
    WireI64 score;
    FixedText<128> signature;
};
static_assert(sizeof(CMD_SC_GetFriendInfoBack) == 211);
static_assert(offsetof(CMD_SC_GetFriendInfoBack, gender) == 9 && offsetof(CMD_SC_GetFriendInfoBack, nickname) == 11);
static_assert(offsetof(CMD_SC_GetFriendInfoBack, score) == 75 && offsetof(CMD_SC_GetFriendInfoBack, signature) == 83);

// 10: one user that a search found; the reply is a whole number of them. The friend request screen takes the same
// record for its target, and its openers that have only an id and a name fill those two and leave the rest zero.
struct CMD_SC_SearchFriendBack {
    std::uint8_t isFriend;
    // Handed to the profile screen, with secondValue, and not read otherwise.
    std::uint8_t firstValue;
    WireInt userID;
    WireInt secondValue;
    std::uint8_t unread10[9];
    FixedText<64> nickname;
    std::uint8_t unread83[128];
};
static_assert(sizeof(CMD_SC_SearchFriendBack) == 211);
static_assert(offsetof(CMD_SC_SearchFriendBack, userID) == 2 && offsetof(CMD_SC_SearchFriendBack, nickname) == 19);

// 18: one friend request to the signed-in user; the reply is a whole number of them.
struct CMD_SC_GetApplyListBack {
    static constexpr std::int32_t kWaiting = 0;
    static constexpr std::int32_t kAccepted = 1;

    WireInt userID;
    std::uint8_t unread4[4];
    // Handed to the profile screen and not read otherwise.
    WireInt secondValue;
    FixedText<64> nickname;
    FixedText<128> verification;
    // kWaiting, kAccepted; any other value counts as handled and not accepted.
    WireInt state;
};
static_assert(sizeof(CMD_SC_GetApplyListBack) == 208);
static_assert(offsetof(CMD_SC_GetApplyListBack, nickname) == 12 && offsetof(CMD_SC_GetApplyListBack, state) == 204);

// 19: a friend request was taken off the signed-in user's list.
struct NewFriendRemovedBack {
    WireInt userID;
    // Who had sent the request.
    WireInt applicantID;
};
static_assert(sizeof(NewFriendRemovedBack) == 8);

// 17, and after the head of 14: one club that a user belongs to; a reply is a whole number of them.
struct CMD_SC_GetFriendClubListBack {
    WireInt clubID;
    FixedText<64> clubName;
    WireInt memberCount;
    WireInt memberLimit;
    FixedText<12> area;
};
static_assert(sizeof(CMD_SC_GetFriendClubListBack) == 88);
inline constexpr std::size_t kFriendClubRecordSize = sizeof(CMD_SC_GetFriendClubListBack);

}  // namespace zavolo::wire
