#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "protocol/game/CGameLogic.h"

namespace zavolo {
namespace {

// The insurance offer at a full table: the player's hand against eight others whose cards are known, so that every
// other hand is also a dead card. The player leads, so every other hand is evaluated for almost every unseen card.
// The argument is the number of board cards: with four, each unseen card completes a seven-card hand.
void BM_GetOutsAgainstEightOpponents(benchmark::State& state) {
    const std::uint8_t hand[2] = {0x01, 0x11};
    const std::uint8_t board[5] = {0x21, 0x08, 0x1D, 0x32, 0x00};
    const std::uint8_t others[16] = {0x0D, 0x2C, 0x0B, 0x1A, 0x09, 0x28, 0x17, 0x36,
                                     0x15, 0x24, 0x03, 0x2B, 0x3A, 0x19, 0x37, 0x26};
    const int boardCount = static_cast<int>(state.range(0));
    const CGameLogic logic;
    std::vector<std::uint8_t> outs;
    for (auto _ : state) {
        outs.clear();
        logic.GetOuts(hand, 2, board, boardCount, others, 16, others, 16, outs);
        benchmark::DoNotOptimize(outs.data());
    }
    state.counters["outs"] = static_cast<double>(outs.size());
}
BENCHMARK(BM_GetOutsAgainstEightOpponents)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zavolo
