/*
 * Draws a line width as a number followed by a sample bar, and carries that width through copying
 * and property exchange. Both parts of the drawing come from the same truncated value, so they
 * agree with each other. A click goes to the site as a notice first and as a command only if the
 * notice returns 0.
 */
#include "guitoolkit/cmdbars/control_button_line.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/toolkit/xtp_paint_manager.h"
#include "platform/ui/toolkit/xtp_prop_exchange.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <string>

using namespace vexa::ui;

XTP_IMPLEMENT_DYNCREATE(CControlButtonLine, CXTPControlButton)

CSize CControlButtonLine::GetSize(CDC* dc) {
    // Without a device context the text height counts as 0 and the minimum of 16 applies.
    const int height = dc ? dc->GetTextExtent(" ").cy : 0;
    return CSize(160, std::max(16, height));
}

void CControlButtonLine::Draw(CDC* dc) {
    if (!dc)
        return;
    CXTPPaintManager* pm = GetPaintManager();
    pm->DrawControlEntry(dc, this);

    const CRect rc = GetRect();
    // The fraction is cut off, not rounded: a width of 2.7 shows "2" with a bar 3 pixels thick.
    const int whole = static_cast<int>(m_width);
    const int thickness = whole + 1;
    const std::string text = std::to_string(whole);
    CRect textRect = rc;
    textRect.DeflateRect(2, 2, 2, 2);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(GetXtremeColor(COLOR_BTNTEXT));
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);

    const int centre = (rc.top + rc.bottom) / 2;
    // Subtracting the half from the whole keeps odd thicknesses exact: 3 around centre 8 runs from
    // 7 to 10. The text starts 2 pixels in, so the bar begins 6 pixels after it.
    const CRect bar(rc.left + dc->GetTextExtent(text).cx + 8, centre - thickness / 2, rc.right - 3,
                    centre + thickness - thickness / 2);
    CXTPPaintManager::Rectangle(dc, bar, COLOR_BTNTEXT, COLOR_BTNTEXT);
}

void CControlButtonLine::DoPropExchange(CXTPPropExchange* px) {
    CXTPControlButton::DoPropExchange(px);
    PX_Double(px, "Width", m_width, 0);
}

void CControlButtonLine::Copy(const CXTPControl* from, bool recursive) {
    CXTPControlButton::Copy(from, recursive);
    // A source of another class leaves the width as it was.
    if (auto* line = dynamic_cast<const CControlButtonLine*>(from))
        m_width = line->m_width;
}

void CControlButtonLine::OnClick(bool keyboard, CPoint pt) {
    CXTPControlButton::OnClick(keyboard, pt);
    if (NotifySite(kLineEntryNotify) != 0)
        return;
    if (CWnd* site = GetSite())
        site->SendMessage(WM_COMMAND, ID_LINE_STYLE_COMMAND, 0);
}
