/*
 * Checks that dates keep their calendar fields as they pass between the OLE day number, separate
 * fields, CTime, time_t and text. Tables pair an input with the fields it must give, and
 * ExpectFields compares the status and all six fields. Tests that depend on the zone hold a
 * TimeZone object, which changes TZ for the whole process until its scope ends, so no other thread
 * may use local time meanwhile.
 */
#include "core/runtime/ov_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

// Runs the test body in a given time zone and puts the previous one back.
class TimeZone {
public:
    // Copies the old value into m_old before setenv, which may invalidate the pointer getenv
    // returned. tzset then makes the C library take up the new TZ.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            m_had = true;
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells a TZ that was unset from one that was set but empty; the destructor removes the
    // variable only in the first case.
    bool m_had = false;
    std::string m_old;
};

struct Civil {
    int y, mo, d, h, mi, s;
};

void ExpectFields(const COleDateTime& t, const Civil& c, const std::string& what) {
    // ASSERT_EQ returns from this helper only, so a wrong status skips the field checks here while
    // the calling test goes on.
    ASSERT_EQ(t.GetStatus(), COleDateTime::valid) << what;
    EXPECT_EQ(t.GetYear(), c.y) << what;
    EXPECT_EQ(t.GetMonth(), c.mo) << what;
    EXPECT_EQ(t.GetDay(), c.d) << what;
    EXPECT_EQ(t.GetHour(), c.h) << what;
    EXPECT_EQ(t.GetMinute(), c.mi) << what;
    EXPECT_EQ(t.GetSecond(), c.s) << what;
}

TEST(TimeOleDate, DateNumbersAndFieldsAgree) {
    const struct {
        // Days since 1899-12-30. The whole part picks the day and the size of the fraction the
        // time of day: -1.25 is day -1, 1899-12-29, plus a quarter day, 06:00.
        double dt;
        Civil civil;
        int weekday; // 1 = Sunday
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}, 7},
        {1.0, {1899, 12, 31, 0, 0, 0}, 1},
        {2.0, {1900, 1, 1, 0, 0, 0}, 2},
        {-1.0, {1899, 12, 29, 0, 0, 0}, 6},
        {-1.25, {1899, 12, 29, 6, 0, 0}, 6}, // before the epoch the fraction still counts forward
        {-0.5, {1899, 12, 30, 12, 0, 0}, 7},
        {60.0, {1900, 2, 28, 0, 0, 0}, 4}, // 1900 is no leap year
        {61.0, {1900, 3, 1, 0, 0, 0}, 5},
        {25569.0, {1970, 1, 1, 0, 0, 0}, 5},
        {25568.75, {1969, 12, 31, 18, 0, 0}, 4},
        {36585.0, {2000, 2, 29, 0, 0, 0}, 3}, // leap day of a year divisible by 400
        {45351.5, {2024, 2, 29, 12, 0, 0}, 5},
        {-657434.0, {100, 1, 1, 0, 0, 0}, 6},
        {2958465.0 + 86399.0 / 86400.0, {9999, 12, 31, 23, 59, 59}, 6},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.dt);
        const COleDateTime fromNumber(c.dt);
        ExpectFields(fromNumber, c.civil, what);
        EXPECT_EQ(fromNumber.GetDayOfWeek(), c.weekday) << what;
        const COleDateTime fromFields(c.civil.y, c.civil.mo, c.civil.d, c.civil.h, c.civil.mi, c.civil.s);
        if (c.dt != -0.5) { // -0.5 and 0.5 name the same moment; the fields give the positive form
            EXPECT_DOUBLE_EQ(fromFields.m_dt, c.dt) << what;
        }
    }
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 12, 0, 0).m_dt, 0.5);
    // Day -1 at 18:00 is written as -(1 + 0.75); adding the fraction with its own sign would give
    // -0.25.
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 18, 0, 0).m_dt, -1.75);
}

