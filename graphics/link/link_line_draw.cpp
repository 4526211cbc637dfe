// The visible side of the link line: drawing by link type, arrowheads, marks, the caption, the selection
// handles and the two hit tests the page's editing relies on.

#include "graphics/comp/component_page.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/kinds.h"
#include "graphics/link/link_line.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/wnd/scroll_view.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::Graphics;
using vexa::ui::GraphicsPath;
using vexa::ui::Pen;
using vexa::ui::PointF;

namespace {

// Whether a stored arrow style names a cap the pen draws; a page may store any number.
bool IsPenCap(int style) {
    // Callers cast the number to LineCap only after a true answer; for other numbers they leave
    // the cap that SetPenCap chose.
    switch (style) {
    case vexa::ui::LineCapFlat:
    case vexa::ui::LineCapSquare:
    case vexa::ui::LineCapRound:
    case vexa::ui::LineCapTriangle:
    case vexa::ui::LineCapNoAnchor:
    case vexa::ui::LineCapSquareAnchor:
    case vexa::ui::LineCapRoundAnchor:
    case vexa::ui::LineCapDiamondAnchor:
    case vexa::ui::LineCapArrowAnchor:
    case vexa::ui::LineCapCustom:
        return true;
    default:
        return false;
    }
}

// Bits of GetState(). The drawing code tests the check-fail bit before the second one, so a link
// with both set shows only the first mark.
constexpr int kCheckFailState = 0x40;
constexpr int kSecondCheckState = 0x2000;
constexpr unsigned kCheckFailBitmap = 3648;
constexpr unsigned kSecondCheckBitmap = 6515;
constexpr COLORREF kCheckFailColour = 0xC0C0C0;
// COLORREF keeps red in the low byte, so 0x00A000 is green while 0xFF0000, here and in the glue
// colour, is blue.
constexpr COLORREF kHandleColourA = 0x00A000;
constexpr COLORREF kHandleColourB = 0xFF0000;
constexpr COLORREF kGlueColour = 0xFF0000;
constexpr COLORREF kAdjustFill = 0x00FF00;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr double kPi = 3.14159265358979323846;

vexa::ui::Color Opaque(COLORREF c) {
    return vexa::ui::Color::FromCOLORREF(c & 0xFFFFFF);
}

int HandleHalf(double zoom) {
    return zoom >= 0.3 ? 4 : 2;
}

CRect Square(CPoint p, int half) {
    return CRect(p.x - half, p.y - half, p.x + half, p.y + half);
}

CPoint Truncated(const CDPoint& p) {
    return CPoint(TruncateToInt(p.x), TruncateToInt(p.y));
}

PointF ToF(const CDPoint& p) {
    return PointF(static_cast<float>(p.x), static_cast<float>(p.y));
}

PointF ToF(CPoint p) {
    return PointF(static_cast<float>(p.x), static_cast<float>(p.y));
}

// Styles 0 to 4 are cast as they stand; a stored number outside that range, such as 7 or -1, gives
// a solid line.
void SetDash(Pen& pen, int style) {
    pen.SetDashStyle(style >= 0 && style <= 4 ? static_cast<vexa::ui::DashStyle>(style)
                                              : vexa::ui::DashStyleSolid);
}

// A cap from a fill path (arrowheads carry no stroke path).
void SetCap(Pen& pen, const GraphicsPath& path, bool start) {
    const vexa::ui::CustomLineCap cap(&path, nullptr, vexa::ui::LineCapFlat, 0);
    if (start)
        pen.SetCustomStartCap(&cap);
    else
        pen.SetCustomEndCap(&cap);
}

// Whether the piece ab, widened by margin on every side, can meet the box (a clip of the piece to the widened
// box; conservative, as the widened box holds every point within margin of the box).
bool PieceMeets(const CDPoint& a, const CDPoint& b, const CRect& box, double margin) {
    const double left = box.left - margin, right = box.right + margin;
    const double top = box.top - margin, bottom = box.bottom + margin;
    // The stretch t0..t1 of the piece is what is left inside the sides handled so far, with 0 at a
    // and 1 at b.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // One side of the box keeps the points with p * t <= q. A negative p means the piece enters
    // across that side, so t0 rises; a positive p means it leaves, so t1 falls. With p zero the
    // piece runs parallel to the side and q alone decides, which also avoids the division.
    const auto cut = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    // For a = (0,0), b = (10,0) and a widened box from x 4 to 6, the first cut gives t0 = 0.4 and
    // the second t1 = 0.6. The two y cuts have p = 0 and only check that the piece lies between
    // top and bottom. A piece of zero length becomes a plain point-in-box test.
    return cut(-dx, a.x - left) && cut(dx, right - a.x) && cut(-dy, a.y - top) && cut(dy, bottom - a.y);
}

// Whether the pen's ends are the painter's own (nothing reaches past half its width beyond the ends).
bool PlainEnds(const Pen& pen) {
    const auto plain = [](vexa::ui::LineCap cap) {
        return cap == vexa::ui::LineCapFlat || cap == vexa::ui::LineCapSquare || cap == vexa::ui::LineCapRound ||
               cap == vexa::ui::LineCapNoAnchor;
    };
    return plain(pen.GetStartCap()) && plain(pen.GetEndCap());
}

// The bent link's curve through its ends and the default bend, tension 1.
void AddBentCurve(GraphicsPath& path, const CPoint pts[3]) {
    const vexa::ui::Point p[3] = {{pts[0].x, pts[0].y}, {pts[1].x, pts[1].y}, {pts[2].x, pts[2].y}};
    path.AddCurve(p, 3, 1.0f);
}

} // namespace

