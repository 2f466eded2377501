#pragma once

#include "core/Zavolo.h"

namespace engine {
class ScrollView;
}  // namespace engine

namespace zavolo {

// Whether a row of a scrolling list may act on a tap: not when the finger that scrolls the list went more than
// 10 points up or down from where it touched, so that a drag released on a row does not open it. Only the vertical
// distance counts. The list hands the check to its rows as a callback. GL thread only.
struct RowTapGuard {
    static constexpr float kSlop = 10;

    static bool allowsTap(const ScrollView& list);
};

}  // namespace zavolo
