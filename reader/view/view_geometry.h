#pragma once
// Small geometry of the page view: rotating a point on screen, where a click lands on a turned hyperlink
// note, and how far panning grows a page.

#include "platform/ui/gdi/types.h"

namespace vexa::reader {

// The point turned by angle (radians, counter-clockwise as seen on screen, whose y grows downwards) about
// centre; the point itself for |angle| < 0.01 or when it is the centre. Coordinates round half away from
// zero.
vexa::ui::CPoint RotatePoint(double angle, vexa::ui::CPoint centre, vexa::ui::CPoint point);

// A click on a hyperlink note turned back into the note's own, unturned coordinates, with the lower text
// edge its link-text test takes (0 for the picture forms).
struct LinkTextProbe {
    vexa::ui::CPoint point;
    int bottom = 0;
};

// What a hyperlink note is asked about a click (client point) with the view at scroll and zoom. normal is
// the note's rectangle at the zoom, paint where its text is painted (page units), radian its turn, centre
// the point it turns about. The box form (boxForm) tests in its text's coordinates: the click relative to
// the text, vertically centred in the note and unzoomed in y below zoom 1, turned back about the text's
// middle. The picture forms test the click in page coordinates at the zoom, turned back about centre.
LinkTextProbe HyperlinkTextProbe(vexa::ui::CPoint click, vexa::ui::CPoint scroll, double zoom,
                                 const vexa::ui::CRect& normal, const vexa::ui::RectF& paint, double radian,
                                 vexa::ui::CPoint centre, bool boxForm);

// Pixels a page grows by when panned past its edge: 10 at zoom 1 or more, else zoom x 10 truncated.
int PanMargin(double zoom);

} // namespace vexa::reader
