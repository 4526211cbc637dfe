/*
 * Holds, draws, hit-tests and stores simple shapes, with the type code choosing the path through
 * shared code. m_points keeps the shape as stored, while m_active and m_curve keep where it was
 * last placed. Drawing scales from the stored rectangle to the one passed in, then rotates, so a
 * change to the points must also refresh that rectangle. Hit tests on the shape map the points
 * afresh, but OnHitVertex and OnXorDraw read the last placement and depend on it being current.
 */
#include "graphics/drawing/draw_base.h"

#include "graphics/drawing/block_reader.h"
#include "graphics/drawing/dash_line_drawer.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"

#include <cstdio>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The sums are 64-bit so that large coordinates cannot overflow. Halves are cut: 1 and 4 give 2.
CPoint IntCentre(const CRect& r) {
    return CPoint(int32_t((int64_t(r.left) + r.right) / 2), int32_t((int64_t(r.top) + r.bottom) / 2));
}

// The corners go round the rectangle, so neighbouring entries are its sides and joining them in
// order draws the outline.
void RectCorners(const CRect& r, CDPoint* c) {
    c[0] = CDPoint(r.left, r.top);
    c[1] = CDPoint(r.right, r.top);
    c[2] = CDPoint(r.right, r.bottom);
    c[3] = CDPoint(r.left, r.bottom);
}

// Stream-default form of a coordinate: six significant digits.
std::string Number(double v) {
    // 12.5 is written as 12.5, but 1234567 becomes 1.23457e+06, so a large coordinate loses its
    // last digits when saved.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

CDrawBase::CDrawBase(int16_t type)
    : CDrawObject(Code(CompType::Line)),
      m_fill(CodeIn(type, CompType::FilledRectangle, CompType::FilledEllipse, CompType::FilledPolygon)) {
    SetBaseType(Code(BaseType::Shape));
    SetType(type);
}

// The smallest of the stored count and both list lengths, so loops up to it can index m_points and
// m_active alike.
int CDrawBase::Count() const {
    return std::max(0, std::min<int>(m_pointCount, int(std::min(m_points.size(), m_active.size()))));
}

// To be called after m_points changes: MappedPoints measures the points against this rectangle,
// and an old one would misplace them.
void CDrawBase::UpdateRect() {
    CRect r = GetOriginalRect();
    GetRectByPoints(r, m_points.data(), short(m_points.size()));
    SetNormalRect(r);
}

void CDrawBase::SetPointArray(const CDPoint* points, short count) {
    if (!points || count <= 0) {
        m_points.clear();
        m_active.clear();
        m_pointCount = 0;
        return;
    }
    m_points.assign(points, points + count);
    // The placed points start as a copy, so both lists have the same length and vertices can be
    // tested before the first drawing.
    m_active = m_points;
    m_pointCount = count;
    UpdateRect();
}

void CDrawBase::SetPointArray(const CPoint* points, short count) {
    std::vector<CDPoint> converted;
    for (int i = 0; points && i < count; ++i)
        converted.emplace_back(points[i]);
    SetPointArray(converted.data(), count);
}

// Gives the stored points, not the placed ones. The caller's array needs room for Count() entries.
void CDrawBase::GetPoints(CDPoint* points, short& count) const {
    count = short(Count());
    std::copy(m_points.begin(), m_points.begin() + count, points);
}

// ---- geometry

int CDrawBase::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CDrawObject::CopyObject(source, copyId))
        return 0;
    auto* shape = dynamic_cast<const CDrawBase*>(source);
    // A source that is not a shape still counts as copied, with the base part alone taken over.
    if (!shape)
        return 1;
    m_printZoom = shape->m_printZoom;
    m_lineThick = shape->m_lineThick;
    m_lineStyle = shape->m_lineStyle;
    m_fill = shape->m_fill;
    m_lineColor = shape->m_lineColor;
    m_fillColor = shape->m_fillColor;
    SetPointArray(shape->m_points.data(), short(shape->Count()));
    // The points' box gives way to the source's own rectangle.
    SetNormalRect(shape->GetNormalRect(1.0));
    return 1;
}

CRect CDrawBase::GetRealRect(double) {
    const CRect r = GetOriginalRect();
    const float radian = GetRadian();
    if (!IsTurned(radian))
        return r;
    CDPoint c[4];
    RectCorners(r, c);
    // Boxes the turned corners: a rectangle 100 wide and 50 high turned a quarter gives a box
    // about 50 by 100 round the same centre.
    for (CDPoint& p : c)
        RotateDPoint(radian, CDPoint(IntCentre(r)), p);
    CRect box;
    GetRectByPoints(box, c, 4);
    return box;
}

