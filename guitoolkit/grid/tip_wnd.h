#pragma once
// The grid's title tip: a small child window that shows a cell's full text near the pointer. This is the
// part the grid calls; measuring, placing and timing the tip come with the in-place editors.

#include "platform/ui/wnd/wnd.h"

#include <string>

class CTipWnd : public vexa::ui::CWnd {
public:
    explicit CTipWnd(bool ownFont = true) : m_ownFont(ownFont) {}

    // Makes the hidden child window.
    bool Create(vexa::ui::CWnd* parent);
    // Shows text near pt (client coordinates of the parent); empty text hides the tip.
    void SetTip(vexa::ui::CPoint pt, const std::string& text, bool singleLine);
    void Reset();

    const std::string& GetTipText() const { return m_text; }
    vexa::ui::CPoint GetTipPoint() const { return m_point; }
    bool IsTipVisible() const { return m_visible; }
    // Whether the tip uses a font of its own rather than the grid's.
    bool OwnsFont() const { return m_ownFont; }

    // The tip reacts to nothing while false; the grid sets it right after creating the tip.
    bool enabled = false;

private:
    bool m_ownFont;
    bool m_singleLine = true;
    bool m_visible = false;
    std::string m_text;
    vexa::ui::CPoint m_point;
};
