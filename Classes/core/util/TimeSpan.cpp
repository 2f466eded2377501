/*
 * Keeps a span as one signed count of milliseconds, m_total, and caches its parts beside it. The
 * constructors and Add, which set m_total, call split at once, so the parts agree with it.
 * Comparison and negation work on m_total, while the Total methods add up the cached parts.
 */
#include "core/util/TimeSpan.h"

#include <cmath>

namespace zavolo {
namespace {

// Spans are computed in 64 bits throughout: a few weeks of milliseconds already pass 32.
TimeSpan whole(double count, std::int64_t unit) {
    // The fraction goes before the multiplication: 1.9 days gives one day, -1.9 gives minus one.
    return TimeSpan(static_cast<long long>(std::trunc(count)) * unit);
}

}  // namespace

TimeSpan::TimeSpan(long long milliseconds) : m_total(milliseconds) {
    split();
}

// The 64-bit unit constants widen each product; 25 days, or 2,160,000,000 ms, would overflow an
// int.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : m_total(days * kMillisecondsPerDay + hours * kMillisecondsPerHour + minutes * kMillisecondsPerMinute +
              seconds * kMillisecondsPerSecond + milliseconds) {
    split();
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds) : TimeSpan(days, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

TimeSpan TimeSpan::FromDays(double days) {
    return whole(days, kMillisecondsPerDay);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return whole(hours, kMillisecondsPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return whole(minutes, kMillisecondsPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return whole(seconds, kMillisecondsPerSecond);
}

double TimeSpan::TotalDays() const {
    return m_days;
}

double TimeSpan::TotalHours() const {
    return static_cast<double>(std::int64_t{m_days} * 24 + m_hours);
}

double TimeSpan::TotalMinutes() const {
    // Widened before multiplying, so a large day count does not overflow an int.
    return static_cast<double>((std::int64_t{m_days} * 24 + m_hours) * 60 + m_minutes);
}

double TimeSpan::TotalSeconds() const {
    return static_cast<double>(((std::int64_t{m_days} * 24 + m_hours) * 60 + m_minutes) * 60 + m_seconds);
}

double TimeSpan::TotalMilliseconds() const {
    return TotalSeconds() * 1000 + m_milliseconds;
}

TimeSpan& TimeSpan::Add(const TimeSpan& other) {
    m_total += other.m_total;
    split();
    return *this;
}

int TimeSpan::Compare(const TimeSpan& a, const TimeSpan& b) {
    // Only the totals count, so 90 minutes equals an hour and 30 minutes.
    return a.m_total < b.m_total ? -1 : a.m_total > b.m_total ? 1 : 0;
}

TimeSpan TimeSpan::Duration() const {
    return TimeSpan(m_total < 0 ? -m_total : m_total);
}

TimeSpan TimeSpan::operator-() const {
    return TimeSpan(-m_total);
}

void TimeSpan::split() {
    // Division and remainder both truncate toward zero, which gives every part the sign of the
    // whole: -90,061,001 ms becomes -1 day, -1 hour, -1 minute, -1 second and -1 millisecond.
    const std::int64_t hours = m_total / kMillisecondsPerHour;
    m_days = static_cast<int>(hours / 24);
    m_hours = static_cast<int>(hours % 24);
    std::int64_t rest = m_total - hours * kMillisecondsPerHour;
    m_minutes = static_cast<int>(rest / kMillisecondsPerMinute);
    rest -= m_minutes * kMillisecondsPerMinute;
    m_seconds = static_cast<int>(rest / kMillisecondsPerSecond);
    m_milliseconds = static_cast<int>(rest - m_seconds * kMillisecondsPerSecond);
}

}  // namespace zavolo
