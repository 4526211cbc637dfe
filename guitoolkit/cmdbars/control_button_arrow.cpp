/*
 * Draw paints the entry's frame first and then either the caption or a horizontal line with heads.
 * HeadsOf turns the style number into one head for each end, and DrawHead draws both ends with the
 * same code, mirrored by a direction sign. Style 1 and numbers without a case get a bare line.
 */
#include "guitoolkit/cmdbars/control_button_arrow.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"

#include <algorithm>

using namespace vexa::ui;

XTP_IMPLEMENT_DYNCREATE(CControlButtonArrow, CXTPControlButton)

namespace {

enum class Head { None, Open, Triangle, Diamond, Circle };

struct Heads {
    Head left;
    Head right;
};

Heads HeadsOf(int style) {
    switch (style) {
    case 2:
        return {Head::None, Head::Open};
    case 3:
        return {Head::Open, Head::None};
    case 4:
        return {Head::Open, Head::Open};
    case 5:
        return {Head::None, Head::Triangle};
    case 6:
        return {Head::Triangle, Head::None};
    case 7:
        return {Head::Triangle, Head::Triangle};
    case 8:
        return {Head::Diamond, Head::Triangle};
    case 9:
        return {Head::Circle, Head::Triangle};
    case 10:
        return {Head::Diamond, Head::Diamond};
    case 11:
        return {Head::Circle, Head::Circle};
    default:
        return {Head::None, Head::None};
    }
}

void FillPolygon(CDC* dc, const CPoint* points, int count) {
    CRgn region;
    region.CreatePolygonRgn(points, count, ALTERNATE);
    CBrush black(RGB(0, 0, 0));
    dc->FillRgn(&region, &black);
}

// A head whose tip is at (tip, y); dir is -1 for the right end (the head reaches back to the left) and +1
// for the left end.
void DrawHead(CDC* dc, Head head, int tip, int y, int dir) {
    // Heads are 8 pixels long and reach 4 pixels above and below the line. With the tip at 117 and
    // dir -1, back is 109 and mid is 113.
    const int back = tip + 8 * dir;
    const int mid = tip + 4 * dir;
    switch (head) {
    case Head::Open:
        CXTPPaintManager::Line(dc, back, y - 4, tip, y, COLOR_BTNTEXT);
        CXTPPaintManager::Line(dc, back, y + 4, tip, y, COLOR_BTNTEXT);
        break;
    case Head::Triangle: {
        const CPoint points[] = {{tip, y}, {back, y - 4}, {back, y + 4}};
        FillPolygon(dc, points, 3);
        break;
    }
    case Head::Diamond: {
        // The corners go round the outline (tip, top, back, bottom); another order would make the
        // edges cross and fill two triangles instead.
        const CPoint points[] = {{tip, y}, {mid, y - 4}, {back, y}, {mid, y + 4}};
        FillPolygon(dc, points, 4);
        break;
    }
    case Head::Circle: {
        CBrush black(RGB(0, 0, 0));
        const CBrush old = dc->SelectObject(black);
        // At the right end back lies left of tip, so min and max put the box's sides in order for
        // both directions.
        dc->Ellipse(std::min(tip, back), y - 4, std::max(tip, back), y + 4);
        dc->SelectObject(old);
        break;
    }
    case Head::None:
        break;
    }
}

} // namespace

CSize CControlButtonArrow::GetSize(CDC* dc) {
    if (m_style != 0)
        return CSize(120, 18);
    // The caption style keeps the button's own height, but its width is forced to that of the
    // drawn styles so that all entries are equally wide.
    CSize size = CXTPControlButton::GetSize(dc);
    size.cx = 120;
    return size;
}

void CControlButtonArrow::Draw(CDC* dc) {
    if (!dc)
        return;
    GetPaintManager()->DrawControlEntry(dc, this);
    CRect rc = GetRect();
    if (m_style == 0) {
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc->SetTextColor(GetXtremeColor(COLOR_BTNTEXT));
        dc->DrawText(GetCaption(), &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
        return;
    }
    const int y = (rc.top + rc.bottom) / 2;
    // For an entry from (0, 0) to (120, 18) the line runs from x 3 to 117 at y 9, and an open
    // right head joins (109, 5) and (109, 13) to (117, 9).
    const int x0 = rc.left + 3;
    const int x1 = rc.right - 3;
    CXTPPaintManager::Line(dc, x0, y, x1, y, COLOR_BTNTEXT);
    const Heads heads = HeadsOf(m_style);
    DrawHead(dc, heads.left, x0, y, +1);
    DrawHead(dc, heads.right, x1, y, -1);
}