CPoint CLinkLine::AdjustHandle(double zoom, bool bothNonZero) const {
    // The adjust point is stored unzoomed, so it is scaled here; the screen points used for the
    // default bend already carry the zoom.
    const CPoint scaled(TruncateToInt(m_adjustPoint.x * zoom), TruncateToInt(m_adjustPoint.y * zoom));
    // The strict test wants both stored coordinates non-zero, the loose one wants either scaled
    // coordinate non-zero.
    const bool placed =
        bothNonZero ? (m_adjustPoint.x != 0 && m_adjustPoint.y != 0) : (scaled.x != 0 || scaled.y != 0);
    if (placed)
        return scaled;
    // Reads m_screenPoints, so the caller must have run RefreshScreenPoints for the same zoom
    // first, as DrawForSel and GetHitInfo do.
    return GetMidOffsetPoint(m_screenPoints[0].x, m_screenPoints[0].y, m_screenPoints[1].x,
                             m_screenPoints[1].y, 30);
}

// ---- drawing

void CLinkLine::OnDraw(CDC* dc, double zoom, short mode) {
    // The helpers below use the map and the dc without testing them again. A link with a single
    // point passes, but ends in DrawStraight, whose loop then draws no piece.
    if (IsDeleted() || !GetNetMap() || m_pointNumber < 1 || !dc)
        return;
    // Must come before any helper, as they all read m_screenPoints at this zoom.
    RefreshScreenPoints(zoom);
    int width = GetLineThick() + (IsSelected() && m_pointNumber > 2 ? 1 : 0);
    COLORREF colour = GetLineColor();
    // Drawn before the line, so the line lies over the glue points.
    if (mode == Code(DrawMode::Outline))
        DrawGluePoints(dc, zoom);
    if (mode == Code(DrawMode::Blink)) {
        width += 2;
        colour = GlobalColor().blinkColor;
    }
    // Comes after the blink colour and so overrides it. DrawStraight and DrawCurved may replace
    // the result once more with the monitor colour.
    if (GetState() & kCheckFailState)
        colour = kCheckFailColour;
    // Both special shapes read a second point, hence the count test. DrawBent is given no width,
    // so the extra thickness for selection and blinking does not reach type 4 links.
    if (IsCurved() && m_pointNumber >= 2)
        DrawCurved(dc, zoom, width, colour);
    else if (m_linkType == 4 && m_pointNumber >= 2)
        DrawBent(dc, zoom, colour);
    else
        DrawStraight(dc, zoom, width, colour);
}

