/*
 * Converts between calendar fields, Unix seconds, OLE date numbers and date text. Day counts from
 * the civil calendar functions are the common ground: an OLE date is turned into whole seconds
 * since its epoch, split into days and time of day, and only then into fields. Conversions between
 * COleDateTime and CTime go through local fields, so they depend on the machine's time zone. Text
 * is parsed into fields first and range-checked at the end by SetDateTime.
 */
#include "core/runtime/ov_time.h"

#include <cmath>

namespace vexa::timecalc {

// Counts in years that start in March, which puts the leap day at the end, and in eras of 400
// years with 146097 days each. For 1 January 1970 the year becomes 1969, so era is 4, yoe 369, doy
// 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2;
    // Division truncates toward zero, so the 399 makes it round down for negative years: year -1
    // belongs to era -1, which keeps yoe within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    // Days before a month counted from March: March gives 2 / 5 = 0, April 155 / 5 = 31, May 308 /
    // 5 = 61.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February are months 10 and 11 of the March-based year, so they belong to the
    // next calendar year.
    year = yoe + era * 400 + (month <= 2);
}

bool IsLeapYear(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int64_t year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The answer 0 for a month out of range makes a check of the form day > DaysInMonth fail for
    // each positive day, and it protects the table index.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t TimeFromUtcFields(int64_t year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600LL + minute * 60LL + second;
}

} // namespace vexa::timecalc

