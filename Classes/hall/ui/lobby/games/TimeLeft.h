#pragma once

#include <string>

#include "core/util/DateTime.h"

namespace zavolo {

// What a table's countdown shows until `end`: the minutes left, counted up so that "1 min left" is never shown while
// more than a minute is, then the seconds of the last minute, then the text of "GameIsEnd". The game list, the club's
// table grid and the game-start notices count down alike. GL thread only (it reads the language table).
struct TimeLeft {
    std::string text;
    bool ended = false;

    static TimeLeft until(const DateTime& end);
};

}  // namespace zavolo
