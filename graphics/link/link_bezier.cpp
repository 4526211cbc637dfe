/*
 * Keeps a link as a list of points in map units and draws a smooth curve through them.
 * CalcActivePoints scales the points into m_activePoints, FigureGraphicsPath turns those into a
 * path, and drawing, hit tests and bounds work from that path. OnDraw leaves its curve in m_path
 * for later queries, while the hit tests and RecalcBounds use local paths. m_activePoints is
 * shared and holds the zoom of the last call, so it is refilled before use. A change of shape
 * calls for RecalcBounds, since the hit test starts from the stored rectangle. Ids and vertexes
 * run parallel to the points.
 */
#include "graphics/link/link_bezier.h"

#include "core/text/stl_helper.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/geometry/point_handles.h"
#include "graphics/kinds.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/map_version.h"
#include "graphics/storage/point_list_record.h"
#include "graphics/storage/rw_file_ex.h"
#include "networkmodel/path/routing_path.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/pen.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::GraphicsPath;
using vexa::ui::Pen;
using vexa::ui::PointF;

namespace {

constexpr vexa::ui::COLORREF kGlueColour = 0xFF0000;     // blue
constexpr vexa::ui::COLORREF kHandleColour = 0x00FF00; // green

CPoint Unscaled(CPoint p, double zoom) {
    return CPoint(TruncateToInt(p.x / zoom), TruncateToInt(p.y / zoom));
}

// The point at distance from end, a quarter turn off start -> end, truncated to integers.
CPoint PerpendicularOf(CPoint start, CPoint end, double distance) {
    PointF r;
    GetPerpendicularPoint(r, PointF(float(start.x), float(start.y)), PointF(float(end.x), float(end.y)),
                          distance);
    return CPoint(TruncateToInt(r.X), TruncateToInt(r.Y));
}

// Curve points compare by their differences truncated: points less than a unit apart are one key.
struct CurvePointLess {
    bool operator()(const PointF& a, const PointF& b) const {
        const int dx = TruncateToInt(double(a.X) - double(b.X));
        if (dx != 0)
            return dx < 0;
        return TruncateToInt(double(a.Y) - double(b.Y)) < 0;
    }
};

// A hop line as written: "cur next type nextHopType in out", one space between fields, any of the names
// empty (the line's trailing spaces are trimmed on reading). Split at single spaces when that gives no
// more than the six fields, so an empty name keeps its place; else read as words.
void ReadHopLine(std::istringstream& line, RoutingHop& hop) {
    // Example: "A B 1 2  Gi0" splits into six fields with an empty fifth, so Gi0 lands in outIntf;
    // reading words would put it in inIntf.
    std::vector<std::string> fields;
    StlHelper::splitStringAllowedEmpty(line.str(), " ", fields);
    if (fields.size() > 6) {
        line >> hop.curDevice >> hop.nextDevice >> hop.type >> hop.nextHopType >> hop.inIntf >> hop.outIntf;
        return;
    }
    fields.resize(6);
    const auto number = [](const std::string& field, int& value) {
        std::istringstream in(field);
        int read;
        if (in >> read)
            value = read;
    };
    hop.curDevice = fields[0];
    hop.nextDevice = fields[1];
    number(fields[2], hop.type);
    number(fields[3], hop.nextHopType);
    hop.inIntf = fields[4];
    hop.outIntf = fields[5];
}

// A run of raw curve points (Bézier segments when they come in threes) as a path of its own.
GraphicsPath RunPath(const std::vector<PointF>& run) {
    // A chain of Bézier segments has 3n + 1 points: 4 or 7 points become one or two segments, 5 or
    // 6 are joined by straight lines, and fewer than 2 give an empty path.
    GraphicsPath path;
    if (run.size() >= 4 && (run.size() - 1) % 3 == 0)
        path.AddBeziers(run.data(), static_cast<int>(run.size()));
    else if (run.size() >= 2)
        path.AddLines(run.data(), static_cast<int>(run.size()));
    return path;
}

} // namespace

CLinkBezier::CLinkBezier(int16_t type) : CCompLink(type) {}

