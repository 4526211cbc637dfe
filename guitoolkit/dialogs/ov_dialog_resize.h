#pragma once
// Keeps dialog controls at their distances to the right or bottom edge of the parent's client area: each
// control's distances are recorded once, and a move puts it back at them after the parent changed size.

#include <map>

namespace vexa::ui {
class CWnd;
} // namespace vexa::ui

class OVDialogResize {
public:
    struct CtrlPos {
        unsigned id = 0;
        int width = 0;
        int height = 0;
        int left = 0;  // control's left minus the client area's left
        int right = 0; // client area's right minus the control's right
        int top = 0;
        int bottom = 0;
    };

    // Records the control's place in the parent's client area; a missing control records nothing, and a
    // second record of the same id keeps the first.
    void RecordCtrlOrgPos(vexa::ui::CWnd* parent, unsigned id);
    // Puts a recorded control at its recorded right and/or bottom distance, keeping its size unless keepLeft
    // or keepTop holds that side (the control then stretches).
    void MoveControlToRB(vexa::ui::CWnd* parent, unsigned id, bool toRight, bool toBottom, bool keepLeft,
                         bool keepTop);
    // The right half of MoveControlToRB, then shifted by offset pixels.
    void MoveControlToRight(vexa::ui::CWnd* parent, unsigned id, int offset, bool keepLeft);
    // Stretches the control to 2 pixels short of the client area's right edge; needs no record.
    void AdaptRight(vexa::ui::CWnd* parent, unsigned id);
    // Grows the combo box's window by extra pixels at the bottom, which sets the height of its list.
    static void SetComboHeight(vexa::ui::CWnd* parent, vexa::ui::CWnd& combo, int extra);

    const CtrlPos* Find(unsigned id) const;

private:
    std::map<unsigned, CtrlPos> m_positions;
};
