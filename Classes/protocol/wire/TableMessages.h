/*
 * Lays out the bodies of the table messages as packed structs whose declaration order is the byte
 * order received. The size assertions, with offset checks in the longer records, stop the build
 * when an edit shifts the layout. A field named unused still has to keep its place, because the
 * record's size and the offsets after it count on it.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/Wire.h"

// The table and seat messages that the server sends under main 199.
namespace zavolo::wire {

// 51
struct CreateTableFailure {
    WireInt errorCode;
};
static_assert(sizeof(CreateTableFailure) == 4);

// 52 and 54: a table started or was dismissed.
struct TableCode {
    WireInt gameCode;
};
static_assert(sizeof(TableCode) == 4);

// 53
struct StartTableError {
    WireInt gameCode;
    WireInt unused;
};
static_assert(sizeof(StartTableError) == 8);

// 55 and 57: refusals that say nothing more.
struct TableRefusal {
    WireInt unused;
};
static_assert(sizeof(TableRefusal) == 4);

// 56: a user left a table.
struct ExitTable {
    // The user comes first here, while WaitUser and UserState begin with the game code; a swap
    // would still compile, since both take four bytes.
    WireInt userID;
    WireInt gameCode;
};
static_assert(sizeof(ExitTable) == 8);

// 58
struct EnterTable {
    WireU16 gameState;
    WireInt gameCode;
};
static_assert(sizeof(EnterTable) == 6);

// 59
struct EnterTableError {
    WireInt gameCode;
    WireInt errorCode;
};
static_assert(sizeof(EnterTableError) == 8);

// 61 and 62: one user of a waiting room.
struct WaitUser {
    WireInt gameCode;
    WireInt userID;
    FixedText<64> name;
};
static_assert(sizeof(WaitUser) == 72);

// 63
struct WaitUserError {
    WireInt gameCode;
    std::uint8_t gameState;
};
static_assert(sizeof(WaitUserError) == 5);

// 70
struct BuyScoreSuccess {
    WireInt playerID;
    WireInt gameCode;
    WireInt score;
};
static_assert(sizeof(BuyScoreSuccess) == 12);

// 71
struct BuyScoreError {
    WireInt gameCode;
    WireInt errorCode;
};
static_assert(sizeof(BuyScoreError) == 8);

// 73
struct BuyScoreWait {
    WireInt gameCode;
    WireU16 leftTime;
};
static_assert(sizeof(BuyScoreWait) == 6);

// 74: one buy-in waiting for the owner's answer.
struct BuyScoreApply {
    WireInt gameCode;
    WireInt playerID;
    FixedText<64> name;
    WireInt score;
    WireInt leftTime;
};
// 4 + 4 + 64 + 4 + 4 = 80. AgreeBuyScoreReq carries the same player, game and score, but puts
// playerID before gameCode.
static_assert(sizeof(BuyScoreApply) == 80);

// 81: one player of the table.
struct UserInfo {
    WireInt playerID;
    std::uint8_t gender;
    FixedText<64> name;
    WireInt gameCode;
    WireU16 gameID;
    WireU16 chair;
    std::uint8_t state;
    WireInt score;
    WireInt winCount;
    WireInt lostCount;
    WireInt drawCount;
    WireInt fleeCount;
};
static_assert(sizeof(UserInfo) == 98);
// gameCode starts after 4 + 1 + 64 = 69 bytes, an odd offset that WireInt allows; gameID and chair
// then bring state to 69 + 4 + 2 + 2 = 77.
static_assert(offsetof(UserInfo, gameCode) == 69 && offsetof(UserInfo, state) == 77);

// 102: a player's seat changed.
struct UserState {
    WireInt gameCode;
    WireInt userID;
    WireU16 gameID;
    WireU16 chair;
    std::uint8_t state;
};
static_assert(sizeof(UserState) == 13);

// 110: the whole table.
struct TableScene {
    WireInt gameCode;
    WireInt userID;
    WireInt unused;
    WireInt smallBlindScore;
    WireInt callToBlance;
    WireInt minRaise;
    WireInt chairBetScore[9];
    WireInt potScore;
    WireU16 smallBlindPlayer;
    WireU16 bigBlindPlayer;
    WireU16 actionPlayer;
    WireU16 remainOptTime;
    WireU16 optTime;
    WireU16 button;
    std::uint8_t chairState[9];
    WireInt blanceScore;
    WireInt chairTotalScore[9];
    std::uint8_t centerPoker[5];
    std::uint8_t chairHandPoker[9][2];
    std::uint8_t chairInsureState[9];
    WireInt chairInsureScore[9];
    std::uint8_t chairInsurePort[9][2];
    WireU16 insureRemainWaitTime;
    WireU16 insureWaitTime;
};
static_assert(sizeof(TableScene) == 215);
// The fields up to potScore fill 64 bytes, six 16-bit ones bring chairState to 76, and 9 + 4 + 36
// more bring centerPoker to 125.
static_assert(offsetof(TableScene, chairState) == 76 && offsetof(TableScene, centerPoker) == 125);
// From 125 come 5 + 18 + 9 bytes to 157, then 36 + 18 to 211; the last two 16-bit fields end the
// record at 215.
static_assert(offsetof(TableScene, chairInsureScore) == 157 && offsetof(TableScene, insureRemainWaitTime) == 211);

// 111
struct StatePause {
    WireInt gameCode;
    // 1 when the table runs.
    std::uint8_t running;
    WireInt timeLimit;
    WireInt errorCode;
};
static_assert(sizeof(StatePause) == 13);

// 112
struct AutoBuyScore {
    WireInt gameCode;
    std::uint8_t isControl;
    WireU16 minRate;
    WireU16 maxRate;
};
// The same layout as SetAutoBuyScoreReq, the command that carries these settings the other way.
static_assert(sizeof(AutoBuyScore) == 9);

// 113
struct StateStart {
    WireInt gameCode;
    std::uint8_t isStarted;
};
static_assert(sizeof(StateStart) == 5);

}  // namespace zavolo::wire
