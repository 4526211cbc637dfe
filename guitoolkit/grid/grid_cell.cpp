/*
 * Paints a grid cell on screen and on paper, measures its content and opens and closes its
 * in-place editor. Font, image list and grid lines come from the grid in m_pGrid, and colours left
 * at CLR_DEFAULT can come from the grid's default cell, so Draw and PrintCell refuse to work
 * without a grid. Edit keeps the editor window in m_pEditWnd, and EndEdit finds it there by the
 * same edit type numbers. The memory of the cells comes from a pool behind the class's own
 * operator new and delete.
 */
#include "guitoolkit/grid/grid_cell.h"

#include "guitoolkit/grid/grid_ctrl.h"
#include "guitoolkit/grid/in_place_check_box.h"
#include "guitoolkit/grid/in_place_combox.h"
#include "guitoolkit/grid/in_place_edit.h"
#include "guitoolkit/grid/in_place_flag_list.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/input_state.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

namespace ui = vexa::ui;

namespace {
// The device capability that counts a device's colours.
constexpr int kNumColors = 24;

// The raised look of a fixed cell: light top and left edges, dark right and bottom ones; rect shrinks
// inside them.
void DrawRaisedBorder(ui::CDC* dc, ui::CRect& rect) {
    const ui::CPen light(ui::PS_SOLID, 1, ui::GetSysColor(ui::COLOR_3DHILIGHT));
    const ui::CPen dark(ui::PS_SOLID, 1, ui::GetSysColor(ui::COLOR_3DDKSHADOW));
    const ui::CPen old = dc->SelectObject(light);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.left, rect.top);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(dark);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->LineTo(rect.left, rect.bottom);
    // The old pen goes back before the two local pens are destroyed.
    dc->SelectObject(old);
    rect.DeflateRect(1, 1);
}
} // namespace

namespace {

// Cell-sized slots carved from large blocks, fresh ones in order and freed ones through a free list; the
// blocks go back to the heap when the last cell does. A block's memory is left as the heap gives it and
// first touched when its slots are taken.
class CellPool {
public:
    // The cell size rounded up to a multiple of the strictest alignment, so each slot in a block
    // is aligned: 100 bytes with an alignment of 16 would give 112.
    static constexpr size_t kSlot = (sizeof(CGridCell) + alignof(std::max_align_t) - 1) /
                                    alignof(std::max_align_t) * alignof(std::max_align_t);
    static constexpr size_t kSlotsPerBlock = 4096;

    void* Take() {
        ++m_live;
        // Freed slots are used again, the last one freed first, before fresh memory is touched.
        if (m_free) {
            Slot* slot = m_free;
            m_free = slot->next;
            return slot;
        }
        // Both pointers are null at the start and after the pool has emptied, so the first Take
        // also lands here and gets a block.
        if (m_fresh == m_freshEnd) {
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kSlot * kSlotsPerBlock));
            m_fresh = m_blocks.back().get();
            m_freshEnd = m_fresh + kSlot * kSlotsPerBlock;
        }
        void* p = m_fresh;
        m_fresh += kSlot;
        return p;
    }
    // The link is written into the freed slot itself, so the cell must already be destroyed. When
    // the count of live cells falls to 0 all blocks go, and the free list and fresh pointers must
    // be reset with them because they point into those blocks.
    void Give(void* p) {
        auto* slot = static_cast<Slot*>(p);
        slot->next = m_free;
        m_free = slot;
        if (--m_live == 0) {
            m_free = nullptr;
            m_fresh = m_freshEnd = nullptr;
            m_blocks.clear();
        }
    }

private:
    // Overlays a free slot's own memory, so the free list needs no storage of its own.
    struct Slot {
        Slot* next;
    };
    Slot* m_free = nullptr;
    std::byte* m_fresh = nullptr;
    std::byte* m_freshEnd = nullptr;
    size_t m_live = 0;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
};

// Cells live on the GUI thread only.
CellPool& Pool() {
    static CellPool pool;
    return pool;
}

} // namespace

void* CGridCell::operator new(size_t size) {
    // A derived class of another size does not fit a slot and goes to the general heap. operator
    // delete makes the same size test, and the two must agree or memory would return to the wrong
    // owner.
    return size == sizeof(CGridCell) ? Pool().Take() : ::operator new(size);
}

void CGridCell::operator delete(void* p, size_t size) {
    if (!p)
        return;
    if (size == sizeof(CGridCell))
        Pool().Give(p);
    else
        ::operator delete(p);
}