void CDrawBase::OnRotate(float angle) {
    const int16_t type = GetType();
    // Shapes defined by their points have the points themselves turned. The rectangle-based types
    // go to the base class instead, as an upright rectangle cannot hold the turn.
    if (CodeIn(type, CompType::Line, CompType::Polyline, CompType::Polygon, CompType::FilledPolygon)) {
        const CDPoint centre(IntCentre(GetOriginalRect()));
        for (CDPoint& p : m_points)
            RotateDPoint(angle, centre, p);
        UpdateRect();
    } else if (type >= Code(CompType::Rectangle) && type <= Code(CompType::Arc)) {
        CDrawObject::OnRotate(angle);
    }
}

CRect CDrawBase::OnOffset(int dx, int dy, double zoom) {
    const CRect old = GetOriginalRect();
    for (CDPoint& p : m_points)
        p = p + CDPoint(dx, dy);
    for (CDPoint& p : m_active)
        p = p + CDPoint(dx, dy);
    // Joined with the former rectangle so that the answer also covers the place the shape has
    // left.
    return old | CDrawObject::OnOffset(dx, dy, zoom);
}

void CDrawBase::OnAdjustRect(CRect rect, double) {
    const int16_t type = GetType();
    const CRect old = GetOriginalRect();
    if (CodeIn(type, CompType::Line, CompType::Polyline, CompType::Polygon, CompType::FilledPolygon)) {
        // A horizontal or vertical line has no extent one way, so its scale there is 1 instead of
        // a division by zero. Otherwise, with left 10 and width 20 becoming left 0 and width 40, a
        // point at x 15 moves to 10.
        const double sx = old.Width() ? double(rect.Width()) / old.Width() : 1.0;
        const double sy = old.Height() ? double(rect.Height()) / old.Height() : 1.0;
        for (CDPoint& p : m_points)
            p = CDPoint(rect.left + sx * (p.x - old.left), rect.top + sy * (p.y - old.top));
        UpdateRect();
    } else if (type >= Code(CompType::Rectangle) && type <= Code(CompType::FilledEllipse)) {
        // The corner points are rewritten to match. An ellipse takes its curve from the rectangle
        // passed at drawing time.
        SetNormalRect(rect);
        if (m_points.size() >= 4)
            RectCorners(rect, m_points.data());
    } else if (type == Code(CompType::Arc)) {
        SetNormalRect(rect);
        if (m_points.size() >= 2) {
            CDPoint& a = m_points[0];
            CDPoint& b = m_points[1];
            // The two points are opposite corners and keep their sides. Points (30,5) and (10,25)
            // fitted to 0,0,100,50 become (100,0) and (0,50). Both flags are taken first, since
            // the assignments change the values compared.
            const bool aRight = a.x >= b.x, aBottom = a.y >= b.y;
            (aRight ? a : b).x = rect.right, (aRight ? b : a).x = rect.left;
            (aBottom ? a : b).y = rect.bottom, (aBottom ? b : a).y = rect.top;
        }
    }
}

CRect CDrawBase::OnAdjustVertex(CPoint point, double zoom) {
    const CRect old = GetRealRect(zoom);
    // Works on the vertex last stored by SetHitVertex, as OnHitVertex does on a hit. A zoom of 0
    // is refused because the point is divided by it: 150 at zoom 1.5 is stored as 100.
    const int16_t vertex = GetHitVertex();
    if (vertex < 0 || vertex >= Count() || zoom == 0)
        return old;
    m_points[size_t(vertex)] = CDPoint(TruncateToInt(point.x / zoom), TruncateToInt(point.y / zoom));
    UpdateRect();
    return old | GetRealRect(zoom);
}

short CDrawBase::OnHitVertex(CPoint point) {
    const int16_t type = GetType();
    if (!CodeIn(type, CompType::Polyline, CompType::Polygon, CompType::FilledPolygon))
        return -1;
    // Compares with the placed points, so the point must be in the coordinates of the last
    // drawing. Where vertices overlap, the lowest index wins.
    for (int i = 0; i < Count(); ++i) {
        if (GetPointRect(m_active[size_t(i)], 3).PtInRect(point)) {
            SetHitVertex(int16_t(i));
            return short(i);
        }
    }
    SetHitVertex(-1);
    return -1;
}

