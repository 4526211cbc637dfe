/*
 * Edits one OVSchedule that holds a day and a time for each of three kinds: interval, weekly and
 * monthly. SetVal stores a schedule and RefreshData spreads it over the exchange members and
 * controls; GetVal goes the other way through SaveData. SetVal may come before the window exists,
 * since OnInitDialog refreshes from the stored schedule, but GetVal needs a live window. The
 * chosen kind decides only which controls are enabled, as all three sets of values are loaded and
 * saved.
 */
#include "guitoolkit/dialogs/dlg_schedule.h"

#include "guitoolkit/dialogs/workspace_dialog_templates.h"

#include <QAbstractButton>

using namespace vexa::ui;

namespace {

// A time of day on the base date of the date type, as the pickers take it.
COleDateTime ToDateTime(const OVOnlyTime& time) {
    return COleDateTime(1899, 12, 30, time.GetHour(), time.GetMinute(), time.GetSecond());
}

int SecondsOf(const COleDateTime& time) {
    // 13:30:15 becomes 46800 + 1800 + 15 = 48615.
    return time.GetHour() * 3600 + time.GetMinute() * 60 + time.GetSecond();
}

COleDateTime FromSeconds(int seconds) {
    // Undoes SecondsOf: 48615 gives 13 hours, 810 % 60 = 30 minutes and 15 seconds.
    return COleDateTime(1899, 12, 30, seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void DDX_Time(CDataExchange& dx, uint32_t id, COleDateTime& time) {
    int seconds = SecondsOf(time);
    DDX_TimeOfDay(dx, id, seconds);
    // A negative count coming back leaves the earlier time in place.
    if (dx.m_bSaveAndValidate && seconds >= 0)
        time = FromSeconds(seconds);
}

} // namespace

// The weekly and monthly times copy m_intervalTime, so it must be declared before them in the
// class: members are initialised in declaration order.
CDlgSchedule::CDlgSchedule()
    : CDialog(EnsureWorkspaceDialogTemplates(IDD_SCHEDULE)), m_intervalTime(COleDateTime::GetCurrentTime()),
      m_weeklyTime(m_intervalTime), m_monthlyTime(m_intervalTime) {}

CDlgSchedule::~CDlgSchedule() = default;

void CDlgSchedule::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, IDC_RADIO_EVERY, m_kind);
    DDX_Text(dx, IDC_SCHEDULE_INTERVAL, m_interval);
    // Each early return keeps the later controls from being exchanged once a field has failed.
    if (dx.Failed())
        return;
    DDV_MinMaxInt(dx, m_interval, 1, 100);
    if (dx.Failed())
        return;
    DDX_Time(dx, IDC_TIME_INTERVAL, m_intervalTime);
    DDX_Time(dx, IDC_TIME_WEEKLY, m_weeklyTime);
    DDX_Time(dx, IDC_TIME_MONTHLY, m_monthlyTime);
    DDX_CBIndex(dx, IDC_SCHEDULE_WEEKDAY, m_weekday);
    DDX_CBIndex(dx, IDC_SCHEDULE_MONTHDAY, m_monthDay);
    // The index counts from 0, so 0 to 30 stands for days 1 to 31, and an index of -1 is refused.
    DDV_MinMaxInt(dx, m_monthDay, 0, 30);
    if (dx.Failed())
        return;
    DDX_Check(dx, IDC_SCHEDULE_ENABLE, m_enable);
}

bool CDlgSchedule::OnInitDialog() {
    CDialog::OnInitDialog();
    // A click on a radio button is its command, as a push button's is.
    for (const uint32_t id : {IDC_RADIO_EVERY, IDC_RADIO_WEEKLY, IDC_RADIO_MONTHLY})
        if (auto* radio = qobject_cast<QAbstractButton*>(GetControl(id)))
            QObject::connect(radio, &QAbstractButton::clicked, radio,
                             [this, id] { SendMessage(WM_COMMAND, id, 0); });
    RefreshData();
    return true;
}