CGridCell& CGridCell::operator=(const CGridCell& other) {
    if (this == &other)
        return *this;
    // m_pEditWnd is left out, so an open editor stays with the cell it was opened for.
    m_pGrid = other.m_pGrid;
    m_strText = other.m_strText;
    m_nImage = other.m_nImage;
    m_nState = other.m_nState;
    m_nFormat = other.m_nFormat;
    m_crFgClr = other.m_crFgClr;
    m_crBkClr = other.m_crBkClr;
    return *this;
}

ui::CWnd* CGridCell::GetGrid() const {
    return m_pGrid;
}

CGridCell* CGridCell::GetDefaultCell() const {
    if (!m_pGrid)
        return nullptr;
    // Either fixed flag, row or column, selects the default cell for fixed cells.
    return m_pGrid->GetDefaultCell((m_nState & (CELL_FIXEDROW | CELL_FIXEDCOL)) != 0);
}

bool CGridCell::ImageSize(ui::CSize* size) const {
    if (!m_pGrid || m_nImage < 0)
        return false;
    // An index beyond the list counts as no image. The size is written only on success, so callers
    // must test the result.
    const ui::CImageList* list = m_pGrid->GetImageList();
    if (!list || m_nImage >= list->GetImageCount())
        return false;
    *size = list->GetImageSize();
    return true;
}

