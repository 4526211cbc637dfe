/*
 * Draws, edits, hit-tests and stores a spline whose points are held twice: in page units, which
 * are edited and saved, and scaled to a zoom, which handles and paths use. The scaled set belongs
 * to whichever zoom was asked for last, so users rebuild it with CalcActivePoints first. Bounds,
 * drawing and hit tests get their path from FigureGraphicsPath and flatten it before use. Dragging
 * a handle takes two calls: GetHitInfo stores the vertex, then OnAdjustVertex moves it. Both
 * loaders fill the points but leave the rectangle as the base record gave it.
 */
#include "graphics/shape/comp_curve.h"

#include "graphics/geometry/int_convert.h"
#include "graphics/geometry/point_handles.h"
#include "graphics/kinds.h"
#include "graphics/shape/comp_area.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/point_list_record.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::GraphicsPath;
using vexa::ui::Pen;

namespace {

constexpr vexa::ui::COLORREF kOutlineColour = vexa::ui::RGB(0, 164, 0);

// A style read from a record may be any integer, so one outside 0 to 4 becomes solid instead of an
// invalid enum value: 3 is kept, 7 and -1 draw solid.
void SetDashOf(Pen& pen, int style) {
    pen.SetDashStyle(style >= 0 && style <= 4 ? static_cast<vexa::ui::DashStyle>(style)
                                              : vexa::ui::DashStyleSolid);
}

} // namespace

CCompCurve::CCompCurve(CRect) : CCompBase(kType) {}

// ---- geometry

void CCompCurve::SetPointArray(const std::vector<CPoint>& points) {
    m_points = points;
    m_screenPoints = points;
    RecalcBounds();
}

// Always scales from the page points, never from the previous screen points, so truncation does
// not build up over repeated zoom changes.
void CCompCurve::CalcActivePoints(double zoom) {
    ScalePointsTruncated(m_points, zoom, m_screenPoints);
}

// As a side effect the screen points are left at this zoom. Without points the path is not even
// reset, so callers check for an empty list before they use the result.
void CCompCurve::FigureGraphicsPath(GraphicsPath& path, double zoom) {
    if (m_points.empty())
        return;
    CalcActivePoints(zoom);
    // OnDraw passes the same member path each time; without the reset every repaint would add one
    // more curve to it.
    path.Reset();
    std::vector<vexa::ui::Point> pts;
    pts.reserve(m_screenPoints.size());
    for (const CPoint& p : m_screenPoints)
        pts.emplace_back(p.x, p.y);
    if (m_closed)
        path.AddClosedCurve(pts.data(), static_cast<int>(pts.size()), m_tension);
    else
        path.AddCurve(pts.data(), static_cast<int>(pts.size()), m_tension);
}

// The curve can bulge beyond its points, so the box is measured on the flattened path and not on
// the points. An empty curve keeps the rectangle it had.
void CCompCurve::RecalcBounds() {
    if (m_points.empty())
        return;
    GraphicsPath path;
    FigureGraphicsPath(path, 1.0);
    path.Flatten(nullptr, m_flatness);
    vexa::ui::RectF bounds;
    path.GetBounds(&bounds);
    // Outward to whole units, so the rectangle holds every flattened point.
    CRect r(static_cast<int32_t>(std::floor(bounds.X)), static_cast<int32_t>(std::floor(bounds.Y)),
            static_cast<int32_t>(std::ceil(bounds.X + bounds.Width)),
            static_cast<int32_t>(std::ceil(bounds.Y + bounds.Height)));
    // A damaged page may give any thickness: held within the page, the sides stay in range.
    const int grow = PageCoordinate(m_lineThick) + 3;
    // With thickness 2 the margin is 5: bounds from 10.2 to 20.5 widen to 10 and 21, then to 5 and
    // 26.
    r.InflateRect(grow, grow);
    SetNormalRect(r);
}

CRect CCompCurve::GetRealRect(double zoom) {
    return CompAreaRealRect(*this, zoom);
}

// The offset arrives in screen units and is cut to whole page units: at zoom 2 a dx of 5 moves the
// points by 2. The answer joins the old area with one shifted by the full dx and dy, which also
// covers the slightly shorter move.
CRect CCompCurve::OnOffset(int dx, int dy, double zoom) {
    const CRect r0 = GetRealRect(zoom);
    const int ix = TruncateToInt(dx / zoom), iy = TruncateToInt(dy / zoom);
    for (CPoint& p : m_points)
        p.Offset(ix, iy);
    // A shift does not change the curve's shape, so the rectangle moves along with the points and
    // no path has to be built.
    CRect r = GetOriginalRect();
    r.OffsetRect(ix, iy);
    SetNormalRect(r);
    CalcActivePoints(zoom);
    CRect moved = r0;
    moved.OffsetRect(dx, dy);
    CRect answer;
    answer.UnionRect(r0, moved);
    return answer;
}

