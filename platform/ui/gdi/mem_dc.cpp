/*
 * Redirects painting to an off-screen bitmap: the constructor creates and selects it, the
 * destructor copies it out, and m_bMemDC tells both whether buffering is on.
 */
#include "platform/ui/gdi/mem_dc.h"

namespace vexa::ui {

CMemDC::CMemDC(CDC* target, bool fillBackground) : m_pDC(target), m_bMemDC(target && !target->IsPrinting()) {
    if (!m_bMemDC)
        return;
    target->GetClipBox(&m_rect);
    if (m_rect.IsRectEmpty() || !m_memDC.CreateCompatibleDC(target) ||
        !m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height())) {
        // Nothing to repaint, or no memory for the bitmap: draw straight on the target.
        m_bMemDC = false;
        return;
    }
    m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
    m_memDC.SetWindowOrg(m_rect.left, m_rect.top);
    if (fillBackground)
        m_memDC.FillSolidRect(m_rect, target->GetBkColor());
}

CMemDC::~CMemDC() {
    if (!m_bMemDC)
        return;
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_memDC, m_rect.left, m_rect.top,
                  SRCCOPY);
    // Members are destroyed in reverse order, m_bitmap before m_memDC, so the bitmap has to be
    // deselected here while both still exist.
    m_memDC.SelectObject(m_oldBitmap);
}

} // namespace vexa::ui
