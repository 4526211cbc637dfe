#pragma once
// A dialog holding the select tree as an ordinary child window that fills it, for the combo given at
// construction (the tree's attach window). WM_GETSELECTTEXT goes on to the tree.

#include "guitoolkit/combos/drop_wnd.h"
#include "guitoolkit/combos/select_tree_combo_box.h"
#include "platform/ui/dlg/dialog.h"

class COuterDialog : public vexa::ui::CDialog {
public:
    explicit COuterDialog(vexa::ui::CWnd* combo);

    CSelectTreeCtrl& GetTree() { return m_tree; }

protected:
    bool OnInitDialog() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnShowWindow(bool show, uint32_t status) override;

private:
    CDropWnd<CSelectTreeCtrl> m_tree;
};
