#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/wire/Wire.h"

namespace zavolo::wire {

// How the server describes a table: in a create success, in the configuration sent on entry and in a club's game
// list.
struct TableRecord {
    WireU16 createType;
    WireInt gameFromID;
    FixedText<64> gameFromName;
    WireU16 gameType;
    WireU16 gameID;
    WireU16 gameState;
    WireInt gameCode;
    WireInt createrID;
    // Seconds since the epoch.
    WireInt createTime;
    FixedText<64> createrName;
    FixedText<64> gameName;
    WireInt enterScore;
    WireInt feeScore;
    std::uint8_t isControlBuyScore;
    // Minutes.
    WireInt gameTime;
    std::uint8_t isInsurance;
    WireU16 smallBlind;
    WireU16 bigBlind;
    WireU16 minEnterRate;
    WireU16 maxEnterRate;
};
static_assert(sizeof(TableRecord) == 238);
static_assert(offsetof(TableRecord, gameType) == 70 && offsetof(TableRecord, createrName) == 88);
static_assert(offsetof(TableRecord, gameTime) == 225 && offsetof(TableRecord, maxEnterRate) == 236);

// How full one table of a club's game list is (208/2, one entry a table).
struct TablePlayerCount {
    WireInt targetID;
    WireInt gameCode;
    std::uint8_t targetKind;
    std::uint8_t players;
    std::uint8_t seats;
};
static_assert(sizeof(TablePlayerCount) == 11);

}  // namespace zavolo::wire
