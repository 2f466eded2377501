/*
 * Drains a progress ring on the owner's scheduler. The ring itself holds the progress, so a run
 * after a stop carries on where it stood, at the rate the seconds give.
 */
#include "table/TurnClock.h"

#include <algorithm>
#include <cstdint>

#include "core/util/ChipSum.h"

namespace zavolo {

TurnClock::TurnClock(Owner& owner, std::string key) : m_owner(owner), m_key(std::move(key)) {}

void TurnClock::setPercentage(float percentage) {
    if (m_ring)
        m_ring->setPercentage(percentage);
}

void TurnClock::run() {
    if (!m_ring)
        return;
    m_owner.schedule(m_key, Timing{.interval = kTickSeconds}, [this](float elapsed) { tick(elapsed); });
}

void TurnClock::stop() {
    m_owner.unschedule(m_key);
}

void TurnClock::empty() {
    setPercentage(0);
    stop();
}

bool TurnClock::isRunning() const {
    return m_owner.isScheduled(m_key);
}

int TurnClock::percentPerSecond(int seconds) {
    return seconds > 0 ? 100 / seconds : 0;
}

// A turn of 30 s joined after 10 s gives 20 * 100 / 30 = 66.
int TurnClock::remainingPercentage(int total, int elapsed) {
    // The product first, as always, but wide enough for any lengths the server sends.
    return total > 0 ? chipsOf((static_cast<std::int64_t>(total) - elapsed) * 100 / total) : 0;
}

void TurnClock::tick(float elapsed) {
    const int perSecond = percentPerSecond(m_seconds);
    // With a rate of 0 the tick ends here, so neither callback comes.
    if (!m_ring || perSecond <= 0)
        return;
    const float left = std::max(0.0F, m_ring->percentage() - static_cast<float>(perSecond) * elapsed);
    m_ring->setPercentage(left);
    if (onTick)
        onTick(left);
    if (left <= 0) {
        // Stopping first lets onEmpty run the clock again without that run being cancelled.
        stop();
        if (onEmpty)
            onEmpty();
    }
}

}  // namespace zavolo
