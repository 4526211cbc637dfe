/*
 * Checks when an OVSchedule is due and how it is stored as XML. Make builds a schedule whose day
 * and time are stored under its own type, and the due tests pass the present moment to IsRunTime
 * as an argument, so no result depends on the clock. NextDue turns that yes-or-no answer into a
 * date by trying one day after another. The loading tests call IntoRoot first, so that the parser
 * stands inside the root element.
 */
#include "core/runtime/ov_schedule.h"
#include "platform/markup/markup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return COleDateTime(y, mo, d, h, mi, s);
}

// Enters the document's "Root" element, where a schedule is read from.
bool IntoRoot(CMarkup& xml) {
    if (!xml.FindElem("Root"))
        return false;
    xml.IntoElem();
    return true;
}

// The first day from start on (up to a year ahead) on which the schedule is due at its own time of
// day, with the previous run passed back as the last run.
std::optional<COleDateTime> NextDue(const OVSchedule& schedule, const COleDateTime& start,
                                    const COleDateTime* lastRun) {
    const OVOnlyTime at = schedule.GetTime(schedule.GetType());
    for (int day = 0; day <= 366; ++day) {
        // COleDateTime carries no time zone, so a step of 86400 seconds is one calendar day. The
        // LL suffix keeps the product in 64 bits.
        const COleDateTime date = COleDateTime::FromTotalSeconds(start.GetTotalSeconds() + day * 86400LL);
        // Puts the schedule's own time of day on the date, since IsRunTime accepts only a second
        // either side of it.
        const COleDateTime now(date.GetYear(), date.GetMonth(), date.GetDay(), at.GetHour(), at.GetMinute(),
                               at.GetSecond());
        // Asking for OVSchedule_Interval makes an interval schedule count its days from lastRun;
        // weekly and monthly schedules still go by their own day.
        if (schedule.IsRunTime(OVSchedule_Interval, lastRun, now))
            return now;
    }
    return std::nullopt;
}

OVSchedule Make(enumOVScheduleType type, int day, OVOnlyTime time) {
    OVSchedule s;
    s.SetType(type);
    // Day and time must go under the same type that SetType chose, because each type has its own
    // values and the others keep their defaults.
    s.SetDay(type, day);
    s.SetTime(type, time);
    return s;
}

TEST(TimeSchedule, NewScheduleDefaults) {
    OVSchedule s;
    EXPECT_EQ(s.GetType(), OVSchedule_Interval);
    EXPECT_TRUE(s.GetEnable());
    // Day 1 at 00:00:00 is the default for all four types, OVSchedule_None included.
    for (auto type : {OVSchedule_None, OVSchedule_Interval, OVSchedule_Weekly, OVSchedule_Monthly}) {
        EXPECT_EQ(s.GetDay(type), 1);
        EXPECT_EQ(s.GetTime(type), OVOnlyTime());
    }
    // Each type keeps its own values.
    s.SetDay(OVSchedule_Weekly, 4);
    s.SetTime(OVSchedule_Monthly, OVOnlyTime(1, 2, 3));
    EXPECT_EQ(s.GetTime(OVSchedule_Weekly), OVOnlyTime());
    EXPECT_EQ(s.GetDay(OVSchedule_Monthly), 1);
    EXPECT_EQ(s.GetDay(OVSchedule_Weekly), 4);
}

