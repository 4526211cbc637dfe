#pragma once
// Flicker-free painting: drawing goes into a bitmap the size of the target's clip box, which is copied to
// the target in one blit when the object goes. A printing target is drawn into directly, since a printer
// has nothing to flicker and a page-sized bitmap would waste memory.

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"

class CMemDC {
public:
    // target is borrowed and must outlive this object.
    explicit CMemDC(vexa::ui::CDC* target);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // The context to draw on, in the target's logical coordinates.
    vexa::ui::CDC* GetDC() { return m_bMemDC ? &m_memDC : m_pDC; }
    vexa::ui::CDC* operator->() { return GetDC(); }

private:
    vexa::ui::CDC* m_pDC;
    vexa::ui::CDC m_memDC;
    vexa::ui::CBitmap m_bitmap;
    vexa::ui::CBitmap* m_oldBitmap = nullptr;
    vexa::ui::CRect m_rect;
    bool m_bMemDC;
};
