/*
 * Shows a progress window that lives on the application's thread while a worker on another thread
 * drives it. The worker's calls store their values under a lock and post messages, and the
 * window's handlers do the drawing. A shared handshake covers the creation: the caller waits a
 * limited time, and either receives the ready window or marks it abandoned so that it closes
 * itself. The window deletes itself after Close, so the interface must not be used after that
 * call.
 */
#include "guitoolkit/dialogs/show_progress.h"

#include "guitoolkit/dialogs/dialog_templates.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

using vexa::ui::Message;

namespace {

// The window's private message: the action in lParam.
constexpr uint32_t kMsgProgressAction = vexa::ui::WM_USER + 1;
// These travel in lParam, which leaves wParam free for the flag that shows or hides the cancel
// button.
constexpr int kActionText = 1;
constexpr int kActionClose = 2;
constexpr int kActionShowCancel = 3;
// The bar's messages, posted to the window, which hands them to its bar.
constexpr uint32_t PBM_SETPOS = vexa::ui::WM_USER + 2;
constexpr uint32_t PBM_SETRANGE32 = vexa::ui::WM_USER + 6;

class CDlgProgress;

// The integer part of a worker's position as the bar counts it: beyond the bar's numbers it takes the
// nearest of them, and a position that is no number at all takes 0.
int32_t BarPosition(double pos) {
    if (std::isnan(pos))
        return 0;
    return int32_t(std::clamp(pos, double(INT32_MIN), double(INT32_MAX)));
}

// What the caller and the window share about the window's making.
struct ProgressHandshake {
    std::mutex mutex;
    std::condition_variable ready;
    CDlgProgress* dialog = nullptr; // set once the window is initialised
    bool abandoned = false;         // the caller gave up waiting
    bool failed = false;            // the window could not be made

    // Returns early when creation fails, and false then as well as on a timeout. The condition is
    // checked under the lock, so a window that became ready before the wait began is noticed too.
    bool Wait(uint32_t ms) {
        std::unique_lock lock(mutex);
        ready.wait_for(lock, std::chrono::milliseconds(ms), [this] { return dialog != nullptr || failed; });
        return dialog != nullptr;
    }
};

// Worker calls touch only the locked members and the posted messages; controls are used just by
// the handlers on the window's own thread.
class CDlgProgress : public vexa::ui::CDialog, public CShowProgressInfo {
public:
    explicit CDlgProgress(std::shared_ptr<ProgressHandshake> handshake)
        : CDialog(IDD_PROGRESS_WORKING), m_handshake(std::move(handshake)) {
        OnMessage(kMsgProgressAction, [this](Message& m) { return OnAction(m), 0; });
        OnMessage(PBM_SETPOS, [this](Message& m) {
            if (vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this))
                bar->SetPos(int32_t(m.wParam));
            return 0;
        });
        OnMessage(PBM_SETRANGE32, [this](Message& m) {
            if (vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this))
                bar->SetRange32(int32_t(m.wParam), int32_t(m.lParam));
            return 0;
        });
    }

    // ---- CShowProgressInfo: any thread ----
    void SetRange(int upper) override {
        {
            // The lock covers only the stored value and is released before posting.
            std::lock_guard lock(m_lock);
            m_pos = 0;
        }
        Post(PBM_SETRANGE32, 0, upper);
    }
    void SetPos(double pos) override {
        {
            std::lock_guard lock(m_lock);
            // The exact value is kept for GetPos while the bar gets whole numbers: after
            // SetPos(41.7) GetPos returns 41.7 and the bar stands at 41.
            m_pos = pos;
        }
        Post(PBM_SETPOS, vexa::ui::WPARAM(BarPosition(pos)), 0);
    }
    double GetPos() override {
        std::lock_guard lock(m_lock);
        return m_pos;
    }
    void SetText(const char* text) override {
        {
            std::lock_guard lock(m_lock);
            // The text waits in the member because the message carries only numbers. Two quick
            // calls may therefore both show the later text.
            m_text = text ? text : "";
        }
        Post(kMsgProgressAction, 0, kActionText);
    }
    void Reserved(uint32_t /*value*/) override {}
    bool WaitReady(uint32_t ms) override { return m_handshake->Wait(ms); }
    void Close() override { Post(kMsgProgressAction, 0, kActionClose); }
    bool IsCancelled() override {
        std::lock_guard lock(m_lock);
        return m_cancelled;
    }
    vexa::ui::WndHandle GetHwnd() override { return m_hwnd; }
    void ShowCancelButton(bool show) override { Post(kMsgProgressAction, show ? 1 : 0, kActionShowCancel); }