// Moves the vertex stored by the last GetHitInfo. The index is checked against the current count
// because the points may have been replaced since; when it does not fit, or the zoom is not
// positive, nothing changes and the current area is returned.
CRect CCompCurve::OnAdjustVertex(CPoint point, double zoom) {
    CRect answer = GetRealRect(zoom);
    const int vertex = GetHitVertex();
    if (vertex < 0 || vertex >= GetPointCount() || zoom <= 0)
        return answer;
    m_points[size_t(vertex)] = CPoint(TruncateToInt(point.x / zoom), TruncateToInt(point.y / zoom));
    RecalcBounds();
    // The area was first taken before the move; adding the new one makes the repaint both erase
    // the old curve and show the new one.
    answer |= GetRealRect(zoom);
    return answer;
}

// ---- drawing and hit tests

void CCompCurve::OnDraw(CDC* dc, double zoom, short mode) {
    if (IsDeleted() || !dc)
        return;
    if (mode == Code(DrawMode::Outline)) {
        const vexa::ui::CPen pen(vexa::ui::PS_DOT, 1, kOutlineColour);
        const vexa::ui::CPen previousPen = dc->SelectObject(pen);
        // The hollow brush keeps the dotted rectangle from painting over what lies inside it.
        const vexa::ui::GdiObject previousBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
        dc->Rectangle(GetNormalRect(zoom));
        if (!dc->IsPrinting()) {
            dc->SelectObject(previousPen);
            dc->SelectObject(previousBrush);
        }
        return;
    }
    if (m_points.empty())
        return;
    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
    // The mask drops the top byte of the stored colour. The width shrinks below zoom 1 but does
    // not grow above it: thickness 4 draws 2 wide at zoom 0.5 and 4 wide at zoom 3.
    Pen pen(vexa::ui::Color::FromCOLORREF(m_lineColor & 0xFFFFFF),
            static_cast<float>(zoom < 1 ? m_lineThick * zoom : m_lineThick));
    SetDashOf(pen, m_lineStyle);
    FigureGraphicsPath(m_path, zoom);
    m_path.Flatten(nullptr, m_flatness);
    graphics.DrawPath(&pen, &m_path);
    // Filling depends on the fill flag alone, not on m_closed, and uses the same flattened path as
    // the outline.
    if (IsFill()) {
        const vexa::ui::SolidBrush brush(vexa::ui::Color::FromCOLORREF(m_fillColor & 0xFFFFFF));
        graphics.FillPath(&brush, &m_path);
    }
}

