#pragma once
// The grid's search boxes. CFindDlg asks modally for the text to find (starting from the grid's last search
// text) and whether to search the current column only; its caller runs the search. CReplaceDlg drives the
// grid itself: "Find Next" runs the grid's search from the cell after the focus cell, "Replace" searches and
// replaces the find text in the cell found.

#include "platform/ui/dlg/dialog.h"

#include <string>

class CGridCtrl;

constexpr uint32_t IDD_GRID_FIND = 1184;
constexpr uint32_t IDD_GRID_REPLACE = 1192;
constexpr uint32_t IDC_REPLACE_FIND_TEXT = 1182;
constexpr uint32_t IDC_REPLACE_WITH_TEXT = 1183;
constexpr uint32_t IDC_FIND_ONLY_COLUMN = 1185;
constexpr uint32_t IDC_FIND_TEXT = 1186;
constexpr uint32_t IDC_FIND_BUTTON = 157;
constexpr uint32_t IDC_REPLACE_BUTTON = 137;

class CFindDlg : public vexa::ui::CDialog {
public:
    // parent: the grid to search (anything else leaves the dialog without one).
    explicit CFindDlg(vexa::ui::CWnd* parent);

    std::string m_strFind;
    int m_bOnlyCurrentColumn = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    bool OnCommand(uint32_t id) override;

private:
    CGridCtrl* m_grid;
};

class CReplaceDlg : public vexa::ui::CDialog {
public:
    explicit CReplaceDlg(vexa::ui::CWnd* parent);

    std::string m_strFind;
    std::string m_strReplace;
    int m_bOnlyCurrentColumn = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    bool OnCommand(uint32_t id) override;

private:
    // The grid's next search starts in the row after its focus cell, in the focus cell's column.
    void SetSearchStart();
    // Reads the controls and hands the text and the column choice to the grid; false when validation failed.
    bool PassToGrid();

    CGridCtrl* m_grid;
};
