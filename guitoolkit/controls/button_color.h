#pragma once
// An owner-drawn push button of one solid colour with a graded bevel and centred text. A negative bevel
// draws the frame sunken; pressed while focused, the button shows a one-ring sunken frame.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/button.h"

#include <string>

class CButtonColor : public vexa::ui::CBitmapButton {
public:
    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;

protected:
    vexa::ui::COLORREF GetFGColor() const { return m_fg; }
    vexa::ui::COLORREF GetBGColor() const { return m_bg; }
    vexa::ui::COLORREF GetDisabledColor() const { return m_disabled; }
    int GetBevel() const { return m_bevel; }

    // Rings of |bevel| pixels, working inwards: light top and left, dark bottom and right (the other way
    // round for a negative bevel).
    void DrawFrame(vexa::ui::CDC* dc, vexa::ui::CRect rect, int bevel);
    void DrawFilledRect(vexa::ui::CDC* dc, vexa::ui::CRect rect, vexa::ui::COLORREF color);
    void DrawLine(vexa::ui::CDC* dc, vexa::ui::CRect rect, vexa::ui::COLORREF color);
    void DrawLine(vexa::ui::CDC* dc, int x1, int y1, int x2, int y2, vexa::ui::COLORREF color);
    void DrawButtonText(vexa::ui::CDC* dc, vexa::ui::CRect rect, const char* text, vexa::ui::COLORREF color);

    // No operation of the class changes these: a derived class sets its own.
    vexa::ui::COLORREF m_fg = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF m_bg = vexa::ui::RGB(229, 241, 255);
    vexa::ui::COLORREF m_disabled = vexa::ui::RGB(128, 128, 128);
    int m_bevel = 2;
};
