/*
 * Keeps the settings of pens and line caps; the setters check or adjust values and store them, and
 * nothing here draws. A pen owns clones of the brush and custom caps it is given, so the caller's
 * objects may go away afterwards. Its paint is either the plain colour, with m_brush null, or a
 * cloned brush. Setting a custom cap object also switches the cap kind to LineCapCustom, and
 * choosing another kind drops the object.
 */
#include "platform/ui/gdi/pen.h"

namespace vexa::ui {

// ---- caps -------------------------------------------------------------------------------------------------

CustomLineCap::CustomLineCap(const GraphicsPath* fillPath, const GraphicsPath* strokePath, LineCap baseCap,
                             float baseInset)
    : m_baseCap(baseCap), m_baseInset(baseInset) {
    if (fillPath)
        m_fill = *fillPath;
    if (strokePath)
        m_stroke = *strokePath;
}

Status CustomLineCap::SetBaseInset(float inset) {
    m_baseInset = inset;
    return Ok;
}

Status CustomLineCap::SetWidthScale(float scale) {
    m_widthScale = scale;
    return Ok;
}

AdjustableArrowCap::AdjustableArrowCap(float height, float width, bool isFilled)
    : m_height(height), m_width(width), m_filled(isFilled) {
    Build();
}

void AdjustableArrowCap::Build() {
    // The tip sits at the origin and +y points outward, so the base lies at negative y. Height 4
    // and width 2 give (-1,-4), (0,0), (1,-4).
    PointF pts[3] = {{-m_width / 2, -m_height}, {0, 0}, {m_width / 2, -m_height}};
    GraphicsPath path;
    // Both paths are cleared because the fill state may have flipped; otherwise the path of the
    // former state would stay beside the new one.
    m_fill.reset();
    m_stroke.reset();
    if (m_filled) {
        path.AddPolygon(pts, 3);
        m_fill = path;
    } else {
        path.AddLines(pts, 3);
        m_stroke = path;
    }
}

Status AdjustableArrowCap::SetHeight(float h) {
    m_height = h;
    Build();
    return Ok;
}

Status AdjustableArrowCap::SetWidth(float w) {
    m_width = w;
    Build();
    return Ok;
}

Status AdjustableArrowCap::SetFillState(bool filled) {
    m_filled = filled;
    Build();
    return Ok;
}

// ---- pen --------------------------------------------------------------------------------------------------

Pen::Pen(const Color& color, float width) : m_color(color), m_width(width) {}

Pen::Pen(const Brush* brush, float width) : m_width(width) {
    SetBrush(brush);
}

// Deep copy: Clone is virtual for caps, so an AdjustableArrowCap stays one. A field added to the
// class must be listed here too, or copies silently take its default.
Pen::Pen(const Pen& o)
    : m_color(o.m_color), m_width(o.m_width), m_brush(o.m_brush ? o.m_brush->Clone() : nullptr),
      m_dashStyle(o.m_dashStyle), m_dashPattern(o.m_dashPattern), m_dashOffset(o.m_dashOffset),
      m_dashCap(o.m_dashCap), m_startCap(o.m_startCap), m_endCap(o.m_endCap),
      m_customStart(o.m_customStart ? o.m_customStart->Clone() : nullptr),
      m_customEnd(o.m_customEnd ? o.m_customEnd->Clone() : nullptr), m_join(o.m_join),
      m_miterLimit(o.m_miterLimit) {}

Pen::Pen(Pen&& o) noexcept = default;

// Copy, then move in, so a failed clone leaves this pen as it was.
Pen& Pen::operator=(const Pen& o) {
    if (this != &o)
        *this = Pen(o);
    return *this;
}

Pen& Pen::operator=(Pen&& o) noexcept = default;

Pen::~Pen() = default;

Status Pen::SetWidth(float width) {
    if (width < 0)
        return InvalidParameter;
    m_width = width;
    return Ok;
}

Status Pen::SetColor(const Color& color) {
    m_color = color;
    // A brush left in place would still count as the pen's paint, since only a null m_brush means
    // solid in m_color.
    m_brush.reset();
    return Ok;
}

Status Pen::GetColor(Color* color) const {
    if (!color)
        return InvalidParameter;
    *color = m_color;
    return Ok;
}

Status Pen::SetBrush(const Brush* brush) {
    if (!brush)
        return InvalidParameter;
    // A solid brush is reduced to its colour, which keeps m_brush for the other kinds of brush.
    if (auto* solid = dynamic_cast<const SolidBrush*>(brush)) {
        m_color = solid->GetColor();
        m_brush.reset();
        return Ok;
    }
    // The clone is made before reset frees the old brush, so passing the pen's own GetBrush()
    // works.
    m_brush.reset(brush->Clone());
    return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
    if (style < DashStyleSolid || style > DashStyleCustom)
        return InvalidParameter;
    // The stored pattern is kept, so going to DashStyleSolid and back to DashStyleCustom brings it
    // back.
    m_dashStyle = style;
    return Ok;
}

Status Pen::SetDashPattern(const float* pattern, int count) {
    if (!pattern || count <= 0)
        return InvalidParameter;
    // Every length is checked before anything is stored, so a refused pattern leaves the old
    // pattern and style in force.
    for (int i = 0; i < count; ++i)
        if (pattern[i] <= 0)
            return InvalidParameter;
    m_dashPattern.assign(pattern, pattern + count);
    m_dashStyle = DashStyleCustom;
    return Ok;
}

Status Pen::SetDashOffset(float offset) {
    m_dashOffset = offset;
    return Ok;
}

Status Pen::SetDashCap(DashCap cap) {
    m_dashCap = cap;
    return Ok;
}

Status Pen::SetStartCap(LineCap cap) {
    m_startCap = cap;
    if (cap != LineCapCustom)
        m_customStart.reset();
    return Ok;
}

Status Pen::SetEndCap(LineCap cap) {
    m_endCap = cap;
    if (cap != LineCapCustom)
        m_customEnd.reset();
    return Ok;
}

Status Pen::SetLineCap(LineCap start, LineCap end, DashCap dash) {
    SetStartCap(start);
    SetEndCap(end);
    return SetDashCap(dash);
}

Status Pen::SetCustomStartCap(const CustomLineCap* cap) {
    if (!cap)
        return InvalidParameter;
    m_customStart.reset(cap->Clone());
    m_startCap = LineCapCustom;
    return Ok;
}

Status Pen::SetCustomEndCap(const CustomLineCap* cap) {
    if (!cap)
        return InvalidParameter;
    m_customEnd.reset(cap->Clone());
    m_endCap = LineCapCustom;
    return Ok;
}

Status Pen::SetLineJoin(LineJoin join) {
    m_join = join;
    return Ok;
}

Status Pen::SetMiterLimit(float limit) {
    // Limits below 1 are raised rather than refused: 0.5 is stored as 1.
    m_miterLimit = std::max(1.0f, limit);
    return Ok;
}

} // namespace vexa::ui