void CLinkLine::DrawStraight(CDC* dc, double zoom, int width, COLORREF colour) {
    {
        // The inner block ends this Graphics before DrawBitmap and DrawMidCaption use the same dc,
        // so that its output is finished before theirs starts.
        Graphics graphics(dc);
        graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighQuality);
        // On a printer the default page unit is not a device pixel, and the coordinates would be
        // scaled a second time without this.
        if (dc->IsPrinting())
            graphics.SetPageUnit(vexa::ui::UnitPixel);
        if (m_monitoring)
            colour = GetMonitorColor(m_status);
        Pen pen(Opaque(colour), static_cast<float>(width * zoom));
        SetDash(pen, GetLineStyle());
        // This is the width the pieces are drawn with: not scaled by zoom, and one more while
        // bandwidth is shown or the link is monitored.
        pen.SetWidth(static_cast<float>(m_showBandwidth || m_monitoring ? width + 1 : width));
        // The direction's arrowheads go on first, because the stored arrow styles below replace
        // them end by end. A style that is no pen cap leaves the direction's head in place.
        SetPenCap(pen, zoom, m_direction, true, 0);
        const int startStyle = GetStartArrowStyle();
        if (IsPenCap(startStyle)) {
            pen.SetStartCap(static_cast<vexa::ui::LineCap>(startStyle));
            // These two styles get a head built here: filled for the arrow anchor, an open V for
            // the custom one.
            if (startStyle == kCapCustom || startStyle == kCapArrowAnchor)
                SetCustomPenCap(pen, zoom, 0, startStyle == kCapArrowAnchor);
        }
        if (!m_monitoring && (m_pChannelPortLink || m_trunkPortLink)) {
            // A brush takes over the pen's colour. Port links therefore show their own line colour
            // even while blinking, unless the check-fail bit turns them grey; monitored ones skip
            // this and keep the monitor colour.
            const vexa::ui::SolidBrush brush(
                Opaque(GetState() & kCheckFailState ? kCheckFailColour : GetLineColor()));
            pen.SetBrush(&brush);
        }
        const int endStyle = GetEndArrowStyle();
        // A piece with plain ends that cannot reach the clip box shows nothing: it is left out.
        CRect clip;
        dc->GetClipBox(&clip);
        vexa::ui::CSize pixels(2, 2); // antialiasing and a device-thin pen, in logical units
        dc->DPtoLP(&pixels);
        // The converted size can be negative when an axis of the mapping is flipped, hence the
        // absolute values; the larger of the two serves both directions.
        const double slack = std::max(std::abs(pixels.cx), std::abs(pixels.cy)) + 2.0;
        for (int i = 1; i < m_pointNumber; ++i) {
            // The end style is set just before the last piece, so the earlier pieces of a link
            // with bends do not get it.
            if (i == m_pointNumber - 1 && IsPenCap(endStyle)) {
                pen.SetEndCap(static_cast<vexa::ui::LineCap>(endStyle));
                if (endStyle == kCapCustom || endStyle == kCapArrowAnchor)
                    SetCustomPenCap(pen, zoom, 1, endStyle == kCapArrowAnchor);
            }
            const CDPoint& from = m_screenPoints[size_t(i - 1)];
            const CDPoint& to = m_screenPoints[size_t(i)];
            // Arrowheads and anchors can reach past the ends by more than the margin, so a pen
            // that has one draws its piece whatever the clip box. The margin is the full pen
            // width, twice what a centred stroke needs.
            if (PlainEnds(pen) && !PieceMeets(from, to, clip, std::abs(pen.GetWidth()) + slack))
                continue;
            graphics.DrawLine(&pen, ToF(from), ToF(to));
        }
    }
    CNetMap* map = GetNetMap();
    bool marked = false;
    if (!component_page::IsDrawInAerialView(*map)) {
        if (GetState() & kCheckFailState) {
            DrawBitmap(kCheckFailBitmap, dc, GetCheckFailStatePositon(zoom), 0, true, kWhite);
            marked = true;
        } else if ((GetState() & kSecondCheckState) && component_page::IsShowCheckFailState(*map)) {
            // Unlike the check-fail mark, this one also depends on a setting of the page.
            DrawBitmap(kSecondCheckBitmap, dc, GetCheckFailStatePositon(zoom), 0, true, kWhite);
            marked = true;
        }
    }
    // The caption gives way to a mark and is meant for links of one piece, as DrawMidCaption
    // measures only between the first two points.
    if (!marked && m_pointNumber == 2 && !m_midCaption.empty())
        DrawMidCaption(dc, zoom, 1);
}

