/*
 * Keeps a position within a range and paints it as the filled part of the client area. OffsetPos
 * and StepIt compute in 64 bits and end in SetPos, which clamps, repaints on a change and returns
 * the previous value. OnPaint reads the result through Fraction.
 */
#include "platform/ui/wnd/progress_ctrl.h"

#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vexa::ui {

bool CProgressCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    if (!CWnd::Create(parent, rect, id, style | WS_CHILD))
        return false;
    // A bar shows state only; it never takes the keyboard.
    GetWidget()->setFocusPolicy(Qt::NoFocus);
    return true;
}

void CProgressCtrl::SetRange32(int32_t lower, int32_t upper) {
    m_nLower = lower;
    m_nUpper = upper;
    // The bounds may be inverted and std::clamp needs the lower one first. The position is written
    // directly, so an overriding SetPos is not called.
    m_nPos = std::clamp(m_nPos, std::min(lower, upper), std::max(lower, upper));
    Invalidate();
}

void CProgressCtrl::GetRange(int32_t& lower, int32_t& upper) const {
    lower = m_nLower;
    upper = m_nUpper;
}

int32_t CProgressCtrl::SetPos(int32_t pos) {
    const int32_t previous = m_nPos;
    m_nPos = std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    if (m_nPos != previous)
        Invalidate();
    return previous;
}

int32_t CProgressCtrl::OffsetPos(int32_t delta) {
    const int64_t target = int64_t(GetPos()) + delta;
    return SetPos(static_cast<int32_t>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)));
}

int32_t CProgressCtrl::SetStep(int32_t step) {
    return std::exchange(m_nStep, step);
}

int32_t CProgressCtrl::StepIt() {
    const int64_t lower = m_nLower, upper = m_nUpper, span = upper - lower;
    int64_t next = int64_t(GetPos()) + m_nStep;
    // With 0 to 100, 95 plus 10 wraps to 5; 5 minus 10 leaves a remainder of -5, lifted to 95.
    // Landing exactly on 100 does not wrap.
    if (span > 0 && (next > upper || next < lower)) {
        int64_t offset = (next - lower) % span;
        if (offset < 0)
            offset += span;
        next = lower + offset;
    }
    return SetPos(static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
}

double CProgressCtrl::Fraction() const {
    if (m_nUpper <= m_nLower)
        return 0.0;
    return (double(m_nPos) - m_nLower) / (double(m_nUpper) - m_nLower);
}

void CProgressCtrl::OnPaint() {
    CDC dc(GetWidget());
    const CRect client = GetClientRect();
    // StorePos can leave the position outside the range; clamping keeps the fill inside the client
    // area.
    const double f = std::clamp(Fraction(), 0.0, 1.0);
    CRect done = client;
    if (IsVertical())
        done.top = client.bottom - static_cast<int32_t>(f * client.Height());
    else
        done.right = client.left + static_cast<int32_t>(f * client.Width());
    dc.FillSolidRect(client, GetSysColor(COLOR_3DFACE));
    dc.FillSolidRect(done, GetSysColor(COLOR_HIGHLIGHT));
}

} // namespace vexa::ui
