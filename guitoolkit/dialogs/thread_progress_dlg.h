#pragma once
// A modal progress box that runs the caller's procedure on a worker thread shortly (120 ms) after it shows,
// animates its bar (range 0 or less) or steps it on StepProgress (range above 0) while the procedure runs,
// and closes itself with IDOK once the procedure has returned and the label reads "Finished". While the
// procedure runs, Enter and Escape do not close it; Escape shows the busy message instead. The worker only
// posts to the window, and the flags it shares with the window are atomic.

#include "platform/ui/dlg/dialog.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class CThreadProgressDlg : public vexa::ui::CDialog {
public:
    using ThreadProc = uint32_t (*)(void* arg);

    explicit CThreadProgressDlg(vexa::ui::CWnd* parent = nullptr);
    // Waits for a procedure that still runs.
    ~CThreadProgressDlg() override;

    void SetStartProc(ThreadProc proc, void* arg);
    // Sets the label at once (when the window exists) and keeps the title for the start.
    void SetTitle(const std::string& title);
    // Advances the bar by one step; callable from the worker.
    void StepProgress();
    void OnBnClickedButtonStop();
    bool IsStopRequested() const { return m_bStopRequested; }
    bool IsDone() const { return m_bDone; }

    // Set before DoModal.
    std::string m_strTitle;
    std::string m_strBusyMessage;
    int m_nRange = 0;
    bool m_bShowStop = true;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(uint32_t id) override;
    bool OnCommand(uint32_t id) override;
    void Start();
    // Puts "Finished" in the label and closes the box, by posted messages.
    void SetDone();
    void ExecThreadProc();

private:
    std::atomic<bool> m_bDone{true};
    std::atomic<bool> m_bStopRequested{false};
    std::atomic<bool> m_bMayClose{true};
    uint32_t m_nStartTimer = 0;
    uint32_t m_nAnimTimer = 0;
    ThreadProc m_pProc = nullptr;
    void* m_pArg = nullptr;
    std::thread m_worker;
};