bool CGridCell::Draw(ui::CDC* dc, int row, int col, ui::CRect rect, bool eraseBkgnd, bool password) {
    if (!m_pGrid || !dc || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    // Comes first because it narrows rect by the drop-down button, which keeps the background and
    // the text off it.
    DrawForEdit(dc, row, col, rect);
    const int saved = dc->SaveDC();
    dc->SetBkMode(ui::TRANSPARENT);
    // Supplies the colours this cell leaves at CLR_DEFAULT; the early return must undo SaveDC
    // itself.
    const CGridCell* def = GetDefaultCell();
    if (!def) {
        dc->RestoreDC(saved);
        return false;
    }
    ui::COLORREF text = m_crFgClr == CLR_DEFAULT ? def->GetTextClr() : m_crFgClr;
    ui::COLORREF back = m_crBkClr == CLR_DEFAULT ? def->GetBackClr() : m_crBkClr;
    // A background of the cell's own is painted in any case, the default one only when the caller
    // asks for erasing.
    bool paint = m_crBkClr != CLR_DEFAULT || eraseBkgnd;
    const bool gridLines = m_pGrid->GetGridLines() != GVL_NONE;

    if (IsFocused()) {
        if (IsSelected()) {
            back = ui::GetSysColor(ui::COLOR_HIGHLIGHT);
            text = ui::GetSysColor(ui::COLOR_HIGHLIGHTTEXT);
            paint = true;
        }
        // The fill reaches one pixel further right and down. With grid lines rect shrinks back
        // before the focus frame, so the frame stays inside the lines; without them it shrinks
        // after it. Both ways end at the size rect had before.
        rect.right++;
        rect.bottom++;
        if (paint)
            dc->FillSolidRect(rect, back);
        if (gridLines) {
            rect.right--;
            rect.bottom--;
        }
        if (m_pGrid->GetFrameFocusCell()) {
            const ui::CBrush frame(text);
            dc->FrameRect(rect, &frame);
        }
        dc->SetTextColor(text);
        if (!gridLines) {
            rect.right--;
            rect.bottom--;
        }
        rect.DeflateRect(1, 1);
    } else if (IsSelected()) {
        rect.right++;
        rect.bottom++;
        dc->FillSolidRect(rect, ui::GetSysColor(ui::COLOR_HIGHLIGHT));
        rect.right--;
        rect.bottom--;
        dc->SetTextColor(ui::GetSysColor(ui::COLOR_HIGHLIGHTTEXT));
    } else {
        if (paint) {
            rect.right++;
            rect.bottom++;
            dc->FillSolidRect(rect, back);
            rect.right--;
            rect.bottom--;
        }
        dc->SetTextColor(text);
    }

    if (IsFixed() && gridLines) {
        const CCellID focus = m_pGrid->GetFocusCell();
        // The fixed cells in line with the focus cell look pressed in, the others raised. An
        // invalid focus cell leaves them all raised.
        if (m_pGrid->GetTrackFocusCell() && m_pGrid->IsValid(focus) &&
            (focus.row == row || focus.col == col)) {
            rect.right++;
            rect.bottom++;
            dc->DrawEdge(&rect, ui::BDR_SUNKENINNER, ui::BF_RECT);
            rect.DeflateRect(1, 1);
        } else {
            DrawRaisedBorder(dc, rect);
        }
    }

    // The old font is not kept, as RestoreDC at the end brings it back.
    dc->SelectObject(*m_pGrid->GetCellFont());
    rect.DeflateRect(3, 0);

    ui::CSize image;
    if (ImageSize(&image)) {
        // The size counts both edges, as the image list's rectangle does.
        const int w = image.cx + 1;
        const int h = image.cy + 1;
        // The image may stick out of the cell by up to 6 pixels, beyond that it is not drawn. One
        // 16 pixels wide has w = 17 and so needs a width of at least 11.
        if (rect.left + w <= rect.right + 6 && rect.top + h <= rect.bottom + 6)
            m_pGrid->GetImageList()->Draw(dc, m_nImage, rect.TopLeft(), ui::ILD_NORMAL);
        // The text moves over even when the image was too large to draw.
        rect.left += w + 3;
    }

    // Only the top row carries sort marks. The call narrows rect, so the text below ends before
    // the mark.
    if (row == 0 && rect.Height() > 5)
        DrawSortMarks(dc, col, rect);

    dc->DrawText(password ? std::string("****") : m_strText, &rect, m_nFormat | ui::DT_NOPREFIX);
    dc->RestoreDC(saved);
    return true;
}

void CGridCell::DrawSortMarks(ui::CDC* dc, int col, ui::CRect& rect) const {
    if (col == m_pGrid->GetPresortCol()) {
        // Twice the half-width of each of the six strokes, from the top down. Halved they run 1,
        // 1, 2, 2, 3, 3, so the ascending mark widens downward; descending reads the table
        // backward.
        static constexpr int kAscending[6] = {2, 2, 4, 4, 6, 6};
        const bool ascending = m_pGrid->GetPresortAscending();
        const int y0 = (rect.top + rect.bottom - 6) / 2;
        const int cx = rect.right - 3;
        const ui::CPen pen(ui::PS_SOLID, 1, ui::RGB(0, 0, 0));
        const ui::CPen old = dc->SelectObject(pen);
        for (int i = 0; i < 6; ++i) {
            const int k = (ascending ? kAscending[i] : kAscending[5 - i]) / 2;
            dc->MoveTo(cx - k, y0 + 1 + i);
            dc->LineTo(cx + k, y0 + 1 + i);
        }
        dc->SelectObject(old);
        rect.right -= 6;
    } else if (col == m_pGrid->GetSortColumn() && rect.left + 1 < rect.right) {
        // The mark is 5 pixels high, centred between top and bottom, and begins 4 pixels from the
        // right edge.
        const int x0 = rect.right - 4;
        const int y0 = (rect.top + rect.bottom - 5) / 2;
        const bool ascending = m_pGrid->GetSortAscending();
        // The outline in the highlight colour, then one pixel up and left in the shadow colour.
        auto triangle = [&](ui::COLORREF colour, int d) {
            const ui::CPen pen(ui::PS_SOLID, 1, colour);
            const ui::CPen old = dc->SelectObject(pen);
            // Ascending puts the tip above the base, descending swaps the two heights. The offset
            // d shifts the whole outline up and left.
            const int tip = ascending ? y0 + 1 - d : y0 + 6 - d;
            const int base = ascending ? y0 + 6 - d : y0 + 1 - d;
            dc->MoveTo(x0 + 1 - d, base);
            dc->LineTo(x0 + 3 - d, tip);
            dc->LineTo(x0 + 5 - d, base);
            dc->LineTo(x0 + 1 - d, base);
            dc->SelectObject(old);
        };
        triangle(ui::GetSysColor(ui::COLOR_3DHILIGHT), 0);
        triangle(ui::GetSysColor(ui::COLOR_BTNSHADOW), 1);
        rect.right -= 4;
    }
}

void CGridCell::DrawForEdit(ui::CDC* dc, int row, int col, ui::CRect& rect) {
    // Leaves rect alone unless this very cell is being edited and its column allows it.
    if (IsFixed() || !IsFocused() || !IsEditing() || !m_pGrid || !m_pGrid->IsCellEditable(row, col))
        return;
    const int type = m_pGrid->GetColumnEditType(col);
    // Edit opens a combo box for types 2 to 4, so only they get a drop-down button.
    if (type < 2 || type > 4)
        return;
    const int cx = ui::GetSystemMetrics(ui::SM_CXVSCROLL);
    const int cy = ui::GetSystemMetrics(ui::SM_CYHSCROLL);
    if (cy >= rect.Width() || cy >= rect.Height())
        return;
    dc->DrawFrameControl(ui::CRect(rect.right - cx, rect.top, rect.right, rect.top + cy), ui::DFC_SCROLL,
                         ui::DFCS_SCROLLDOWN);
    // Changes the caller's rect, so Draw goes on with what is left beside the button.
    rect.right -= cx;
}

bool CGridCell::PrintCell(ui::CDC* dc, int row, int col, ui::CRect rect) {
    if (!m_pGrid || !dc || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    const int saved = dc->SaveDC();
    dc->SetBkMode(ui::TRANSPARENT);
    ui::COLORREF text = ui::RGB(0, 0, 0);
    bool hasBack = false;
    ui::COLORREF back = 0;
    // Without shaded output the cell prints black text with no background, whatever its colours.
    if (m_pGrid->GetShadedPrintOut()) {
        const CGridCell* def = GetDefaultCell();
        if (!def) {
            dc->RestoreDC(saved);
            return false;
        }
        if (IsFixed()) {
            hasBack = true;
            back = m_crBkClr == CLR_DEFAULT ? def->GetBackClr() : m_crBkClr;
            text = m_crBkClr != CLR_DEFAULT ? m_crFgClr : def->GetTextClr();
        } else {
            hasBack = m_crBkClr != CLR_DEFAULT && m_crBkClr != def->GetBackClr();
            back = m_crBkClr;
            if (m_crBkClr != CLR_DEFAULT || (m_crFgClr != CLR_DEFAULT && m_crFgClr != def->GetTextClr()))
                text = m_crFgClr;
        }
        if (dc->GetDeviceCaps(kNumColors) == 2 && !hasBack) {
            text = ui::RGB(static_cast<int>(ui::GetRValue(text) * 0.30),
                           static_cast<int>(ui::GetGValue(text) * 0.59),
                           static_cast<int>(ui::GetBValue(text) * 0.11));
        } else if (hasBack) {
            dc->FillSolidRect(ui::CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), back);
        }
    }
    dc->SetTextColor(text);
    dc->SelectObject(*m_pGrid->GetCellFont());
    if (IsFixed() && m_pGrid->GetGridLines() != GVL_NONE) {
        // Shrinks rect by a pixel on each side, so the border must come before the image and text
        // are placed.
        DrawRaisedBorder(dc, rect);
    }
    rect.DeflateRect(3, 0);
    ui::CSize image;
    if (ImageSize(&image)) {
        m_pGrid->GetImageList()->Draw(dc, m_nImage, rect.TopLeft(), ui::ILD_NORMAL);
        rect.left += image.cx + 3;
    }
    // A password column stays masked on paper as on screen.
    const bool masked = row >= m_pGrid->GetFixedRowCount() && m_pGrid->IsPasswordColumn(col);
    dc->DrawText(masked ? std::string("****") : m_strText, &rect,
                 m_nFormat | ui::DT_NOPREFIX | ui::DT_NOCLIP);
    dc->RestoreDC(saved);
    return true;
}

// Moves only the left edge, by the same step as Draw: 16 pixels of image give 16 + 4 = 20, which
// equals Draw's w + 3. Without an image rect stays as it is.
bool CGridCell::GetTextRect(ui::CRect* rect) const {
    ui::CSize image;
    if (ImageSize(&image))
        rect->left += image.cx + 4;
    return true;
}

ui::CSize CGridCell::GetTextExtent(const std::string& text, ui::CDC* dc) const {
    ui::CDC* use = dc;
    // Borrows the grid's device context when the caller gives none; with neither, a fixed 40 by 16
    // is answered.
    if (!use && m_pGrid)
        use = m_pGrid->GetDC();
    if (!use)
        return ui::CSize(40, 16);
    const ui::CFont old = use->SelectObject(m_pGrid ? *m_pGrid->GetCellFont() : ui::CFont());
    ui::CSize size;
    // Text that does not wrap, or is forced to a single line, is measured in one piece.
    if (!(m_nFormat & ui::DT_WORDBREAK) || (m_nFormat & ui::DT_SINGLELINE)) {
        size = use->GetTextExtent(text);
    } else {
        int widest = 0;
        size_t start = 0;
        // The test includes the end of the text, so an empty text or an empty last line still gets
        // a round. For "ab\ncde" start runs 0, 3 and then 7, which is past the size of 6.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            widest =
                std::max(widest, static_cast<int>(use->GetTextExtent(text.substr(start, end - start)).cx));
            start = end + 1;
        }
        // With the width fixed to the widest line, DT_CALCRECT only works out the height and draws
        // nothing.
        ui::CRect calc(0, 0, widest, 0);
        use->DrawText(text, &calc, m_nFormat | ui::DT_CALCRECT);
        size = ui::CSize(widest, calc.Height());
    }
    // The font must go back before the context is released.
    use->SelectObject(old);
    // Only a context taken here is released; the caller's own is left alone. One taken here came
    // from m_pGrid, so that pointer is set.
    if (!dc)
        m_pGrid->ReleaseDC(use);
    // The layer's fonts have no overhang.
    return ui::CSize(size.cx + 12, size.cy + 6);
}