void CLinkLine::DrawCurved(CDC* dc, double zoom, int width, COLORREF colour) {
    {
        Graphics graphics(dc);
        graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
        if (dc->IsPrinting())
            graphics.SetPageUnit(vexa::ui::UnitPixel);
        if (m_monitoring)
            colour = GetMonitorColor(m_status);
        const int thick = GetLineThick();
        Pen pen(Opaque(colour), static_cast<float>(zoom >= 1 ? thick : thick * zoom));
        SetDash(pen, GetLineStyle());
        pen.SetWidth(static_cast<float>(m_showBandwidth || m_monitoring ? width + 1 : width));
        // Drawing can change the link here: an adjust point not yet placed gets the default bend,
        // computed from the unzoomed points and stored. The rectangle is recomputed at once,
        // because IsPointIn relies on it holding the adjust point.
        if (!IsAdjustPointPlaced()) {
            m_adjustPoint = GetMidOffsetPoint(m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y, 30);
            ComputeRectByPoints();
        }
        const CPoint p0 = Truncated(m_points[0]), p1 = Truncated(m_points[1]);
        // The control point is found from unzoomed coordinates and scaled afterwards, the same way
        // as the adjust point in q2.
        const CPoint k = GetCurveControlPoint(p0.x, p0.y, p1.x, p1.y, m_adjustPoint.x, m_adjustPoint.y);
        const CPoint kz(TruncateToInt(k.x * zoom), TruncateToInt(k.y * zoom));
        const CPoint q0 = Truncated(m_screenPoints[0]);
        const CPoint q4 = Truncated(m_screenPoints[1]);
        const CPoint q2(TruncateToInt(m_adjustPoint.x * zoom), TruncateToInt(m_adjustPoint.y * zoom));
        // Midway between each end and the control point. With q0 = (0,0), kz = (50,80) and q4 =
        // (100,0), q1 is (25,40) and q3 is (75,40), so the two straight parts both aim at kz.
        const CPoint q1((q0.x + kz.x) / 2, (q0.y + kz.y) / 2);
        const CPoint q3((q4.x + kz.x) / 2, (q4.y + kz.y) / 2);
        GraphicsPath path;
        // Line, curve and line join into one open figure, so the pen's caps fall on q0 and q4 and
        // not where the parts meet.
        path.AddLine(ToF(q0), ToF(q1));
        const PointF through[3] = {ToF(q1), ToF(q2), ToF(q3)};
        path.AddCurve(through, 3, m_curveTension);
        path.AddLine(ToF(q3), ToF(q4));
        SetPenCap(pen, zoom, m_direction, true, m_linkType);
        graphics.DrawPath(&pen, &path);
    }
    CNetMap* map = GetNetMap();
    if (m_linkType != 5 || component_page::IsDrawInAerialView(*map))
        return;
    // The mark needs the scroll position; when the page's window is no scroll view, or there is
    // none, the cast gives null and no mark is drawn.
    const auto* view = dynamic_cast<vexa::ui::CScrollView*>(component_page::GetParentWnd(*map));
    if (!view)
        return;
    const CPoint scroll = view->GetScrollPosition();
    // The 8 is added after zooming, so the gap below the adjust point stays the same at every
    // zoom. An adjust y of 100 at zoom 0.5 with a scroll of 20 gives 50 + 8 - 20 = 38.
    const CPoint at(TruncateToInt(m_adjustPoint.x * zoom) - scroll.x,
                    TruncateToInt(m_adjustPoint.y * zoom + 8) - scroll.y);
    if (GetState() & kCheckFailState)
        DrawBitmap(kCheckFailBitmap, dc, at, 0, true, kWhite);
    else if ((GetState() & kSecondCheckState) && component_page::IsShowCheckFailState(*map))
        DrawBitmap(kSecondCheckBitmap, dc, at, 0, true, kWhite);
}

void CLinkLine::DrawBent(CDC* dc, double zoom, COLORREF colour) {
    Graphics graphics(dc);
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const int thick = GetLineThick();
    // Thickness shrinks below zoom 1 but does not grow above it: 2 becomes 1 at zoom 0.5 and stays
    // 2 at zoom 3.
    Pen pen(Opaque(colour), static_cast<float>(zoom >= 1 ? thick : thick * zoom));
    SetDash(pen, GetLineStyle());
    // The default bend is worked out for this drawing only and not stored, unlike in DrawCurved.
    // It starts from points already zoomed, so it is not scaled again.
    const CPoint middle =
        m_adjustPoint.x != 0 && m_adjustPoint.y != 0
            ? CPoint(TruncateToInt(m_adjustPoint.x * zoom), TruncateToInt(m_adjustPoint.y * zoom))
            : GetMidOffsetPoint(m_screenPoints[0].x, m_screenPoints[0].y, m_screenPoints[1].x,
                                m_screenPoints[1].y, 30);
    const vexa::ui::Point pts[3] = {{TruncateToInt(m_screenPoints[0].x), TruncateToInt(m_screenPoints[0].y)},
                                    {middle.x, middle.y},
                                    {TruncateToInt(m_screenPoints[1].x), TruncateToInt(m_screenPoints[1].y)}};
    SetPenCap(pen, zoom, m_direction, true, 4);
    graphics.DrawCurve(&pen, pts, 3, 1.0f);
}