// ---- drawing

std::vector<CDPoint> CDrawBase::MappedPoints(CRect rect, float angle, CPoint centre, bool ownRadian) const {
    const CRect stored = GetNormalRect(1.0);
    // Scales relative to the stored corner: with stored left 10 and width 20, and a target left
    // 100 and width 40, x 15 lands on 110. A stored side of zero length uses scale 1.
    const double sx = stored.Width() ? double(rect.Width()) / stored.Width() : 1.0;
    const double sy = stored.Height() ? double(rect.Height()) / stored.Height() : 1.0;
    const CDPoint own(IntCentre(rect));
    std::vector<CDPoint> mapped;
    for (int i = 0; i < Count(); ++i) {
        CDPoint p(sx * (m_points[size_t(i)].x - stored.left) + rect.left,
                  sy * (m_points[size_t(i)].y - stored.top) + rect.top);
        // With ownRadian the shape first turns by its own angle about its own centre, then by the
        // given angle about the shared centre. Without it, the given angle alone is applied about
        // the shape's centre and the centre argument is not read.
        if (ownRadian) {
            RotateDPoint(GetRadian(), own, p);
            RotateDPoint(angle, CDPoint(centre), p);
        } else {
            RotateDPoint(angle, own, p);
        }
        mapped.push_back(p);
    }
    return mapped;
}

void CDrawBase::PlacePoints(CRect rect, float angle, CPoint centre, bool ownRadian) {
    const std::vector<CDPoint> mapped = MappedPoints(rect, angle, centre, ownRadian);
    // Fits because Count(), which sizes the mapped list, does not exceed the length of m_active.
    std::copy(mapped.begin(), mapped.end(), m_active.begin());
}

void CDrawBase::TurnCurve(CRect rect, float angle, CPoint centre, bool ownRadian) {
    // Rebuilt from the rectangle on each call, so turns do not add up. Turning the Bezier handles
    // along with the end points turns the whole curve.
    EllipseToBezier(rect, m_curve);
    const CDPoint own(IntCentre(rect));
    for (CDPoint& p : m_curve) {
        if (ownRadian) {
            RotateDPoint(GetRadian(), own, p);
            RotateDPoint(angle, CDPoint(centre), p);
        } else {
            RotateDPoint(angle, own, p);
        }
    }
}

void CDrawBase::OnDraw(CDC* dc, CRect rect, float angle, CPoint centre, short mode) {
    Draw(dc, rect, angle, centre, true, mode);
}

void CDrawBase::OnDraw(CDC* dc, CRect rect, float angle, short mode) {
    // The (-1, -1) centre is a filler; with ownRadian false it is not used.
    Draw(dc, rect, angle, CPoint(-1, -1), false, mode);
}

