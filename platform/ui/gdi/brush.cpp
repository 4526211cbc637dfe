/*
 * Turns the brush classes' stored colours and points into Qt brushes. A gradient is kept as two
 * end points and two colours; the rectangle constructor derives the points from a mode. ToQBrush
 * builds a new QBrush at each call, so a colour change shows in the next one but not in those
 * already handed out.
 */
#include "platform/ui/gdi/brush.h"

#include <QLinearGradient>

namespace vexa::ui {

QBrush SolidBrush::ToQBrush() const {
    return QBrush(QColor(m_color.GetR(), m_color.GetG(), m_color.GetB(), m_color.GetA()));
}

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
    : m_p1(p1), m_p2(p2), m_c1(c1), m_c2(c2) {}

LinearGradientBrush::LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2,
                                         LinearGradientMode mode)
    : m_c1(c1), m_c2(c2) {
    // For a rectangle at (10, 20), 100 wide and 50 high, vertical runs from (10, 20) to (10, 70),
    // backward diagonal from (110, 20) to (10, 70), and the default, horizontal, from (10, 20) to
    // (110, 20).
    switch (mode) {
    case LinearGradientModeVertical:
        m_p1 = PointF(r.X, r.Y);
        m_p2 = PointF(r.X, r.Y + r.Height);
        break;
    case LinearGradientModeForwardDiagonal:
        m_p1 = PointF(r.X, r.Y);
        m_p2 = PointF(r.X + r.Width, r.Y + r.Height);
        break;
    case LinearGradientModeBackwardDiagonal:
        m_p1 = PointF(r.X + r.Width, r.Y);
        m_p2 = PointF(r.X, r.Y + r.Height);
        break;
    default:
        m_p1 = PointF(r.X, r.Y);
        m_p2 = PointF(r.X + r.Width, r.Y);
        break;
    }
}

QBrush LinearGradientBrush::ToQBrush() const {
    QLinearGradient g(m_p1.X, m_p1.Y, m_p2.X, m_p2.Y);
    g.setColorAt(0, QColor(m_c1.GetR(), m_c1.GetG(), m_c1.GetB(), m_c1.GetA()));
    g.setColorAt(1, QColor(m_c2.GetR(), m_c2.GetG(), m_c2.GetB(), m_c2.GetA()));
    g.setSpread(QGradient::RepeatSpread); // a linear gradient brush repeats its colours beyond the end points
    return QBrush(g);
}

// The caller's array must have room for two colours; only null is checked.
Status LinearGradientBrush::GetLinearColors(Color* colors) const {
    if (!colors)
        return InvalidParameter;
    colors[0] = m_c1;
    colors[1] = m_c2;
    return Ok;
}

Status LinearGradientBrush::SetLinearColors(const Color& c1, const Color& c2) {
    m_c1 = c1;
    m_c2 = c2;
    return Ok;
}

} // namespace vexa::ui
