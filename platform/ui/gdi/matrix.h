/*
 * Wraps a single QTransform that starts as the identity, gathers operations and then maps points
 * or vectors in place. Since operations prepend by default, the last one called is the first to
 * act on a point. Copies and clones hold their own transform, so changing one leaves the others
 * alone.
 */
#pragma once
// Affine matrix of the float drawing side. Points are row vectors (p' = p·M): "prepend" applies an operation
// before the matrix, "append" after it.

#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/types.h"

#include <QTransform>

namespace vexa::ui {

class Matrix {
public:
    Matrix() = default;
    Matrix(float m11, float m12, float m21, float m22, float dx, float dy)
        : m_t(m11, m12, m21, m22, dx, dy) {}
    explicit Matrix(const QTransform& t) : m_t(t) {}

    Status Translate(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(float degrees, MatrixOrder order = MatrixOrderPrepend); // clockwise on screen (y down)
    Status RotateAt(float degrees, const PointF& centre, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status Multiply(const Matrix* m, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();
    Status Reset();
    bool IsIdentity() const { return m_t.isIdentity(); }
    bool IsInvertible() const { return m_t.isInvertible(); }
    // Needs room for six floats, filled in the order SetElements takes them.
    Status GetElements(float* six) const;
    Status SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float OffsetX() const { return float(m_t.dx()); }
    float OffsetY() const { return float(m_t.dy()); }
    Status TransformPoints(PointF* points, int count = 1) const;
    Status TransformPoints(Point* points, int count = 1) const;
    Status TransformVectors(PointF* points, int count = 1) const;
    // The caller owns the new matrix and has to delete it.
    Matrix* Clone() const { return new Matrix(m_t); }

    // The reference follows later changes and is valid only while this matrix lives.
    const QTransform& Q() const { return m_t; }
    void Combine(const QTransform& t, MatrixOrder order);

private:
    QTransform m_t;
};

} // namespace vexa::ui
