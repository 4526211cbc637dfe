#pragma once
// Flicker-free painting: drawing goes into a bitmap the size of the target's clip box, which is copied to
// the target in one blit when the object goes. A printing target is drawn into directly, since a printer
// has nothing to flicker and a page-sized bitmap would waste memory.

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"

namespace vexa::ui {

class CMemDC {
public:
    // target is borrowed and must outlive this object. With fillBackground the bitmap starts filled with
    // the target's background colour, for painters that do not cover every pixel.
    explicit CMemDC(CDC* target, bool fillBackground = false);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // The context to draw on, in the target's logical coordinates.
    CDC* GetDC() { return m_bMemDC ? &m_memDC : m_pDC; }
    CDC* operator->() { return GetDC(); }
    // False for a pass-through (a printing target, or no bitmap could be made).
    bool IsMemDC() const { return m_bMemDC; }

private:
    CDC* m_pDC;
    CDC m_memDC;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CRect m_rect;
    bool m_bMemDC;
};

} // namespace vexa::ui
