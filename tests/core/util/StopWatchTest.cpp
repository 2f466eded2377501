/*
 * Moves the engine's clock by hand and checks that a stop watch reports the time since its
 * creation or last reset in each unit.
 */
#include "core/util/StopWatch.h"
#include "engine/base/Clock.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using StopWatches = EngineTest;

TEST_F(StopWatches, ReadTheWallClockInEveryUnitAndStartAgainOnReset) {
    const auto watch = makeRef<StopWatch>();
    Clock::advance(1.5);
    EXPECT_EQ(watch->elapsed(), 1.5);
    EXPECT_EQ(watch->elapsed_mill(), 1500);
    EXPECT_EQ(watch->elapsed_micro(), 1'500'000);
    EXPECT_EQ(watch->elapsed_nano(), 1'500'000'000);
    EXPECT_EQ(watch->elapsed_seconds(), 1);
    EXPECT_EQ(watch->elapsed_minutes(), 0);

    // Together with the first step this makes 10741.5 seconds, which is 179.03 minutes or 2.98
    // hours; both are cut, not rounded.
    Clock::advance(2 * 3600 + 59 * 60);
    EXPECT_EQ(watch->elapsed_minutes(), 179);
    EXPECT_EQ(watch->elapsed_hours(), 2);

    watch->reset();
    EXPECT_EQ(watch->elapsed_nano(), 0);
    // A clock set back gives a negative time, not zero.
    Clock::advance(-1);
    EXPECT_EQ(watch->elapsed_seconds(), -1);
}

}  // namespace
}  // namespace zavolo