bool CDlgSchedule::OnCommand(uint32_t id) {
    switch (id) {
    case IDC_RADIO_EVERY:
        OnBnClickedRadioEvery();
        return true;
    case IDC_RADIO_WEEKLY:
        OnBnClickedRadioWeekly();
        return true;
    case IDC_RADIO_MONTHLY:
        OnBnClickedRadioMonthly();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CDlgSchedule::SetVal(const OVSchedule& schedule) {
    m_schedule = schedule;
    RefreshData();
}

bool CDlgSchedule::GetVal(OVSchedule& schedule) {
    if (!SaveData())
        return false;
    schedule = m_schedule;
    return true;
}

void CDlgSchedule::RefreshData() {
    if (!IsWindow())
        return;
    const enumOVScheduleType type = m_schedule.GetType();
    // Radio index 0 is the interval kind and also takes any type that is neither weekly nor
    // monthly.
    m_kind = type == OVSchedule_Weekly ? 1 : type == OVSchedule_Monthly ? 2 : 0;
    m_enable = m_schedule.GetEnable() ? 1 : 0;
    m_interval = m_schedule.GetDay(OVSchedule_Interval);
    // The schedule counts days from 1 and the lists from 0: weekday 5 selects row 4, and SaveData
    // adds the 1 back.
    m_weekday = m_schedule.GetDay(OVSchedule_Weekly) - 1;
    m_monthDay = m_schedule.GetDay(OVSchedule_Monthly) - 1;
    m_intervalTime = ToDateTime(m_schedule.GetTime(OVSchedule_Interval));
    m_weeklyTime = ToDateTime(m_schedule.GetTime(OVSchedule_Weekly));
    m_monthlyTime = ToDateTime(m_schedule.GetTime(OVSchedule_Monthly));
    UpdateData(false);
    RefreshControl(m_kind);
}

bool CDlgSchedule::SaveData() {
    // Returning before the first setter keeps m_schedule whole when the input is refused, and
    // GetVal then leaves the caller's schedule alone.
    if (!IsWindow() || !UpdateData(true))
        return false;
    m_schedule.SetType(m_kind == 2   ? OVSchedule_Monthly
                       : m_kind == 1 ? OVSchedule_Weekly
                                     : OVSchedule_Interval);
    m_schedule.SetEnable(m_enable != 0);
    // The values of the kinds not chosen are saved too, so they are still there when the user
    // later switches kind.
    m_schedule.SetDay(OVSchedule_Interval, m_interval);
    m_schedule.SetDay(OVSchedule_Weekly, m_weekday + 1);
    m_schedule.SetDay(OVSchedule_Monthly, m_monthDay + 1);
    m_schedule.SetTime(OVSchedule_Interval, OVOnlyTime(m_intervalTime.GetHour(), m_intervalTime.GetMinute(),
                                                       m_intervalTime.GetSecond()));
    m_schedule.SetTime(OVSchedule_Weekly, OVOnlyTime(m_weeklyTime.GetHour(), m_weeklyTime.GetMinute(),
                                                     m_weeklyTime.GetSecond()));
    m_schedule.SetTime(OVSchedule_Monthly, OVOnlyTime(m_monthlyTime.GetHour(), m_monthlyTime.GetMinute(),
                                                      m_monthlyTime.GetSecond()));
    return true;
}

void CDlgSchedule::RefreshControl(int kind) {
    // Anything but 1 or 2 counts as the interval kind, matching the fallback in RefreshData, so
    // one pair of controls is always enabled.
    const bool every = kind != 1 && kind != 2;
    EnableDlgItem(IDC_SCHEDULE_INTERVAL, every);
    EnableDlgItem(IDC_TIME_INTERVAL, every);
    EnableDlgItem(IDC_SCHEDULE_WEEKDAY, kind == 1);
    EnableDlgItem(IDC_TIME_WEEKLY, kind == 1);
    EnableDlgItem(IDC_SCHEDULE_MONTHDAY, kind == 2);
    EnableDlgItem(IDC_TIME_MONTHLY, kind == 2);
}
