#pragma once

#include "core/runtime/ov_time.h"

#include <map>

class CMarkup;

enum enumOVScheduleType : int {
    OVSchedule_None = 0, // only in stored XML without a type
    OVSchedule_Interval = 1,
    OVSchedule_Weekly = 2,
    OVSchedule_Monthly = 3,
};

// A recurring run time: every N days, weekly or monthly, each type with its own day and time of
// day, so switching the type loses nothing. Stored as an "OVSchedule" element.
class OVSchedule {
public:
    struct TypeTime {
        int day = 1; // interval in days, weekday 1 = Monday .. 7 = Sunday, or day of the month
        OVOnlyTime time;
    };

    OVSchedule() = default;

    void SetEnable(bool enable) { m_enable = enable; }
    bool GetEnable() const { return m_enable; }
    void SetType(enumOVScheduleType type) { m_type = type; }
    enumOVScheduleType GetType() const { return m_type; }

    // A type without an entry reads as day 1 at 00:00:00; the setters create the entry.
    void SetDay(enumOVScheduleType type, int day);
    int GetDay(enumOVScheduleType type) const;
    void SetTime(enumOVScheduleType type, const OVOnlyTime& time);
    const OVOnlyTime& GetTime(enumOVScheduleType type) const;

    // Reads the next "OVSchedule" element of the current level; false, nothing changed, when none.
    bool LoadFromXML(CMarkup& xml);
    // Adds an "OVSchedule" element at the current position.
    bool SaveToXML(CMarkup& xml) const;

    // Whether now (local time) is the moment to run. A last run, when given, must lie at least a
    // whole day back. The due window is the schedule's time of day plus or minus one second.
    bool IsRunTime(enumOVScheduleType type, const COleDateTime* lastRun) const;
    // The same at a given moment, for callers with their own clock.
    bool IsRunTime(enumOVScheduleType type, const COleDateTime* lastRun, const COleDateTime& now) const;

private:
    enumOVScheduleType m_type = OVSchedule_Interval;
    std::map<enumOVScheduleType, TypeTime> m_typeTimes;
    bool m_enable = true;
};