ui::CSize CGridCell::GetCellExtent(ui::CDC* dc) const {
    ui::CSize size = GetTextExtent(m_strText, dc);
    ui::CSize image;
    if (ImageSize(&image)) {
        // The image sits beside the text, so the widths add up while the larger height counts.
        size.cx += image.cx + 1;
        size.cy = std::max(size.cy, image.cy + 1);
    }
    return size;
}

bool CGridCell::Edit(int row, int col, const ui::CRect& rect, uint32_t id, uint32_t startChar) {
    m_nState |= CELL_EDITING;
    if (!m_pGrid)
        return false;
    const int type = m_pGrid->GetColumnEditType(col);
    const char* info = m_pGrid->GetColumnEditInfo(col);
    // The combo boxes and the flag list are filled from the column's edit info and cannot open
    // without it.
    if (type >= 2 && type <= 5 && !info)
        return false;
    // Starts from the present window, so types that open no editor leave m_pEditWnd as it was.
    ui::CWnd* editor = m_pEditWnd;
    switch (type) {
    case 0:
    case 1: {
        // The edit box follows the alignment the cell's text is drawn with.
        uint32_t style = ui::ES_LEFT;
        if (m_nFormat & ui::DT_RIGHT)
            style = ES_RIGHT;
        else if (m_nFormat & ui::DT_CENTER)
            style = ES_CENTER;
        if (type == 1)
            style |= ES_PASSWORD;
        editor = new CInPlaceEdit(m_pGrid, rect, style, id, row, col, m_strText, startChar);
        break;
    }
    case 2:
        editor = new CInPlaceCombox(m_pGrid, rect, id, row, col, info, m_strText);
        break;
    case 3:
    case 4:
        editor = new CInPlaceCombox(m_pGrid, rect, id, row, col, type == 4, info, m_strText);
        break;
    case 5:
        // Without a complete bit and label pair the list could not size itself: no editor.
        if (!CInPlaceFlagList::HasFlagPairs(info))
            return false;
        // The cell's text holds the flags as a decimal number; text that does not start with one
        // counts as 0.
        editor = new CInPlaceFlagList(m_pGrid, rect, id, row, col, std::atoi(m_strText.c_str()), info);
        break;
    case 6:
        // Opens no window here; the parent is told and can do the editing itself.
        m_pGrid->SendMessageToParent(row, col, GVN_EDITREQUEST);
        break;
    case 7:
        editor = new CInPlaceCheckBox(m_pGrid, rect, id, row, col, m_strText);
        break;
    default:
        break;
    }
    m_pEditWnd = editor;
    return true;
}

void CGridCell::EndEdit(int editType) {
    // The cast checks that the window really is of the kind the type names; on a mismatch nothing
    // is called on it. Types above 5 have no branch, so for them only the editing flag is cleared.
    if (m_pEditWnd) {
        if (editType == 0 || editType == 1) {
            if (auto* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd))
                edit->EndEdit();
        } else if (editType >= 2 && editType <= 4) {
            if (auto* combo = dynamic_cast<CInPlaceCombox*>(m_pEditWnd))
                combo->EndEdit();
        } else if (editType == 5) {
            if (auto* flags = dynamic_cast<CInPlaceFlagList*>(m_pEditWnd))
                flags->EndEdit();
        }
    }
    // Cleared even when no editor was open, so Draw stops treating the cell as being edited.
    m_nState &= ~CELL_EDITING;
}
