/*
 * Checks time spans, calendar dates, their text forms and the labels that name a recent day. Spans
 * are built from parts or units and split again into signed parts and totals; dates are built from
 * calendar fields, seconds or text, moved by calendar or clock amounts, and compared or subtracted
 * to give a span. Results for local time depend on the process's time zone, so tests that need a
 * certain zone hold a ZoneForTest while they run. Labels and Now() depend on the engine clock,
 * which their tests set by hand.
 */
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "core/Languages.h"
#include "core/util/DateTime.h"
#include "engine/base/Clock.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using EngineDates = EngineTest;

struct SpanCase {
    const char* name;
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
    // Totals in minutes and seconds are cut toward zero: 90 seconds are 1 minute and -90 seconds
    // are -1, not -2.
    double totalMinutes, totalSeconds, totalMilliseconds;
};

TEST(TimeSpans, SplitTheirTotalIntoPartsOfItsSignIn64Bits) {
    // The From functions drop the fraction of their argument first, so FromMinutes(2.9) is 2
    // minutes and FromDays(-0.5) is nothing. 2'200'000 seconds are 2.2e9 milliseconds, more than a
    // 32-bit int holds; they split into 25 days (2'160'000 s), 11 hours (39'600 s), 6 minutes and
    // 40 seconds.
    const SpanCase cases[] = {
        {"25 hours", TimeSpan(0, 25, 0, 0, 0), 1, 1, 0, 0, 0, 1500, 90000, 90'000'000},
        {"one day", TimeSpan(1, 0, 0, 0), 1, 0, 0, 0, 0, 1440, 86400, 86'400'000},
        {"minus 90 s", TimeSpan(-90'000), 0, 0, -1, -30, 0, -1, -90, -90'000},
        {"FromSeconds(2200000)", TimeSpan::FromSeconds(2'200'000), 25, 11, 6, 40, 0, 36666, 2'200'000, 2.2e9},
        {"40000 minutes", TimeSpan(0, 0, 40'000, 0), 27, 18, 40, 0, 0, 40000, 2'400'000, 2.4e9},
        {"2e9 seconds", TimeSpan(0, 0, 0, 2'000'000'000, 999), 23148, 3, 33, 20, 999, 33'333'333, 2e9, 2e12 + 999},
        {"FromMinutes(2.9)", TimeSpan::FromMinutes(2.9), 0, 0, 2, 0, 0, 2, 120, 120'000},
        {"FromHours(1.5)", TimeSpan::FromHours(1.5), 0, 1, 0, 0, 0, 60, 3600, 3'600'000},
        {"FromDays(-0.5)", TimeSpan::FromDays(-0.5), 0, 0, 0, 0, 0, 0, 0, 0},
        {"90 seconds", TimeSpan::FromSeconds(90), 0, 0, 1, 30, 0, 1, 90, 90'000},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
        // Days are the largest part and nothing is carried out of them, so the total in whole days
        // is the same number.
        EXPECT_EQ(c.span.TotalDays(), c.days);
        EXPECT_EQ(c.span.TotalMinutes(), c.totalMinutes);
        EXPECT_EQ(c.span.TotalSeconds(), c.totalSeconds);
        EXPECT_EQ(c.span.TotalMilliseconds(), c.totalMilliseconds);
    }
}

TEST(TimeSpans, AddCompareNegateAndTakeTheDuration) {
    TimeSpan span = TimeSpan(-90'000).Duration();
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 30);

    // Add changes the span itself and returns it, so the chain ends with 25 days, 1 minute and 30
    // seconds in span.
    span.Add(TimeSpan::FromDays(24)).Add(TimeSpan::FromDays(1));
    EXPECT_EQ(span.Days(), 25);
    EXPECT_EQ(TimeSpan::Compare(span, -span), 1);
    EXPECT_EQ((-span).CompareTo(span), -1);
    EXPECT_EQ(span.CompareTo(TimeSpan(0, 0, 1, 30).Add(TimeSpan::FromDays(25))), 0);
}

// The process's time zone for the length of a test.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* before = std::getenv("TZ"))
            m_before = before;
        setenv("TZ", zone, 1);
        // The C library takes over a changed TZ here; without this call, conversions may go on
        // with the zone read before.
        tzset();
    }
    ~ZoneForTest() {
        if (m_before)
            setenv("TZ", m_before->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set. The destructor then removes the variable, because an empty TZ is
    // not the same as none.
    std::optional<std::string> m_before;
};

TEST(Dates, MoveAndNormaliseTheLocalCalendar) {
    // A day is added as 24 hours, which a zone whose clock is set forward in between shows an hour later.
    const ZoneForTest utc("UTC");
    // The month moves and the day stays, giving February 31, which is three days past the 28th and
    // so becomes March 3.
    EXPECT_EQ(DateTime(2017, 1, 31).AddMonths(1).ToShortDateString(), "17-03-03");
    EXPECT_EQ(DateTime(2016, 2, 29).AddYears(1).ToString(), "2017-03-01 00:00:00");
    // Month 13 is January 2018, and its day 0 is the day before January 1.
    EXPECT_EQ(DateTime(2017, 13, 0).ToString(), "2017-12-31 00:00:00");
    // The fraction counts here, unlike in TimeSpan::FromHours: 23:00 and 1.5 hours make 00:30 on
    // the next day.
    EXPECT_EQ(DateTime(2017, 3, 5, 23, 0, 0).AddHours(1.5).ToString(), "2017-03-06 00:30:00");
    EXPECT_EQ(DateTime(2017, 3, 5).AddWeeks(2).AddDays(-1).AddMinutes(90).ToString(), "2017-03-18 01:30:00");
    EXPECT_EQ(DateTime(-5).TimeSeconds(), 0);
    // However far off a peer's number of seconds is, the time stays a calendar time and moves within it.
    const DateTime last(253402300799L);
    // The bound is the last second of the year 9999 in UTC. A larger number is cut to it, and
    // adding to it changes nothing.
    DateTime farOff(std::numeric_limits<long>::max());
    EXPECT_EQ(farOff.CompareTo(last), 0);
    EXPECT_EQ(farOff.AddMinutes(5).CompareTo(last), 0);
    EXPECT_EQ(farOff.AddSeconds(-1).CompareTo(DateTime(253402300798L)), 0);
    // The lower bound is 0, and an amount far beyond any integer type stops there too.
    EXPECT_EQ(DateTime(0L).AddSeconds(-1e300).CompareTo(DateTime(0L)), 0);
    EXPECT_EQ(DateTime(2017, 3, 5).DayOfWeek(), 0);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DateTime::DaysInYear(2024), 366);
}

TEST(Dates, ParseAndFormatTheProgramsTexts) {
    const DateTime parsed = DateTime::Parse("2017-3-5 9:7:2");
    EXPECT_EQ(parsed, DateTime(2017, 3, 5, 9, 7, 2));
    EXPECT_EQ(parsed.ToString(), "2017-03-05 09:07:02");
    EXPECT_EQ(parsed.ToShortDateString(), "17-03-05");
    EXPECT_EQ(DateTime::Parse("2017/3/5", "%d/%d/%d"), DateTime(2017, 3, 5));
    // A peer's text whose year or month lies at the end of an int reads as no time at all.
    EXPECT_EQ(DateTime::Parse("-2147483648-1-1 0:0:0"), DateTime(0L));
    EXPECT_EQ(DateTime::Parse("2017--2147483648-1 0:0:0"), DateTime(0L));
}

// A local time reads with its zone's offset at that time. One that the clock shows twice, as it is set back, is the
// first of the two; one that it skips, as it is set forward, reads with the offset before the change.
TEST(Dates, ReadALocalTimeWithTheOffsetOfItsZoneAtThatTime) {
    const ZoneForTest berlin("Europe/Berlin");
    struct Case {
        const char* text;
        long seconds;
    };
    // Berlin is one hour ahead of UTC in winter and two in summer, so 18:00 in December is 17:00
    // UTC and 12:00 in July is 10:00 UTC. The doubled 02:30 in October is taken as summer time,
    // 00:30 UTC.
    for (const Case c : {Case{"2022-12-24 18:00:00", 1671901200}, Case{"2022-07-01 12:00:00", 1656669600},
                         Case{"2022-10-30 02:30:00", 1667089800}, Case{"2022-03-27 02:30:00", 1648344600}}) {
        EXPECT_EQ(DateTime::Parse(c.text).TimeSeconds(), c.seconds) << c.text;
    }
    // The skipped 02:30 is read with the winter offset as 01:30 UTC, which the clock shows as
    // 03:30 in summer time.
    EXPECT_EQ(DateTime(2022, 3, 27, 2, 30, 0).ToString(), "2022-03-27 03:30:00");
    EXPECT_EQ(DateTime(2022, 10, 29, 2, 30, 0).AddDays(1).TimeSeconds(), 1667089800);
}

TEST_F(EngineDates, ParsingRefusesAFormatThatWouldWriteOtherThanIntegers) {
    // %s stands for text while the parts are integers. The whole format is refused, so not even
    // the 2017 is kept.
    EXPECT_EQ(DateTime::Parse("2017 March", "%d %s").TimeSeconds(), 0);
    EXPECT_TRUE(logged("refuses the format"));
}

TEST(Dates, CompareBySecondsThenMillisecondsAndSubtractToASpan) {
    const DateTime early(1'000'000, 100);
    const DateTime late(1'000'000, 900);
    EXPECT_FALSE(early.Equals(late));
    EXPECT_EQ(DateTime::Compare(early, late), -1);
    EXPECT_EQ(late.CompareTo(early), 1);
    EXPECT_LT(early, late);
    EXPECT_EQ(late.Millisecond(), 900);
    EXPECT_EQ((late - early).TotalMilliseconds(), 800);

    // The difference is 2.2e9 milliseconds, so the subtraction must not pass through a 32-bit int.
    EXPECT_EQ((DateTime(1'702'200'000) - DateTime(1'700'000'000)).CompareTo(TimeSpan::FromSeconds(2'200'000)), 0);
}

class DateLabels : public EngineTest {
protected:
    // Today is Wednesday, 17 January 2024, at noon: no daylight-saving change falls in the week before.
    DateLabels() {
        // Without a clock set by hand the labels would depend on the day on which the tests run.
        Clock::setManual(std::chrono::system_clock::from_time_t(DateTime(2024, 1, 17, 12, 0, 0).TimeSeconds()));
    }
};

// Calendar days decide, not spans of 24 hours: midnight on the 16th is 36 hours before noon on the
// 17th and still "Yesterday". Weekday names reach back to midnight on the 11th, and one second
// earlier the full date takes over.
TEST_F(DateLabels, NameTodayYesterdayAndTheWeekdaysOfTheSixDaysBefore) {
    const struct {
        DateTime time;
        const char* chat;
        const char* list;
    } cases[] = {
        {DateTime(2024, 1, 17, 0, 0, 0), "00:00", "00:00"},
        {DateTime(2024, 1, 24, 8, 5, 0), "08:05", "08:05"},  // A clock set back shows later times as today's.
        {DateTime(2024, 1, 16, 0, 0, 0), "Yesterday 00:00", "Yesterday "},
        {DateTime(2024, 1, 16, 23, 59, 59), "Yesterday 23:59", "Yesterday "},
        {DateTime(2024, 1, 14, 18, 30, 0), "Sunday 18:30", "Sunday "},
        {DateTime(2024, 1, 11, 0, 0, 0), "Thursday 00:00", "Thursday "},
        {DateTime(2024, 1, 10, 23, 59, 59), "2024-01-10 23:59:59", "2024-01-10"},
        {DateTime(2024, 1, 10, 0, 0, 0), "2024-01-10 00:00:00", "2024-01-10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.ToString());
        EXPECT_EQ(c.time.ToCustomString(), c.chat);
        // The short form leaves out the time but keeps the blank after the day's name.
        EXPECT_EQ(c.time.ToShortCustomeString(), c.list);
    }
}

TEST_F(DateLabels, SayTheWordsInTheCurrentLanguage) {
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    EXPECT_EQ(DateTime(2024, 1, 16, 9, 5, 0).ToCustomString(), "昨天 09:05");
    EXPECT_EQ(DateTime(2024, 1, 14, 18, 30, 0).ToCustomString(), "星期日 18:30");
    EXPECT_EQ(DateTime(2024, 1, 12, 18, 30, 0).ToShortCustomeString(), "星期五 ");
}

TEST_F(EngineDates, NowComesFromTheEngineClockWithItsMilliseconds) {
    Clock::setManual(std::chrono::system_clock::from_time_t(1'700'000'000) + std::chrono::milliseconds(250));
    EXPECT_EQ(DateTime::Now(), DateTime(1'700'000'000, 250));
}

}  // namespace
}  // namespace zavolo
