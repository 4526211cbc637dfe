/*
 * Steps the bar of a modeless box, keeping the position in the bar control and only the call count
 * in the dialog. The bar is looked up on each access, so without one the setters do nothing and
 * GetPos gives 0.
 */
#include "guitoolkit/dialogs/dlg_cb_progress.h"

#include "guitoolkit/dialogs/dialog_templates.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <algorithm>

CDlgCBProgress::CDlgCBProgress(const char* title, vexa::ui::CWnd* parent)
    : CDialog(IDD_CB_PROGRESS, parent), m_title(title ? title : "") {}

bool CDlgCBProgress::Create(vexa::ui::CWnd* parent) {
    return CreateModeless(parent);
}

bool CDlgCBProgress::OnInitDialog() {
    CDialog::OnInitDialog();
    if (QWidget* cancel = GetControl(vexa::ui::IDCANCEL))
        cancel->hide();
    SetRange(0, 100);
    SetPos(0);
    if (!m_title.empty())
        SetWindowText(m_title);
    return true;
}

void CDlgCBProgress::SetDisplayText(const char* text) {
    SetDlgItemText(IDC_PROGRESS_TEXT, text ? text : "");
}

void CDlgCBProgress::SetRange(int lower, int upper) {
    if (vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this))
        bar->SetRange32(lower, upper);
}

void CDlgCBProgress::SetTimes(int times) {
    m_nTimes = std::max(times, 1); // the count is taken modulo it
    m_nCalls = 0;
}

void CDlgCBProgress::AddPos() {
    const int pos = GetPos();
    ++m_nCalls;
    // With m_nTimes at 3, calls 1 and 2 keep the position and call 3 adds one; at 99 that step
    // gives 100 % 100 = 0. The wrap stays at 100 whatever range SetRange was given.
    SetPos(m_nCalls % m_nTimes == 0 ? (pos + 1) % 100 : pos % 100);
}

void CDlgCBProgress::SetPos(int pos) {
    if (vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this))
        bar->SetPos(pos);
}

int CDlgCBProgress::GetPos() const {
    const vexa::ui::CProgressCtrl* bar = DialogProgressBar(*this);
    return bar ? bar->GetPos() : 0;
}
