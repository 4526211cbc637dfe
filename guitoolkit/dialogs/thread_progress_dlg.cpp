/*
 * Runs a caller's procedure on a worker thread behind a modal box. Dialog setup arms a timer whose
 * first tick starts the worker; the worker reaches the window by posted messages, and its last
 * post comes back as the OK command that ends the dialog. Atomic flags carry the state between the
 * two threads. The procedure, its argument and the range have to be set before the box is shown,
 * because setup and the worker read them without a lock.
 */
#include "guitoolkit/dialogs/thread_progress_dlg.h"

#include "guitoolkit/dialogs/dialog_templates.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <system_error>

using vexa::ui::Message;

namespace {

constexpr uint32_t kStartTimer = 1;
constexpr uint32_t kAnimTimer = 2;
constexpr uint32_t kStartDelayMs = 120;
constexpr uint32_t kAnimStepMs = 300;
constexpr uint32_t kMsgStep = vexa::ui::WM_USER + 5;
constexpr uint32_t kMsgFinished = vexa::ui::WM_USER + 7;
constexpr const char* kCaption = "Orvant Corrin";

} // namespace

CThreadProgressDlg::CThreadProgressDlg(vexa::ui::CWnd* parent) : CDialog(IDD_THREAD_PROGRESS, parent) {
    OnMessage(kMsgStep, [this](Message&) {
        if (vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this))
            bar->StepIt();
        return 0;
    });
    OnMessage(kMsgFinished, [this](Message&) {
        SetDlgItemText(IDC_PROGRESS_LABEL, "Finished");
        return 0;
    });
}

CThreadProgressDlg::~CThreadProgressDlg() {
    // The join comes before the window is released, because a running procedure may still post to
    // it. Destruction therefore blocks until the procedure returns.
    if (m_worker.joinable())
        m_worker.join();
    ReleaseWindow();
}

void CThreadProgressDlg::SetStartProc(ThreadProc proc, void* arg) {
    m_pProc = proc;
    m_pArg = arg;
}

void CThreadProgressDlg::SetTitle(const std::string& title) {
    m_strTitle = title;
    if (IsWindow())
        SetDlgItemText(IDC_PROGRESS_LABEL, title);
}

void CThreadProgressDlg::StepProgress() {
    PostMessage(kMsgStep);
}

bool CThreadProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_bShowStop)
        if (QWidget* stop = GetControl(IDC_PROGRESS_STOP))
            stop->hide();
    if (vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this)) {
        // A range of 0 or less becomes 100, the value at which the animation in OnTimer wraps.
        bar->SetRange32(0, m_nRange > 0 ? m_nRange : 100);
        bar->SetPos(1);
        bar->SetStep(1);
    }
    m_nStartTimer = SetTimer(kStartTimer, kStartDelayMs);
    return true;
}

void CThreadProgressDlg::OnTimer(uint32_t id) {
    if (id == kStartTimer) {
        // The timer would fire again, so it is killed before Start to launch the worker once.
        KillTimer(kStartTimer);
        m_nStartTimer = 0;
        Start();
        return;
    }
    if (id == kAnimTimer && !m_bDone) {
        if (vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this)) {
            // At 100 the bar drops to 0 and the step below makes it 1; at 300 ms a step, a full
            // round takes about 30 seconds.
            if (bar->GetPos() >= 100)
                bar->SetPos(0);
            bar->StepIt();
        }
    }
}

void CThreadProgressDlg::Start() {
    m_bMayClose = false;
    m_bDone = false;
    if (m_nAnimTimer) {
        KillTimer(kAnimTimer);
        m_nAnimTimer = 0;
    }
    // Assigning a new thread to one that is still joinable would terminate the program.
    if (m_worker.joinable())
        m_worker.join();
    try {
        m_worker = std::thread([this] { ExecThreadProc(); });
    } catch (const std::system_error&) {
        SetDone();
        return;
    }
    SetDlgItemText(IDC_PROGRESS_LABEL, m_strTitle);
    if (m_nRange <= 0)
        m_nAnimTimer = SetTimer(kAnimTimer, kAnimStepMs);
}

void CThreadProgressDlg::ExecThreadProc() {
    if (m_pProc)
        m_pProc(m_pArg);
    m_bDone = true;
    // Set before SetDone posts the OK command, because OnOK ignores that command while the flag is
    // false.
    m_bMayClose = true;
    SetDone();
}

void CThreadProgressDlg::SetDone() {
    PostMessage(kMsgFinished);
    PostMessage(vexa::ui::WM_COMMAND, vexa::ui::IDOK, 0);
}

bool CThreadProgressDlg::OnCommand(uint32_t id) {
    if (id == IDC_PROGRESS_STOP) {
        OnBnClickedButtonStop();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CThreadProgressDlg::OnBnClickedButtonStop() {
    SetDlgItemText(IDC_PROGRESS_STOP, "Stopping");
    if (QWidget* stop = GetControl(IDC_PROGRESS_STOP))
        stop->setEnabled(false);
    // Stops the animation at once but leaves m_bMayClose alone, so the box stays open until the
    // procedure returns. The procedure has to poll IsStopRequested to end early.
    m_bDone = true;
    m_bStopRequested = true;
    if (m_nAnimTimer) {
        KillTimer(kAnimTimer);
        m_nAnimTimer = 0;
    }
}

void CThreadProgressDlg::OnOK() {
    if (m_bMayClose)
        EndDialog(vexa::ui::IDOK);
}

void CThreadProgressDlg::OnCancel() {
    if (m_bMayClose) {
        EndDialog(vexa::ui::IDCANCEL);
        return;
    }
    if (!m_strBusyMessage.empty())
        vexa::ui::MessageBox(m_strBusyMessage, kCaption, vexa::ui::MB_OK | vexa::ui::MB_ICONINFORMATION,
                             this);
}
