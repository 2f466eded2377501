#include "hall/ui/lobby/games/TimeLeft.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/TimeSpan.h"

namespace zavolo {

TimeLeft TimeLeft::until(const DateTime& end) {
    const double seconds = (end - DateTime::Now()).TotalSeconds();
    if (seconds <= 0)
        return {.text = zavolo::text("GameIsEnd"), .ended = true};
    if (const int minutes = static_cast<int>(seconds / 60); minutes != 0)
        return {.text = formatText(zavolo::text("MinuteTimeToEnd"), minutes + 1)};
    return {.text = formatText(zavolo::text("SecondTimeToEnd"), static_cast<int>(seconds))};
}

}  // namespace zavolo
