/*
 * Decides whether a recurring schedule is due at a given moment and keeps its settings in XML. The
 * settings sit in a map keyed by schedule type, and m_type picks the entry the due check uses.
 * Loading collects the element and its children in local variables before replacing the members.
 * The due check goes from the enable flag and the last run to the calendar day and then to the
 * time of day.
 */
#include "core/runtime/ov_schedule.h"

#include "platform/markup/markup.h"
#include "platform/os/ini_file.h"

#include <cmath>
#include <string>

namespace {

// GetTime returns a reference, so its fallback for a type without an entry must outlive the call.
const OVOnlyTime kMidnight;

int AttribInt(const CMarkup& xml, const char* name) {
    return vexa::os::ini::ParseInt(xml.GetAttrib(name));
}

} // namespace

void OVSchedule::SetDay(enumOVScheduleType type, int day) {
    m_typeTimes[type].day = day;
}

int OVSchedule::GetDay(enumOVScheduleType type) const {
    // A lookup with find leaves the map unchanged, so asking for a type does not add an entry that
    // SaveToXML would then write.
    auto it = m_typeTimes.find(type);
    return it == m_typeTimes.end() ? 1 : it->second.day;
}

void OVSchedule::SetTime(enumOVScheduleType type, const OVOnlyTime& time) {
    m_typeTimes[type].time = time;
}

const OVOnlyTime& OVSchedule::GetTime(enumOVScheduleType type) const {
    auto it = m_typeTimes.find(type);
    return it == m_typeTimes.end() ? kMidnight : it->second.time;
}

bool OVSchedule::SaveToXML(CMarkup& xml) const {
    xml.AddElem("OVSchedule");
    xml.SetAttrib("Type", static_cast<int>(m_type));
    xml.SetAttrib("Enable", m_enable ? 1 : 0);
    xml.IntoElem();
    for (const auto& [type, entry] : m_typeTimes) {
        xml.AddElem("TypeTm");
        xml.SetAttrib("Type", static_cast<int>(type));
        xml.SetAttrib("Day", entry.day);
        xml.SetAttrib("Hour", entry.time.GetHour());
        xml.SetAttrib("Minute", entry.time.GetMinute());
        xml.SetAttrib("Second", entry.time.GetSecond());
    }
    xml.OutOfElem();
    return true;
}

bool OVSchedule::LoadFromXML(CMarkup& xml) {
    if (!xml.FindElem("OVSchedule"))
        return false;
    // Type and Enable are attributes of the OVSchedule element itself, so they are read before
    // IntoElem moves down to its children.
    const auto type = static_cast<enumOVScheduleType>(AttribInt(xml, "Type"));
    const bool enable = AttribInt(xml, "Enable") != 0;
    std::map<enumOVScheduleType, TypeTime> typeTimes;
    xml.IntoElem();
    while (xml.FindElem("TypeTm")) {
        TypeTime entry;
        entry.day = AttribInt(xml, "Day");
        entry.time = OVOnlyTime(AttribInt(xml, "Hour"), AttribInt(xml, "Minute"), AttribInt(xml, "Second"));
        typeTimes.emplace(static_cast<enumOVScheduleType>(AttribInt(xml, "Type")), entry); // first wins
    }
    xml.OutOfElem();
    m_type = type;
    m_typeTimes = std::move(typeTimes);
    m_enable = enable;
    return true;
}

bool OVSchedule::IsRunTime(enumOVScheduleType type, const COleDateTime* lastRun) const {
    return IsRunTime(type, lastRun, COleDateTime::GetCurrentTime());
}

bool OVSchedule::IsRunTime(enumOVScheduleType type, const COleDateTime* lastRun,
                           const COleDateTime& now) const {
    if (!m_enable)
        return false;
    long long wholeDays = 0;
    if (lastRun) {
        // Half a second away from zero, then toward zero: whole days between the two moments.
        double span = (now - *lastRun).GetTotalDays();
        span += (span < 0 ? -0.5 : 0.5) / 86400.0;
        wholeDays = static_cast<long long>(std::trunc(span));
        if (wholeDays == 0)
            return false; // at most one run a day
    }
    switch (m_type) {
    case OVSchedule_Weekly:
        // Maps the stored weekday to the 1 = Sunday numbering of GetDayOfWeek: 1 (Monday) gives 1
        // % 7 + 1 = 2, and 7 (Sunday) gives 0 + 1 = 1.
        if (now.GetDayOfWeek() != GetDay(OVSchedule_Weekly) % 7 + 1)
            return false;
        break;
    case OVSchedule_Monthly:
        // The day must match exactly, so a schedule for day 31 is not due in a month of 30 days.
        if (now.GetDay() != GetDay(OVSchedule_Monthly))
            return false;
        break;
    default:
        // The interval counts from the last run; with an interval of 3, days 3 and 6 after it
        // qualify. Without a last run only the time of day decides.
        if (type == OVSchedule_Interval && lastRun) {
            const int interval = GetDay(OVSchedule_Interval);
            // A stored interval below one day cannot be counted in; such a schedule is never due.
            if (interval < 1 || wholeDays % interval != 0)
                return false;
        }
        break;
    }
    // The difference is in seconds: 08:00:00 is due from 07:59:59 to 08:00:01. Several polls can
    // fall in that window, and it is the last run that rules out a repeat.
    const int diff = GetTime(m_type) - OVOnlyTime(now);
    return diff >= -1 && diff <= 1;
}