CLinkBezier::~CLinkBezier() {
    ReleaseExtraData();
}

void CLinkBezier::ReleaseExtraData() {
    // The fields are cleared before the data goes, so a deleter that reaches back to this link
    // finds nothing to free a second time.
    void* data = m_extraData;
    const ExtraDataDeleter deleter = m_extraDeleter;
    m_extraData = nullptr;
    m_extraDeleter = nullptr;
    if (data) {
        // Without a deleter the data is taken to be a RoutingPath; data of another type must be
        // handed over with its own deleter.
        if (deleter)
            deleter(data);
        else
            delete static_cast<RoutingPath*>(data);
    }
}

void CLinkBezier::SetExtraData(void* data, ExtraDataDeleter deleter) {
    // Passing the pointer already held changes only its deleter; freeing it here would leave the
    // link with a dead pointer. Otherwise the old data is freed before the new is stored, and the
    // link owns what it is given.
    if (data != m_extraData) {
        ReleaseExtraData();
        OnExtraDataReleased();
    }
    m_extraData = data;
    m_extraDeleter = deleter;
}

// ---- points

void CLinkBezier::CalcActivePoints(double zoom) {
    ScalePointsTruncated(m_points, zoom, m_activePoints);
}

void CLinkBezier::FitLinkListsToPoints() {
    // Entries beyond the last point are dropped and missing ones are filled with id 0, a free end,
    // and vertex 0: three points with two ids get a third entry 0, 0.
    std::vector<uint32_t> ids = GetLinkIDs();
    ids.resize(m_points.size(), 0);
    SetLinkIDs(std::move(ids));
    GetLinkVertexes().resize(m_points.size(), 0);
}

void CLinkBezier::SetPointArray(const std::vector<CPoint>& points) {
    m_points = points;
    m_activePoints = points;
    SetLinkIDs(std::vector<uint32_t>(points.size(), 0));
    GetLinkVertexes().assign(points.size(), -1);
    RecalcBounds();
}

int CLinkBezier::GetPathPoint(double* out, int max) const {
    const std::vector<PointF>& pts = m_path.Points();
    // A null buffer asks for the number of points. Otherwise out must hold two doubles per point
    // written, and a negative max writes nothing. The coordinates are in the units of the zoom
    // m_path was last built with.
    if (!out)
        return static_cast<int>(pts.size());
    const int n = std::min(std::max(max, 0), static_cast<int>(pts.size()));
    for (int i = 0; i < n; ++i) {
        out[2 * i] = pts[size_t(i)].X;
        out[2 * i + 1] = pts[size_t(i)].Y;
    }
    return n;
}

// ---- the curve

void CLinkBezier::AddCurveToPath(GraphicsPath& path, const std::vector<int>& indices, double zoom) const {
    std::vector<CPoint> pts;
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= m_activePoints.size())
            continue;
        const CPoint p = m_activePoints[size_t(index)];
        // Neighbours that fall on the same pixel count once: (10, 10) and (11, 10) at zoom 0.5
        // both become (5, 5), and with nothing else in the list no curve is added.
        if (pts.empty() || pts.back() != p)
            pts.push_back(p);
    }
    if (pts.size() < 2)
        return;
    const double bulge = m_camber * zoom;
    const CPoint mid((pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2);
    // For A, B, A the list becomes A, plus, B, minus, A. With A at (0, 0), B at (100, 0), camber
    // 30 and zoom 1 the added points lie 30 to either side of (50, 0). The later position is
    // filled first, so that the insertion does not shift the earlier one.
    if (pts.size() >= 3 && pts[0] == pts[2]) {
        // Out and back over the same segment: an oval around it.
        const CPoint plus = PerpendicularOf(pts[0], mid, bulge);
        const CPoint minus = PerpendicularOf(pts[0], mid, -bulge);
        pts.insert(pts.begin() + 2, minus);
        pts.insert(pts.begin() + 1, plus);
    } else if (pts.size() == 2 && m_camber != 0) {
        // Two points alone bow out to one side at their middle; with camber 0 they stay a straight
        // line.
        pts.insert(pts.begin() + 1, PerpendicularOf(pts[0], mid, bulge));
    }
    std::vector<vexa::ui::Point> gp;
    gp.reserve(pts.size());
    for (const CPoint& p : pts)
        gp.emplace_back(p.x, p.y);
    // Opens a new figure, so several calls on one path stay separate curves instead of being
    // joined.
    path.StartFigure();
    path.AddCurve(gp.data(), static_cast<int>(gp.size()), m_tension);
}

