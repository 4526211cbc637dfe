#pragma once
// A progress bar control: a range, a position inside it and a step, with the classic 32-bit operations.
// The control paints itself through OnPaint with a CDC, so a derived bar draws its own look by overriding
// it; SetPos is virtual so such a bar can also keep its own rule for positions.

#include "platform/ui/wnd/wnd.h"

#include <cstdint>

namespace vexa::ui {

class CDC;

// Styles of the bar (low word of the window style).
constexpr uint32_t PBS_SMOOTH = 0x01;
constexpr uint32_t PBS_VERTICAL = 0x04;

class CProgressCtrl : public CWnd {
public:
    // A child bar of parent with the dialog control id; it is shown only with WS_VISIBLE.
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);
    bool IsVertical() const { return (GetStyle() & PBS_VERTICAL) != 0; }

    // ---- range and position ----
    // Both store the bounds as given and bring the position back inside them.
    void SetRange(int16_t lower, int16_t upper) { SetRange32(lower, upper); }
    void SetRange32(int32_t lower, int32_t upper);
    void GetRange(int32_t& lower, int32_t& upper) const;
    int32_t GetPos() const { return m_nPos; }
    // Moves to pos, held inside the range; answers the previous position.
    virtual int32_t SetPos(int32_t pos);
    // SetPos(GetPos() + delta); answers the previous position.
    int32_t OffsetPos(int32_t delta);
    // The step StepIt advances by (10 by default); answers the previous step.
    int32_t SetStep(int32_t step);
    // Advances by the step; past the upper bound the position wraps round to the start of the range (and past
    // the lower bound, with a negative step, to its end). Answers the previous position.
    int32_t StepIt();

    // The part of the range that is done: (pos - lower) / (upper - lower); 0 for an empty or inverted range.
    double Fraction() const;

protected:
    // The stock look: the done part in the highlight colour over the face colour, from the left, or from
    // the bottom for a vertical bar.
    void OnPaint() override;
    // Never erased: a bar paints all it shows, so erasing first would only flicker.
    bool OnEraseBkgnd(CDC* /*dc*/) override { return true; }

    // The position without the range rule, for bars that keep their own.
    void StorePos(int32_t pos) { m_nPos = pos; }

private:
    int32_t m_nPos = 0;
    int32_t m_nLower = 0;
    int32_t m_nUpper = 100;
    int32_t m_nStep = 10;
};

} // namespace vexa::ui
