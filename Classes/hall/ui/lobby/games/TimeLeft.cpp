#include "hall/ui/lobby/games/TimeLeft.h"

#include <cmath>
#include <limits>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/TimeSpan.h"

namespace zavolo {

TimeLeft TimeLeft::until(const DateTime& end) {
    const double seconds = (end - DateTime::Now()).TotalSeconds();
    if (seconds <= 0)
        return {.text = zavolo::text("GameIsEnd"), .ended = true};
    // A table's end is its creation time plus its length, both as the server or a peer's message gives them: more
    // minutes than an int holds show as the most it holds.
    if (const double minutes = std::floor(seconds / 60); minutes >= 1) {
        constexpr int kMost = std::numeric_limits<int>::max();
        return {.text = formatText(zavolo::text("MinuteTimeToEnd"),
                                   minutes < kMost ? static_cast<int>(minutes) + 1 : kMost)};
    }
    return {.text = formatText(zavolo::text("SecondTimeToEnd"), static_cast<int>(seconds))};
}

}  // namespace zavolo