TEST(TimeSchedule, DueWindowAndDays) {
    // Weekly days run from 1 for Monday to 7 for Sunday, unlike COleDateTime::GetDayOfWeek, where
    // Sunday is 1.
    const OVSchedule thursday = Make(OVSchedule_Weekly, 4, OVOnlyTime(13, 50, 0));
    const OVSchedule sunday = Make(OVSchedule_Weekly, 7, OVOnlyTime(8, 0, 0));
    const OVSchedule monthly31 = Make(OVSchedule_Monthly, 31, OVOnlyTime(0, 0, 0));
    const OVSchedule every3 = Make(OVSchedule_Interval, 3, OVOnlyTime(6, 0, 0));
    // February 2024 has 29 days, so 1 March at 06:00 is exactly 3 days after this run and 2 days
    // after the next one.
    const COleDateTime lastThreeDaysAgo = At(2024, 2, 27, 6, 0, 0);
    const COleDateTime lastTwoDaysAgo = At(2024, 2, 28, 6, 0, 0);
    // Serves two rows: 23 hours before 1 March 06:00, and 6 hours 50 minutes before Thursday
    // 13:50. A run that recent blocks the weekly schedule as well.
    const COleDateTime last23Hours = At(2024, 2, 29, 7, 0, 0);
    const struct {
        const char* what;
        const OVSchedule* schedule;
        // The type the caller asks about, which may differ from the schedule's own. The three-day
        // interval is due after 2 days when asked as weekly, since the day count then does not
        // apply.
        enumOVScheduleType asked;
        const COleDateTime* lastRun;
        COleDateTime now;
        bool due;
    } cases[] = {
        {"thursday 13:49:58", &thursday, OVSchedule_Weekly, nullptr, At(2024, 2, 29, 13, 49, 58), false},
        {"thursday 13:49:59", &thursday, OVSchedule_Weekly, nullptr, At(2024, 2, 29, 13, 49, 59), true},
        {"thursday 13:50:00", &thursday, OVSchedule_Weekly, nullptr, At(2024, 2, 29, 13, 50, 0), true},
        {"thursday 13:50:01", &thursday, OVSchedule_Weekly, nullptr, At(2024, 2, 29, 13, 50, 1), true},
        {"thursday 13:50:02", &thursday, OVSchedule_Weekly, nullptr, At(2024, 2, 29, 13, 50, 2), false},
        {"wednesday", &thursday, OVSchedule_Weekly, nullptr, At(2024, 2, 28, 13, 50, 0), false},
        {"sunday", &sunday, OVSchedule_Weekly, nullptr, At(2024, 3, 3, 8, 0, 0), true},
        {"saturday", &sunday, OVSchedule_Weekly, nullptr, At(2024, 3, 2, 8, 0, 0), false},
        {"31st", &monthly31, OVSchedule_Monthly, nullptr, At(2024, 1, 31), true},
        {"30th", &monthly31, OVSchedule_Monthly, nullptr, At(2024, 4, 30), false},
        {"interval 3 days", &every3, OVSchedule_Interval, &lastThreeDaysAgo, At(2024, 3, 1, 6, 0, 0), true},
        {"interval 2 days", &every3, OVSchedule_Interval, &lastTwoDaysAgo, At(2024, 3, 1, 6, 0, 0), false},
        {"interval no last run", &every3, OVSchedule_Interval, nullptr, At(2024, 3, 1, 6, 0, 0), true},
        {"interval asked weekly", &every3, OVSchedule_Weekly, &lastTwoDaysAgo, At(2024, 3, 1, 6, 0, 0), true},
        {"23 hours ago", &every3, OVSchedule_Interval, &last23Hours, At(2024, 3, 1, 6, 0, 0), false},
        {"23 hours ago weekly", &thursday, OVSchedule_Weekly, &last23Hours, At(2024, 2, 29, 13, 50, 0),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.schedule->IsRunTime(c.asked, c.lastRun, c.now), c.due) << c.what;

    OVSchedule off = thursday;
    off.SetEnable(false);
    EXPECT_FALSE(off.IsRunTime(OVSchedule_Weekly, nullptr, At(2024, 2, 29, 13, 50, 0)));

    // A stored interval of 0 days is never due once a last run is known.
    const OVSchedule zero = Make(OVSchedule_Interval, 0, OVOnlyTime(6, 0, 0));
    EXPECT_FALSE(zero.IsRunTime(OVSchedule_Interval, &lastThreeDaysAgo, At(2024, 3, 1, 6, 0, 0)));
}

TEST(TimeSchedule, NextDueAcrossMonthEndsAndLeapYears) {
    const struct {
        const char* what;
        enumOVScheduleType type;
        // A month that lacks the day is passed over, not cut to its last day: day 31 searched from
        // 1 April gives 31 May, not 30 April.
        int day;
        COleDateTime from;
        // Empty for rows whose schedule goes by its own day. The interval rows need it, since
        // without a last run the first day tried would already be due.
        std::optional<COleDateTime> lastRun;
        COleDateTime expected;
    } cases[] = {
        {"monthly 31 skips 30-day months", OVSchedule_Monthly, 31, At(2024, 4, 1), {}, At(2024, 5, 31, 9)},
        {"monthly 31 skips February", OVSchedule_Monthly, 31, At(2024, 2, 1), {}, At(2024, 3, 31, 9)},
        {"monthly 29 in a leap February", OVSchedule_Monthly, 29, At(2024, 2, 1), {}, At(2024, 2, 29, 9)},
        {"monthly 29 skips a common February",
         OVSchedule_Monthly,
         29,
         At(2023, 2, 1),
         {},
         At(2023, 3, 29, 9)},
        {"monthly 30 skips February", OVSchedule_Monthly, 30, At(2100, 2, 1), {}, At(2100, 3, 30, 9)},
        {"monthly 1 across the year end", OVSchedule_Monthly, 1, At(2024, 12, 2), {}, At(2025, 1, 1, 9)},
        {"interval 3 over a leap day", OVSchedule_Interval, 3, At(2024, 2, 28), At(2024, 2, 27, 9),
         At(2024, 3, 1, 9)},
        {"interval 3 over a common February", OVSchedule_Interval, 3, At(2023, 2, 28), At(2023, 2, 27, 9),
         At(2023, 3, 2, 9)},
        {"interval 2 across the year end", OVSchedule_Interval, 2, At(2024, 12, 31), At(2024, 12, 30, 9),
         At(2025, 1, 1, 9)},
        {"interval 7 before 1970", OVSchedule_Interval, 7, At(1960, 2, 26), At(1960, 2, 25, 9),
         At(1960, 3, 3, 9)},
        {"weekly Monday after a leap day", OVSchedule_Weekly, 1, At(2024, 2, 27), {}, At(2024, 3, 4, 9)},
        {"weekly Sunday across the year end", OVSchedule_Weekly, 7, At(2024, 12, 30), {}, At(2025, 1, 5, 9)},
    };
    for (const auto& c : cases) {
        const OVSchedule s = Make(c.type, c.day, OVOnlyTime(9, 0, 0));
        const COleDateTime* last = c.lastRun ? &*c.lastRun : nullptr;
        const std::optional<COleDateTime> due = NextDue(s, c.from, last);
        ASSERT_TRUE(due.has_value()) << c.what;
        // Only the date is compared, because NextDue itself puts 09:00 on its result.
        EXPECT_EQ(due->GetYear(), c.expected.GetYear()) << c.what;
        EXPECT_EQ(due->GetMonth(), c.expected.GetMonth()) << c.what;
        EXPECT_EQ(due->GetDay(), c.expected.GetDay()) << c.what;
    }
}

TEST(TimeSchedule, XmlRoundTrip) {
    OVSchedule s;
    s.SetType(OVSchedule_Monthly);
    s.SetDay(OVSchedule_Monthly, 15);
    s.SetTime(OVSchedule_Monthly, OVOnlyTime(23, 59, 58));
    s.SetDay(OVSchedule_Interval, 3);
    // Differs from a new schedule's enabled state, so the loaded copy can only get it from the
    // XML.
    s.SetEnable(false);

    CMarkup xml;
    xml.AddElem("Root");
    xml.IntoElem();
    ASSERT_TRUE(s.SaveToXML(xml));
    xml.OutOfElem();
    const std::string doc = xml.GetDoc();
    // Entries come out in type order, interval (1) before monthly (3), although monthly was set
    // first.
    EXPECT_LT(doc.find("Type=\"1\" Day=\"3\""), doc.find("Type=\"3\" Day=\"15\"")) << doc;

    CMarkup in(doc);
    ASSERT_TRUE(IntoRoot(in));
    OVSchedule back;
    ASSERT_TRUE(back.LoadFromXML(in));
    EXPECT_EQ(back.GetType(), OVSchedule_Monthly);
    EXPECT_FALSE(back.GetEnable());
    EXPECT_EQ(back.GetDay(OVSchedule_Monthly), 15);
    EXPECT_EQ(back.GetTime(OVSchedule_Monthly), OVOnlyTime(23, 59, 58));
    EXPECT_EQ(back.GetDay(OVSchedule_Interval), 3);
    EXPECT_EQ(back.GetTime(OVSchedule_Interval), OVOnlyTime());
    EXPECT_EQ(back.GetDay(OVSchedule_Weekly), 1);
}

TEST(TimeSchedule, LoadingToleratesMissingAndOddAttributes) {
    // Numbers are read up to the first character that does not fit: Day 5x gives 5 and Hour a
    // gives 0. A missing Minute or Second also counts as 0.
    CMarkup xml("<Root><OVSchedule Type=\"2\"><TypeTm Type=\"2\" Day=\"5x\" Hour=\"a\"/>"
                "<TypeTm Type=\"2\" Day=\"6\"/></OVSchedule></Root>");
    ASSERT_TRUE(IntoRoot(xml));
    OVSchedule s;
    ASSERT_TRUE(s.LoadFromXML(xml));
    EXPECT_FALSE(s.GetEnable()); // no "Enable": disabled
    EXPECT_EQ(s.GetType(), OVSchedule_Weekly);
    EXPECT_EQ(s.GetDay(OVSchedule_Weekly), 5); // the first entry of a type wins
    EXPECT_EQ(s.GetTime(OVSchedule_Weekly), OVOnlyTime());

    CMarkup none("<Root><Other/></Root>");
    ASSERT_TRUE(IntoRoot(none));
    OVSchedule kept = s;
    // Loading fails without an OVSchedule element and leaves the earlier values in place.
    EXPECT_FALSE(kept.LoadFromXML(none));
    EXPECT_EQ(kept.GetType(), OVSchedule_Weekly);
    EXPECT_EQ(kept.GetDay(OVSchedule_Weekly), 5);
}

TEST(TimeSchedule, FarOutStoredTimesAreNeverDue) {
    // A damaged file can hold any number; the time of day is worked out without overflowing.
    CMarkup xml("<Root><OVSchedule Type=\"2\" Enable=\"1\"><TypeTm Type=\"2\" Day=\"4\" Hour=\"999999999\" "
                "Minute=\"-2147483648\" Second=\"2147483647\"/></OVSchedule></Root>");
    ASSERT_TRUE(IntoRoot(xml));
    OVSchedule s;
    ASSERT_TRUE(s.LoadFromXML(xml));
    EXPECT_EQ(s.GetTime(OVSchedule_Weekly).GetHour(), 999999999);
    // 16 May 2024 is a Thursday and matches Day 4, the schedule is enabled and no last run is
    // given, so the time of day alone must turn it down.
    for (const COleDateTime& now :
         {At(2024, 5, 16), At(2024, 5, 16, 16, 12, 32), At(2024, 5, 16, 23, 59, 59)})
        EXPECT_FALSE(s.IsRunTime(OVSchedule_Interval, nullptr, now))
            << now.GetHour() << ":" << now.GetMinute();
}

} // namespace