void CDrawBase::Draw(CDC* dc, CRect rect, float angle, CPoint centre, bool ownRadian, short mode) {
    if (IsDeleted())
        return;
    const int16_t type = GetType();
    // Must come before the outline branch, because OnXorDraw draws from m_active. Curves are
    // placed further down, in their own case.
    if (!IsCurve())
        PlacePoints(rect, angle, centre, ownRadian);
    if (mode == Code(DrawMode::Outline) && !IsCurve()) {
        OnXorDraw(dc);
        return;
    }
    vexa::ui::COLORREF color = m_lineColor;
    int width = m_lineThick;
    if (mode == Code(DrawMode::Blink)) {
        color = GlobalColor().blinkColor;
        width = m_lineThick + 1;
    } else if (mode == Code(DrawMode::Print)) {
        // The print zoom is applied to the pen and the result cut to a whole number: thickness 2
        // at zoom 1.6 prints as 3.
        width = int16_t(TruncateToInt(m_lineThick * double(m_printZoom)));
    }
    // Flat caps stop a dash at its run length, where round ones would reach into the gap by half
    // the pen width.
    const uint32_t style = IsCurve() ? vexa::ui::PS_GEOMETRIC
                                     : vexa::ui::PS_GEOMETRIC | vexa::ui::PS_ENDCAP_FLAT | vexa::ui::PS_JOIN_MITER;
    const vexa::ui::CBrush fill =
        mode != Code(DrawMode::Outline) && m_fill ? vexa::ui::CBrush(m_fillColor) : [] {
            vexa::ui::CBrush hollow;
            hollow.CreateStockObject(vexa::ui::HOLLOW_BRUSH);
            return hollow;
        }();
    vexa::ui::CPen oldPen;
    // Outline mode leaves the pen alone because OnXorDraw selects its own.
    const bool penSelected = mode != Code(DrawMode::Outline);
    if (penSelected)
        oldPen = dc->SelectObject(vexa::ui::CPen(style, width, dc->GetNearestColor(color)));
    const vexa::ui::CBrush oldBrush = dc->SelectObject(fill);

    int runs[8];
    // A negative style becomes a huge unsigned value and so gets the pattern with three dots and
    // doubled gaps.
    const int runCount = MakeDashPattern(runs, true, width, unsigned(int(m_lineStyle)));
    CDashLineDrawer dash(dc, runs, runCount);
    const int n = Count();
    auto at = [this](int i) { return m_active[size_t(i)].ToPoint(); };

    switch (type) {
    case Code(CompType::Line):
    case Code(CompType::Polyline):
    case Code(CompType::Rectangle):
    case Code(CompType::Polygon):
        if (n == 0)
            break;
        dash.MoveTo(at(0));
        for (int i = 1; i < n; ++i)
            dash.LineTo(at(i));
        // The closing side goes through the same drawer, so the dash rhythm carries on round the
        // last corner.
        if (CodeIn(type, CompType::Rectangle, CompType::Polygon))
            dash.LineTo(at(0));
        break;
    case Code(CompType::FilledRectangle):
    case Code(CompType::FilledPolygon): {
        if (n == 0)
            break;
        // Filled before the outline is drawn, so the fill does not cover the inner half of the
        // line.
        if (m_fill) {
            std::vector<CPoint> polygon;
            for (int i = 0; i < n; ++i)
                polygon.push_back(at(i));
            // Regions are in device pixels.
            dc->LPtoDP(polygon.data(), n);
            vexa::ui::CRgn region;
            region.CreatePolygonRgn(polygon.data(), n, vexa::ui::WINDING);
            dc->FillRgn(&region, &fill);
        }
        dash.MoveTo(at(0));
        for (int i = 1; i < n; ++i)
            dash.LineTo(at(i));
        dash.LineTo(at(0));
        break;
    }
    case Code(CompType::Ellipse):
    case Code(CompType::FilledEllipse):
    case Code(CompType::Arc): {
        TurnCurve(rect, angle, centre, ownRadian);
        // A chain of Bezier segments takes one start point and three more per segment: 7 points
        // make the two segments of an arc, 13 the four of an ellipse.
        const int used = type == Code(CompType::Arc) ? 7 : 13;
        CPoint curve[13];
        for (int i = 0; i < used; ++i)
            curve[i] = m_curve[i].ToPoint();
        if (mode == Code(DrawMode::Outline)) {
            // This branch returns early and skips the restore at the end, so the brush is put back
            // here.
            dc->SelectObject(oldBrush);
            OnXorDraw(dc);
            return;
        }
        if (m_fill) {
            // The same Bezier path fills on screens and printers alike.
            dc->BeginPath();
            dc->PolyBezier(curve, used);
            dc->EndPath();
            vexa::ui::CRgn region;
            if (dc->PathToRegion(&region))
                dc->FillRgn(&region, &fill);
        }
        dash.MoveTo(curve[0]);
        // Starts at 1, 4, 7 and 10 for an ellipse and at 1 and 4 for an arc; each step passes two
        // handles and an end point.
        for (int i = 1; i + 2 < used; i += 3)
            dash.PolyBezierTo(curve + i);
        break;
    }
    default:
        break;
    }
    if (!dc->IsPrinting()) {
        if (penSelected)
            dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
}

// The angle and centre are ignored: the figure is drawn where the last placement put m_active or
// m_curve, so one must have been made first.
void CDrawBase::OnXorDraw(CDC* dc, float, CPoint) {
    const int16_t type = GetType();
    if (!IsSimpleShapeType(type))
        return;
    const vexa::ui::CPen oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_DOT, 1, GlobalColor().xorColor));
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
    // A transparent background keeps the gaps of the dotted pen from being painted over.
    const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
    std::vector<CPoint> pts;
    if (IsCurve()) {
        for (int i = 0; i < (type == Code(CompType::Arc) ? 7 : 13); ++i)
            pts.push_back(m_curve[i].ToPoint());
        dc->PolyBezier(pts.data(), int(pts.size()));
    } else {
        for (int i = 0; i < Count(); ++i)
            pts.push_back(m_active[size_t(i)].ToPoint());
        if (type == Code(CompType::Polyline)) {
            dc->Polyline(pts.data(), int(pts.size()));
        } else if (type == Code(CompType::Line)) {
            // Both end points are read directly, so a line with fewer than two points draws
            // nothing.
            if (Count() >= 2) {
                dc->MoveTo(TruncateToInt(m_active[0].x), TruncateToInt(m_active[0].y));
                dc->LineTo(TruncateToInt(m_active[1].x), TruncateToInt(m_active[1].y));
            }
        } else {
            dc->Polygon(pts.data(), int(pts.size()));
        }
    }
    dc->SetBkMode(oldMode);
    if (!dc->IsPrinting()) {
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
}

