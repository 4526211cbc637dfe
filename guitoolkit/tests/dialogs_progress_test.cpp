/*
 * Checks three kinds of progress window: one that a thread obtains from DialogShowProgress, a
 * modal dialog that runs a worker procedure, and a box that its owner steps by hand. Reports to
 * the first kind are posted, so the tests handle pending events before they look at its controls.
 * The modal tests drive the start delay and the animation with the fixture's clock, and wait with
 * PumpUntil for what the worker thread causes. Atomic flags carry state between the threads, and a
 * worker is released or joined before the variables it uses go away.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/dialogs/dialog_templates.h"
#include "guitoolkit/dialogs/dlg_cb_progress.h"
#include "guitoolkit/dialogs/show_progress.h"
#include "guitoolkit/dialogs/thread_progress_dlg.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace {

using vexa::ui::CDialog;
using vexa::ui::CWnd;
using vexa::ui::IDCANCEL;
using vexa::ui::IDOK;
using vexa::ui::testing::PumpEvents;
using vexa::ui::testing::PumpUntil;

class ProgressTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
    }
    // Goes from the window handle back to the dialog object. The result is null when the handle
    // belongs to no window or to one that is not a dialog.
    static CDialog* Window(CShowProgressInfo* info) {
        return dynamic_cast<CDialog*>(CWnd::FromHandle(info->GetHwnd()));
    }
};

TEST_F(ProgressTest, ReportingOnlyPostsAndTheWindowFollows) {
    CShowProgressInfo* info = DialogShowProgress();
    ASSERT_NE(info, nullptr);
    // A wait of 0 succeeds because a call on the main thread returns with the window already made.
    EXPECT_TRUE(info->WaitReady(0));
    CDialog* dlg = Window(info);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetWindowText(), "Working");
    EXPECT_TRUE(dlg->GetControl(IDC_PROGRESS_CANCEL)->isHidden());
    vexa::ui::CProgressCtrl* bar = DialogProgressBar(*dlg);
    ASSERT_NE(bar, nullptr);

    info->SetRange(200);
    // The info object keeps 42.7 while the bar counts whole steps and shows 42; rounding would
    // give 43. The stored value can be read at once, but the bar moves only after the post is
    // handled.
    info->SetPos(42.7);
    info->SetText("Unpacking");
    EXPECT_DOUBLE_EQ(info->GetPos(), 42.7);
    EXPECT_EQ(bar->GetPos(), 0) << "nothing changes before the posts are handled";
    PumpEvents();
    EXPECT_EQ(bar->GetPos(), 42);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PROGRESS_TEXT), "Unpacking");
    // A new range starts the position again at 0, and GetPos shows that before any event is
    // handled.
    info->SetRange(10);
    EXPECT_DOUBLE_EQ(info->GetPos(), 0.0);
    // A null text is taken as an empty one and clears the label.
    info->SetText(nullptr);
    PumpEvents();
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PROGRESS_TEXT), "");

    // Enter and Escape do nothing; Cancel disables itself and marks the dialog cancelled.
    info->ShowCancelButton(true);
    PumpEvents();
    EXPECT_FALSE(dlg->GetControl(IDC_PROGRESS_CANCEL)->isHidden());
    dlg->SendMessage(vexa::ui::WM_COMMAND, IDOK, 0);
    dlg->SendMessage(vexa::ui::WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(dlg->IsWindow());
    EXPECT_FALSE(info->IsCancelled());
    // The press takes effect within the call, so the cancelled state and the changed label are
    // checked without pumping events.
    dlg->PressButton(IDC_PROGRESS_CANCEL);
    EXPECT_TRUE(info->IsCancelled());
    EXPECT_FALSE(dlg->GetControl(IDC_PROGRESS_CANCEL)->isEnabled());
    EXPECT_EQ(dlg->GetDlgItemText(IDC_PROGRESS_TEXT), "Cancelling...");

    // The handle is copied before Close because the lookup afterwards needs it to show that the
    // window is gone.
    const vexa::ui::WndHandle hwnd = info->GetHwnd();
    info->Close();
    PumpEvents();
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

// A worker's position may be any double, a ratio of nothing or a count past the range among them: the bar
// stays inside its range and the value is kept as given.
TEST_F(ProgressTest, PositionsBeyondWhatTheBarCountsStayInsideItsRange) {
    CShowProgressInfo* info = DialogShowProgress();
    ASSERT_NE(info, nullptr);
    vexa::ui::CProgressCtrl* bar = DialogProgressBar(*Window(info));
    ASSERT_NE(bar, nullptr);
    info->SetRange(200);
    // 2147483648.0 is one more than a 32-bit int can hold, and converting such a double to int is
    // undefined in C++, so the limit has to be applied before the conversion. NaN compares false
    // with every number, so a plain comparison with the limits does not catch it; it is shown as
    // 0. 150.9 is cut to 150.
    const struct {
        double pos;
        int shown;
    } cases[] = {{1e12, 200}, {-1e12, 0}, {2147483648.0, 200}, {std::nan(""), 0}, {150.9, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        info->SetPos(c.pos);
        PumpEvents();
        EXPECT_EQ(bar->GetPos(), c.shown);
        // NaN is not equal even to itself, so it needs its own check.
        if (std::isnan(c.pos))
            EXPECT_TRUE(std::isnan(info->GetPos()));
        else
            EXPECT_DOUBLE_EQ(info->GetPos(), c.pos);
    }
    info->Close();
    PumpEvents();
}

TEST_F(ProgressTest, WorkerGetsAWindowMadeOnTheMainThread) {
    std::atomic<CShowProgressInfo*> got{nullptr};
    std::atomic<bool> done{false};
    // The worker waits inside DialogShowProgress until the main thread has made the window. That
    // is why the main thread pumps events first and joins afterwards; joining first would keep the
    // window from being made during the wait.
    std::thread worker([&] {
        CShowProgressInfo* info = DialogShowProgress();
        got = info;
        if (info) {
            info->SetPos(3);
            info->Close();
        }
        // Set last, so the main thread goes on pumping until the worker has finished with the info
        // object.
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_NE(got.load(), nullptr);
    // Carries out the close that the worker asked for before the fixture is taken down.
    PumpEvents();
}

TEST_F(ProgressTest, WindowReadyAfterTheCallerGaveUpClosesItself) {
    bool gotNull = false;
    // The main thread does not run its loop while the worker waits, so the window comes too late.
    std::thread worker([&] { gotNull = DialogShowProgress(20) == nullptr; });
    worker.join();
    EXPECT_TRUE(gotNull);
    PumpEvents(); // makes the window, which closes itself
    PumpEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->windowTitle() == "Working");
}

// Keeps the worker busy until the test sets the flag, checking it about once a millisecond. The
// argument must point to an atomic bool that outlives the thread.
uint32_t WaitForRelease(void* arg) {
    auto* release = static_cast<std::atomic<bool>*>(arg);
    while (!release->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}

TEST_F(ProgressTest, WorkerDialogRefusesToCloseWhileBusyThenClosesItselfAfterFinished) {
    std::atomic<bool> release{false};
    CThreadProgressDlg dlg;
    dlg.SetStartProc(WaitForRelease, &release);
    dlg.m_strTitle = "Exporting pages";
    dlg.m_strBusyMessage = "Please wait for the export to finish.";
    services->messageBox.answers.push_back(IDOK);
    std::string labelAtEnd;
    services->dialogs.scripts.push_back([&](CDialog& d) {
        vexa::ui::CProgressCtrl* bar = DialogProgressBar(d);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetPos(), 1);
        // IsDone is true while no worker is running, which includes the time before the start. At
        // 119 ms the procedure has not begun, and one more millisecond starts it.
        clock->Advance(119);
        EXPECT_TRUE(dlg.IsDone()) << "the worker starts 120 ms after the window";
        clock->Advance(1);
        EXPECT_FALSE(dlg.IsDone());
        EXPECT_EQ(d.GetDlgItemText(IDC_PROGRESS_LABEL), "Exporting pages");
        // Range 0: the bar animates one step every 300 ms.
        clock->Advance(300);
        EXPECT_EQ(bar->GetPos(), 2);
        // Puts the bar at the end of its cycle, so the next animation step has to wrap. The bar
        // then shows 1, not 101 or 0.
        bar->SetPos(100);
        clock->Advance(300);
        EXPECT_EQ(bar->GetPos(), 1) << "wraps to 0, then steps";
        // These are the commands that Escape and Enter send. While the worker runs neither ends
        // the dialog, and the two together raise a single message.
        d.SendMessage(vexa::ui::WM_COMMAND, IDCANCEL, 0);
        d.SendMessage(vexa::ui::WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(d.IsEnded());
        // The worker sees the flag on its own thread, so the end of the dialog has to be awaited
        // by pumping events.
        release = true;
        EXPECT_TRUE(PumpUntil([&] { return d.IsEnded(); }));
        // Read inside the script, while the label still exists.
        labelAtEnd = d.GetDlgItemText(IDC_PROGRESS_LABEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(labelAtEnd, "Finished");
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Please wait for the export to finish.");
    EXPECT_EQ(services->messageBox.asked[0].caption, "Orvant Corrin");
    EXPECT_EQ(services->messageBox.asked[0].Icon(), vexa::ui::MB_ICONINFORMATION);
}

// Packs two pointers into the single argument of a worker procedure. It owns neither, so both
// targets must live until the procedure returns.
struct StepArgs {
    CThreadProgressDlg* dlg;
    std::atomic<bool>* release;
};

// Two steps take the bar from its starting 1 to 3. The wait then keeps the dialog open while the
// test presses Stop.
uint32_t StepThenWait(void* arg) {
    auto* a = static_cast<StepArgs*>(arg);
    a->dlg->StepProgress();
    a->dlg->StepProgress();
    return WaitForRelease(a->release);
}

TEST_F(ProgressTest, SteppedWorkerDialogMovesOnlyOnStepsAndStops) {
    std::atomic<bool> release{false};
    CThreadProgressDlg dlg;
    StepArgs args{&dlg, &release};
    dlg.SetStartProc(StepThenWait, &args);
    // A range other than 0 makes the bar follow StepProgress and turns the timed animation off.
    dlg.m_nRange = 50;
    dlg.m_bShowStop = true;
    services->dialogs.scripts.push_back([&](CDialog& d) {
        vexa::ui::CProgressCtrl* bar = DialogProgressBar(d);
        clock->Advance(120);
        EXPECT_TRUE(PumpUntil([&] { return bar->GetPos() == 3; }));
        // This is ten animation intervals of 300 ms, so an animated bar would have moved well past
        // 3.
        clock->Advance(3000);
        EXPECT_EQ(bar->GetPos(), 3) << "a stepped bar does not animate";
        // Stop only records a request. This procedure never looks at it and returns when release
        // is set, so the dialog stays open until then.
        d.PressButton(IDC_PROGRESS_STOP);
        EXPECT_TRUE(dlg.IsStopRequested());
        EXPECT_EQ(d.GetDlgItemText(IDC_PROGRESS_STOP), "Stopping");
        EXPECT_FALSE(d.GetControl(IDC_PROGRESS_STOP)->isEnabled());
        EXPECT_FALSE(d.IsEnded()) << "the box waits for the procedure";
        release = true;
        EXPECT_TRUE(PumpUntil([&] { return d.IsEnded(); }));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(ProgressTest, StepDivisorBoxAdvancesEveryNthCallAndWraps) {
    CDlgCBProgress box("Importing");
    ASSERT_TRUE(box.Create(nullptr));
    EXPECT_EQ(box.GetWindowText(), "Importing");
    box.SetDisplayText("Reading devices");
    EXPECT_EQ(box.GetDlgItemText(IDC_PROGRESS_TEXT), "Reading devices");
    // With a divisor of 3, two calls leave the position at 0 and the third moves it to 1.
    box.SetTimes(3);
    box.AddPos();
    box.AddPos();
    EXPECT_EQ(box.GetPos(), 0);
    box.AddPos();
    EXPECT_EQ(box.GetPos(), 1);
    // One step from 99 gives 0, so the position wraps on reaching 100 and the box never reports
    // 100 here.
    box.SetPos(99);
    box.SetTimes(1);
    box.AddPos();
    EXPECT_EQ(box.GetPos(), 0);
    box.SetTimes(0); // taken as 1
    box.AddPos();
    EXPECT_EQ(box.GetPos(), 1);
    box.SendMessage(vexa::ui::WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(box.IsWindow()) << "only the owner ends the box";
    box.DestroyWindow();
}

} // namespace
