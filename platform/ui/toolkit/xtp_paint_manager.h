#pragma once
// How command bars draw: the bar's background, the rectangle of a control in its state and a combo box.
// Colours come by index from the toolkit's colour table, a fixed table of ours.

#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {

class CDC;
class CXTPControl;
class CXTPControlComboBox;
class CXTPToolBar;

constexpr COLORREF XTP_COLOR_NONE = 0xFFFFFFFF;
// The colour of a toolkit colour index; indices outside the table give the button face.
COLORREF GetXtremeColor(int index);

// What a control's rectangle shows. selected and pressed: 0 none, 1 by the mouse, 2 or 3 by the keyboard;
// checked: 0, 1 or 2 (indeterminate).
struct XTPControlState {
    int selected = 0;
    int pressed = 0;
    bool enabled = true;
    int checked = 0;
    bool popuped = false;
    int barPosition = 0;
};

class CXTPPaintManager {
public:
    virtual ~CXTPPaintManager() = default;

    virtual void FillCommandBarEntry(CDC* dc, CXTPToolBar* bar);
    virtual void DrawRectangle(CDC* dc, const CRect& rc, const XTPControlState& state);
    // Draws the box in rc (with draw) or only measures it; its size.
    virtual CSize DrawControlComboBox(CDC* dc, CXTPControlComboBox* box, const CRect& rc, bool draw);
    // The height of an edit field in bars; 0 when the theme leaves it to the font.
    int GetEditHeight() const { return m_editHeight; }
    void SetEditHeight(int height) { m_editHeight = height; }

    // A rectangle framed with the pen colour index and filled with the brush colour index (-1: not
    // filled).
    static void Rectangle(CDC* dc, const CRect& rc, int pen, int brush);

private:
    int m_editHeight = 0;
};

class CXTPDefaultTheme : public CXTPPaintManager {};

} // namespace vexa::ui