void CLinkBezier::FigureGraphicsPath(GraphicsPath& path, double zoom) {
    if (m_points.empty())
        return;
    CalcActivePoints(zoom);
    path.Reset();
    std::vector<int> all(m_points.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    AddCurveToPath(path, all, zoom);
}

GraphicsPath CLinkBezier::ArrowCapPath(double zoom) {
    const float s = static_cast<float>(std::min(zoom, 1.0));
    // The triangle lies back along the line from its end: at zoom 1 the tip is 15 back and the
    // base 23, 6 wide; at zoom 0.5 these are 7.5, 11.5 and 3.
    const PointF tri[] = {{0, -15 * s}, {-3 * s, -23 * s}, {3 * s, -23 * s}};
    GraphicsPath cap;
    cap.AddPolygon(tri, 3);
    return cap;
}

void CLinkBezier::RecalcBounds() {
    GraphicsPath path;
    FigureGraphicsPath(path, 1.0);
    path.Flatten(nullptr, m_flatness);
    vexa::ui::Rect bounds;
    path.GetBounds(&bounds);
    // The margin covers the pen's width and a little more for hits beside the line: thickness 1
    // gives 4 on every side.
    const int grow = GetLineThick() + 3;
    SetNormalRect(CRect(bounds.X - grow, bounds.Y - grow, bounds.X + bounds.Width + grow,
                        bounds.Y + bounds.Height + grow));
}

// ---- drawing

void CLinkBezier::OnDraw(CDC* dc, double zoom, short mode) {
    if (IsDeleted() || !dc)
        return;
    if (mode == Code(DrawMode::Outline)) {
        CCompBase::OnDraw(dc, zoom, mode);
        return;
    }
    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighSpeed);
    // The pen thins with the zoom but does not grow: thickness 2 is 1 wide at zoom 0.5 and still 2
    // at zoom 3.
    const float width = static_cast<float>(zoom >= 1 ? GetLineThick() : GetLineThick() * zoom);
    Pen pen(vexa::ui::Color::FromCOLORREF(GetLineColor()), width);
    pen.SetDashStyle(static_cast<vexa::ui::DashStyle>(GetLineStyle()));
    // Built in the member, since GetPathPoint and a subclass's label read it after the drawing.
    FigureGraphicsPath(m_path, zoom);
    m_path.Flatten(nullptr, m_flatness);
    const GraphicsPath capPath = ArrowCapPath(zoom);
    const vexa::ui::CustomLineCap cap(&capPath, nullptr, vexa::ui::LineCapFlat, 0);
    pen.SetCustomEndCap(&cap);
    // The arrow sits at the last point and the round anchor at the first, whatever arrow styles
    // the base stores.
    pen.SetStartCap(vexa::ui::LineCapRoundAnchor);
    graphics.DrawPath(&pen, &m_path);
}

vexa::ui::RectF CLinkBezier::DrawTextBox(vexa::ui::Graphics& graphics, const std::string& text,
                                         const vexa::ui::Font& font, PointF topLeft, vexa::ui::COLORREF back) {
    vexa::ui::RectF bounds;
    graphics.MeasureString(text, &font, topLeft, &bounds);
    const vexa::ui::SolidBrush fill(vexa::ui::Color::FromCOLORREF(back));
    const vexa::ui::SolidBrush ink(vexa::ui::Color(0, 0, 0));
    graphics.FillRectangle(&fill, bounds);
    graphics.DrawString(text, &font, topLeft, &ink);
    return bounds;
}

