#include "guitoolkit/controls/memory_dc.h"

using vexa::ui::CRect;

CMemoryDC::CMemoryDC(vexa::ui::CDC* target, const CRect& rect) {
    if (target)
        CreateMemDC(target, rect);
}

CMemoryDC::~CMemoryDC() {
    Destroy();
}

void CMemoryDC::CreateMemDC(vexa::ui::CDC* target, const CRect& rect) {
    m_pDC = target;
    if (!target)
        return;
    m_rect = rect;
    if (m_rect.IsRectEmpty())
        target->GetClipBox(&m_rect);
    if (!CreateCompatibleDC(target)) {
        m_bValid = false;
        return;
    }
    SetMapMode(target->GetMapMode());
    if (!m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height())) {
        m_bValid = false;
        return;
    }
    SelectObject(&m_bitmap);
    m_bValid = true;
}

void CMemoryDC::Destroy() {
    if (!m_bValid)
        return;
    SelectObject(static_cast<vexa::ui::CBitmap*>(nullptr));
    m_bitmap.DeleteObject();
    DeleteDC();
    m_bValid = false;
    m_pDC = nullptr;
    m_rect.SetRectEmpty();
}

void CMemoryDC::ToDC() {
    if (!m_bValid || !m_pDC)
        return;
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                  vexa::ui::SRCCOPY);
}

void CMemoryDC::FromDC() {
    if (!m_pDC)
        return;
    BitBlt(0, 0, m_rect.Width(), m_rect.Height(), m_pDC, m_rect.left, m_rect.top, vexa::ui::SRCCOPY);
}