bool CCompCurve::DrawForSel(CDC* dc, double zoom, bool) {
    if (IsDeleted() || !dc)
        return true;
    const vexa::ui::CBrush previous = dc->SelectObject(vexa::ui::CBrush(vexa::ui::RGB(0, 255, 0)));
    CalcActivePoints(zoom);
    // The handles are 8 units wide at any zoom, because only their centres are scaled.
    for (const CPoint& p : m_screenPoints)
        dc->Rectangle(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
    if (!dc->IsPrinting())
        dc->SelectObject(previous);
    return true;
}

short CCompCurve::GetHitInfo(CPoint point, double zoom, int& code) {
    if (IsDeleted())
        return 0;
    // Forgets the earlier hit first, so that after a miss OnAdjustVertex finds no vertex to move.
    // The code argument is written only on a hit.
    SetHitVertex(-1);
    CalcActivePoints(zoom);
    const int vertex = HitPointHandle(m_screenPoints, point);
    if (vertex < 0)
        return 0;
    // The vertex is kept in 16 bits; uncapped, index 40000 would wrap to a negative number, which
    // means no hit.
    SetHitVertex(static_cast<int16_t>(std::min(vertex, 32767)));
    code = -3;
    return 2;
}

bool CCompCurve::IsPointIn(CPoint point, double zoom) {
    // The area test comes first, so the path is built and flattened only for points that pass it.
    if (!CompAreaIsPointIn(*this, point, zoom) || m_points.empty())
        return false;
    GraphicsPath path;
    FigureGraphicsPath(path, zoom);
    path.Flatten(nullptr, m_flatness);
    const Pen pen(vexa::ui::Color(0, 0, 0), static_cast<float>(zoom * m_lineThick));
    if (IsNearPathOutline(path, pen, point))
        return true;
    // Away from the outline, a point counts only if the curve is filled and the point lies inside
    // it.
    return IsFill() && path.IsVisible(vexa::ui::PointF(float(point.x), float(point.y)));
}

// ---- storage

bool CCompCurve::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // ReadLine fails both at the end flag and when no line is left. Returning endFound accepts a
    // record that ends early, with the remaining members unchanged, and rejects a file that breaks
    // off.
    if (!ReadLine(file, line, endFound))
        return endFound;
    float tension;
    int thick, style, fill, closed;
    uint32_t lineColor, fillColor;
    // Each field is stored as soon as it parses, and the first failure stops the chain, so a short
    // line keeps the values already held for the rest: "1.0 3" sets tension and thickness only.
    if (line >> tension && std::isfinite(tension)) {
        m_tension = tension;
        if (line >> thick) {
            m_lineThick = thick;
            if (line >> style) {
                m_lineStyle = style;
                if (link_record::ReadU32(line, lineColor)) {
                    m_lineColor = lineColor;
                    if (link_record::ReadU32(line, fillColor)) {
                        m_fillColor = fillColor;
                        if (line >> fill) {
                            SetFill(fill != 0);
                            if (line >> closed)
                                m_closed = closed != 0;
                        }
                    }
                }
            }
        }
    }
    if (!ReadLine(file, line, endFound))
        return endFound;
    m_points.clear();
    int x, y;
    // Stops at the first pair that does not parse: "10 20 30" gives one point, and the mark
    // written for an empty list gives none. Coordinates are limited like the thickness in
    // RecalcBounds.
    while (line >> x >> y)
        m_points.emplace_back(PageCoordinate(x), PageCoordinate(y));
    m_screenPoints = m_points;
    // Skips further lines of the record, so that the next object starts after this one's end flag.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompCurve::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    using link_record::Put;
    // The order of these values and of the two lines must match what Load reads, since nothing in
    // the text names them.
    link_record::PutLine(out, m_tension, m_lineThick, m_lineStyle, m_lineColor, m_fillColor, IsFill() ? 1 : 0,
                         m_closed ? 1 : 0);
    // Keeps the points line from being blank when there is nothing to list.
    if (m_points.empty())
        out << MapStorageHelper::STRING_SAVE_PREFIX_CHAR;
    for (const CPoint& p : m_points) {
        Put(out, p.x);
        out << ' ';
        Put(out, p.y);
        out << ' ';
    }
    out << '\n';
    AddEndFlag(out);
}

bool CCompCurve::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    double tension;
    int thick, style, fill, closed;
    long long lineColor, fillColor;
    // All seven values must be present before any member is assigned, so a missing element leaves
    // the curve's own settings as they were, unlike the field-by-field reading in Load.
    if (!xml.GetData("Tension", tension) || !xml.GetData("LineThick", thick) ||
        !xml.GetData("LineStyle", style) || !xml.GetData("clrLine", lineColor) ||
        !xml.GetData("clrFill", fillColor) || !xml.GetData("Fill", fill) || !xml.GetData("Closed", closed))
        return false;
    m_tension = std::isfinite(tension) ? static_cast<float>(tension) : m_tension;
    m_lineThick = thick;
    m_lineStyle = style;
    // Read as 64 bits and then narrowed, so signed and unsigned spellings agree: -1 and 4294967295
    // give the same colour.
    m_lineColor = static_cast<uint32_t>(lineColor);
    m_fillColor = static_cast<uint32_t>(fillColor);
    // Only 1 means set here and for Closed, while Load takes any nonzero number.
    SetFill(fill == 1);
    m_closed = closed == 1;
    m_points.clear();
    if (!ReadPointList(xml, m_points))
        return false;
    m_screenPoints = m_points;
    return true;
}

void CCompCurve::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    xml.AddElem("Tension", static_cast<double>(m_tension));
    xml.AddElem("LineThick", m_lineThick);
    xml.AddElem("LineStyle", m_lineStyle);
    xml.AddElem("clrLine", link_record::AsSigned(m_lineColor));
    xml.AddElem("clrFill", link_record::AsSigned(m_fillColor));
    xml.AddElem("Fill", IsFill() ? 1 : 0);
    xml.AddElem("Closed", m_closed ? 1 : 0);
    WritePointList(xml, m_points);
}

int CCompCurve::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CCompBase::CopyObject(source, copyId))
        return 0;
    // A source of another type still counts as copied, but only its base part is taken over.
    if (const auto* curve = dynamic_cast<const CCompCurve*>(source)) {
        m_lineThick = curve->m_lineThick;
        m_lineStyle = curve->m_lineStyle;
        m_lineColor = curve->m_lineColor;
        m_fillColor = curve->m_fillColor;
        SetFill(curve->IsFill());
        m_closed = curve->m_closed;
        m_points = curve->m_points;
        m_screenPoints = curve->m_screenPoints;
    }
    return 1;
}