void CLinkLine::SetPenCap(Pen& pen, double zoom, int direction, bool filled, int linkType) const {
    // Direction 0 puts a head on the start, 1 on the end, 2 on both; -1 and any other number leave
    // the pen's caps alone.
    if (direction == -1)
        return;
    const bool both = direction == 2;
    // l sets the head back from the end of the line and w is the reach of a barb to the side; a
    // link with two heads gets smaller ones, set back less.
    const float l = both ? 15.f : 17.f;
    const float w = both ? 3.f : 5.f;
    const float s = static_cast<float>(zoom >= 1 ? 1.0 : zoom);
    // With one barb t2 stays on the line's axis, which gives half a head on one side.
    const bool twoBarbs = both || linkType == 4;
    const auto head = [&](int offset) {
        const float o = static_cast<float>(offset);
        // Negative y runs back along the line. For direction 1, offset 0, zoom 1 and type 0 the
        // head is (0,-17), (-5,-25), (0,-25); for direction 2 it is (0,-15), (-3,-23), (3,-23).
        const PointF t0(0, (-o - l) * s);
        const PointF t1(-w * s, (-o - 8 - l) * s);
        const PointF t2(twoBarbs ? w * s : 0, (-o - 8 - l) * s);
        GraphicsPath path;
        if (filled) {
            const PointF tri[3] = {t0, t1, t2};
            path.AddPolygon(tri, 3);
        } else {
            path.AddLine(t0, t1);
            path.StartFigure();
            path.AddLine(t0, t2);
        }
        return path;
    };
    if (direction == 0 || both)
        SetCap(pen, head(m_startCapOffset), true);
    if (direction == 1 || both)
        SetCap(pen, head(m_endCapOffset), false);
}

void CLinkLine::SetCustomPenCap(Pen& pen, double zoom, int which, bool filled) const {
    if (which == -1)
        return;
    // Heads shrink with the view below zoom 1 and keep their full size above it.
    const float s = static_cast<float>(zoom >= 1 ? 1.0 : zoom);
    const auto head = [&](int offset) {
        const float o = static_cast<float>(offset);
        // Here the tip sits at the cap offset itself, without the set-back of SetPenCap, and both
        // barbs are always present. Offset 10 at zoom 0.5 puts the tip at (0,-5) and the barbs at
        // (-2.5,-9) and (2.5,-9).
        const PointF t0(0, -o * s);
        const PointF t1(-5 * s, (-o - 8) * s);
        const PointF t2(5 * s, (-o - 8) * s);
        GraphicsPath path;
        if (filled) {
            const PointF tri[3] = {t0, t1, t2};
            path.AddPolygon(tri, 3);
        } else {
            // The tip is the middle point, so the connected lines form an open V.
            const PointF open[3] = {t1, t0, t2};
            path.AddLines(open, 3);
        }
        return path;
    };
    if (which == 0 || which == 2)
        SetCap(pen, head(m_startCapOffset), true);
    if (which == 1 || which == 2)
        SetCap(pen, head(m_endCapOffset), false);
}