// ---- hit tests

bool CDrawBase::IsPointIn(CRect rect, float angle, CPoint centre, CPoint point) {
    return HitTest(rect, angle, centre, point, true);
}

bool CDrawBase::IsPointIn(CRect rect, float angle, CPoint point) {
    return HitTest(rect, angle, CPoint(-1, -1), point, false);
}

bool CDrawBase::HitTest(CRect rect, float angle, CPoint centre, CPoint point, bool ownRadian) {
    const int16_t type = GetType();
    if (IsDeleted() || !IsSimpleShapeType(type))
        return false;
    // Built from the arguments alone, so a hit test needs no earlier drawing and leaves the placed
    // points as they were.
    std::vector<CPoint> test;
    // A filled polygon tests its rectangle's corners; unfilled, its own outline.
    if (IsCurve() || (type == Code(CompType::FilledPolygon) && m_fill)) {
        CDPoint c[4];
        RectCorners(rect, c);
        const CDPoint own(IntCentre(rect));
        for (CDPoint& p : c) {
            RotateDPoint(angle, ownRadian ? CDPoint(centre) : own, p);
            test.push_back(p.ToPoint());
        }
    } else {
        for (const CDPoint& p : MappedPoints(rect, angle, centre, ownRadian))
            test.push_back(p.ToPoint());
    }
    // A filled ellipse is hit anywhere inside, an unfilled one near its curve.
    if (CodeIn(type, CompType::Ellipse, CompType::FilledEllipse))
        return m_fill ? IsPointInEllipse(test.data(), point) : IsPointNearEllipse(test.data(), point);
    // For an arc, the whole rectangle counts as a hit, not just the curve.
    if (type == Code(CompType::Arc))
        return IsPointInRect(test.data(), point);
    // With a shared centre, type codes below Rectangle are tested by their outline even when the
    // fill flag is set.
    const bool areaTypes = ownRadian ? type >= Code(CompType::Rectangle) : true;
    // The area test reads three points; fewer fall back to the outline.
    if (m_fill && areaTypes && test.size() >= 3)
        return IsPointInRect(test.data(), point);
    for (size_t i = 1; i < test.size(); ++i)
        if (IsPointNearLine(test[i - 1], test[i], point, 5))
            return true;
    // The side from the last point back to the first is tested apart, since the loop joins
    // neighbours only. Lines and polylines have no such side, and with a shared centre the filled
    // types are left out as well.
    const bool closes = ownRadian ? CodeIn(type, CompType::Rectangle, CompType::Polygon)
                                  : CodeIn(type, CompType::Rectangle, CompType::FilledRectangle,
                                           CompType::Polygon, CompType::FilledPolygon);
    return closes && test.size() >= 2 && IsPointNearLine(test.back(), test.front(), point, 5);
}

// ---- storage

void CDrawBase::DoSave(std::ostream& out) {
    CDrawObject::DoSave(out);
    // Load reads the same order back: this style line, the count, then one line with the
    // coordinate pairs. The order cannot change without making saved blocks unreadable.
    out << std::to_string(m_fill) << ' ' << std::to_string(m_lineThick) << ' ' << std::to_string(m_lineStyle) << ' '
        << std::to_string(m_lineColor) << ' ' << std::to_string(m_fillColor) << "\n";
    const int n = Count();
    out << std::to_string(n) << "\n";
    // No line is written for an empty list, and Load expects none when the count is 0.
    if (n > 0) {
        for (int i = 0; i < n; ++i)
            out << Number(m_points[size_t(i)].x) << ' ' << Number(m_points[size_t(i)].y) << ' ';
        out << "\n";
    }
    AddEndFlag(out);
}

