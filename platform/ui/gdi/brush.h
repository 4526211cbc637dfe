#pragma once
// Brushes of the float drawing side: solid ARGB and two-colour linear gradients.

#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/types.h"

#include <QBrush>

namespace vexa::ui {

class Brush {
public:
    virtual ~Brush() = default;
    virtual Brush* Clone() const = 0;
    virtual QBrush ToQBrush() const = 0;
    Status GetLastStatus() const { return Ok; }
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : m_color(color) {}
    Brush* Clone() const override { return new SolidBrush(*this); }
    QBrush ToQBrush() const override;
    Status SetColor(const Color& color) {
        m_color = color;
        return Ok;
    }
    Status GetColor(Color* color) const {
        if (!color)
            return InvalidParameter;
        *color = m_color;
        return Ok;
    }
    Color GetColor() const { return m_color; }

private:
    Color m_color;
};

// Colours change from the first point (or the rectangle's start edge) to the second and the pattern repeats
// beyond them.
class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
    LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
    Brush* Clone() const override { return new LinearGradientBrush(*this); }
    QBrush ToQBrush() const override;
    Status GetLinearColors(Color* colors) const;
    Status SetLinearColors(const Color& c1, const Color& c2);

private:
    PointF m_p1;
    PointF m_p2;
    Color m_c1;
    Color m_c2;
};

} // namespace vexa::ui
