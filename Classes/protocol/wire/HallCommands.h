#pragma once

#include <cstdint>

#include "protocol/wire/Wire.h"

// The hall commands that the client sends: signing in, friends, clubs, hall chat, the user's own settings, standings
// and the shop's exchange. Many carry only the user's id, or two ids, and share a record.
namespace zavolo::wire {

// 101/2, 101/3, 101/4, 102/6, 102/7, 104/3, 104/16, 104/18, 104/19, 106/5, 107/1
struct IdReq {
    WireInt id;
};
static_assert(sizeof(IdReq) == 4);

// 102/3, 102/5, 102/8, 104/4, 104/7, 104/8, 104/15, 104/17, 106/2
struct TwoIdReq {
    WireInt first;
    WireInt second;
};
static_assert(sizeof(TwoIdReq) == 8);

// 102/1, 104/6, 104/25
struct TwoIdFlagReq {
    WireInt first;
    WireInt second;
    std::uint8_t flag;
};
static_assert(sizeof(TwoIdFlagReq) == 9);

// 104/13
struct ThreeIdReq {
    WireInt first;
    WireInt second;
    WireInt third;
};
static_assert(sizeof(ThreeIdReq) == 12);

// 101/1
struct LoginReq {
    WireInt memberID;
    std::uint8_t flag;
    WireInt faceID;
    FixedText<64> name;
};
static_assert(sizeof(LoginReq) == 73);

// 102/2 a friend request, 104/5 a request to join a club.
struct ApplyReq {
    WireInt userID;
    WireInt targetID;
    FixedText<128> text;
};
static_assert(sizeof(ApplyReq) == 136);

// 102/4
struct SearchFriendReq {
    WireInt userID;
    FixedText<64> key;
};
static_assert(sizeof(SearchFriendReq) == 68);

// 104/1
struct CreateClubReq {
    WireInt userID;
    FixedText<64> name;
    FixedText<12> text;
};
static_assert(sizeof(CreateClubReq) == 80);

// 104/2
struct SearchClubByNameReq {
    FixedText<64> name;
    WireInt offset;
    WireInt count;
};
static_assert(sizeof(SearchClubByNameReq) == 72);

// 104/12
struct ClubSettingReq {
    WireInt userID;
    WireInt clubID;
    FixedText<64> name;
    FixedText<512> introduce;
};
static_assert(sizeof(ClubSettingReq) == 584);

// 104/14
struct SearchClubByAreaReq {
    FixedText<12> area;
    WireInt offset;
    WireInt count;
};
static_assert(sizeof(SearchClubByAreaReq) == 20);

// 105/1 and 199/10: the head of a chat message that the client sends, to a hall conversation or to a table (whose
// code is the target); the JSON length, the JSON text and any voice bytes follow.
struct ChatReqHead {
    std::uint8_t fromType;
    WireInt senderID;
    WireInt targetID;
    std::uint8_t msgType;
    WireU16 bodyLength;
};
static_assert(sizeof(ChatReqHead) == 12);

// 106/1
struct UserInfoSettingReq {
    WireInt userID;
    FixedText<64> name;
    WireInt gender;
    FixedText<128> signature;
};
static_assert(sizeof(UserInfoSettingReq) == 200);

// 106/3
struct CheckChatReq {
    std::uint8_t fromType;
    WireInt targetID;
    WireInt userID;
};
static_assert(sizeof(CheckChatReq) == 9);

// 107/2
struct GameStandingsReq {
    WireInt userID;
    // 1 games newer than the time, 0 older.
    std::uint8_t newer;
    // Seconds since the epoch.
    WireInt time;
};
static_assert(sizeof(GameStandingsReq) == 9);

// 110/2
struct ShopExchangeReq {
    WireU16 exchangeID;
    WireInt userID;
};
static_assert(sizeof(ShopExchangeReq) == 6);

}  // namespace zavolo::wire