void CLinkLine::DrawMidCaption(CDC* dc, double zoom, short) {
    if (zoom < 0.6 || m_pointNumber < 2)
        return;
    CPoint a = Truncated(m_screenPoints[0]);
    CPoint b = Truncated(m_screenPoints[1]);
    // The conversion to double comes before the multiplication, so the squares of long distances
    // cannot overflow an int.
    const int d = TruncateToInt(std::sqrt(double(b.x - a.x) * (b.x - a.x) + double(b.y - a.y) * (b.y - a.y)));
    float angle = GetLineAngle(a, b);
    CPoint start = a;
    // Keeps the text from standing on its head: outside -90 to 90 degrees the caption starts at
    // the other end and turns by half a circle. An angle of 200 degrees becomes 20, and 100
    // becomes 280, the same direction as -80.
    if (!(angle >= -kPi / 2 && angle < kPi / 2)) {
        if (angle > kPi && angle < 3 * kPi / 2)
            angle = static_cast<float>(angle - kPi);
        else
            angle = static_cast<float>(angle + kPi);
        start = b;
    }
    vexa::ui::LOGFONT lf;
    // A negative height asks for the character height. It is not multiplied by zoom, so the text
    // keeps its size and needs a longer line when zoomed out.
    lf.lfHeight = -12;
    lf.lfWeight = vexa::ui::FW_MEDIUM;
    lf.lfCharSet = vexa::ui::ANSI_CHARSET;
    lf.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    lf.lfClipPrecision = vexa::ui::CLIP_STROKE_PRECIS;
    lf.lfQuality = vexa::ui::DRAFT_QUALITY;
    lf.lfPitchAndFamily = vexa::ui::FF_SWISS | vexa::ui::VARIABLE_PITCH;
    lf.SetFaceName("Arial");
    const vexa::ui::CFont font(lf);
    // The font is selected only to measure the text, and the previous one goes back before the
    // Graphics is created on this dc.
    const vexa::ui::CFont previous = dc->SelectObject(font);
    const vexa::ui::CSize extent = dc->GetTextExtent(m_midCaption);
    dc->SelectObject(previous);
    const int tw = extent.cx, th = extent.cy;
    // The line must exceed the text by 15 units: a text 60 wide needs a length of at least 75.
    if (d < tw + 15)
        return;
    // The box is first centred as if the line ran level from start, then turned about start. For
    // start.x 100, length 165 and text width 60, h is 100 + (165 - 65) / 2 = 150.
    const int h = start.x + (d - (tw + 5)) / 2;
    const CPoint top = RotatePoint(angle, start, CPoint(h, start.y - th));
    const CPoint bottom = RotatePoint(angle, start, CPoint(h, start.y));
    // Midway between the turned upper and lower left corners, which centres the box on the line.
    // On a level line at y 200 with a text height of 14 the origin is at 193 and the box covers
    // 193 to 207.
    const PointF origin((top.x + bottom.x) / 2.0f, (top.y + bottom.y) / 2.0f);

    // The box turns about the origin by the drawing's angle (either sense taken, so the bound holds whatever the
    // turn); the text may pass the box by its pad and overhang, taken as a line height and a few pixels on each
    // side. A caption whose bound cannot meet the clip box is not laid out.
    const float degrees = static_cast<float>(TruncateToInt(angle * 1800 / kPi)) / 10.0f;
    CRect clip;
    dc->GetClipBox(&clip);
    // Computed from the degrees used for drawing, not from the angle they were cut down from, so
    // the bound fits the actual turn.
    const double turn = degrees * kPi / 180, c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    const double w = std::abs(tw) + 5.0, t = std::abs(th);
    const double m = t + 8.0;
    // Reach along and across the text, projected onto the page's axes. Without a turn, a width of
    // 60 and height of 14 give w = 65 and m = 22, so reachX is 87 and reachY is 36.
    const double reachX = (w + m) * c + (t + m) * s, reachY = (w + m) * s + (t + m) * c;
    if (origin.X + reachX < clip.left || origin.X - reachX > clip.right || origin.Y + reachY < clip.top ||
        origin.Y - reachY > clip.bottom)
        return;

    Graphics graphics(dc);
    graphics.SetTextRenderingHint(vexa::ui::TextRenderingHintAntiAlias);
    // The translation must be set before the rotation: GDI+ then applies the rotation first, and
    // the text turns about its own origin instead of the page's.
    graphics.TranslateTransform(origin.X, origin.Y);
    graphics.RotateTransform(-degrees);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::Font gdiFont(dc, &lf);
    const vexa::ui::SolidBrush white(vexa::ui::Color(255, 255, 255));
    const vexa::ui::SolidBrush black(vexa::ui::Color(0, 0, 0));
    // The white box covers the line that was drawn before it, so the text stays readable.
    graphics.FillRectangle(&white, vexa::ui::RectF(0, 0, static_cast<float>(tw + 5), static_cast<float>(th)));
    graphics.DrawString(m_midCaption, &gdiFont, PointF(0, 0), &black);
}

