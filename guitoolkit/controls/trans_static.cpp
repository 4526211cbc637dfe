/*
 * Paints two kinds of static: a picture with a transparent key colour, lent to a CTransBmp for the
 * length of the drawing, and a single character of text.
 */
#include "guitoolkit/controls/trans_static.h"

#include "platform/ui/gdi/dc.h"

void CTransStatic::OnPaint() {
    if (m_bitmap.IsNull()) {
        CWnd::OnPaint();
        return;
    }
    vexa::ui::CDC dc(GetWidget());
    m_bmp.Attach(m_bitmap);
    m_bmp.DrawTrans(&dc, 0, 0);
    m_bmp.Attach(vexa::ui::CBitmap());
    OnCustomDraw(&dc);
}

void CTStatic::SetText(const char* text) {
    if (text)
        m_text = text;
}

void CTStatic::OnPaint() {
    vexa::ui::CDC dc(GetWidget());
    // Only the first character is painted (the one-character copyright label); an empty text paints
    // nothing rather than a terminating character.
    if (m_text.empty())
        return;
    size_t length = 1;
    while (length < m_text.size() && (static_cast<unsigned char>(m_text[length]) & 0xC0) == 0x80)
        ++length;
    dc.SetBkMode(vexa::ui::TRANSPARENT);
    vexa::ui::LOGFONT lf;
    lf.SetFaceName("Arial");
    const int dpi = dc.GetDeviceCaps(vexa::ui::LOGPIXELSY);
    // Adding 36, half of 72, rounds to the nearest pixel: at 96 dpi, 804 / 72 gives 11.
    lf.lfHeight = -((8 * dpi + 36) / 72);
    const vexa::ui::CFont font(lf);
    const vexa::ui::CFont old = dc.SelectObject(font);
    dc.TextOut(0, 0, m_text.substr(0, length));
    dc.SelectObject(old);
}
