/*
 * Paints an address as underlined link text and opens that same address when the left button is
 * released over it.
 */
#include "reader/about/xtp_hyper_link.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/gdi/dc.h"

using namespace vexa::ui;

void CXTPHyperLink::SetURL(const std::string& url) {
    m_url = url;
    SetWindowText(url);
    Invalidate();
}

int CXTPHyperLink::OnCreate() {
    SetWindowCursor(Resources::Instance().LoadCursor(IDC_HAND));
    return 0;
}

void CXTPHyperLink::OnPaint() {
    CDC dc(GetWidget());
    LOGFONT lf;
    lf.SetFaceName("Arial");
    // Eight points in pixels, rounded to nearest: at 96 dpi (768 + 36) / 72 gives 11. The negative
    // sign asks for character height, not cell height.
    lf.lfHeight = -((8 * dc.GetDeviceCaps(LOGPIXELSY) + 36) / 72);
    lf.lfUnderline = 1;
    const CFont font(lf);
    const CFont old = dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 238));
    dc.TextOut(0, 0, m_url);
    dc.SelectObject(old);
}

void CXTPHyperLink::OnLButtonUp(uint32_t, CPoint) {
    OpenUrl(m_url);
}
