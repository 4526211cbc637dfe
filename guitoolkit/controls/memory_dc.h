#pragma once
// An off-screen device context: a view draws a whole frame into it and copies it to the screen in one
// transfer, so the page never flickers. It stands for a rectangle of the target (the target's clip box when
// none is given) in the target's logical coordinates; a caller that draws in those coordinates prepares it
// as it prepares the target, since its origins are not set here.

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

class CMemoryDC : public vexa::ui::CDC {
public:
    // With a target, runs CreateMemDC; without one the object stays invalid.
    explicit CMemoryDC(vexa::ui::CDC* target = nullptr, const vexa::ui::CRect& rect = vexa::ui::CRect());
    ~CMemoryDC();

    void CreateMemDC(vexa::ui::CDC* target, const vexa::ui::CRect& rect);
    // Releases the frame bitmap and the context; the object is invalid afterwards.
    void Destroy();
    // Copies the rectangle from this context at (left, top) to the target at (left, top).
    void ToDC();
    // Copies the target's rectangle into this context at (0, 0).
    void FromDC();

    vexa::ui::CBitmap& GetBitmap() { return m_bitmap; }
    bool IsValid() const { return m_bValid; }
    const vexa::ui::CRect& GetRect() const { return m_rect; }

private:
    vexa::ui::CDC* m_pDC = nullptr; // borrowed
    bool m_bValid = false;
    vexa::ui::CRect m_rect;
    vexa::ui::CBitmap m_bitmap;
};
