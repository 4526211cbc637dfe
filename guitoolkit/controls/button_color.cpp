/*
 * Paints in layers on every draw request: background, bevel, then text. The pressed look repaints
 * all three over the normal one, while the disabled look only redraws the text in its own colour
 * on the same spot. The line and text helpers put back the pen and text colour they replace, as
 * the dc belongs to the caller.
 */
#include "guitoolkit/controls/button_color.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <cstdlib>

using vexa::ui::COLORREF;
using vexa::ui::CRect;
using vexa::ui::RGB;

void CButtonColor::DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->hDC)
        return;
    vexa::ui::CDC* dc = dis->hDC;
    std::string text = GetWindowText();
    if (text.size() > 511)
        text.resize(511);
    const CRect rect = dis->rcItem;
    DrawFilledRect(dc, rect, m_bg);
    DrawFrame(dc, rect, m_bevel);
    DrawButtonText(dc, rect, text.c_str(), m_fg);
    if (dis->itemState & vexa::ui::ODS_FOCUS) {
        if (dis->itemState & vexa::ui::ODS_SELECTED) {
            // Starts again from the background, since the raised frame and the text are already on
            // the dc.
            DrawFilledRect(dc, rect, m_bg);
            DrawFrame(dc, rect, -1);
            DrawButtonText(dc, rect, text.c_str(), m_fg);
        }
    } else if (dis->itemState & vexa::ui::ODS_DISABLED) {
        DrawButtonText(dc, rect, text.c_str(), m_disabled);
    }
}

void CButtonColor::DrawFrame(vexa::ui::CDC* dc, CRect rect, int bevel) {
    const int rings = std::abs(bevel);
    for (int i = 0; i < rings; ++i) {
        COLORREF light, dark;
        if (rings == 1) {
            light = RGB(255, 255, 255);
            dark = RGB(128, 128, 128);
        } else {
            // The contrast changes ring by ring: with a bevel of 2, the outer ring gets light 255
            // and dark 127, the next one 223 and 85.
            const int l = 63 / (i + 1) + 192, d = 255 / (i + 2);
            light = RGB(l, l, l);
            dark = RGB(d, d, d);
        }
        const COLORREF topLeft = bevel > 0 ? light : dark;
        COLORREF bottomRight = bevel > 0 ? dark : light;
        // The innermost ring of a sunken frame ends in near black at the bottom and right, which
        // deepens the edge.
        if (bevel < 0 && rings > 1 && i == rings - 1)
            bottomRight = RGB(1, 1, 1);
        DrawLine(dc, rect.left, rect.top, rect.right, rect.top, topLeft);
        DrawLine(dc, rect.left, rect.top, rect.left, rect.bottom, topLeft);
        // LineTo leaves out its end point, so the exclusive right and bottom are correct ends.
        // Starting one pixel in leaves the bottom-left and top-right corner pixels in the top-left
        // colour.
        DrawLine(dc, rect.left + 1, rect.bottom - 1, rect.right, rect.bottom - 1, bottomRight);
        DrawLine(dc, rect.right - 1, rect.top + 1, rect.right - 1, rect.bottom, bottomRight);
        rect.DeflateRect(1, 1);
    }
}

void CButtonColor::DrawFilledRect(vexa::ui::CDC* dc, CRect rect, COLORREF color) {
    const vexa::ui::CBrush brush(color);
    dc->FillRect(rect, &brush);
}

void CButtonColor::DrawLine(vexa::ui::CDC* dc, CRect rect, COLORREF color) {
    DrawLine(dc, rect.left, rect.top, rect.right, rect.bottom, color);
}

void CButtonColor::DrawLine(vexa::ui::CDC* dc, int x1, int y1, int x2, int y2, COLORREF color) {
    const vexa::ui::CPen pen(vexa::ui::PS_SOLID, 1, color);
    const vexa::ui::CPen old = dc->SelectObject(pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

void CButtonColor::DrawButtonText(vexa::ui::CDC* dc, CRect rect, const char* text, COLORREF color) {
    const COLORREF old = dc->SetTextColor(color);
    dc->SetBkMode(vexa::ui::TRANSPARENT);
    dc->DrawText(text ? text : "", &rect,
                 vexa::ui::DT_CENTER | vexa::ui::DT_VCENTER | vexa::ui::DT_SINGLELINE);
    dc->SetTextColor(old);
}
