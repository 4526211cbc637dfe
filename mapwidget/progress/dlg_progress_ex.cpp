#include "mapwidget/progress/dlg_progress_ex.h"

#include "platform/ui/app/resources.h"

#include <algorithm>
#include <climits>

namespace ui = vexa::ui;

namespace {

// The layout of dialog 3770 (232 x 45 dialog units, bar at 15,15 sized 201 x 14) in pixels at 96 DPI.
constexpr int kWidth = 348, kHeight = 73;
const ui::CRect kBarRect(22, 24, 22 + 301, 24 + 23);

uint32_t EnsureTemplate() {
    auto& res = ui::Resources::Instance();
    if (!res.FindDialog(CDlgProgressEx::IDD)) {
        ui::DialogTemplate tpl;
        tpl.size = ui::CSize(kWidth, kHeight);
        tpl.hasCaption = false;
        res.AddDialog(CDlgProgressEx::IDD, tpl);
    }
    return CDlgProgressEx::IDD;
}

} // namespace

CDlgProgressEx::CDlgProgressEx(ui::CWnd* parent) : CDialog(EnsureTemplate(), parent), m_parent(parent) {}

CDlgProgressEx::~CDlgProgressEx() {
    if (IsWindow())
        DestroyWindow();
}

bool CDlgProgressEx::OnInitDialog() {
    CDialog::OnInitDialog();
    // The bar of the layout; hidden until there is a total to show.
    m_wndProgress.Create(ui::PBS_SMOOTH, kBarRect, this, IDC_PROGRESS);
    m_brush.CreateSolidBrush(kBackColor);
    return true;
}

const ui::CBrush* CDlgProgressEx::OnCtlColor(ui::CDC* dc, ui::CWnd* wnd, uint32_t ctlColor) {
    if (ctlColor == ui::CTLCOLOR_DLG)
        return &m_brush;
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

bool CDlgProgressEx::Create(ui::CWnd* parent) {
    if (parent)
        m_parent = parent;
    if (!CreateDialogWindow())
        return false;
    ShowWindow(ui::SW_HIDE);
    return true;
}

void CDlgProgressEx::InitProgress(uint32_t total) {
    if (!IsWindow())
        return;
    if (total != 0) {
        m_wndProgress.ShowWindow(ui::SW_SHOW);
        // The bar's bounds are signed: larger totals show against the largest bound it takes.
        m_wndProgress.SetRange32(0, static_cast<int32_t>(std::min<uint32_t>(total, INT_MAX)));
        m_wndProgress.SetPos(0);
    }
    ShowWindow(ui::SW_SHOW);
    CenterWindow(m_parent);
}

void CDlgProgressEx::SetPos(int position) {
    m_wndProgress.SetPos(position);
    if (!IsWindow())
        return;
    // The caller blocks the event loop: paint now.
    Invalidate();
    UpdateWindow();
}
