#pragma once
// A child dialog that edits one schedule: every so many days, weekly on one weekday or monthly on one day of
// the month, each at its own time of day, and an enable switch. A host embeds it (CreateChild), hands it a
// schedule with SetVal and takes the edited one back with GetVal. Each kind keeps its own day and time, so
// switching the radio loses nothing. Enter and Escape inside it close neither it nor its host.

#include "core/runtime/ov_schedule.h"
#include "core/runtime/ov_time.h"
#include "platform/ui/dlg/dialog.h"

class CDlgSchedule : public vexa::ui::CDialog {
public:
    CDlgSchedule();
    ~CDlgSchedule() override;

    // Copies the schedule and shows it (once the window exists).
    void SetVal(const OVSchedule& schedule);
    // Reads the controls into schedule; false, schedule untouched, without a window or when a control holds
    // an invalid value (the user has then been told).
    bool GetVal(OVSchedule& schedule);

    void OnBnClickedRadioEvery() { RefreshControl(0); }
    void OnBnClickedRadioWeekly() { RefreshControl(1); }
    void OnBnClickedRadioMonthly() { RefreshControl(2); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void OnOK() override {}
    void OnCancel() override {}
    bool OnCommand(uint32_t id) override;

    void RefreshData();
    bool SaveData();
    // Enables the controls of the kind index (0 every, 1 weekly, 2 monthly) and disables the others.
    void RefreshControl(int kind);

private:
    OVSchedule m_schedule;
    int m_kind = 0;
    int m_interval = 1;
    COleDateTime m_intervalTime;
    int m_weekday = 0;
    COleDateTime m_weeklyTime;
    int m_monthDay = 0;
    COleDateTime m_monthlyTime;
    int m_enable = 1;
};
