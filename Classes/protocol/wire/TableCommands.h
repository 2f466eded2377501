/*
 * Lays out the bodies of the table commands as packed structs that can be sent as raw bytes
 * through sendToServer. The fields are unaligned numbers, bytes and fixed texts, so the
 * declaration order is the byte order on the wire and nothing pads it. The size assertions catch a
 * lost or widened field, but not two fields of equal size in swapped places.
 */
#pragma once

#include <cstdint>

#include "protocol/wire/Wire.h"

// The table commands that the client sends: main 199 (tables and seats), 200 (within a hand), 111 (club game lists).
namespace zavolo::wire {

// 199/1
struct CreateTableReq {
    WireU16 createType;
    WireInt gameFromID;
    FixedText<64> gameFromName;
    WireU16 gameType;
    FixedText<64> gameName;
    WireInt enterScore;
    WireInt feeScore;
    std::uint8_t isControlBuyScore;
    WireInt gameTime;
    std::uint8_t isInsurance;
    WireU16 smallBlind;
    WireU16 bigBlind;
    std::uint8_t isAdvancedSetup;
    WireU16 minEnterRate;
    WireU16 maxEnterRate;
};
// The two names take 128 bytes and the numbers 31; plain aligned integers would add padding and
// break the sum.
static_assert(sizeof(CreateTableReq) == 159);

// 199/2, 3, 5 and 6.
struct TableReq {
    WireU16 gameID;
    WireInt gameCode;
    WireInt userID;
};
static_assert(sizeof(TableReq) == 10);

// 199/4
struct EnterTableReq {
    WireU16 gameID;
    // 1 from the table view, 0 from a join screen.
    WireU16 mode;
    WireInt gameCode;
    WireInt userID;
};
// Two bytes longer than TableReq: mode sits between gameID and gameCode, so one record cannot
// stand in for the other.
static_assert(sizeof(EnterTableReq) == 12);

// 199/20, 200/4, 200/5 and 200/7.
struct GameUserReq {
    WireInt gameCode;
    WireInt userID;
};
static_assert(sizeof(GameUserReq) == 8);

// 199/21 and 22.
struct SeatReq {
    WireInt gameCode;
    WireInt userID;
    WireU16 gameID;
    WireU16 chair;
};
// The same 12 bytes as EnterTableReq, but with gameCode first; the size check cannot tell them
// apart.
static_assert(sizeof(SeatReq) == 12);

// 199/24
struct BuyScoreReq {
    WireInt playerID;
    WireInt gameCode;
    WireInt score;
};
static_assert(sizeof(BuyScoreReq) == 12);

// 199/25, 26 and 29.
struct GameCodeReq {
    WireInt gameCode;
};
static_assert(sizeof(GameCodeReq) == 4);

// 199/27
struct AgreeBuyScoreReq {
    std::uint8_t agree;
    WireInt playerID;
    WireInt gameCode;
    WireInt score;
};
static_assert(sizeof(AgreeBuyScoreReq) == 13);

// 199/28
struct SetAutoBuyScoreReq {
    WireInt gameCode;
    std::uint8_t isControl;
    WireU16 minRate;
    WireU16 maxRate;
};
static_assert(sizeof(SetAutoBuyScoreReq) == 9);

// 199/30
struct PauseGameReq {
    // 1 to run, 0 to pause.
    std::uint8_t running;
    WireInt gameCode;
};
static_assert(sizeof(PauseGameReq) == 5);

// 200/1
struct AddScoreReq {
    WireInt gameCode;
    WireInt userID;
    WireInt score;
    std::uint8_t action;
};
static_assert(sizeof(AddScoreReq) == 13);

// 200/6
struct ShareHandPokerReq {
    WireInt gameCode;
    WireInt userID;
    std::uint8_t index;
    std::uint8_t show;
};
static_assert(sizeof(ShareHandPokerReq) == 10);

// 200/8: an unused slot carries amount 0 and pot 255.
struct BuyInsureReq {
    WireInt gameCode;
    WireInt userID;
    WireInt score[2];
    WireInt portIndex[2];
};
// The pots are full integers here, so 255 travels as FF 00 00 00 and not as one byte.
static_assert(sizeof(BuyInsureReq) == 24);

// 111/1
struct GameListReq {
    std::uint8_t targetKind;
    WireInt targetID;
    // Seconds since the epoch.
    WireInt since;
};
static_assert(sizeof(GameListReq) == 9);

// 111/2
struct GamePlayerCountReq {
    std::uint8_t targetKind;
    WireInt targetID;
};
static_assert(sizeof(GamePlayerCountReq) == 5);

}  // namespace zavolo::wire
