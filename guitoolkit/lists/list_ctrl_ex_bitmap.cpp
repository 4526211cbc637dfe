/*
 * Draws pictures in place of cell text and sorts rows stably. Picture indexes live in the row's
 * block, next to the rest of the row model, while the images belong to a list the caller lends.
 * SetItemImage stores an index and redraws the row; PostPaintCell looks it up again at paint time.
 */
#include "guitoolkit/lists/list_ctrl_ex_bitmap.h"

#include "platform/ui/gdi/dc.h"

#include <QImage>

#include <algorithm>

using namespace vexa::ui;

CListCtrlExBitmap::CListCtrlExBitmap() {
    // The lent image list is emptied here too, so it must outlive the window.
    OnMessage(WM_DESTROY, [this](Message&) {
        FreeAllBlocks();
        CListCtrl::DeleteAllItems();
        if (m_bitmaps)
            m_bitmaps->Remove(-1);
        m_headerImageList.Remove(-1);
        return LRESULT(0);
    });
}

CListCtrlExBitmap::~CListCtrlExBitmap() = default;

CImageList* CListCtrlExBitmap::SetBitmapList(CImageList* list) {
    m_bitmaps = list;
    return list;
}

bool CListCtrlExBitmap::SetItemImage(int row, int col, int index) {
    ReportItemBlock* block = Block(row);
    if (!block || col < 0 || col >= static_cast<int>(block->bitmaps.size()))
        return false;
    // Any negative index is stored as -1, the mark for no picture.
    block->bitmaps[static_cast<size_t>(col)] = index < 0 ? -1 : index;
    if (IsWindow())
        RedrawItems(row, row);
    return index >= 0;
}

int CListCtrlExBitmap::GetItemImage(int row, int col) const {
    const ReportItemBlock* block = Block(row);
    if (!block || col < 0 || col >= static_cast<int>(block->bitmaps.size()))
        return -1;
    return block->bitmaps[static_cast<size_t>(col)];
}

// A bubble sort: rows that compare equal keep their order.
void CListCtrlExBitmap::SortBlock(std::vector<int>& rows) {
    const int n = static_cast<int>(rows.size());
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        // After a pass the last place is settled, so the next one is shorter: 3, 1, 2 becomes 1,
        // 2, 3, and a pass without swaps ends the sort.
        for (int j = 0; j < n - 1 - pass; ++j) {
            const int c = Compare(rows[static_cast<size_t>(j)], rows[static_cast<size_t>(j + 1)]);
            if (m_sortAscending ? c > 0 : c < 0) {
                std::swap(rows[static_cast<size_t>(j)], rows[static_cast<size_t>(j + 1)]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

LRESULT CListCtrlExBitmap::PostPaintCell(NMLVCUSTOMDRAW& cd) {
    const int index = GetItemImage(cd.iItem, cd.iSubItem);
    if (index < 0 || !m_bitmaps || !cd.dc) {
        DrawFrame(cd);
        return CDRF_DODEFAULT;
    }
    // The picture drawn on white at its own size, then stretched over the label area of the cell.
    const CSize size = m_bitmaps->GetImageSize();
    // At least 1 by 1, because a QImage without area cannot be painted on.
    QImage rendered(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32);
    {
        CDC memory(&rendered);
        memory.FillSolidRect(CRect(0, 0, rendered.width(), rendered.height()), RGB(255, 255, 255));
        m_bitmaps->Draw(&memory, index, CPoint(0, 0), 0);
    }
    CRect target;
    GetSubItemRect(cd.iItem, cd.iSubItem, LVIR_LABEL, target);
    // Leaves a margin for the grid: a cell of 100 by 20 gets a picture of 97 by 18.
    target.top += 1;
    target.bottom -= 1;
    target.right -= 3;
    CDC memory(&rendered);
    cd.dc->StretchBlt(target.left, target.top, target.Width(), target.Height(), &memory, 0, 0, size.cx,
                      size.cy, SRCCOPY);
    // Keeps the list from drawing its own content over the picture.
    return CDRF_SKIPDEFAULT;
}