protected:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        // Hidden until the worker asks for it with ShowCancelButton.
        if (QWidget* cancel = GetControl(IDC_PROGRESS_CANCEL))
            cancel->hide();
        // Must be set before the dialog is published below, since the worker may post to this
        // handle at once.
        m_hwnd = GetSafeHwnd();
        bool abandoned;
        {
            // Reading abandoned and publishing the dialog under one lock leaves no gap between
            // them: either the caller can still get the window or the window learns that nobody
            // will.
            std::lock_guard lock(m_handshake->mutex);
            abandoned = m_handshake->abandoned;
            if (!abandoned)
                m_handshake->dialog = this;
        }
        m_handshake->ready.notify_all();
        if (abandoned) // nobody holds the interface to close it
            Post(kMsgProgressAction, 0, kActionClose);
        return true;
    }
    // Enter and Escape never close the window; only Close does.
    void OnOK() override {}
    void OnCancel() override {}
    bool OnCommand(uint32_t id) override {
        if (id != IDC_PROGRESS_CANCEL)
            return CDialog::OnCommand(id);
        // The press only raises a flag that the worker polls with IsCancelled; the window stays
        // until the worker calls Close. Disabling the button prevents a second press.
        if (QWidget* cancel = GetControl(IDC_PROGRESS_CANCEL))
            cancel->setEnabled(false);
        SetDlgItemText(IDC_PROGRESS_TEXT, "Cancelling...");
        std::lock_guard lock(m_lock);
        m_cancelled = true;
        return true;
    }

private:
    void Post(uint32_t msg, vexa::ui::WPARAM w, vexa::ui::LPARAM l) {
        // Posting by handle returns without waiting for the window's thread, so a worker is not
        // held up by drawing.
        vexa::ui::CWnd::PostMessage(m_hwnd, Message(msg, w, l));
    }

    void OnAction(const Message& m) {
        switch (int(m.lParam)) {
        case kActionText: {
            std::string text;
            {
                // Copied under the lock and shown after it, so a worker in SetText does not wait
                // for the control to update.
                std::lock_guard lock(m_lock);
                text = m_text;
            }
            SetDlgItemText(IDC_PROGRESS_TEXT, text);
            break;
        }
        case kActionClose:
            EndDialog(vexa::ui::IDCANCEL);
            DestroyWindow();
            // The object goes once this message has been handled.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
            break;
        case kActionShowCancel:
            if (QWidget* cancel = GetControl(IDC_PROGRESS_CANCEL))
                cancel->setVisible(m.wParam != 0);
            break;
        default:
            break;
        }
    }

    std::shared_ptr<ProgressHandshake> m_handshake;
    vexa::ui::WndHandle m_hwnd = vexa::ui::kNullWnd; // written before the handshake, read after it
    std::mutex m_lock;
    bool m_cancelled = false;
    std::string m_text;
    double m_pos = 0;
};

} // namespace

// Returns null without an application object, when creation fails, or when the window is not ready
// in time. A non-null result belongs to the window itself; the caller ends it with Close and never
// deletes it.
CShowProgressInfo* DialogShowProgress(uint32_t readyWaitMs) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    auto handshake = std::make_shared<ProgressHandshake>();
    // Holds its own share of the handshake, because it may run after the caller has timed out and
    // returned.
    auto make = [handshake] {
        auto* dlg = new CDlgProgress(handshake);
        if (dlg->CreateModeless(nullptr))
            return;
        // A dialog that was never created gets no close message, so it is deleted here, and the
        // waiter is woken instead of sitting out its time.
        delete dlg;
        {
            std::lock_guard lock(handshake->mutex);
            handshake->failed = true;
        }
        handshake->ready.notify_all();
    };
    // On the application's own thread the window is made directly: a queued call could not run
    // while the wait below blocks that thread.
    if (QThread::currentThread() == app->thread())
        make();
    else
        QMetaObject::invokeMethod(app, make, Qt::QueuedConnection);
    if (handshake->Wait(readyWaitMs)) {
        std::lock_guard lock(handshake->mutex);
        return handshake->dialog;
    }
    // The window may become ready between the timeout and this lock, so the dialog is checked once
    // more. Setting abandoned under the same lock means a later window is sure to see it and
    // close.
    std::lock_guard lock(handshake->mutex);
    if (handshake->dialog) // ready just now
        return handshake->dialog;
    handshake->abandoned = true;
    return nullptr;
}
