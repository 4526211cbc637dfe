#pragma once
// The report list whose cells show pictures: a cell may carry an index into a caller's image list, and its
// picture is stretched over the whole cell in place of the text. It shares the report model (colours,
// frames, states, check-box styles, Shift-click ranges, moving, separator-aware sorting) without editing;
// rows that compare equal keep their order, since each block is sorted with a bubble sort. Check-box clicks
// are left to the list itself.

#include "guitoolkit/lists/report_list_base.h"

class CListCtrlExBitmap : public CReportListBase {
public:
    CListCtrlExBitmap();
    ~CListCtrlExBitmap() override;

    // The source of cell pictures (borrowed); its images are deleted when the window goes. Returns list.
    vexa::ui::CImageList* SetBitmapList(vexa::ui::CImageList* list);
    // Stores the picture index of a cell (-1 removes it); true for an index of 0 or more.
    bool SetItemImage(int row, int col, int index);
    int GetItemImage(int row, int col) const;

protected:
    void SortBlock(std::vector<int>& rows) override;
    vexa::ui::LRESULT PostPaintCell(vexa::ui::NMLVCUSTOMDRAW& cd) override;
    vexa::ui::CImageList* DefaultHeaderImages() override { return &m_headerImageList; }

private:
    vexa::ui::CImageList* m_bitmaps = nullptr;
};
