/*
 * Measures elapsed time as a fresh reading of Clock minus m_start, both in nanoseconds. The other
 * readings are derived from elapsed_nano, and all but elapsed drop the remainder by integer
 * division. Every call reads the clock anew, so two readings in a row may differ.
 */
#include "core/util/StopWatch.h"

#include <chrono>

#include "engine/base/Clock.h"

namespace zavolo {
namespace {

constexpr std::int64_t kNanosecondsPerMicrosecond = 1'000;
constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

}  // namespace

StopWatch::StopWatch() : m_start(nowInNanoseconds()) {}

void StopWatch::reset() {
    m_start = nowInNanoseconds();
}

double StopWatch::elapsed() const {
    // Converting before the division keeps the fraction: 1,500,000,000 ns gives 1.5.
    return static_cast<double>(elapsed_nano()) / kNanosecondsPerSecond;
}

double StopWatch::elapsed_mill() const {
    // NOLINTNEXTLINE(bugprone-integer-division): whole milliseconds, as the stopwatch reports them
    return static_cast<double>(elapsed_nano() / kNanosecondsPerMillisecond);
}

std::int64_t StopWatch::elapsed_micro() const {
    return elapsed_nano() / kNanosecondsPerMicrosecond;
}

std::int64_t StopWatch::elapsed_nano() const {
    return nowInNanoseconds() - m_start;
}

std::int64_t StopWatch::elapsed_seconds() const {
    // Truncates toward zero: 1.9 s gives 1, and -0.5 s, after the clock was set back, gives 0.
    return elapsed_nano() / kNanosecondsPerSecond;
}

std::int64_t StopWatch::elapsed_minutes() const {
    return static_cast<std::int32_t>(elapsed_seconds() / 60);
}

std::int64_t StopWatch::elapsed_hours() const {
    return static_cast<std::int32_t>(elapsed_seconds() / 3600);
}

std::int64_t StopWatch::nowInNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace zavolo
