#pragma once
// Geometry and frame drawing shared by the rich-text boxes and the hyperlink note: the frame at a zoom, the
// page-size text area centred on it, the integer pivot they turn about, and the fill and border of a frame
// under the box's line-and-fill properties.

#include "platform/ui/gdi/types.h"

class CDrawProperty;

namespace vexa::ui {
class CDC;
class Graphics;
} // namespace vexa::ui

enum class RichShape { Plain, Rectangle, Ellipse };

// The rectangle scaled by zoom; with keepSize, above zoom 1 it keeps its page size about the zoomed centre.
vexa::ui::RectF RichFrameF(const vexa::ui::CRect& base, double zoom, bool keepSize);
// The page-size rectangle of base moved so that its centre is the frame's.
vexa::ui::RectF RichTextAreaF(const vexa::ui::CRect& base, const vexa::ui::RectF& frame);
// The integer centre of the area taken as whole units.
vexa::ui::CPoint RichPivot(const vexa::ui::RectF& area);
// The rectangle's corners truncated toward zero.
vexa::ui::CRect RichTruncated(const vexa::ui::RectF& area);
// Each coordinate divided by the zoom and truncated.
vexa::ui::CRect RichRectDividedByZoom(const vexa::ui::CRect& rect, double zoom);
// Pixel units when printing, and the world turned by -radian about the pivot.
void RichTurnAbout(vexa::ui::Graphics& graphics, const vexa::ui::CDC* dc, vexa::ui::CPoint pivot,
                   float radian);
// The fill (unless transparent) and the border (unless "none"; dashes 2.5 times the style's pattern) of the
// frame, a rectangle or an ellipse, turned about the pivot. The framed shapes are smoothed.
void DrawRichFrame(vexa::ui::CDC* dc, const vexa::ui::RectF& frame, vexa::ui::CPoint pivot, float radian,
                   RichShape shape, CDrawProperty& property);
