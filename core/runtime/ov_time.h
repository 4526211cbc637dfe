#pragma once

#include <cstdint>
#include <ctime>

// The time values the system passes around: CTime (a time_t counted in seconds, shown in local
// time), COleDateTime (the OLE date number: days since 30 December 1899, the time of day as the
// fraction) and OVOnlyTime (a time of day). Calendar arithmetic is our own proleptic Gregorian
// code, so dates before 1970 and leap days convert exactly; only the conversions that name local
// time consult the machine's time zone.

class COleDateTimeSpan {
public:
    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) {}

    double GetTotalDays() const { return m_span; }
    double GetTotalSeconds() const { return m_span * 86400.0; }

    double m_span = 0.0;
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // 30 December 1899, 00:00:00.
    COleDateTime() = default;
    // Invalid outside the years 100 to 9999 or for a number that is not finite.
    COleDateTime(double date);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    // The local date and time of the machine.
    static COleDateTime GetCurrentTime();

    // 0 and a valid date when every field is in range, else 1 and an invalid date.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator double() const { return m_dt; }

    // Fields of a valid date; -1 for a date that is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday to 7 = Saturday.
    int GetDayOfWeek() const;

    // Seconds since 30 December 1899 00:00:00 (negative before it); meaningful for a valid date.
    int64_t GetTotalSeconds() const;
    static COleDateTime FromTotalSeconds(int64_t seconds);

    // The span between the two points in time (the number's sign convention before 1899 is undone).
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

class CTime {
public:
    CTime() = default;
    CTime(int64_t time) : m_time(time) {}
    // Local date and time; dst -1 lets the system decide whether daylight saving applies.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    static CTime GetCurrentTime();

    int64_t GetTime() const { return m_time; }
    // Local fields.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    // Broken-down time; false when the system cannot break the value down.
    bool GetLocalTm(struct tm* out) const;
    bool GetGmtTm(struct tm* out) const;

    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator<(const CTime& other) const { return m_time < other.m_time; }

private:
    int64_t m_time = 0;
};

// A time of day; the fields are not range-checked.
class OVOnlyTime {
public:
    OVOnlyTime() = default;
    OVOnlyTime(int hour, int minute, int second) : m_hour(hour), m_minute(minute), m_second(second) {}
    explicit OVOnlyTime(const COleDateTime& time);

    void SetHour(int hour) { m_hour = hour; }
    void SetMinute(int minute) { m_minute = minute; }
    void SetSecond(int second) { m_second = second; }
    int GetHour() const { return m_hour; }
    int GetMinute() const { return m_minute; }
    int GetSecond() const { return m_second; }
    // Worked out in 64 bits and wrapped to 32, so fields from a damaged file cannot overflow.
    int GetSeconds() const {
        return static_cast<int32_t>(
            static_cast<uint32_t>(m_hour * int64_t{3600} + m_minute * int64_t{60} + m_second));
    }

    bool operator==(const OVOnlyTime& other) const {
        return m_hour == other.m_hour && m_minute == other.m_minute && m_second == other.m_second;
    }
    bool operator<(const OVOnlyTime& other) const { return GetSeconds() < other.GetSeconds(); }
    int operator-(const OVOnlyTime& other) const {
        return static_cast<int32_t>(static_cast<uint32_t>(GetSeconds()) -
                                    static_cast<uint32_t>(other.GetSeconds()));
    }

private:
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

// Conversions between the time values. Local time is used where the values mean it: a CTime's
// fields and the date numbers built from them are local date and time.
class TimerHelper {
public:
    // An invalid or null date gives the current time.
    static CTime OleTime2MFCTime(const COleDateTime& time);
    static COleDateTime MFCTime2OleTime(const CTime& time);
    static CTime Double2MFCTime(double date);
    static double MFCTime2Double(const CTime& time);
    static int64_t OleTime2STLTime(const COleDateTime& time);
    static COleDateTime STLTime2OleTime(int64_t time);
    // Reads "YYYY-MM-DD", "YYYY/MM/DD" or "MM/DD/YYYY", each optionally followed by a time
    // "HH:MM[:SS]" with an optional AM or PM, or a time alone (on 30 December 1899). Anything
    // else, and a null text, gives an invalid date.
    static COleDateTime String2OleDateTime(const char* text);
    // Text that is no date gives the current time.
    static CTime String2Time(const char* text);
    // The fields read as UTC and given back as the same moment in local time; an unchanged copy
    // when a step fails.
    static CTime GmTimeToLocal(CTime& time);
    static COleDateTime GmTimeToLocal(double date);
};

namespace vexa::timecalc {

// Days from 1 January 1970 to the given proleptic Gregorian date (negative before it).
int64_t DaysFromCivil(int64_t year, int month, int day);
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day);
bool IsLeapYear(int64_t year);
int DaysInMonth(int64_t year, int month);
// The broken-down fields read as UTC, without the C library's range limits.
int64_t TimeFromUtcFields(int64_t year, int month, int day, int hour, int minute, int second);

} // namespace vexa::timecalc
