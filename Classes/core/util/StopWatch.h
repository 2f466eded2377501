#pragma once

#include <cstdint>

#include "core/Zavolo.h"

namespace zavolo {

// Measures the time since it was made or reset on the wall clock, so a clock set back shortens its readings.
class StopWatch : public Ref {
public:
    StopWatch();

    void reset();

    // Seconds, with the fraction.
    double elapsed() const;
    // Whole milliseconds.
    double elapsed_mill() const;
    std::int64_t elapsed_micro() const;
    std::int64_t elapsed_nano() const;
    std::int64_t elapsed_seconds() const;
    std::int64_t elapsed_minutes() const;
    std::int64_t elapsed_hours() const;

private:
    static std::int64_t nowInNanoseconds();

    std::int64_t m_start = 0;
};

}  // namespace zavolo
