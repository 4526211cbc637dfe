/*
 * Tests the schedule editor as a child dialog inside a plain host dialog. A schedule goes in
 * through SetVal or directly through the controls, and comes back out through GetVal, which reads
 * the day and time of every kind and not just the chosen one. Only the controls of the checked
 * kind are enabled. The list rows count from 0 and the days from 1, so the expected values differ
 * by one, and the time pickers work in seconds since midnight.
 */
#include "guitoolkit/dialogs/dlg_schedule.h"
#include "guitoolkit/dialogs/workspace_dialog_templates.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QComboBox>

using namespace vexa::ui;

namespace {

class DialogsScheduleTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a host window.
        ASSERT_TRUE(host.CreateDialogWindow());
    }
    // The child window goes before its host, and both go before the base fixture is taken down.
    void TearDown() override {
        dlg.DestroyWindow();
        host.DestroyWindow();
        UiTest::TearDown();
    }
    // Which of the six kind controls are enabled, in the order every, weekly, monthly (list, then picker).
    std::vector<bool> Enabled() {
        std::vector<bool> out;
        for (const uint32_t id : {IDC_SCHEDULE_INTERVAL, IDC_TIME_INTERVAL, IDC_SCHEDULE_WEEKDAY,
                                  IDC_TIME_WEEKLY, IDC_SCHEDULE_MONTHDAY, IDC_TIME_MONTHLY})
            out.push_back(dlg.IsDlgItemEnabled(id));
        return out;
    }
    // Returns 0 for every, 1 for weekly, 2 for monthly and -1 when no radio is checked. If several
    // were checked, the lowest index would win.
    int CheckedRadio() {
        const uint32_t ids[] = {IDC_RADIO_EVERY, IDC_RADIO_WEEKLY, IDC_RADIO_MONTHLY};
        for (int i = 0; i < 3; ++i)
            if (dlg.IsDlgButtonChecked(ids[i]))
                return i;
        return -1;
    }
    std::string ComboText(uint32_t id) { return dlg.GetComboText(id, dlg.GetComboCurSel(id)); }

    // Declared before dlg because members are destroyed in reverse order, so the host object
    // outlives the child that was created on it.
    CDialog host;
    CDlgSchedule dlg;
};

TEST_F(DialogsScheduleTest, ANewDialogShowsTheDefaultScheduleAndIsEmbedded) {
    ASSERT_TRUE(dlg.CreateChild(&host));
    EXPECT_TRUE(dlg.IsChildDialog());
    EXPECT_EQ(CheckedRadio(), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SCHEDULE_INTERVAL), "1");
    EXPECT_EQ(dlg.GetTimeOfDay(IDC_TIME_INTERVAL), 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SCHEDULE_ENABLE), 1);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(dlg.GetComboCount(IDC_SCHEDULE_WEEKDAY), 7);
    ASSERT_EQ(dlg.GetComboCount(IDC_SCHEDULE_MONTHDAY), 31);
    // The index is the day minus one. Days 11 to 13 are listed because they take "th" although 1,
    // 2 and 3 do not, while 21 to 23 and 31 return to "st", "nd" and "rd".
    const std::pair<int, const char*> ordinals[] = {{0, "1st"},   {1, "2nd"},   {2, "3rd"},   {3, "4th"},
                                                    {10, "11th"}, {11, "12th"}, {12, "13th"}, {20, "21st"},
                                                    {21, "22nd"}, {22, "23rd"}, {29, "30th"}, {30, "31st"}};
    for (const auto& [index, text] : ordinals)
        EXPECT_EQ(dlg.GetComboText(IDC_SCHEDULE_MONTHDAY, index), text);

    // Enter and Escape inside close neither the dialog nor its host.
    dlg.SendMessage(WM_COMMAND, IDOK);
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(dlg.IsWindow());
    EXPECT_FALSE(host.IsEnded());
}

TEST_F(DialogsScheduleTest, KindsShowTheirRadioDayAndControls) {
    ASSERT_TRUE(dlg.CreateChild(&host));
    OVSchedule weekly;
    weekly.SetType(OVSchedule_Weekly);
    // Weekdays run from 1 to 7 and Sunday is the last, so day 7 selects the row named Sunday.
    weekly.SetDay(OVSchedule_Weekly, 7);
    weekly.SetTime(OVSchedule_Weekly, OVOnlyTime(13, 45, 10));
    dlg.SetVal(weekly);
    EXPECT_EQ(CheckedRadio(), 1);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RADIO_WEEKLY), "Weekly");
    EXPECT_EQ(ComboText(IDC_SCHEDULE_WEEKDAY), "Sunday");
    // 13:45:10 is 46800 + 2700 + 10 = 49510 seconds.
    EXPECT_EQ(dlg.GetTimeOfDay(IDC_TIME_WEEKLY), 13 * 3600 + 45 * 60 + 10);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true, false, false}));

    OVSchedule odd;
    // A type of 5 is shown under the Every radio, and GetVal returns it as OVSchedule_Interval, so
    // such a value does not survive the round trip. The enable flag is independent of this and
    // stays false.
    odd.SetType(static_cast<enumOVScheduleType>(5));
    odd.SetEnable(false);
    dlg.SetVal(odd);
    EXPECT_EQ(CheckedRadio(), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RADIO_EVERY), "Every");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SCHEDULE_ENABLE), 0);
    OVSchedule back;
    ASSERT_TRUE(dlg.GetVal(back));
    EXPECT_EQ(back.GetType(), OVSchedule_Interval);
    EXPECT_FALSE(back.GetEnable());
}