bool CDrawBase::Load(CRWFileEx& file) {
    if (!CDrawObject::Load(file))
        return false;
    CBlockReader reader(file);
    // A block that ends early is accepted with what was read so far, while a file that breaks off
    // fails. The same rule holds at the count and at the points.
    if (!reader.Next())
        return reader.EndFound();
    // Read into locals first, so a line that does not parse leaves the shape's members unchanged.
    int fill;
    int16_t thick, style;
    unsigned long lineColor, fillColor;
    if (!(reader.Line() >> fill >> thick >> style >> lineColor >> fillColor))
        return false;
    m_fill = fill, m_lineThick = thick, m_lineStyle = style;
    m_lineColor = vexa::ui::COLORREF(lineColor), m_fillColor = vexa::ui::COLORREF(fillColor);
    int count = 0;
    const int r = reader.Value(count);
    if (r != 1)
        return r == 0;
    if (count <= 0) {
        // The cast picks between the two SetPointArray overloads; a bare nullptr would fit both.
        SetPointArray(static_cast<const CDPoint*>(nullptr), 0);
    } else {
        if (!reader.Next())
            return reader.EndFound();
        // Capped before the list is allocated, so a damaged count cannot ask for huge memory, and
        // the size still fits the short that SetPointArray takes.
        count = std::min(count, 32767);
        std::vector<CDPoint> points(static_cast<size_t>(count));
        for (CDPoint& p : points) {
            if (!(reader.Line() >> p.x >> p.y))
                return false;
            p = CDPoint(PageCoordinate(p.x), PageCoordinate(p.y));
        }
        SetPointArray(points.data(), short(count));
    }
    // Leaves the file behind this block for the next reader. The answer is not used, so a missing
    // end mark does not fail the load.
    reader.SkipToEnd();
    return true;
}

void CDrawBase::DoSaveXml(CMarkup& xml) {
    CDrawObject::DoSaveXml(xml);
    xml.AddElem("Fill", m_fill ? 1 : 0);
    xml.AddElem("LineThick", int(m_lineThick));
    xml.AddElem("LineStyle", int(m_lineStyle));
    // Colours go through int both ways; LoadXml casts back to COLORREF and regains the same bits.
    xml.AddElem("CrLine", static_cast<int>(m_lineColor));
    xml.AddElem("CrFill", static_cast<int>(m_fillColor));
    xml.AddElem("PointNumbers");
    xml.IntoElem();
    for (int i = 0; i < Count(); ++i) {
        xml.AddElem("PointNumber");
        xml.IntoElem();
        xml.AddElem("Pointsx", m_points[size_t(i)].x);
        xml.AddElem("Pointsy", m_points[size_t(i)].y);
        xml.OutOfElem();
    }
    xml.OutOfElem();
}

bool CDrawBase::LoadXml(CMarkup& xml) {
    if (!CDrawObject::LoadXml(xml))
        return false;
    int fill, thick, style, line, fillColor;
    if (!xml.GetData("Fill", fill) || !xml.GetData("LineThick", thick) || !xml.GetData("LineStyle", style) ||
        !xml.GetData("CrLine", line) || !xml.GetData("CrFill", fillColor))
        return false;
    // A fill value other than 1 loads as unfilled, whereas the text form takes any nonzero value
    // as filled.
    m_fill = fill == 1;
    m_lineThick = int16_t(thick), m_lineStyle = int16_t(style);
    m_lineColor = vexa::ui::COLORREF(line), m_fillColor = vexa::ui::COLORREF(fillColor);
    if (xml.FindElem("PointNumbers") && xml.IntoElem()) {
        std::vector<CDPoint> points;
        // Stops at 32767 points, the largest count a short can hold.
        while (xml.FindElem("PointNumber") && points.size() < 32767) {
            xml.IntoElem();
            CDPoint p;
            // A point missing a coordinate is passed over.
            if (xml.GetData("Pointsx", p.x) && xml.GetData("Pointsy", p.y))
                points.emplace_back(PageCoordinate(p.x), PageCoordinate(p.y));
            // Runs for skipped points too: the markup position must return to the list level
            // before the next PointNumber is looked for.
            xml.OutOfElem();
        }
        xml.OutOfElem();
        // With no usable point the present points and rectangle stay, and the load still succeeds.
        if (!points.empty())
            SetPointArray(points.data(), short(points.size()));
    }
    return true;
}
