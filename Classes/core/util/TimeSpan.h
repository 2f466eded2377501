#pragma once

#include <cstdint>

namespace zavolo {

// A signed length of time in milliseconds, with its parts: days, hours, minutes, seconds and milliseconds, each with
// the sign of the whole. Used for count-downs and the time left of running tables. A plain value.
class TimeSpan {
public:
    static constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
    static constexpr std::int64_t kMillisecondsPerHour = 3'600'000;
    static constexpr std::int64_t kMillisecondsPerMinute = 60'000;
    static constexpr std::int64_t kMillisecondsPerSecond = 1'000;
    static constexpr std::int64_t kSecondsPerDay = 86'400;

    explicit TimeSpan(long long milliseconds = 0);
    // Fields out of their range carry over: 25 hours is a day and an hour.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);
    TimeSpan(int days, int hours, int minutes, int seconds);
    TimeSpan(int hours, int minutes, int seconds);

    // A span of whole units: the argument is truncated toward zero first.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);

    int Days() const { return m_days; }
    int Hours() const { return m_hours; }
    int Minutes() const { return m_minutes; }
    int Seconds() const { return m_seconds; }
    int Milliseconds() const { return m_milliseconds; }

    // Whole numbers: each adds up the parts down to its unit and leaves out the smaller ones.
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    // Adds `other` to this span and answers it.
    TimeSpan& Add(const TimeSpan& other);

    // -1, 0 or 1.
    static int Compare(const TimeSpan& a, const TimeSpan& b);
    int CompareTo(const TimeSpan& other) const { return Compare(*this, other); }

    TimeSpan Duration() const;
    TimeSpan operator-() const;

private:
    void split();

    std::int64_t m_total = 0;
    int m_days = 0;
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    int m_milliseconds = 0;
};

}  // namespace zavolo
