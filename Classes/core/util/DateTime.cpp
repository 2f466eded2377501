#include "core/util/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Languages.h"
#include "core/Zavolo.h"
#include "engine/base/Clock.h"

namespace zavolo {
namespace {

constexpr int kLongestText = 127;
// 9999-12-31 23:59:59 UTC: the last instant a calendar time holds, however far off a peer's number of seconds is.
constexpr std::time_t kLastSecond = 253402300799;
constexpr int kMostParsedFields = 8;
constexpr std::array kWeekdayKeys{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

enum LabelWindow { kToday, kYesterday, kThisWeek, kOlder };

// The text of a label word ("Yesterday", the weekdays) in the current language.
std::string languageText(const char* key) {
    return Languages::getInstance()->getStringForKey(key);
}

std::tm localCalendar(std::time_t seconds) {
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return calendar;
}

// The instant at which the local clock shows `calendar`, its fields normalised as mktime normalises them. mktime
// looks the time zone's file up again at every call, which a reply of thousands of dated records would wait on; the
// zone's offsets a day before and a day after serve instead. A time that the clock shows twice, as it is set back,
// is the first of the two; one that it skips, as it is set forward, is read with the offset before the change.
std::time_t localInstant(std::tm calendar) {
    constexpr std::time_t kDay = 86400;
    calendar.tm_isdst = 0;
    const std::time_t wall = timegm(&calendar);
    if (wall == -1)
        return -1;
    const auto offsetAt = [](std::time_t instant) { return localCalendar(instant).tm_gmtoff; };
    const auto shows = [&](std::time_t instant) { return instant + offsetAt(instant) == wall; };
    const long offsetBefore = offsetAt(wall - kDay);
    const long offsetAfter = offsetAt(wall + kDay);
    const std::time_t before = wall - offsetBefore;
    if (offsetBefore == offsetAfter)
        return before;
    const std::time_t after = wall - offsetAfter;
    if (shows(before) && shows(after))
        return std::min(before, after);
    return shows(after) ? after : before;
}

// The calendar's year and month of a year and a month as people write them; false when they lie past what the
// calendar's fields hold, as a peer's text may have them.
bool toCalendar(int year, int month, std::tm& calendar) {
    if (year < std::numeric_limits<int>::min() + 1900 || month == std::numeric_limits<int>::min())
        return false;
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    return true;
}

std::time_t instantOf(int year, int month, int day, int hour, int minute, int second) {
    std::tm calendar{};
    if (!toCalendar(year, month, calendar))
        return 0;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    return localInstant(calendar);
}

// sscanf writes through the pointers that the format names, so a format may hold only integer conversions, and no
// more of them than there are fields to fill.
bool isIntegerScanFormat(const std::string& format) {
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (++i < format.size() && format[i] == '%')
            continue;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            ++i;
        if (i == format.size() || (format[i] != 'd' && format[i] != 'i'))
            return false;
        ++conversions;
    }
    return conversions <= kMostParsedFields;
}

}  // namespace

DateTime::DateTime() {
    const auto sinceEpoch = std::chrono::floor<std::chrono::milliseconds>(Clock::now().time_since_epoch());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    setSeconds(seconds.count());
    m_milliseconds = static_cast<int>((sinceEpoch - seconds).count());
}

DateTime::DateTime(long seconds) : DateTime(seconds, 0) {}

DateTime::DateTime(long seconds, int milliseconds) : m_milliseconds(milliseconds) {
    setSeconds(std::clamp<std::time_t>(seconds, 0, kLastSecond));
}

DateTime::DateTime(int year, int month, int day) : DateTime(year, month, day, 0, 0, 0) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : DateTime(year, month, day, hour, minute, second, 0) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int milliseconds)
    : m_milliseconds(milliseconds) {
    setSeconds(instantOf(year, month, day, hour, minute, second));
}

DateTime& DateTime::AddSeconds(double seconds) {
    const double start = m_seconds < 0 ? 0 : static_cast<double>(m_seconds);
    const double moved = std::clamp(std::trunc(start + seconds), 0.0, static_cast<double>(kLastSecond));
    setSeconds(static_cast<std::time_t>(moved));
    return *this;
}

DateTime& DateTime::AddMinutes(double minutes) {
    return AddSeconds(minutes * 60);
}

DateTime& DateTime::AddHours(double hours) {
    return AddMinutes(hours * 60);
}