void CLinkLine::DrawGluePoints(CDC* dc, double zoom) {
    CPoint ends[2];
    if (!dc || !GetGluePoints(ends, zoom))
        return;
    const vexa::ui::CPen pen(vexa::ui::PS_SOLID, 1, kGlueColour);
    const vexa::ui::CPen previous = dc->SelectObject(pen);
    for (CPoint& p : ends)
        DrawGluePoint(dc, p);
    if (!dc->IsPrinting())
        dc->SelectObject(previous);
}

bool CLinkLine::DrawForSel(CDC* dc, double zoom, bool swap) {
    if (IsDeleted() || !dc || m_pointNumber < 2)
        return true;
    RefreshScreenPoints(zoom);
    const int half = HandleHalf(zoom);
    const vexa::ui::GdiObject previousBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
    // Without swap the first end is blue and the last green; swap exchanges them.
    const COLORREF first = swap ? kHandleColourA : kHandleColourB;
    const COLORREF second = swap ? kHandleColourB : kHandleColourA;
    const vexa::ui::CPen previousPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, first));
    dc->Rectangle(Square(m_screenPoints[0].ToPoint(), short(half)));
    dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, second));
    dc->Rectangle(Square(m_screenPoints[size_t(m_pointNumber - 1)].ToPoint(), short(half)));
    if (IsCurved()) {
        const vexa::ui::CBrush fill(kAdjustFill);
        dc->SelectObject(fill);
        dc->Rectangle(Square(AdjustHandle(zoom, true), half));
        // Back to the hollow brush, or the handles drawn below would be filled like the adjust
        // handle.
        dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
    }
    // Only inner pieces get a handle at their middle: five points give one each on pieces 1-2 and
    // 2-3, and up to three points give none.
    for (int i = 1; i <= m_pointNumber - 3; ++i) {
        const CDPoint& a = m_screenPoints[size_t(i)];
        const CDPoint& b = m_screenPoints[size_t(i + 1)];
        if (a == b)
            continue;
        dc->Rectangle(
            Square(CPoint(TruncateToInt((a.x + b.x) * 0.5), TruncateToInt((a.y + b.y) * 0.5)), half));
    }
    if (!dc->IsPrinting()) {
        dc->SelectObject(previousPen);
        dc->SelectObject(previousBrush);
    }
    return true;
}

// ---- hit tests

short CLinkLine::GetHitInfo(CPoint point, double zoom, int& code) {
    // A return of 0 means no handle was hit, and code is then left as the caller had it.
    if (IsDeleted() || m_pointNumber < 2)
        return 0;
    RefreshScreenPoints(zoom);
    const int half = HandleHalf(zoom);
    // The ends are tested before the other handles, so they win where squares overlap, the first
    // end over the last.
    if (Square(m_screenPoints[0].ToPoint(), half).PtInRect(point)) {
        SetHitVertex(0);
        code = -3;
        return 2;
    }
    if (Square(m_screenPoints[size_t(m_pointNumber - 1)].ToPoint(), half).PtInRect(point)) {
        SetHitVertex(static_cast<int16_t>(m_pointNumber - 1));
        code = -3;
        return 2;
    }
    if (IsCurved() && Square(AdjustHandle(zoom, false), half).PtInRect(point)) {
        // The adjust point is no vertex, so a return of 2 together with vertex -1 is what tells it
        // from the two ends.
        SetHitVertex(-1);
        code = -3;
        return 2;
    }
    // Clears the vertex of an earlier hit before the inner pieces are tried, so a miss leaves -1.
    SetHitVertex(-1);
    for (int i = 1; i <= m_pointNumber - 3; ++i) {
        const CDPoint& a = m_screenPoints[size_t(i)];
        const CDPoint& b = m_screenPoints[size_t(i + 1)];
        const CPoint middle(TruncateToInt((a.x + b.x) * 0.5), TruncateToInt((a.y + b.y) * 0.5));
        if (!Square(middle, half).PtInRect(point))
            continue;
        // DrawForSel shows no handle on a piece of zero length, so none is reported here.
        if (a == b)
            return 0;
        SetHitVertex(static_cast<int16_t>(i));
        // The code tells a vertical piece (7) from one whose ends differ in x (4).
        code = a.x != b.x ? 4 : 7;
        return 2;
    }
    return 0;
}

