#pragma once

#include <functional>

#include "core/Zavolo.h"

namespace engine {
class Layout;
class Node;
}  // namespace engine

namespace zavolo {

// The touch layer over a list row that is tapped as a whole: it covers the row, lights the row's highlight while a
// finger is on it (fading in over 0.2 s, out over 0.5 s) and runs `onClick` for a tap. Drags still scroll the list.
// GL thread only.
struct RowTouchLayer {
    static constexpr float kPressSeconds = 0.2F;
    static constexpr float kReleaseSeconds = 0.5F;

    // Adds the layer on top of `row`; `highlight` is a child of the row, shown at opacity 0.
    static Layout* add(Layout& row, Node& highlight, std::function<void()> onClick);
};

}  // namespace zavolo