bool CLinkBezier::DrawForSel(CDC* dc, double zoom, bool) {
    if (IsDeleted() || !dc)
        return true;
    const bool printing = dc->IsPrinting();
    vexa::ui::CBrush previous;
    if (!printing)
        previous = dc->SelectObject(vexa::ui::CBrush(kHandleColour));
    CalcActivePoints(zoom);
    for (const CPoint& p : m_activePoints)
        dc->Rectangle(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
    if (!printing)
        dc->SelectObject(previous);
    return true;
}

void CLinkBezier::DrawGluePoints(CDC* dc, double zoom) {
    if (!dc)
        return;
    const vexa::ui::CPen previous = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, kGlueColour));
    CalcActivePoints(zoom);
    for (const CPoint& p : m_activePoints)
        DrawGluePoint(dc, p);
    dc->SelectObject(previous);
}

// ---- hit tests

bool CLinkBezier::IsPointInPath(const CPoint& point, const GraphicsPath& path, const Pen& pen) {
    return IsNearPathOutline(path, pen, point);
}

bool CLinkBezier::IsPointIn(CPoint point, double zoom) {
    if (!CCompBase::IsPointIn(point, zoom))
        return false;
    GraphicsPath path;
    FigureGraphicsPath(path, zoom);
    path.Flatten(nullptr, m_flatness);
    const Pen pen(vexa::ui::Color(0, 0, 0), static_cast<float>(GetLineThick() * zoom));
    return IsPointInPath(point, path, pen);
}

std::pair<unsigned, unsigned> CLinkBezier::GetEndPoints(CPoint point, double zoom) {
    GraphicsPath curve;
    FigureGraphicsPath(curve, zoom);
    const Pen pen(vexa::ui::Color(0, 0, 0), static_cast<float>(GetLineThick() * zoom));
    // FigureGraphicsPath has just scaled m_activePoints to this zoom, so they can be looked up
    // among the curve's points. Where two points coincide, the first one's id is kept.
    std::map<PointF, unsigned, CurvePointLess> anchors;
    const std::vector<uint32_t>& ids = GetLinkIDs();
    for (size_t i = 0; i < m_activePoints.size() && i < ids.size(); ++i)
        anchors.emplace(PointF(float(m_activePoints[i].x), float(m_activePoints[i].y)), ids[i]);

    // The curve is cut at the link's own points and each piece is tested alone. With ids 5, 7, 9
    // and the raw points A c c B c c C, a hit between B and C answers 7 and 9. The curve stays
    // unflattened until it is cut, because the cuts are found by the points it was built from.
    const std::vector<PointF>& pts = curve.Points();
    std::vector<PointF> run;
    bool haveAnchor = false;
    unsigned previousId = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        run.push_back(pts[i]);
        const auto anchor = anchors.find(pts[i]);
        if (anchor == anchors.end())
            continue;
        if (haveAnchor) {
            if (i + 1 < pts.size() && pts[i + 1] == pts[i])
                run.push_back(pts[i + 1]);
            GraphicsPath section = RunPath(run);
            section.Flatten(nullptr, m_flatness);
            if (IsPointInPath(point, section, pen))
                return {previousId, anchor->second};
        }
        // The anchor that closes one piece also opens the next, so the pieces meet without a gap.
        haveAnchor = true;
        previousId = anchor->second;
        run.clear();
        run.push_back(i > 0 && pts[i - 1] == pts[i] ? pts[i - 1] : pts[i]);
    }
    return {0, 0};
}

short CLinkBezier::GetHitInfo(CPoint point, double zoom, int& code) {
    if (IsDeleted())
        return 0;
    // Cleared first, so a miss does not leave the vertex of an earlier hit for OnAdjustVertex to
    // move.
    SetHitVertex(-1);
    CalcActivePoints(zoom);
    const int vertex = HitPointHandle(m_activePoints, point);
    if (vertex < 0)
        return 0;
    SetHitVertex(static_cast<int16_t>(std::min(vertex, 32767)));
    code = -3;
    return 2;
}

// ---- editing