bool CLinkLine::IsPointIn(CPoint point, double zoom) {
    if (IsDeleted())
        return false;
    // Quick rejection: the rectangle holds the points (and the adjust point of curved links); the margin
    // holds the handles, the tolerance, the line's thickness and the bend of type 4. A point beyond the
    // widest margin, the bent link's, is rejected before the rest of the link is read.
    const int thick = GetLineThick() < 0 ? 0 : GetLineThick();
    // Has to stay above the 30 handed to GetMidOffsetPoint below, or clicks near the bend could be
    // rejected here.
    const int bend = 32;
    // Tolerance 5, largest handle half 4, the thickness and 3 spare: thickness 3 at zoom 2 gives 5
    // + 4 + 6 + 3 = 18. Zoom counts as at least 1 because the piece test at the end uses the
    // unscaled thickness.
    const int margin = 5 + 4 + TruncateToInt(thick * std::max(zoom, 1.0)) + 3;
    CRect bounds = GetNormalRect(zoom);
    // Inflating a rectangle whose sides are swapped would shrink it, so the sides are put in order
    // first.
    bounds.NormalizeRect();
    CRect widest = bounds;
    widest.InflateRect(margin + bend, margin + bend);
    if (!widest.PtInRect(point) || m_pointNumber < 2)
        return false;
    const int own = margin + (m_linkType == 4 ? bend : 0);
    bounds.InflateRect(own, own);
    if (!bounds.PtInRect(point))
        return false;

    RefreshScreenPoints(zoom);
    const int half = HandleHalf(zoom);
    if (IsCurved()) {
        const CPoint s0 = Truncated(m_screenPoints[0]);
        const CPoint s1 = Truncated(m_screenPoints[1]);
        const CPoint adjust(TruncateToInt(m_adjustPoint.x * zoom), TruncateToInt(m_adjustPoint.y * zoom));
        for (CPoint p : {s0, adjust, s1})
            if (Square(p, half).PtInRect(point))
                return true;
        // The curve is approximated by the two straight lines that meet at the adjust point.
        return IsPointNearLine(s0, adjust, point, 5) || IsPointNearLine(adjust, s1, point, 5);
    }
    if (m_linkType == 4) {
        const CPoint pts[3] = {Truncated(m_screenPoints[0]),
                               GetMidOffsetPoint(m_screenPoints[0].x, m_screenPoints[0].y,
                                                 m_screenPoints[1].x, m_screenPoints[1].y, 30),
                               Truncated(m_screenPoints[1])};
        GraphicsPath path;
        AddBentCurve(path, pts);
        const Pen pen(vexa::ui::Color(0, 0, 0), static_cast<float>(thick * zoom));
        if (path.IsOutlineVisible(ToF(point), &pen))
            return true;
        // The exact outline failed, so points 1 to 5 units away in the four axis directions are
        // tried, which gives the same tolerance of 5 as the other shapes.
        for (int i = 1; i <= 5; ++i)
            for (CPoint probe : {CPoint(point.x + i, point.y), CPoint(point.x - i, point.y),
                                 CPoint(point.x, point.y + i), CPoint(point.x, point.y - i)})
                if (path.IsOutlineVisible(ToF(probe), &pen))
                    return true;
        return false;
    }
    // The truncated values go back into m_screenPoints itself, so the member holds whole numbers
    // from here on and the ToPoint calls below have no fraction to deal with.
    for (int i = 0; i < m_pointNumber; ++i)
        m_screenPoints[size_t(i)] = CDPoint(Truncated(m_screenPoints[size_t(i)]));
    if (m_pointNumber == 2) {
        const CPoint r0 = m_screenPoints[0].ToPoint(), r1 = m_screenPoints[1].ToPoint();
        if (Square(r0, half).PtInRect(point) || Square(r1, half).PtInRect(point))
            return true;
        return IsPointNearLine(r0, r1, point, 5);
    }
    for (int i = 1; i < m_pointNumber; ++i) {
        const CPoint a = m_screenPoints[size_t(i - 1)].ToPoint();
        const CPoint b = m_screenPoints[size_t(i)].ToPoint();
        // Each piece is tested by its bounding box, so a sloping piece is hit anywhere inside its
        // rectangle. A vertical piece from (10,10) to (10,50) with thickness 2 grows to x 8..12
        // and then, with the tolerance, to x 3..17 and y 5..55.
        CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        if (a.x == b.x)
            r.left -= thick, r.right += thick;
        if (a.y == b.y)
            r.top -= thick, r.bottom += thick;
        r.InflateRect(5, 5);
        if (r.PtInRect(point))
            return true;
    }
    return false;
}
