#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/wire/Wire.h"

// The messages of a running hand, the insurance round and the table's closing that the server sends under main 200.
namespace zavolo::wire {

// 150
struct GameStart {
    WireInt gameCode;
    WireInt unused;
    WireU16 smallBlindPlayer;
    WireU16 bigBlindPlayer;
    WireU16 buttonPlayer;
    WireInt smallBlindScore;
    WireInt chairTotalScore[9];
    WireInt potScore;
    std::uint8_t chairState[9];
    std::uint8_t chairHandPoker[9][2];
};
static_assert(sizeof(GameStart) == 85);
static_assert(offsetof(GameStart, chairTotalScore) == 18 && offsetof(GameStart, chairHandPoker) == 67);

// 151: one action and the next player's turn.
struct Action {
    WireInt gameCode;
    WireInt unused;
    WireU16 actionChair;
    WireInt actionAddScore;
    // The actor's stack afterwards.
    WireInt actionScore;
    std::uint8_t actionOptType;
    WireU16 nextChair;
    // The next player's stack.
    WireInt nextActionScore;
    // The next player's bet in this round.
    WireInt nextActionBetScore;
    WireInt nextActionCallToBlance;
    WireInt nextActionMinRaise;
    WireInt potScore;
    // The bet to match.
    WireInt blanceScore;
};
static_assert(sizeof(Action) == 45);
static_assert(offsetof(Action, actionOptType) == 18 && offsetof(Action, nextActionBetScore) == 25);

// 153: board cards, followed by every chair's hole cards when the flip flag is set.
struct SendCard {
    WireInt gameCode;
    WireInt unused;
    std::uint8_t index;
    std::uint8_t count;
    std::uint8_t centerPoker[5];
    std::uint8_t isFlipHandPoker;
};
static_assert(sizeof(SendCard) == 16);

struct ChairHandPoker {
    std::uint8_t cards[9][2];
};
static_assert(sizeof(ChairHandPoker) == 18);

// 154
struct GameEnd {
    WireInt gameCode;
    std::uint8_t unused[5];
    std::uint8_t chairShowdown[9];
    WireInt chairScore[9];
    WireInt chairWinScore[9];
    // Each chair's stack after the hand.
    WireInt chairBackScore[9];
    std::uint8_t chairHandPoker[9][2];
    std::uint8_t chairMaxPoker[9][5];
    std::uint8_t chairPatterns[9];
    std::uint8_t chairHandOrder[9];
    WireInt chairInsureScore[9];
};
static_assert(sizeof(GameEnd) == 243);
static_assert(offsetof(GameEnd, chairBackScore) == 90 && offsetof(GameEnd, chairHandOrder) == 198);

// The head of the lists 157, 158, 159 and 162.
struct ListHead {
    WireInt gameCode;
    WireInt value;
};
static_assert(sizeof(ListHead) == 8);

// 157, and the buy-in list of 160.
struct BuyScorePlayer {
    WireInt playerID;
    FixedText<64> name;
    WireInt buyScore;
    WireInt winScore;
    WireInt insureScore;
};
static_assert(sizeof(BuyScorePlayer) == 80);

// 158: one player of the last hand.
struct ReviewPlayer {
    WireInt playerID;
    FixedText<64> name;
    WireInt winScore;
    std::uint8_t handPoker[2];
    std::uint8_t centerPoker[5];
    std::uint8_t maxPoker[5];
    std::uint8_t handPatterns;
    // 0 when folded.
    std::uint8_t inHand;
    std::uint8_t stage;
    WireInt insureScore;
};
static_assert(sizeof(ReviewPlayer) == 91);

// 159
struct LookonPlayer {
    WireInt playerID;
    FixedText<64> name;
    std::uint8_t flag;
};
static_assert(sizeof(LookonPlayer) == 69);

struct RankPlayer {
    WireInt playerID;
    WireInt value;
    FixedText<64> name;
};
static_assert(sizeof(RankPlayer) == 72);

// 160, followed by BuyScorePlayer entries.
struct ClosingData {
    WireInt gameCode;
    WireInt figure;
    WireInt figures[6];
    WireInt insureScore;
    RankPlayer second;
    RankPlayer first;
    RankPlayer third;
};
static_assert(sizeof(ClosingData) == 252);
static_assert(offsetof(ClosingData, first) == 108 && offsetof(ClosingData, third) == 180);

// 161
struct SharedCard {
    std::uint8_t unused[8];
    WireU16 chair;
    std::uint8_t index;
    std::uint8_t card;
};
static_assert(sizeof(SharedCard) == 12);

// 162: one pot.
struct SidePort {
    std::uint8_t chairFlag[9];
    WireInt chairScore[9];
    std::uint8_t index;
    WireInt score;
};
static_assert(sizeof(SidePort) == 50);

// 170
struct InsureMode {
    WireInt gameCode;
    WireInt unused;
    std::uint8_t isOpen;
    std::uint8_t chairFlag[9];
    WireInt waitTime;
};
static_assert(sizeof(InsureMode) == 22);

// 171
struct InsurePlayer {
    WireInt gameCode;
    WireInt unused;
    WireInt chair;
    WireInt sidePortIndex[2];
};
static_assert(sizeof(InsurePlayer) == 20);

// 172 (the amount bought) and 173 (the amount paid out).
struct InsureScore {
    WireInt gameCode;
    WireInt unused;
    WireInt chair;
    WireInt score;
};
static_assert(sizeof(InsureScore) == 16);

}  // namespace zavolo::wire
