#pragma once
// The bar of the package progress window: it draws its own bar and, centred on it, the percentage done,
// which is drawn in the background colour where the bar lies under it and in the bar colour elsewhere, so
// it reads on both. Painting goes through a memory context, so the bar does not flicker while an operation
// redraws it many times a second.

#include "platform/ui/wnd/progress_ctrl.h"

#include <cstdint>
#include <string>

class CTextProgressCtrl : public vexa::ui::CProgressCtrl {
public:
    // Stands for the system colour: highlight for the bar, window for the background.
    static constexpr vexa::ui::COLORREF kSystemColor = 0xFF000000;

    // -1 without a window. Otherwise sets the window text to the percentage of the upper bound, keeps the
    // position as given (it is not held inside the range) and redraws at once when the bar's extent
    // changed. Answers the previous position.
    int32_t SetPos(int32_t pos) override;

    // Each answers the previous colour; kSystemColor restores the system's.
    vexa::ui::COLORREF SetBarColor(vexa::ui::COLORREF color);
    vexa::ui::COLORREF SetBgColor(vexa::ui::COLORREF color);
    vexa::ui::COLORREF GetBarColor() const { return m_crBarClr; }
    vexa::ui::COLORREF GetBgColor() const { return m_crBgClr; }
    // Whether the text is drawn (only ever on a horizontal bar).
    void SetShowText(bool show);
    bool GetShowText() const { return m_bShowText; }

    // WM_SETTEXT (lParam: the text, null for none) keeps the text the bar shows; WM_GETTEXT (wParam: the
    // buffer's size, lParam: the buffer) copies it out.
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnPaint() override;

private:
    vexa::ui::LRESULT OnSetText(const char* text);
    vexa::ui::LRESULT OnGetText(size_t size, char* buffer) const;
    // The width of the done part in pixels, within the client area.
    int BarExtent() const;

    std::string m_strText;
    bool m_bShowText = true;
    int m_nBarWidth = -1;
    vexa::ui::COLORREF m_crBarClr = kSystemColor;
    vexa::ui::COLORREF m_crBgClr = kSystemColor;
};
