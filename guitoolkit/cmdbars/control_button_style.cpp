/*
 * Paints a dash pattern as a row of small filled rectangles across the entry. PatternOf supplies
 * the lengths, and Draw repeats them from the left edge until a segment would start at or past the
 * right one.
 */
#include "guitoolkit/cmdbars/control_button_style.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"

#include <algorithm>
#include <vector>

using namespace vexa::ui;

XTP_IMPLEMENT_DYNCREATE(CControlButtonStyle, CXTPControlButton)

namespace {

// One pass of a dash pattern: the first segment, the gap after each segment and the further segments.
struct DashPattern {
    int first;
    int gap;
    std::vector<int> further;
};

DashPattern PatternOf(int style) {
    switch (style) {
    case 1:
        return {10, 5, {10}};
    case 2:
        return {3, 3, {3}};
    case 3:
        return {10, 5, {5}};
    case 4:
        return {20, 5, {5, 5}};
    // Segments of 5 with no gap touch each other and so form the solid strip.
    default:
        return {5, 0, {}};
    }
}

} // namespace

CSize CControlButtonStyle::GetSize(CDC*) {
    return CSize(110, 16);
}

void CControlButtonStyle::Draw(CDC* dc) {
    if (!dc)
        return;
    GetPaintManager()->DrawControlEntry(dc, this);

    const CRect rc = GetRect();
    const int top = (rc.top + rc.bottom) / 2 - 1;
    const int left = rc.left + 3;
    const int right = rc.right - 3;
    const DashPattern pattern = PatternOf(m_style);

    // False once a segment starts past the strip's end.
    auto segment = [&](int& x, int length) {
        if (x >= right)
            return false;
        // The last segment is clipped at the right edge. In an entry 110 wide, style 3 repeats
        // every 25 pixels from x 3, and its fifth pass draws 103 to 107 instead of 103 to 113.
        CXTPPaintManager::Rectangle(dc, CRect(x, top, std::min(x + length, right), top + 3), COLOR_BTNTEXT,
                                    COLOR_BTNTEXT);
        x += length;
        return true;
    };
    int x = left;
    // The loop ends only because x grows on each pass, so a pattern needs a positive length or
    // gap.
    for (;;) {
        if (!segment(x, pattern.first))
            break;
        bool more = true;
        for (int length : pattern.further) {
            x += pattern.gap;
            if (!segment(x, length)) {
                more = false;
                break;
            }
        }
        if (!more)
            break;
        x += pattern.gap;
    }
}
