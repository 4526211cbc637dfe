/*
 * Turns each operation into a QTransform and folds it into the stored one through Combine. Null
 * pointers, negative counts and a matrix without an inverse give InvalidParameter and change
 * nothing.
 */
#include "platform/ui/gdi/matrix.h"

#include <cmath>

namespace vexa::ui {

// With row vectors the left factor acts first. On a stored scale by 2, a shift of 10 takes x = 1
// to 22 when prepended and to 12 when appended.
void Matrix::Combine(const QTransform& t, MatrixOrder order) {
    m_t = order == MatrixOrderPrepend ? t * m_t : m_t * t;
}

Status Matrix::Translate(float dx, float dy, MatrixOrder order) {
    Combine(QTransform::fromTranslate(dx, dy), order);
    return Ok;
}

Status Matrix::Scale(float sx, float sy, MatrixOrder order) {
    Combine(QTransform::fromScale(sx, sy), order);
    return Ok;
}

Status Matrix::Rotate(float degrees, MatrixOrder order) {
    QTransform r;
    r.rotate(degrees);
    Combine(r, order);
    return Ok;
}

Status Matrix::RotateAt(float degrees, const PointF& c, MatrixOrder order) {
    QTransform r;
    // QTransform prepends its own steps, so the last one written acts first. For 90 degrees about
    // (10, 0), the point (11, 0) goes to (1, 0), then (0, 1), then (10, 1).
    r.translate(c.X, c.Y);
    r.rotate(degrees);
    r.translate(-c.X, -c.Y);
    Combine(r, order);
    return Ok;
}

Status Matrix::Shear(float sx, float sy, MatrixOrder order) {
    // Gives x' = x + sx·y and y' = y + sy·x, so sx goes in the m21 place.
    Combine(QTransform(1, sy, sx, 1, 0, 0), order);
    return Ok;
}

Status Matrix::Multiply(const Matrix* m, MatrixOrder order) {
    if (!m)
        return InvalidParameter;
    Combine(m->m_t, order);
    return Ok;
}

Status Matrix::Invert() {
    bool ok = false;
    // A failed inversion yields the identity, so the result is held apart until ok is known.
    QTransform inv = m_t.inverted(&ok);
    if (!ok)
        return InvalidParameter;
    m_t = inv;
    return Ok;
}

Status Matrix::Reset() {
    m_t.reset();
    return Ok;
}

Status Matrix::GetElements(float* e) const {
    if (!e)
        return InvalidParameter;
    e[0] = float(m_t.m11());
    e[1] = float(m_t.m12());
    e[2] = float(m_t.m21());
    e[3] = float(m_t.m22());
    e[4] = float(m_t.dx());
    e[5] = float(m_t.dy());
    return Ok;
}

Status Matrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
    m_t.setMatrix(m11, m12, 0, m21, m22, 0, dx, dy, 1);
    return Ok;
}

Status Matrix::TransformPoints(PointF* p, int count) const {
    if (!p || count < 0)
        return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        QPointF q = m_t.map(QPointF(p[i].X, p[i].Y));
        p[i] = PointF(float(q.x()), float(q.y()));
    }
    return Ok;
}

Status Matrix::TransformPoints(Point* p, int count) const {
    if (!p || count < 0)
        return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        QPointF q = m_t.map(QPointF(p[i].X, p[i].Y));
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        p[i] = Point(int32_t(std::lround(q.x())), int32_t(std::lround(q.y())));
    }
    return Ok;
}

Status Matrix::TransformVectors(PointF* p, int count) const {
    if (!p || count < 0)
        return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        // The shift is left out because a vector is a difference between points; a pure
        // translation leaves it unchanged.
        double x = p[i].X * m_t.m11() + p[i].Y * m_t.m21();
        double y = p[i].X * m_t.m12() + p[i].Y * m_t.m22();
        p[i] = PointF(float(x), float(y));
    }
    return Ok;
}

} // namespace vexa::ui
