#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"

namespace zavolo {

// Chips crossing the table: five chip pictures leave one after another, fly by a given offset, and when the last one
// lands the node hands its amount to the callback and removes itself. The caller places it at the start, adds it to
// a parent on the screen and calls move(); a node never added never flies and never calls back. The parent holds
// the node until it goes. GL thread only.
class MoveChips : public Layout {
public:
    static constexpr const char* kChipPicture = "res/ui/texasholdem/th_ico_chip.png";
    static constexpr int kChipCount = 5;
    // Offsets longer than this fly for longer.
    static constexpr float kShortFlight = 150;

    // Null when the widget cannot be made.
    static MoveChips* create(Vec2 offset, std::function<void(int amount)> callback, int amount);
    bool initWithPt(Vec2 offset, std::function<void(int amount)> callback, int amount);

    // Starts the flight with the standard pacing; the seconds from now until the callback.
    float move(float delay);
    // Each chip flies 0.2 s, or 0.4 s over an offset longer than 150 points.
    float moveChipWithTime(float delay);
    // Each chip flies 0.2 s, or 0.2 s per 132 points over an offset longer than 150 points.
    float moveChipWithDistance(float delay);

private:
    float fly(float delay, float flightSeconds);

    Vec2 m_offset;
    std::function<void(int)> m_callback;
    int m_amount = 0;
};

}  // namespace zavolo
