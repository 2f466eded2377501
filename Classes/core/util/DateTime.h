#pragma once

#include <compare>
#include <ctime>
#include <string>

#include "core/util/TimeSpan.h"

namespace zavolo {

// A calendar time: an instant in seconds since 1970-01-01 00:00:00 UTC with milliseconds, and the same instant in the
// device's local time. The current time comes from the engine's clock. Also the one home of the program's date texts.
// A plain value; any thread, except the two labels, which read the language table on the GL thread.
class DateTime {
public:
    // Now.
    DateTime();
    explicit DateTime(long seconds);
    // A negative instant becomes the epoch, and one past the year 9999 its last second.
    DateTime(long seconds, int milliseconds);
    // Local date and time, month 1-12, normalised as mktime does (month 13 is January of the year after).
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second);
    DateTime(int year, int month, int day, int hour, int minute, int second, int milliseconds);

    static DateTime Now() { return DateTime(); }

    int TimeSeconds() const { return static_cast<int>(m_seconds); }
    int Year() const { return m_calendar.tm_year + 1900; }
    int Month() const { return m_calendar.tm_mon + 1; }
    int Day() const { return m_calendar.tm_mday; }
    int Hour() const { return m_calendar.tm_hour; }
    int Minute() const { return m_calendar.tm_min; }
    int Second() const { return m_calendar.tm_sec; }
    int Millisecond() const { return m_milliseconds; }
    // 0 is Sunday.
    int DayOfWeek() const { return m_calendar.tm_wday; }

    // Each moves this value and answers it. A day is always 86,400 seconds; months and years move the calendar.
    DateTime& AddSeconds(double seconds);
    DateTime& AddMinutes(double minutes);
    DateTime& AddHours(double hours);
    DateTime& AddDays(double days);
    DateTime& AddWeeks(int weeks);
    DateTime& AddMonths(int months);
    DateTime& AddYears(int years);

    // -1 when `a` is earlier, 0 when equal, 1 when later, by seconds and then milliseconds.
    static int Compare(const DateTime& a, const DateTime& b);
    int CompareTo(const DateTime& other) const { return Compare(*this, other); }
    static bool Equals(const DateTime& a, const DateTime& b) { return Compare(a, b) == 0; }
    bool Equals(const DateTime& other) const { return Equals(*this, other); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return Equals(a, b); }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return Compare(a, b) <=> 0; }
    // The time from `b` to `a`.
    friend TimeSpan operator-(const DateTime& a, const DateTime& b);

    // Reads year, month, day, hour, minute and second, in that order, as sscanf does; only %d-style conversions.
    static DateTime Parse(const std::string& text);
    static DateTime Parse(const std::string& text, const std::string& format);

    // strftime of the local time, at most 127 characters.
    std::string ToString(const std::string& format) const;
    // As 2017-03-05 09:07:02.
    std::string ToString() const;
    // As 17-03-05.
    std::string ToShortDateString() const;
    // The time label of chat messages and notices: the time today, "Yesterday" or a weekday with the time within the
    // week, else the whole date and time.
    std::string ToCustomString() const;
    // The time column of lists: as ToCustomString, without the time except today, and with the date alone when older.
    std::string ToShortCustomeString() const;

    static int DaysInMonth(int year, int month);
    static int DaysInYear(int year);

private:
    void setSeconds(std::time_t seconds);
    void setCalendar(std::tm calendar);
    // How far back the label reaches: 0 today (or later), 1 yesterday, 2 within six days before today, 3 older.
    int labelWindow() const;

    std::time_t m_seconds = 0;
    std::tm m_calendar{};
    int m_milliseconds = 0;
};

}  // namespace zavolo