TEST(TimeOleDate, InvalidDatesAndSpans) {
    COleDateTime t;
    // SetDateTime returns 1 for a date that does not exist and 0 on success, and GetYear of an
    // invalid date gives -1.
    EXPECT_EQ(t.SetDateTime(2023, 2, 29, 0, 0, 0), 1);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.GetYear(), -1);
    EXPECT_EQ(t.SetDateTime(2024, 2, 29, 23, 59, 59), 0);
    for (const Civil& bad :
         {Civil{99, 12, 31, 0, 0, 0}, Civil{10000, 1, 1, 0, 0, 0}, Civil{2024, 13, 1, 0, 0, 0},
          Civil{2024, 4, 31, 0, 0, 0}, Civil{2024, 1, 1, 24, 0, 0}, Civil{2024, 1, 1, 0, 60, 0},
          Civil{2024, 1, 1, 0, 0, -1}})
        EXPECT_EQ(COleDateTime(bad.y, bad.mo, bad.d, bad.h, bad.mi, bad.s).GetStatus(), COleDateTime::invalid)
            << bad.y << "-" << bad.mo << "-" << bad.d;
    // These two numbers lie one day outside the ends of the range, -657434 and 2958465. NaN needs
    // its own case because every ordered comparison with it is false.
    EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(std::numeric_limits<double>::quiet_NaN()).GetStatus(), COleDateTime::invalid);

    // Spans count real time, also across the epoch where the number's sign flips.
    const COleDateTime before(1899, 12, 29, 18, 0, 0), after(1899, 12, 30, 6, 0, 0);
    // The two numbers are -1.75 and 0.25, so subtracting them directly would give 2 days instead
    // of the 12 hours that passed.
    EXPECT_DOUBLE_EQ((after - before).GetTotalDays(), 0.5);
    EXPECT_TRUE(before < after);
    EXPECT_DOUBLE_EQ((COleDateTime(2024, 3, 1, 0, 0, 0) - COleDateTime(2024, 2, 28, 0, 0, 0)).GetTotalDays(),
                     2.0);
    EXPECT_DOUBLE_EQ((COleDateTime(2023, 3, 1, 0, 0, 0) - COleDateTime(2023, 2, 28, 0, 0, 0)).GetTotalDays(),
                     1.0);
}

TEST(TimeHelper, ConversionsAreExactInAnyZone) {
    // Kolkata lies 5:30 ahead of UTC and Lord Howe shifts by half an hour in summer, so an offset
    // rounded to whole hours would show up as a wrong field.
    for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe"}) {
        TimeZone tz(zone);
        const Civil cases[] = {
            {1899, 12, 30, 0, 0, 0}, {1900, 3, 1, 12, 0, 0},    {1969, 12, 31, 23, 59, 59},
            {1970, 1, 1, 0, 0, 0},   {1960, 2, 29, 8, 30, 15},  {2000, 2, 29, 23, 0, 0},
            {2024, 2, 29, 0, 0, 1},  {2024, 7, 15, 13, 45, 30},
        };
        for (const Civil& c : cases) {
            const std::string what = std::string(zone) + " " + std::to_string(c.y) + "-" +
                                     std::to_string(c.mo) + "-" + std::to_string(c.d);
            const COleDateTime ole(c.y, c.mo, c.d, c.h, c.mi, c.s);
            const CTime local = TimerHelper::OleTime2MFCTime(ole);
            EXPECT_EQ(local.GetYear(), c.y) << what;
            EXPECT_EQ(local.GetMonth(), c.mo) << what;
            EXPECT_EQ(local.GetDay(), c.d) << what;
            EXPECT_EQ(local.GetHour(), c.h) << what;
            EXPECT_EQ(local.GetSecond(), c.s) << what;
            ExpectFields(TimerHelper::MFCTime2OleTime(local), c, what);
            EXPECT_DOUBLE_EQ(TimerHelper::MFCTime2Double(TimerHelper::Double2MFCTime(ole.m_dt)), ole.m_dt)
                << what;
            ExpectFields(TimerHelper::STLTime2OleTime(TimerHelper::OleTime2STLTime(ole)), c, what);
        }
    }
    // In UTC the time_t of a date is the plain count of seconds.
    TimeZone utc("UTC");
    EXPECT_EQ(TimerHelper::OleTime2STLTime(COleDateTime(1970, 1, 1, 0, 0, 0)), 0);
    // The second before 1970 is a real result here, although mktime also uses -1 to report
    // failure.
    EXPECT_EQ(TimerHelper::OleTime2STLTime(COleDateTime(1969, 12, 31, 23, 59, 59)), -1);
    // 1900-01-01 is OLE day 2 and 1970-01-01 is day 25569, so the result is (2 - 25569) * 86400 =
    // -2208988800.
    EXPECT_EQ(TimerHelper::OleTime2STLTime(COleDateTime(1900, 1, 1, 0, 0, 0)), -2208988800LL);
    EXPECT_EQ(TimerHelper::OleTime2STLTime(COleDateTime(2024, 2, 29, 0, 0, 0)), 1709164800LL);
    EXPECT_DOUBLE_EQ(TimerHelper::MFCTime2Double(CTime(0)), 25569.0);
    EXPECT_DOUBLE_EQ(TimerHelper::MFCTime2Double(CTime(-2209161600LL)), 0.0);
}

TEST(TimeHelper, InvalidDatesGiveTheCurrentTime) {
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    for (const COleDateTime& t : {invalid, null}) {
        // The clock is read before and after the call, so the bounds hold even when a second
        // passes in between.
        const int64_t before = std::time(nullptr);
        const int64_t got = TimerHelper::OleTime2MFCTime(t).GetTime();
        EXPECT_GE(got, before);
        EXPECT_LE(got, std::time(nullptr));
    }
    const int64_t before = std::time(nullptr);
    EXPECT_GE(TimerHelper::String2Time("not a date").GetTime(), before);
}

