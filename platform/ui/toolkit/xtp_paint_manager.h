#pragma once
// How command bars draw: the bar's background, the rectangle of a control in its state and a combo box.
// Colours come by index from the toolkit's colour table, a fixed table of ours.

#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {

class CDC;
class CXTPControl;
class CXTPControlButton;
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

    // The manager of entries that belong to no command bars.
    static CXTPPaintManager* Default();

    virtual void FillCommandBarEntry(CDC* dc, CXTPToolBar* bar);
    virtual void DrawRectangle(CDC* dc, const CRect& rc, const XTPControlState& state);
    // Draws the box in rc (with draw) or only measures it; its size.
    virtual CSize DrawControlComboBox(CDC* dc, CXTPControlComboBox* box, const CRect& rc, bool draw);
    // The height of an edit field in bars; 0 when the theme leaves it to the font.
    int GetEditHeight() const { return m_editHeight; }
    void SetEditHeight(int height) { m_editHeight = height; }

    // A command-bar entry: its background and selection (DrawControlEntry), then with draw its caption on one
    // line. The size the entry takes either way: its caption's extent with padding, at least 22 high.
    virtual CSize DrawControl(CDC* dc, CXTPControlButton* control, bool draw);
    // The entry's background and selection in its rectangle.
    virtual void DrawControlEntry(CDC* dc, CXTPControlButton* control);
    // The selection of a pop-up bar's entry in rc; the colour of the text written on it.
    virtual COLORREF DrawPopupSelection(CDC* dc, const CRect& rc);
    // The colour of text on an unselected entry.
    virtual COLORREF GetNormalTextColor() const;

    // A line from (x0, y0) to (x1, y1), end point excluded, in the colour index.
    static void Line(CDC* dc, int x0, int y0, int x1, int y1, int colorIndex);
    // A rectangle framed with the pen colour index and filled with the brush colour index (-1: not
    // filled).
    static void Rectangle(CDC* dc, const CRect& rc, int pen, int brush);

private:
    int m_editHeight = 0;
};

class CXTPDefaultTheme : public CXTPPaintManager {};

} // namespace vexa::ui
