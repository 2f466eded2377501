#pragma once

#include <chrono>
#include <cstdint>

// The stand-in's time: real, or a manual clock that only a test moves, forwards. Milliseconds since the program began.
namespace standin {

class Clock {
public:
    explicit Clock(bool manual)
        : m_manual(manual),
          m_start(std::chrono::steady_clock::now()),
          m_startEpoch(
              std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count()) {}

    bool manual() const { return m_manual; }

    std::chrono::milliseconds now() const {
        if (m_manual)
            return m_now;
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    }

    // Moves a manual clock to `to`; a time before the present is taken as the present.
    void set(std::chrono::milliseconds to) {
        if (to > m_now)
            m_now = to;
    }

    // Seconds since the epoch at the clock's time `at`.
    std::int64_t epochSeconds(std::chrono::milliseconds at) const {
        return m_startEpoch + std::chrono::duration_cast<std::chrono::seconds>(at).count();
    }

private:
    bool m_manual;
    std::chrono::steady_clock::time_point m_start;
    std::int64_t m_startEpoch;
    std::chrono::milliseconds m_now{0};
};

}  // namespace standin