TEST(TimeHelper, StringToDate) {
    const struct {
        // The date part is either year first or month first, so 31/12/2024 fails on month 31. A
        // time alone falls on day 0, 1899-12-30, and 12:00 am is hour 0.
        const char* text;
        bool valid;
        Civil civil;
    } cases[] = {
        {"2024-02-29", true, {2024, 2, 29, 0, 0, 0}},
        {"2024/02/29 13:05", true, {2024, 2, 29, 13, 5, 0}},
        {"  1969-12-31T23:59:59  ", true, {1969, 12, 31, 23, 59, 59}},
        {"12/31/1899 6:00 PM", true, {1899, 12, 31, 18, 0, 0}},
        {"1/2/2003 12:00 am", true, {2003, 1, 2, 0, 0, 0}},
        {"07:30:15", true, {1899, 12, 30, 7, 30, 15}},
        {"2023-02-29", false, {}},
        {"2024-13-01", false, {}},
        {"31/12/2024", false, {}},
        {"2024-1-1 25:00", false, {}},
        {"13:00 PM", false, {}},
        {"2024-01-01 x", false, {}},
        {"2024-01-01T", false, {}},
        {"", false, {}},
        {"hello", false, {}},
    };
    for (const auto& c : cases) {
        const COleDateTime t = TimerHelper::String2OleDateTime(c.text);
        if (c.valid)
            ExpectFields(t, c.civil, c.text);
        else
            EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << c.text;
    }
    EXPECT_EQ(TimerHelper::String2OleDateTime(nullptr).GetStatus(), COleDateTime::invalid);
    TimeZone tz("Asia/Kolkata");
    // The text is read as local time; a year before 1970 makes the time_t negative, and the fields
    // must still come back.
    const CTime t = TimerHelper::String2Time("1950-06-01 10:20:30");
    EXPECT_EQ(t.GetYear(), 1950);
    EXPECT_EQ(t.GetHour(), 10);
    EXPECT_EQ(t.GetMinute(), 20);
}

TEST(TimeHelper, UtcFieldsBecomeLocalTime) {
    {
        TimeZone tz("Asia/Kolkata"); // UTC+5:30, no daylight saving
        // 20:00 plus 5:30 is 01:30 on the next day, which is 1 March because 29 February was the
        // leap day.
        ExpectFields(TimerHelper::GmTimeToLocal(COleDateTime(2024, 2, 29, 20, 0, 0).m_dt),
                     {2024, 3, 1, 1, 30, 0}, "leap day forward");
        ExpectFields(TimerHelper::GmTimeToLocal(COleDateTime(1960, 1, 1, 0, 0, 0).m_dt),
                     {1960, 1, 1, 5, 30, 0}, "before 1970");
        CTime fields(2024, 2, 29, 20, 0, 0); // local fields 20:00 that mean 20:00 UTC
        // As built, fields stands for 14:30 UTC. The conversion reads its local fields as UTC
        // instead, so the instant itself moves 5:30 later, to 20:00 UTC.
        const CTime local = TimerHelper::GmTimeToLocal(fields);
        EXPECT_EQ(local.GetTime(), 1709236800LL); // 2024-02-29 20:00:00 UTC
        EXPECT_EQ(local.GetDay(), 1);
        EXPECT_EQ(local.GetHour(), 1);
        EXPECT_EQ(local.GetMinute(), 30);
    }
    {
        TimeZone tz("America/New_York");
        // The offset follows the date: 4 hours behind UTC in July and 5 in January, so 03:00
        // becomes 23:00 or 22:00 on the day before.
        ExpectFields(TimerHelper::GmTimeToLocal(COleDateTime(2024, 7, 1, 3, 0, 0).m_dt),
                     {2024, 6, 30, 23, 0, 0}, "summer time");
        ExpectFields(TimerHelper::GmTimeToLocal(COleDateTime(2024, 1, 1, 3, 0, 0).m_dt),
                     {2023, 12, 31, 22, 0, 0}, "winter time");
    }
    // Day 1e9 lies beyond the last valid day, 2958465. This overload reports that as an invalid
    // date, where OleTime2MFCTime gives the current time.
    COleDateTime bad = TimerHelper::GmTimeToLocal(1e9);
    EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
}

TEST(TimeOnlyTime, ArithmeticAndOrder) {
    // The difference is in seconds: 3600 - 3599 = 1.
    EXPECT_EQ(OVOnlyTime(1, 0, 0) - OVOnlyTime(0, 59, 59), 1);
    EXPECT_TRUE(OVOnlyTime(10, 30, 0) < OVOnlyTime(11, 0, 0));
    EXPECT_FALSE(OVOnlyTime(11, 0, 0) < OVOnlyTime(11, 0, 0));
    EXPECT_EQ(OVOnlyTime(), OVOnlyTime(0, 0, 0));
    EXPECT_EQ(OVOnlyTime(2, 3, 4).GetSeconds(), 7384);
    EXPECT_EQ(OVOnlyTime(COleDateTime(1950, 5, 5, 13, 50, 7)), OVOnlyTime(13, 50, 7));
}

} // namespace
