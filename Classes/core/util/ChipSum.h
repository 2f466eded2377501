#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zavolo {

// A chip amount worked out from amounts that the server sent, held within the range of int: amounts too big to add
// show as the largest count there is, never as a wrapped one.
inline int chipsOf(std::int64_t amount) {
    return static_cast<int>(
        std::clamp<std::int64_t>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int addChips(int a, int b) {
    return chipsOf(static_cast<std::int64_t>(a) + b);
}

}  // namespace zavolo
