/*
 * Shows the grid's non-fixed columns as a check list and carries the checks back to the grid and
 * to a settings string. OnInitDialog reads the grid into the list, with the column number as each
 * item's data, and OnCommand leads the Apply button to OnApply, which reads that number back. The
 * mode picks the property both ways: 0 works on the column width, where 0 means hidden, and other
 * values on the edit lock.
 */
#include "guitoolkit/grid/column_dlg.h"

#include "core/settings/conf.h"
#include "guitoolkit/grid/grid_ctrl.h"
#include "platform/ui/app/resources.h"

#include <algorithm>

namespace ui = vexa::ui;

namespace {

// The layout in pixels (the dialog units of a 9-point CJK font, 3/2 across and 13/8 down).
uint32_t RegisterTemplate() {
    // Adds the layout on first use only; later dialogs find it registered and just get its id.
    ui::Resources& res = ui::Resources::Instance();
    if (res.FindDialog(IDD_COLUMN_DLG))
        return IDD_COLUMN_DLG;
    using K = ui::DialogControlKind;
    auto control = [](K kind, uint32_t id, const char* text, ui::CRect rect) {
        ui::DialogControl c;
        c.kind = kind;
        c.id = id;
        c.text = text;
        c.rect = rect;
        return c;
    };
    res.AddDialog(
        IDD_COLUMN_DLG,
        ui::DialogTemplate{"Column Protection",
                           true,
                           ui::CSize(167, 245),
                           {control(K::ListBox, IDC_COLUMN_LIST, "", ui::CRect(5, 10, 160, 210)),
                            control(K::Button, IDC_COLUMN_APPLY, "Apply", ui::CRect(20, 216, 64, 239)),
                            control(K::Button, ui::IDCANCEL, "Close", ui::CRect(102, 216, 146, 239))}});
    return IDD_COLUMN_DLG;
}

} // namespace

CColumnDlg::CColumnDlg(ui::CWnd* parent, CGridCtrl* grid, const std::string& key, CConf* conf, int firstCol,
                       int mode)
    // The layout must be registered before the base dialog looks it up.
    : CDialog(RegisterTemplate(), parent), m_pGrid(grid), m_pConf(conf), m_strKey(key), m_nFirstCol(firstCol),
      m_nMode(mode) {}

void CColumnDlg::DoDataExchange(ui::CDataExchange& dx) {
    CDialog::DoDataExchange(dx);
    ui::DDX_Control(dx, IDC_COLUMN_LIST, m_list);
}

bool CColumnDlg::OnInitDialog() {
    // Without a grid there is nothing to list, so this stops before the base class sets up the
    // controls.
    if (!m_pGrid)
        return false;
    CDialog::OnInitDialog();
    for (int c = m_pGrid->GetFixedColumnCount(); c < m_pGrid->GetColumnCount(); ++c) {
        const int item = m_list.AddString(m_pGrid->GetItemText(0, c));
        m_list.SetItemData(item, static_cast<uintptr_t>(c));
        // A tick means shown in mode 0 but protected, so not editable, in the other mode.
        const bool checked = m_nMode == 0 ? m_pGrid->GetColumnWidth(c) != 0 : !m_pGrid->IsColumnEditable(c);
        m_list.SetCheck(item, checked ? 1 : 0);
    }
    UpdateData(false);
    SetWindowText(m_nMode == 0 ? "Column Visibility" : "Column Protection");
    return true;
}

bool CColumnDlg::OnCommand(uint32_t id) {
    if (id == IDC_COLUMN_APPLY) {
        OnApply();
        return true;
    }
    return CDialog::OnCommand(id);
}

void CColumnDlg::OnApply() {
    if (!m_pGrid)
        return;
    UpdateData(true);
    const int items = m_list.GetCount();
    // Room from the first column to the last one listed. With 2 fixed columns, first column 1 and
    // 5 items it is 2 - 1 + 5 = 6, and column 2 lands at index 1.
    const int length = m_pGrid->GetFixedColumnCount() - m_nFirstCol + items;
    // Fixed columns have no item, so they keep the fill character: shown in mode 0, not editable
    // otherwise.
    std::string value(static_cast<size_t>(std::max(length, 0)), m_nMode == 0 ? '1' : '0');
    for (int i = 0; i < items; ++i) {
        const int col = static_cast<int>(m_list.GetItemData(i));
        const int at = col - m_nFirstCol;
        // A position before the value's start (first column above the fixed count) is not written.
        auto mark = [&](char c) {
            if (at >= 0 && at < static_cast<int>(value.size()))
                value[static_cast<size_t>(at)] = c;
        };
        const bool checked = m_list.GetCheck(i) != 0;
        if (m_nMode == 0) {
            // Only a hidden column is given a new width; one already visible keeps the width it
            // has.
            if (checked && m_pGrid->GetColumnWidth(col) == 0) {
                m_pGrid->SetColumnWidth(col, 30);
                m_pGrid->AutoSizeColumn(col, GVS_BOTH, true);
            } else if (!checked) {
                m_pGrid->SetColumnWidth(col, 0);
                mark('0');
            }
        } else {
            m_pGrid->EnableColumnEdit(col, !checked);
            if (!checked)
                mark('1');
        }
    }
    m_pGrid->Invalidate(true);
    // The settings are optional; without them the changes to the grid still stand.
    if (m_pConf)
        m_pConf->SetValue(m_nMode == 0 ? "FieldVisible" : "FieldEditable", m_strKey.c_str(), value.c_str());
}
