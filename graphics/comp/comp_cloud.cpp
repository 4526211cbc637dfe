/*
 * Draws a network cloud and places the points where links attach to it. Setting the rectangle
 * stores it first and then derives the glue points from it, in page units. Drawing works on the
 * zoomed inner rectangle and leaves outline mode to the base class.
 */
#include "graphics/comp/comp_cloud.h"

#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "platform/ui/gdi/graphics.h"

using vexa::ui::CRect;

CCompCloud::CCompCloud(const CRect& rect) : CCompLinkObj(Code(CompType::Cloud), CRect()) {
    // Called here rather than passing rect to the base constructor, which could not reach this
    // class's override, so the glue points would not be made.
    SetNormalRect(rect);
}

void CCompCloud::SetNormalRect(CRect rect) {
    CCompLinkObj::SetNormalRect(rect);
    InitGluePoints();
}

void CCompCloud::InitGluePoints() {
    const CRect r = GetOriginalRect();
    if (!m_gluePoints.empty() || r.Width() == 0 || r.Height() == 0)
        return;
    const int cy = (r.top + r.bottom) / 2;
    // For a cloud from x 0 to 80 these are 30 and 50.
    const int x1 = TruncateToInt((r.right - r.left) * 3 * 0.125 + r.left);
    const int x2 = TruncateToInt(r.right - (r.right - r.left) * 3 * 0.125);
    m_gluePoints = {{r.left, cy, nullptr},  {r.right, cy, nullptr}, {x1, r.top, nullptr},
                    {x1, r.bottom, nullptr}, {x2, r.top, nullptr},   {x2, r.bottom, nullptr}};
}

void CCompCloud::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    if (IsDeleted())
        return;
    if (mode == Code(DrawMode::Outline)) {
        CCompBase::OnDraw(dc, zoom, Code(DrawMode::Outline));
        return;
    }
    const CRect r = InnerRect(zoom);
    const float l = float(r.left), t = float(r.top);
    const int w = r.Width(), h = r.Height();
    // With a width of 80 the ellipses span 0 to 20, 10 to 50, 30 to 70 and 60 to 80, so neighbours
    // overlap.
    const vexa::ui::RectF ellipses[4] = {
        {l, t + h / 4, float(w / 4), float(h / 2)},
        {l + w / 8, t, float(w / 2), float(h)},
        {l + 3 * w / 8, t, float(w / 2), float(h)},
        {l + 3 * w / 4, t + h / 4, float(w / 4), float(h / 2)},
    };
    vexa::ui::Graphics graphics(dc);
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighQuality);
    const vexa::ui::SolidBrush brush(vexa::ui::Color::FromCOLORREF(m_fillColor));
    const vexa::ui::Pen pen(vexa::ui::Color::FromCOLORREF(m_lineColor), float(m_penWidth));
    for (const vexa::ui::RectF& e : ellipses)
        graphics.DrawEllipse(&pen, e);
    // A separate loop on purpose: filling each ellipse right after its outline would leave later
    // outlines showing inside the cloud.
    for (const vexa::ui::RectF& e : ellipses)
        graphics.FillEllipse(&brush, e);
}
