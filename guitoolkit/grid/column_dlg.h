#pragma once
// A small modal dialog over a grid that lists its non-fixed columns by heading, each with a check box, to
// show and hide them (mode 0, "Column Visibility") or to protect them against editing (mode 1, "Column
// Protection"). Apply changes the grid at once and stores one character per column, from the first column
// on, in the INI file under section "FieldVisible" ("1" shown) or "FieldEditable" ("1" editable).

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/wnd/check_list_box.h"

#include <string>

class CConf;
class CGridCtrl;

constexpr uint32_t IDD_COLUMN_DLG = 1182;
constexpr uint32_t IDC_COLUMN_LIST = 1187;
constexpr uint32_t IDC_COLUMN_APPLY = 1189;

class CColumnDlg : public vexa::ui::CDialog {
public:
    // grid and conf are borrowed. A first column above the grid's fixed column count leaves the characters
    // before the stored value's start unwritten.
    CColumnDlg(vexa::ui::CWnd* parent, CGridCtrl* grid, const std::string& key, CConf* conf, int firstCol,
               int mode);

    vexa::ui::CCheckListBox& List() { return m_list; }

protected:
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnApply();

private:
    CGridCtrl* m_pGrid;
    CConf* m_pConf;
    std::string m_strKey;
    int m_nFirstCol;
    int m_nMode;
    vexa::ui::CCheckListBox m_list;
};