DateTime& DateTime::AddDays(double days) {
    return AddHours(days * 24);
}

DateTime& DateTime::AddWeeks(int weeks) {
    return AddDays(weeks * 7.0);
}

DateTime& DateTime::AddMonths(int months) {
    std::tm calendar = m_calendar;
    calendar.tm_mon += months;
    setCalendar(calendar);
    return *this;
}

DateTime& DateTime::AddYears(int years) {
    std::tm calendar = m_calendar;
    calendar.tm_year += years;
    setCalendar(calendar);
    return *this;
}

int DateTime::Compare(const DateTime& a, const DateTime& b) {
    if (a.m_seconds != b.m_seconds)
        return a.m_seconds < b.m_seconds ? -1 : 1;
    if (a.m_milliseconds != b.m_milliseconds)
        return a.m_milliseconds < b.m_milliseconds ? -1 : 1;
    return 0;
}

TimeSpan operator-(const DateTime& a, const DateTime& b) {
    const std::int64_t seconds = std::int64_t{a.m_seconds} - b.m_seconds;
    return TimeSpan(seconds * TimeSpan::kMillisecondsPerSecond + (a.m_milliseconds - b.m_milliseconds));
}

DateTime DateTime::Parse(const std::string& text) {
    return Parse(text, "%d-%d-%d %d:%d:%d");
}

DateTime DateTime::Parse(const std::string& text, const std::string& format) {
    if (!isIntegerScanFormat(format)) {
        logError("DateTime::Parse refuses the format \"{}\"", format);
        return DateTime(0L);
    }
    std::tm calendar{};
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
    std::sscanf(text.c_str(), format.c_str(), &calendar.tm_year, &calendar.tm_mon, &calendar.tm_mday, &calendar.tm_hour,
                &calendar.tm_min, &calendar.tm_sec, &calendar.tm_wday, &calendar.tm_yday);
#pragma clang diagnostic pop
    if (!toCalendar(calendar.tm_year, calendar.tm_mon, calendar))
        return DateTime(0L);
    return DateTime(static_cast<long>(localInstant(calendar)));
}

std::string DateTime::ToString(const std::string& format) const {
    std::array<char, kLongestText + 1> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), format.c_str(), &m_calendar);
    return std::string(text.data(), length);
}

std::string DateTime::ToString() const {
    return ToString("%Y-%m-%d %H:%M:%S");
}

std::string DateTime::ToShortDateString() const {
    return ToString("%y-%m-%d");
}

std::string DateTime::ToCustomString() const {
    switch (labelWindow()) {
        case kToday:
            return ToString("%H:%M");
        case kYesterday:
            return languageText("Yesterday") + ToString("%H:%M");
        case kThisWeek:
            return languageText(kWeekdayKeys[DayOfWeek()]) + ToString("%H:%M");
        default:
            return ToString("%Y-%m-%d %H:%M:%S");
    }
}

std::string DateTime::ToShortCustomeString() const {
    switch (labelWindow()) {
        case kToday:
            return ToString("%H:%M");
        case kYesterday:
            return languageText("Yesterday");
        case kThisWeek:
            return languageText(kWeekdayKeys[DayOfWeek()]);
        default:
            return ToString("%Y-%m-%d");
    }
}

int DateTime::labelWindow() const {
    const DateTime now;
    const DateTime today(now.Year(), now.Month(), now.Day());
    DateTime yesterday = today;
    yesterday.AddDays(-1);
    DateTime weekAgo = yesterday;
    weekAgo.AddDays(-5);
    if (m_seconds >= today.m_seconds)
        return kToday;
    if (m_seconds >= yesterday.m_seconds)
        return kYesterday;
    return m_seconds >= weekAgo.m_seconds ? kThisWeek : kOlder;
}

int DateTime::DaysInMonth(int year, int month) {
    // Day 0 of the month after is the last day of this one.
    return DateTime(year, month + 1, 0).Day();
}

int DateTime::DaysInYear(int year) {
    return DateTime(year, 12, 31).m_calendar.tm_yday + 1;
}

void DateTime::setSeconds(std::time_t seconds) {
    m_seconds = seconds;
    m_calendar = localCalendar(seconds);
}

void DateTime::setCalendar(std::tm calendar) {
    setSeconds(localInstant(calendar));
}

}  // namespace zavolo
