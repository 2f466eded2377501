#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "engine/scene/ProgressRing.h"

namespace zavolo {

// The table's turn clock: a ring that drains while a player thinks. It ticks every 1/24 s on its owner and loses
// (100 / seconds, the whole quotient) percent for each second that passed, so a length that does not divide 100 runs
// a little longer than it says: 15 s empties after about 16.7 s, and a turn of more than 100 s never moves. The seats,
// the action bar and the insurance panel each drive one. The ring lives in the owner's tree; the clock keeps a
// reference to it. GL thread only.
class TurnClock {
public:
    static constexpr float kTickSeconds = 1.0F / 24;

    // Ticks run on `owner` under `key`; they end with it.
    TurnClock(Owner& owner, std::string key);

    void setRing(ProgressRing* ring) { m_ring = ring; }
    ProgressRing* ring() const { return m_ring.get(); }
    void setSeconds(int seconds) { m_seconds = seconds; }
    int seconds() const { return m_seconds; }

    float percentage() const { return m_ring ? m_ring->percentage() : 0; }
    void setPercentage(float percentage);

    // Ticks from the ring's present percentage; running it again keeps its phase.
    void run();
    // Stops the ticks; the ring keeps its percentage.
    void stop();
    // Empties the ring and stops the ticks.
    void empty();
    bool isRunning() const;

    // 100 / seconds in whole percent, 0 for a length of 0 or less.
    static int percentPerSecond(int seconds);
    // What is left of a turn of `total` seconds that began `elapsed` seconds ago, in whole percent; 0 when total is
    // 0 or less.
    static int remainingPercentage(int total, int elapsed);

    // After every tick that moved the ring, with its new percentage.
    std::function<void(float percentage)> onTick;
    // When a tick has emptied the ring; the ticks have stopped by then.
    std::function<void()> onEmpty;

private:
    void tick(float elapsed);

    Owner& m_owner;
    std::string m_key;
    RefPtr<ProgressRing> m_ring;
    int m_seconds = 0;
};

}  // namespace zavolo
