#pragma once

#include <optional>
#include <string>

namespace zavolo {

// The six-character code that a table's creator shares, as the hall's code field and the join screen take it, and
// the request that enters its table; the hall answers the request, whichever screen sent it. GL thread only.
struct InviteCode {
    static constexpr std::size_t kBytes = 6;

    // The number that `typed` starts with, as a decimal scan reads it (leading blanks and a sign taken, 0 when it
    // starts with no number), once it is six bytes long; else nothing, after telling the user what is wrong.
    static std::optional<int> read(const std::string& typed);
    // Asks to enter the table of `code` behind the loading indicator; without a connection it says so at once.
    static void sendGetGameConfig(int code);
};

}  // namespace zavolo
