#pragma once
// The general report list: the shared report model (report_list_base.h) plus list images, a check monitor
// that enforces the check-box styles on clicks and tells the parent (WM_REPORTLIST_CHECK), and in-place
// editing of any cell with a one-line edit box: a first click selects a row, a further click on one of its
// cells edits that cell; Tab, Enter, Escape, Up and Down drive the edit, and a committed change reaches the
// parent as WM_REPORTLIST_EDIT. Rows compare with the four-rule comparison and are sorted with a quicksort,
// which may reorder rows that compare equal.

#include "guitoolkit/lists/report_list_base.h"
#include "platform/ui/wnd/edit.h"

#include <memory>

class ReportMouseHook;

class CReportCtrl : public CReportListBase {
public:
    CReportCtrl();
    ~CReportCtrl() override;

    // ---- images (the small image list is owned when built from a bitmap) ----
    vexa::ui::CImageList* SetImageList(vexa::ui::CImageList* list);
    vexa::ui::CImageList* SetImageList(uint32_t bitmapId, vexa::ui::COLORREF mask);
    vexa::ui::CImageList* GetImageList() const { return CListCtrl::GetImageList(vexa::ui::LVSIL_SMALL); }
    bool SetItemImage(int row, int col, int image) { return CListCtrl::SetItemImage(row, col, image); }
    int GetItemImage(int row, int col) const { return CListCtrl::GetItemImage(row, col); }

    // ---- editing ----
    void SetEditable(bool on = true);
    bool IsEditable() const { return m_editable; }
    bool StartEdit(int row, int col);
    // True when the cell's text changed.
    bool EndEdit(bool commit = true);
    vexa::ui::CEdit* GetEditControl() { return m_edit.get(); }

    bool PreTranslateMessage(vexa::ui::Message& msg) override;

protected:
    void SortBlock(std::vector<int>& rows) override;
    void CommitEdit() override { EndEdit(true); }
    void CancelEdit() override { EndEdit(false); }
    int EditingRow() const override { return IsEditVisible() ? m_editRow : -1; }
    void OnWindowReady() override;
    vexa::ui::CImageList* DefaultHeaderImages() override { return &m_imageList; }

private:
    friend class ReportMouseHook;
    // An edit is visible while the control is editable and the edit cell lies within the rows and columns.
    bool IsEditVisible() const;
    // Applies the check-box style to a click that changed a row's box; true when it reacted.
    bool MonitorCheck(int row, bool before, bool after, uint32_t mouseMessage);
    void QuickSort(std::vector<int>& rows, int low, int high);

    std::unique_ptr<vexa::ui::CEdit> m_edit;
    vexa::ui::CImageList m_imageList;
    bool m_editable = false;
    int m_editRow = -1;
    int m_editCol = -1;
    int m_editAlign = 0;
};
