#include <climits>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "hall/ui/lobby/games/TimeLeft.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using TimeLeftTest = EngineTest;

// The minutes are counted up, the last minute in seconds, then the end. A table's end comes from its creation time
// and length, which a peer's game-start message may set to anything: one ages away still counts, never below nought.
TEST_F(TimeLeftTest, CountsMinutesUpThenTheLastSecondsAndNeverRunsOverForAnEndAgesAway) {
    struct Case {
        double secondsLeft;
        std::string shown;
        bool ended;
    };
    const Case cases[] = {
        {90, formatText(text("MinuteTimeToEnd"), 2), false},
        {60, formatText(text("MinuteTimeToEnd"), 2), false},
        {59, formatText(text("SecondTimeToEnd"), 59), false},
        {1, formatText(text("SecondTimeToEnd"), 1), false},
        {0, text("GameIsEnd"), true},
        {-30, text("GameIsEnd"), true},
        {(INT_MAX + 10.0) * 60, formatText(text("MinuteTimeToEnd"), INT_MAX), false},
    };
    for (const Case& each : cases) {
        DateTime end = DateTime::Now();
        end.AddSeconds(each.secondsLeft);
        const TimeLeft left = TimeLeft::until(end);
        EXPECT_EQ(left.text, each.shown) << each.secondsLeft << " s left";
        EXPECT_EQ(left.ended, each.ended) << each.secondsLeft << " s left";
    }
}

}  // namespace
}  // namespace zavolo
