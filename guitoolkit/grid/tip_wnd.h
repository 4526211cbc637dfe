#pragma once
// The grid's title tip: a small child window that shows a cell's full text near the pointer and hides
// itself about ten seconds after it was shown or last moved. A multi-line tip takes its lines from the
// pieces between ";". Sizes come from a fixed 7-pixel character width, so they never depend on the font.

#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

#include <string>

class CTipWnd : public vexa::ui::CWnd {
public:
    // With ownFont the tip makes its own font (the CJK face, 14 pixels); else it uses the parent's.
    explicit CTipWnd(bool ownFont = true);

    // Makes the hidden child window and starts its one-second timer.
    bool Create(vexa::ui::CWnd* parent);
    // Shows text near pt (client coordinates of the parent); empty text hides the tip.
    void SetTip(vexa::ui::CPoint pt, const std::string& text, bool singleLine);
    // Follows the pointer once it moved far enough from where the tip was placed.
    void MoveTo(vexa::ui::CPoint pt);
    void Reset();

    const std::string& GetTipText() const { return m_text; }
    vexa::ui::CPoint GetTipPoint() const { return m_point; }
    bool IsTipVisible() const { return m_visible; }
    bool IsSingleLine() const { return m_singleLine; }
    // Whether the tip uses a font of its own rather than the grid's.
    bool OwnsFont() const { return m_ownFont; }
    const vexa::ui::CFont& GetTipFont() const { return m_font; }

    // The tip reacts to nothing while false; the grid sets it right after creating the tip.
    bool enabled = false;

    static constexpr uint32_t kTimerId = 0;
    static constexpr uint32_t kTimerMs = 1000;

protected:
    int OnCreate() override;
    void OnTimer(uint32_t id) override;
    void OnPaint() override;
    bool OnEraseBkgnd(vexa::ui::CDC* dc) override;

private:
    // Places a tip of size near pt inside the parent's client area and moves the window there.
    void Place(vexa::ui::CPoint pt, vexa::ui::CSize size);

    bool m_ownFont;
    vexa::ui::CFont m_font;
    vexa::ui::COLORREF m_crBack;
    bool m_singleLine = true;
    bool m_visible = false;
    std::string m_text;
    vexa::ui::CPoint m_point;
    vexa::ui::CPoint m_pos;
    short m_nTickLimit = 10;
    short m_nTicks = 0;
};