bool CLinkBezier::GetGluePoints(CPoint* out, double zoom) {
    CalcActivePoints(zoom);
    // The buffer needs room for one entry per point of the curve, not just for the two ends.
    std::copy(m_activePoints.begin(), m_activePoints.end(), out);
    return true;
}

void CLinkBezier::SetGluePoint(int index, CPoint point, double zoom) {
    if (index < 0 || static_cast<size_t>(index) >= m_points.size())
        return;
    // The screen position goes back to map units with the fraction cut off: (15, 9) at zoom 2 is
    // stored as (7, 4).
    m_points[size_t(index)] = Unscaled(point, zoom);
    RecalcBounds();
}

CRect CLinkBezier::OnAdjustVertex(CPoint point, double zoom) {
    CRect answer = GetRealRect(zoom);
    const int vertex = GetHitVertex();
    if (vertex < 0 || static_cast<size_t>(vertex) >= m_points.size())
        return answer;
    m_points[size_t(vertex)] = Unscaled(point, zoom);
    RecalcBounds();
    const CRect after = GetRealRect(zoom);
    answer.UnionRect(CRect(answer), after);
    return answer;
}

CRect CLinkBezier::OnOffset(int dx, int dy, double zoom) {
    const CRect before = GetRealRect(zoom);
    const int ix = TruncateToInt(dx / zoom), iy = TruncateToInt(dy / zoom);
    for (CPoint& p : m_points) {
        p.x += ix;
        p.y += iy;
    }
    // A shift leaves the shape as it is, so the rectangle is moved along instead of being worked
    // out from the curve.
    CRect r = GetOriginalRect();
    r.OffsetRect(ix, iy);
    SetNormalRect(r);
    CalcActivePoints(zoom);
    CRect moved = before;
    moved.OffsetRect(dx, dy);
    CRect answer;
    answer.UnionRect(before, moved);
    return answer;
}

int CLinkBezier::CopyObject(const CDrawObject* source, bool copyId) {
    CCompLink::CopyObject(source, copyId);
    // The extra data is not taken over: each link frees its own, and a shared pointer would be
    // freed twice.
    if (const auto* link = dynamic_cast<const CLinkBezier*>(source)) {
        m_tension = link->m_tension;
        m_arrowType = link->m_arrowType;
        m_camber = link->m_camber;
        m_points = link->m_points;
        m_activePoints = link->m_activePoints;
    }
    return 1;
}

// ---- records