namespace {

using namespace vexa::timecalc;

constexpr int64_t kSecondsPerDay = 86400;
// 30 December 1899, the day the OLE date number counts from.
const int64_t kOleEpochDays = DaysFromCivil(1899, 12, 30);

// Rounds toward minus infinity, so the remainder for a positive divisor is never negative: second
// -1 is day -1 with 86399 seconds left, not day 0 with -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The date number with the sign convention before 1899 undone: the integer part counts days and
// the fraction is always the time of day, so -1.25 is 29 December 1899, 06:00.
double Linear(double dt) {
    // For example -1.25 becomes -1 + 0.25 = -0.75, which is 18 hours before the epoch. Differences
    // and order are only right on this scale.
    const double day = std::trunc(dt);
    return day + std::fabs(dt - day);
}

// Seconds since the OLE epoch, rounded to the nearest second.
int64_t TotalSecondsOf(double dt) {
    const double day = std::trunc(dt);
    // -1.25 gives -86400 + 21600 = -64800. A fraction that rounds up to a full 86400 seconds
    // simply carries into the next day.
    return static_cast<int64_t>(day) * kSecondsPerDay + std::llround(std::fabs(dt - day) * kSecondsPerDay);
}

// The inverse of TotalSecondsOf. For -64800 the day is -1 and the fraction 21600 / 86400 = 0.25,
// and because the day is negative the fraction is subtracted: -1.25.
double DateOf(int64_t seconds) {
    const int64_t day = FloorDiv(seconds, kSecondsPerDay);
    const double fraction = static_cast<double>(seconds - day * kSecondsPerDay) / kSecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

struct Fields {
    int64_t year;
    int month, day, hour, minute, second, weekday; // weekday 0 = Sunday
};

// The year stays 64 bits wide so that the constructor can test its range before a getter narrows
// it to int.
Fields FieldsOf(int64_t oleSeconds) {
    Fields f{};
    const int64_t day = FloorDiv(oleSeconds, kSecondsPerDay);
    int64_t rest = oleSeconds - day * kSecondsPerDay;
    CivilFromDays(day + kOleEpochDays, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    // 1 January 1970 was a Thursday.
    const int64_t unixDay = day + kOleEpochDays;
    // Adding 7 before the last remainder keeps days before 1970 from giving a negative weekday:
    // day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
    f.weekday = static_cast<int>(((unixDay % 7) + 7 + 4) % 7);
    return f;
}

bool InRange(int64_t year) {
    return year >= 100 && year <= 9999;
}

// False when the system cannot express the moment as local fields; the callers then choose their
// own fallback.
bool LocalFields(int64_t time, struct tm& out) {
    const time_t t = static_cast<time_t>(time);
    return localtime_r(&t, &out) != nullptr;
}

} // namespace

// ---- COleDateTime ----

COleDateTime::COleDateTime(double date) : m_dt(date) {
    // The years 100 to 9999 lie well inside this band; the check keeps the conversions in range.
    if (!std::isfinite(date) || date < -700000.0 || date > 3000000.0) {
        // Leaves before the rounding below, which has no defined result for NaN or huge numbers.
        // The number stays in m_dt; only the status tells that it is unusable.
        m_status = invalid;
        return;
    }
    // Tests the year after rounding to whole seconds, as the getters do, so a number that rounds
    // up into the year 10000 is invalid too.
    if (!InRange(FieldsOf(TotalSecondsOf(date)).year))
        m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime() {
    struct tm local {};
    if (!LocalFields(static_cast<int64_t>(std::time(nullptr)), local))
        return COleDateTime();
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!InRange(year) || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        // A failed call also discards the date held before, so a caller that wants to keep it must
        // set a copy.
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    const int64_t days = DaysFromCivil(year, month, day) - kOleEpochDays;
    // Goes through whole seconds so that DateOf applies the sign convention: 29 December 1899,
    // 06:00 is -86400 + 21600 seconds and is stored as -1.25.
    m_dt = DateOf(days * kSecondsPerDay + hour * 3600LL + minute * 60LL + second);
    m_status = valid;
    return 0;
}

// The field getters work from the rounded seconds, so a date number slightly below 10:00:00
// through floating-point error still reads as 10:00:00 and not 09:59:59.
int COleDateTime::GetYear() const {
    return m_status == valid ? static_cast<int>(FieldsOf(GetTotalSeconds()).year) : -1;
}
int COleDateTime::GetMonth() const {
    return m_status == valid ? FieldsOf(GetTotalSeconds()).month : -1;
}
int COleDateTime::GetDay() const {
    return m_status == valid ? FieldsOf(GetTotalSeconds()).day : -1;
}
int COleDateTime::GetHour() const {
    return m_status == valid ? FieldsOf(GetTotalSeconds()).hour : -1;
}
int COleDateTime::GetMinute() const {
    return m_status == valid ? FieldsOf(GetTotalSeconds()).minute : -1;
}
int COleDateTime::GetSecond() const {
    return m_status == valid ? FieldsOf(GetTotalSeconds()).second : -1;
}
int COleDateTime::GetDayOfWeek() const {
    return m_status == valid ? FieldsOf(GetTotalSeconds()).weekday + 1 : -1;
}

int64_t COleDateTime::GetTotalSeconds() const {
    return TotalSecondsOf(m_dt);
}

COleDateTime COleDateTime::FromTotalSeconds(int64_t seconds) {
    // Uses the range-checking constructor, so seconds outside the years 100 to 9999 give an
    // invalid date.
    return COleDateTime(DateOf(seconds));
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    // Subtracting the raw numbers would be wrong before the epoch: from -1.25 (29 December, 06:00)
    // to 1.0 (31 December, 00:00) is 1.75 days, not 2.25. The status of either date is not
    // consulted.
    return COleDateTimeSpan(Linear(m_dt) - Linear(other.m_dt));
}

bool COleDateTime::operator==(const COleDateTime& other) const {
    // Compares the stored numbers exactly, so two dates with the same fields can differ when their
    // numbers differ by less than a second.
    return m_status == other.m_status && m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
    // Within a day before the epoch the raw numbers run backwards: 06:00 is -1.25 and 18:00 is
    // -1.75. Linear turns them into -0.75 and -0.25, which sort correctly.
    return Linear(m_dt) < Linear(other.m_dt);
}

// ---- CTime ----

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = dst;
    // mktime may normalise the struct it is given, so the check below compares with the parameters
    // and not with fields.
    const time_t t = mktime(&fields);
    if (t == static_cast<time_t>(-1)) {
        // -1 is also the honest answer for the second before 1970 (UTC): keep it when it reads back.
        struct tm back {};
        if (!LocalFields(-1, back) || back.tm_year != year - 1900 || back.tm_mon != month - 1 ||
            back.tm_mday != day || back.tm_hour != hour || back.tm_min != minute || back.tm_sec != second) {
            // When mktime has no answer, the fields are read as UTC, so the object still gets a
            // value that follows the requested date.
            m_time = TimeFromUtcFields(year, month, day, hour, minute, second);
            return;
        }
    }
    m_time = static_cast<int64_t>(t);
}

CTime CTime::GetCurrentTime() {
    return CTime(static_cast<int64_t>(std::time(nullptr)));
}

bool CTime::GetLocalTm(struct tm* out) const {
    return out && LocalFields(m_time, *out);
}

bool CTime::GetGmtTm(struct tm* out) const {
    if (!out)
        return false;
    const time_t t = static_cast<time_t>(m_time);
    return gmtime_r(&t, out) != nullptr;
}

namespace {
// Shared by the getters below: breaks the time down once and lets the callable pick and adjust a
// field, or answers -1 when there are no local fields.
template <class F> int LocalField(int64_t time, F field) {
    struct tm local {};
    return LocalFields(time, local) ? field(local) : -1;
}
} // namespace

int CTime::GetYear() const {
    return LocalField(m_time, [](const tm& t) { return t.tm_year + 1900; });
}
int CTime::GetMonth() const {
    return LocalField(m_time, [](const tm& t) { return t.tm_mon + 1; });
}
int CTime::GetDay() const {
    return LocalField(m_time, [](const tm& t) { return t.tm_mday; });
}
int CTime::GetHour() const {
    return LocalField(m_time, [](const tm& t) { return t.tm_hour; });
}
int CTime::GetMinute() const {
    return LocalField(m_time, [](const tm& t) { return t.tm_min; });
}
int CTime::GetSecond() const {
    return LocalField(m_time, [](const tm& t) { return t.tm_sec; });
}
int CTime::GetDayOfWeek() const {
    return LocalField(m_time, [](const tm& t) { return t.tm_wday + 1; });
}

// ---- OVOnlyTime ----

OVOnlyTime::OVOnlyTime(const COleDateTime& time)
    : m_hour(time.GetHour()), m_minute(time.GetMinute()), m_second(time.GetSecond()) {}

// ---- TimerHelper ----

namespace {

// SetDateTime checks the fields again, so a local year outside 100 to 9999 gives an invalid date.
COleDateTime OleFromLocal(const struct tm& t) {
    return COleDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

// A small cursor over the date text.
struct Scanner {
    // Points into zero-terminated text. The terminator is no blank, digit or letter, so the
    // scanning loops stop there by themselves.
    const char* p;

    void SkipBlanks() {
        while (*p == ' ' || *p == '\t')
            ++p;
    }
    // Up to maxDigits decimal digits; false when there is none.
    bool Number(int& value, int maxDigits) {
        int n = 0;
        value = 0;
        while (*p >= '0' && *p <= '9' && n < maxDigits) {
            value = value * 10 + (*p - '0');
            ++p;
            ++n;
        }
        // Another digit after the limit is a failure: "123" read with a limit of 2 is rejected,
        // not split into 12 and 3. The cursor has moved by then, so a caller that wants to try
        // something else needs a copy.
        return n > 0 && !(*p >= '0' && *p <= '9');
    }
    bool Take(char c) {
        if (*p != c)
            return false;
        ++p;
        return true;
    }
    // Expects word in capitals and advances only on a full match, so a failed try for AM leaves
    // the text in place for PM.
    bool TakeNoCase(const char* word) {
        const char* q = p;
        for (; *word; ++word, ++q) {
            const char a = (*q >= 'a' && *q <= 'z') ? static_cast<char>(*q - 32) : *q;
            if (a != *word)
                return false;
        }
        p = q;
        return true;
    }
};

// "HH:MM[:SS] [AM|PM]".
bool ParseTime(Scanner& s, int& hour, int& minute, int& second) {
    second = 0;
    if (!s.Number(hour, 2) || !s.Take(':') || !s.Number(minute, 2))
        return false;
    // Once the second colon is taken, digits must follow: "10:30" is accepted, "10:30:" is not.
    if (s.Take(':') && !s.Number(second, 2))
        return false;
    s.SkipBlanks();
    const bool am = s.TakeNoCase("AM");
    const bool pm = !am && s.TakeNoCase("PM");
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return false;
        // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15. Without a marker the hour passes
        // through as read, and SetDateTime checks its range later.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return true;
}

bool ParseDate(Scanner& s, int& year, int& month, int& day) {
    const char* start = s.p;
    int first = 0;
    if (!s.Number(first, 4))
        return false;
    // Four leading digits decide the order of the fields; a shorter first number is taken as a
    // month.
    const bool yearFirst = s.p - start == 4;
    const char sep = *s.p;
    if (sep != '-' && sep != '/')
        return false;
    ++s.p;
    int second = 0, third = 0;
    // Taking the same separator again rejects mixed forms such as "2024-01/05".
    if (!s.Number(second, 2) || !s.Take(sep))
        return false;
    start = s.p;
    if (!s.Number(third, 4))
        return false;
    if (yearFirst) {
        year = first;
        month = second;
        day = third;
        // The third number was read with room for a four-digit year, so a day of more than two
        // digits is turned down here.
        return s.p - start <= 2;
    }
    // Month first, the order of the C locale's dates; the year is written in full.
    if (sep != '/' || s.p - start != 4)
        return false;
    month = first;
    day = second;
    year = third;
    return true;
}

} // namespace

CTime TimerHelper::OleTime2MFCTime(const COleDateTime& time) {
    if (time.GetStatus() != COleDateTime::valid)
        return CTime::GetCurrentTime();
    return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                 time.GetSecond(), -1);
}

COleDateTime TimerHelper::MFCTime2OleTime(const CTime& time) {
    struct tm local {};
    if (!time.GetLocalTm(&local)) {
        COleDateTime bad;
        bad.SetStatus(COleDateTime::invalid);
        return bad;
    }
    return OleFromLocal(local);
}

CTime TimerHelper::Double2MFCTime(double date) {
    return OleTime2MFCTime(COleDateTime(date));
}

double TimerHelper::MFCTime2Double(const CTime& time) {
    // Passes on only the number, so a time that cannot be converted gives 0.0, the same as 30
    // December 1899, 00:00.
    return MFCTime2OleTime(time).m_dt;
}

int64_t TimerHelper::OleTime2STLTime(const COleDateTime& time) {
    return OleTime2MFCTime(time).GetTime();
}

COleDateTime TimerHelper::STLTime2OleTime(int64_t time) {
    return MFCTime2OleTime(CTime(time));
}

COleDateTime TimerHelper::String2OleDateTime(const char* text) {
    COleDateTime result;
    result.SetStatus(COleDateTime::invalid);
    if (!text)
        return result;
    Scanner s{text};
    s.SkipBlanks();
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    // Looks ahead on a copy so that s still stands at the start for the real parse.
    Scanner probe = s;
    int lead = 0;
    // A time alone starts with one or two digits and a colon.
    const bool timeOnly = probe.Number(lead, 2) && *probe.p == ':';
    if (timeOnly) {
        if (!ParseTime(s, hour, minute, second))
            return result;
    } else {
        if (!ParseDate(s, year, month, day))
            return result;
        const char* afterDate = s.p;
        if (*s.p == 'T' || *s.p == ' ' || *s.p == '\t') {
            ++s.p;
            s.SkipBlanks();
            // Blanks after a date are fine without a time, so the time is parsed only when text is
            // left.
            if (*s.p && !ParseTime(s, hour, minute, second))
                return result;
        }
        // A T with nothing after it, as in "2024-01-05T", announces a time that does not come and
        // is rejected.
        if (s.p == afterDate + 1 && *afterDate == 'T')
            return result;
    }
    s.SkipBlanks();
    if (*s.p)
        return result;
    COleDateTime parsed;
    // Parsing checks only the shape of the text. "2023-02-29" gets this far and is turned down
    // here, because that February has 28 days.
    if (parsed.SetDateTime(year, month, day, hour, minute, second) != 0)
        return result;
    return parsed;
}

CTime TimerHelper::String2Time(const char* text) {
    return OleTime2MFCTime(String2OleDateTime(text));
}

CTime TimerHelper::GmTimeToLocal(CTime& time) {
    struct tm fields {};
    if (!time.GetLocalTm(&fields))
        return time;
    // The local fields of the argument are taken as UTC. In a zone two hours ahead, a value that
    // shows 10:00 becomes the moment 10:00 UTC, which shows as 12:00. The argument itself is not
    // changed.
    return CTime(TimeFromUtcFields(fields.tm_year + 1900LL, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                   fields.tm_min, fields.tm_sec));
}

COleDateTime TimerHelper::GmTimeToLocal(double date) {
    const COleDateTime utc(date);
    if (utc.GetStatus() != COleDateTime::valid)
        return utc;
    // The status check above is needed because the getters answer -1 for an invalid date, and
    // those values would be computed into a moment without complaint.
    const int64_t moment = TimeFromUtcFields(utc.GetYear(), utc.GetMonth(), utc.GetDay(), utc.GetHour(),
                                             utc.GetMinute(), utc.GetSecond());
    struct tm local {};
    if (!LocalFields(moment, local))
        return utc;
    const COleDateTime converted = OleFromLocal(local);
    // The zone shift can carry a date near the limits out of range, such as late on 31 December
    // 9999 in a zone ahead of UTC; the unshifted date is returned then.
    return converted.GetStatus() == COleDateTime::valid ? converted : utc;
}