TEST_F(DialogsScheduleTest, GetValReadsEveryKindAndRefusesBadIntervals) {
    // The 42 is a marker. After each refused GetVal it must still be there, which shows that a
    // failed call leaves the caller's schedule alone.
    OVSchedule untouched;
    untouched.SetDay(OVSchedule_Interval, 42);
    EXPECT_FALSE(dlg.GetVal(untouched)) << "no window yet";

    ASSERT_TRUE(dlg.CreateChild(&host));
    // The two radios are set one at a time, so the default one is cleared first to leave a single
    // kind checked.
    dlg.CheckDlgButton(IDC_RADIO_EVERY, 0);
    dlg.CheckDlgButton(IDC_RADIO_MONTHLY, 1);
    // Row 30 is day 31, and weekday row 2 below is day 3.
    dlg.SetComboCurSel(IDC_SCHEDULE_MONTHDAY, 30);
    dlg.SetTimeOfDay(IDC_TIME_MONTHLY, 23 * 3600 + 59 * 60 + 58);
    dlg.SetComboCurSel(IDC_SCHEDULE_WEEKDAY, 2);
    // 100 is the largest interval accepted. It is read back although the monthly kind is the one
    // chosen.
    dlg.SetDlgItemText(IDC_SCHEDULE_INTERVAL, "100");
    OVSchedule got;
    ASSERT_TRUE(dlg.GetVal(got));
    EXPECT_EQ(got.GetType(), OVSchedule_Monthly);
    EXPECT_EQ(got.GetDay(OVSchedule_Monthly), 31);
    EXPECT_EQ(got.GetTime(OVSchedule_Monthly), OVOnlyTime(23, 59, 58));
    EXPECT_EQ(got.GetDay(OVSchedule_Weekly), 3);
    EXPECT_EQ(got.GetDay(OVSchedule_Interval), 100);

    // These are the values just outside 1 to 100. The monthly radio is still checked, so a bad
    // interval is refused even when another kind is selected.
    for (const char* bad : {"0", "101"}) {
        SCOPED_TRACE(bad);
        services->messageBox.answers.push_back(IDOK);
        dlg.SetDlgItemText(IDC_SCHEDULE_INTERVAL, bad);
        EXPECT_FALSE(dlg.GetVal(untouched));
        EXPECT_EQ(untouched.GetDay(OVSchedule_Interval), 42);
        ASSERT_FALSE(services->messageBox.asked.empty());
        EXPECT_EQ(services->messageBox.asked.back().text, "Please enter an integer between 1 and 100.");
    }
}

TEST_F(DialogsScheduleTest, SwitchingRadiosKeepsEachKindsDayAndTime) {
    ASSERT_TRUE(dlg.CreateChild(&host));
    OVSchedule weekly;
    weekly.SetType(OVSchedule_Weekly);
    weekly.SetDay(OVSchedule_Weekly, 4);
    weekly.SetTime(OVSchedule_Weekly, OVOnlyTime(8, 30, 0));
    // Sets a day for a kind that is not chosen, to show at the end that switching back and forth
    // keeps it too.
    weekly.SetDay(OVSchedule_Monthly, 15);
    dlg.SetVal(weekly);

    // The clicks go through the radios' commands.
    dlg.CheckDlgButton(IDC_RADIO_WEEKLY, 0);
    dlg.CheckDlgButton(IDC_RADIO_MONTHLY, 1);
    // Checking the button alone sets its state; this command is what runs the dialog's handler and
    // moves the enabled controls to the new kind.
    dlg.SendMessage(WM_COMMAND, IDC_RADIO_MONTHLY);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, true, true}));
    dlg.CheckDlgButton(IDC_RADIO_MONTHLY, 0);
    dlg.CheckDlgButton(IDC_RADIO_WEEKLY, 1);
    dlg.SendMessage(WM_COMMAND, IDC_RADIO_WEEKLY);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true, false, false}));

    OVSchedule got;
    ASSERT_TRUE(dlg.GetVal(got));
    EXPECT_EQ(got.GetType(), OVSchedule_Weekly);
    EXPECT_EQ(got.GetDay(OVSchedule_Weekly), 4);
    EXPECT_EQ(got.GetTime(OVSchedule_Weekly), OVOnlyTime(8, 30, 0));
    EXPECT_EQ(got.GetDay(OVSchedule_Monthly), 15);
}

} // namespace
