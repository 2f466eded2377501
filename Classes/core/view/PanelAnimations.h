#pragma once

#include <cstdint>
#include <functional>

#include "core/Zavolo.h"
#include "engine/scene/Node.h"

namespace zavolo {

// The three ways a panel opens and closes, shared by every panel. Each moves the panel's root (and, for the pop-up,
// its content) and calls `done` when it has finished, where the panel clears its busy flag. An open root rests at
// (0, 0) of its parent, anchored at its lower left corner. GL thread only.

// A card over a dimmed ground: the root fades in over 0.2 s while the content fades in and grows from 0.9 to full
// size. Closing shrinks the content to 0.9 and fades it in 0.2 s while the root fades out over 0.5 s and is then
// parked beyond the left edge, still visible and transparent.
struct PopUpAnimation {
    static constexpr float kOpenSeconds = 0.2F;
    static constexpr float kCloseSeconds = 0.5F;

    static void open(Node& root, Node& content, std::function<void()> done);
    static void close(Node& root, Node& content, std::function<void()> done);
};

// A panel that slides in from beyond an edge of the screen with an exponential ease over 0.5 s, going from opacity
// 200 to 255, and slides back out the same way. Closed, it stays visible just beyond that edge.
struct SlideAnimation {
    enum class Edge { Left, Right, Top };
    static constexpr float kSeconds = 0.5F;
    static constexpr std::uint8_t kParkedOpacity = 200;

    static void open(Node& root, Edge from, std::function<void()> done);
    static void close(Node& root, Edge to, std::function<void()> done);
};

// Shown and hidden at once.
struct ImmediateAnimation {
    static void open(Node& root, const std::function<void()>& done);
    static void close(Node& root, const std::function<void()>& done);
};

}  // namespace zavolo