bool CLinkBezier::Load(CRWFileEx& file) {
    if (!CCompLink::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    float tension;
    if (!(line >> tension))
        return false;
    m_tension = tension;
    // Up to version 8 the line holds the tension alone, and the camber keeps the value it had.
    if (GetCurrentMapVersion() > 8) {
        int camber;
        if (!(line >> camber))
            return false;
        m_camber = camber;
    }

    if (!ReadLine(file, line, endFound))
        return endFound;
    m_points.clear();
    // The marker '!' written for an empty list does not parse as a number, so the list stays
    // empty.
    for (int x, y; line >> x >> y;)
        m_points.emplace_back(PageCoordinate(x), PageCoordinate(y));

    if (!ReadLine(file, line, endFound))
        return endFound;
    std::vector<uint32_t> ids;
    std::vector<int32_t>& vertexes = GetLinkVertexes();
    vertexes.clear();
    for (uint32_t id; link_record::ReadU32(line, id);) {
        int vertex;
        if (!(line >> vertex))
            break;
        ids.push_back(id);
        vertexes.push_back(vertex);
    }
    // The points must be read by now: the fitting takes their number as the length of both lists,
    // and the bounds come from them.
    SetLinkIDs(std::move(ids));
    FitLinkListsToPoints();
    RecalcBounds();

    // A link without a routing path has its end flag here, which still makes a full record and
    // answers true.
    if (!ReadLine(file, line, endFound))
        return endFound;
    int hopCount = 0;
    if (line >> hopCount) {
        // Attached at once, so that a list cut short is still owned.
        SetExtraData(new RoutingPath(OVGuid2(0)), nullptr);
        RoutingPath* path = GetStoredPath();
        for (int i = 0; i < hopCount; ++i) {
            if (!ReadLine(file, line, endFound))
                return endFound;
            RoutingHop hop;
            ReadHopLine(line, hop);
            path->addHop(hop);
        }
    }
    // Skips to the end flag, so that a subclass's own block, or the next record, starts where it
    // is expected.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CLinkBezier::LoadXml(CMarkup& xml) {
    if (!CCompLink::LoadXml(xml))
        return false;
    double tension;
    int camber;
    if (!xml.GetData("Tension", tension) || !xml.GetData("Camber", camber))
        return false;
    m_tension = static_cast<float>(tension);
    m_camber = camber;

    if (!ReadPointList(xml, m_points))
        return false;

    if (!xml.FindElem("LinkCompIDs"))
        return false;
    std::vector<uint32_t> ids;
    std::vector<int32_t>& vertexes = GetLinkVertexes();
    vertexes.clear();
    xml.IntoElem();
    while (xml.FindElem("LinkCompID")) {
        xml.IntoElem();
        long long id;
        int vertex;
        // An entry lacking either value is left out whole, which keeps ids and vertexes in step.
        if (xml.GetData("LinkCompIDs", id) && xml.GetData("LinkVertexes", vertex)) {
            ids.push_back(static_cast<uint32_t>(id));
            vertexes.push_back(vertex);
        }
        xml.OutOfElem();
    }
    xml.OutOfElem();
    SetLinkIDs(std::move(ids));
    FitLinkListsToPoints();
    return true;
}

void CLinkBezier::DoSave(std::ostream& out) {
    CCompLink::DoSave(out);
    link_record::PutDefault(out, m_tension);
    out << ' ';
    link_record::Put(out, m_camber);
    out << '\n';
    // An empty line would be passed over when read, and the ids would be taken for points.
    if (m_points.empty())
        out << '!';
    for (const CPoint& p : m_points) {
        link_record::Put(out, p.x);
        out << ' ';
        link_record::Put(out, p.y);
        out << ' ';
    }
    out << '\n';
    const std::vector<uint32_t>& ids = GetLinkIDs();
    const std::vector<int32_t>& vertexes = GetLinkVertexes();
    if (ids.empty())
        out << '!';
    for (size_t i = 0; i < ids.size(); ++i) {
        link_record::Put(out, ids[i]);
        out << ' ';
        link_record::Put(out, i < vertexes.size() ? vertexes[i] : -1);
        out << ' ';
    }
    out << '\n';
    if (const RoutingPath* path = GetStoredPath()) {
        const RoutingHopList hops = path->getHopList();
        link_record::Put(out, hops.size());
        out << '\n';
        for (const RoutingHop& hop : hops) {
            // Single spaces between the fields mark the place of an empty name for ReadHopLine.
            out << hop.curDevice << ' ' << hop.nextDevice << ' ';
            link_record::Put(out, hop.type);
            out << ' ';
            link_record::Put(out, hop.nextHopType);
            out << ' ' << hop.inIntf << ' ' << hop.outIntf << " \n";
        }
    }
    AddEndFlag(out);
}

void CLinkBezier::DoSaveXml(CMarkup& xml) {
    // The routing hops go into the text record only; this form holds the curve and its ties.
    CCompLink::DoSaveXml(xml);
    xml.AddElem("Tension", static_cast<double>(m_tension));
    xml.AddElem("Camber", m_camber);
    WritePointList(xml, m_points);
    xml.AddElem("LinkCompIDs");
    xml.IntoElem();
    const std::vector<uint32_t>& ids = GetLinkIDs();
    const std::vector<int32_t>& vertexes = GetLinkVertexes();
    for (size_t i = 0; i < ids.size(); ++i) {
        xml.AddElem("LinkCompID");
        xml.IntoElem();
        xml.AddElem("LinkCompIDs", link_record::AsSigned(ids[i]));
        xml.AddElem("LinkVertexes", i < vertexes.size() ? vertexes[i] : -1);
        xml.OutOfElem();
    }
    xml.OutOfElem();
}
