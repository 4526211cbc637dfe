/*
 * Works out where a rich-text box and its text lie at a zoom, and paints the fill and border
 * turned about a point. The frame from RichFrameF feeds RichTextAreaF, either rectangle can give
 * the pivot, and DrawRichFrame turns the world through RichTurnAbout before it paints. Nothing is
 * kept between calls, and the graphics state is put back after drawing.
 */
#include "graphics/text/rich_frame.h"

#include "graphics/drawing/draw_property.h"
#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/brush.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/pen.h"

#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::RectF;

namespace {

constexpr double kInversePi = 0.31830989161357204;

// The standard on-off runs of the dashed styles, in pen widths.
std::vector<float> StandardDashes(int style) {
    switch (style) {
    case 1:
        return {3, 1};
    case 2:
        return {1, 1};
    case 3:
        return {3, 1, 1, 1};
    case 4:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

} // namespace

RectF RichFrameF(const CRect& base, double zoom, bool keepSize) {
    float x = float(base.left), y = float(base.top), w = float(base.right - base.left),
          h = float(base.bottom - base.top);
    if (zoom == 1.0)
        return RectF(x, y, w, h);
    const float w0 = w, h0 = h;
    x = float(x * zoom), y = float(y * zoom), w = float(w * zoom), h = float(h * zoom);
    // The box grows about its scaled centre, so half the growth is added to the corner. A base of
    // 10,10 to 110,60 at zoom 2 scales to 20,20 sized 200 by 100, then becomes 70,45 sized 100 by
    // 50, still centred on 120,70.
    if (keepSize && zoom > 1.0) {
        x = x + (w - w0) * 0.5f;
        y = y + (h - h0) * 0.5f;
        w = w0;
        h = h0;
    }
    return RectF(x, y, w, h);
}

RectF RichTextAreaF(const CRect& base, const RectF& frame) {
    const float w = float(base.right - base.left), h = float(base.bottom - base.top);
    return RectF(frame.X + frame.Width / 2 - w / 2, frame.Y + frame.Height / 2 - h / 2, w, h);
}

CPoint RichPivot(const RectF& area) {
    const CRect r = RichTruncated(area);
    // The sums are 64-bit so that large coordinates cannot overflow; edges 10 and 15 give 12.
    return CPoint(int32_t((int64_t(r.left) + r.right) / 2), int32_t((int64_t(r.top) + r.bottom) / 2));
}

CRect RichTruncated(const RectF& area) {
    // The far corner is summed before it is cut, so the width can differ from the cut width: X 1.6
    // with width 2.6 gives 1 to 4.
    return CRect(TruncateToInt(area.X), TruncateToInt(area.Y), TruncateToInt(double(area.X) + area.Width),
                 TruncateToInt(double(area.Y) + area.Height));
}

CRect RichRectDividedByZoom(const CRect& rect, double zoom) {
    return CRect(TruncateToInt(rect.left / zoom), TruncateToInt(rect.top / zoom),
                 TruncateToInt(rect.right / zoom), TruncateToInt(rect.bottom / zoom));
}

void RichTurnAbout(vexa::ui::Graphics& graphics, const vexa::ui::CDC* dc, CPoint pivot, float radian) {
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    // Each transform applies before the earlier ones, so a point is moved to the origin, turned,
    // then moved back. Swapping the two moves would turn about the wrong point.
    graphics.TranslateTransform(float(pivot.x), float(pivot.y));
    graphics.RotateTransform(float(-radian * 180.0 * kInversePi));
    graphics.TranslateTransform(float(-pivot.x), float(-pivot.y));
}

void DrawRichFrame(vexa::ui::CDC* dc, const RectF& frame, CPoint pivot, float radian, RichShape shape,
                   CDrawProperty& property) {
    vexa::ui::Graphics graphics(dc);
    const vexa::ui::GraphicsState state = graphics.Save();
    if (shape != RichShape::Plain)
        graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighQuality);
    RichTurnAbout(graphics, dc, pivot, radian);
    const bool ellipse = shape == RichShape::Ellipse;
    if (!property.GetBackTansparent()) {
        const vexa::ui::SolidBrush brush(vexa::ui::Color::FromCOLORREF(property.GetBackColor()));
        if (ellipse)
            graphics.FillEllipse(&brush, frame);
        else
            graphics.FillRectangle(&brush, frame);
    }
    if (!property.GetLineColorNone()) {
        vexa::ui::Pen pen(vexa::ui::Color::FromCOLORREF(property.GetLineColor()),
                          float(property.GetLineWidth()));
        std::vector<float> dashes = StandardDashes(property.GetLineStyle());
        if (!dashes.empty()) {
            // Runs are in pen widths: style 1 becomes 7.5 on and 2.5 off, which is 15 and 5 units
            // for a pen 2 wide. Styles without a pattern skip this and stay solid.
            for (float& run : dashes)
                run *= 2.5f;
            pen.SetDashPattern(dashes.data(), int(dashes.size()));
        }
        if (ellipse)
            graphics.DrawEllipse(&pen, frame);
        else
            graphics.DrawRectangle(&pen, frame);
    }
    graphics.Restore(state);
}
