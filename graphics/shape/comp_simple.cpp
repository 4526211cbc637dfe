/*
 * Wraps a drawing object whose points live in a frame of their own, and translates between that
 * frame, the component's page rectangle and the screen. Drawing passes the scaled rectangle and
 * angle to the shape; editing goes the other way through ToShapeFrame. GetHitInfo must find a
 * vertex before OnAdjustVertex can drag it, because the shape remembers the hit. The shape should
 * be set before loading, since without one no shape data is taken from the record.
 */
#include "graphics/shape/comp_simple.h"

#include "graphics/drawing/draw_base.h"
#include "graphics/geometry/d_point.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/storage/map_storage_helper.h"

#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Writes the drawing object's own levels (no "OBJ" header) as part of the component's record; the writers
// are protected members of the drawing object, reached through a class derived from it.
struct ShapeRecord : CDrawBase {
    // Protected access demands that the member be named through ShapeRecord, but the resulting
    // pointer has the type of the base that declares it, so it can be applied to a CDrawBase that
    // is no ShapeRecord.
    static void Save(CDrawBase& shape, std::ostream& out) { (shape.*&ShapeRecord::DoSave)(out); }
    static void SaveXml(CDrawBase& shape, CMarkup& xml) { (shape.*&ShapeRecord::DoSaveXml)(xml); }
};

// The sum is taken in 64 bits because two sides of 2000000000 add up to more than 32 bits hold.
CPoint IntegerCentre(const CRect& r) {
    return CPoint(int32_t((int64_t(r.left) + r.right) / 2), int32_t((int64_t(r.top) + r.bottom) / 2));
}

// A negative point number counts as none. The buffer is sized from GetPointNumber and then cut to
// the count GetPoints reports.
std::vector<CDPoint> PointsOf(const CDrawBase& shape) {
    std::vector<CDPoint> points(size_t(std::max<short>(shape.GetPointNumber(), 0)));
    short count = 0;
    shape.GetPoints(points.data(), count);
    points.resize(size_t(count));
    return points;
}

} // namespace

CCompSimple::CCompSimple(int16_t type, CRect rect) : CCompBase(type) {
    CDrawObject::SetNormalRect(rect);
    SetBaseType(kBaseType);
}

CCompSimple::~CCompSimple() = default;

// The argument must not be the object already held: reset would delete it and keep the dangling
// pointer.
void CCompSimple::SetDrawBase(CDrawBase* shape) {
    m_shape.reset(shape);
}

// ---- records

bool CCompSimple::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    if (m_shape && !m_shape->Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // The shape has read its own level by now; this runs on to the component's closing flag, and a
    // file that ends before it makes the load fail.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CCompSimple::LoadXml(CMarkup& xml) {
    // Having no shape counts as success; a shape that cannot be read fails the whole component.
    return CCompBase::LoadXml(xml) && (!m_shape || m_shape->LoadXml(xml));
}

void CCompSimple::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    if (m_shape)
        ShapeRecord::Save(*m_shape, out);
    AddEndFlag(out);
}

void CCompSimple::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    if (m_shape)
        ShapeRecord::SaveXml(*m_shape, xml);
}

int CCompSimple::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    const auto* simple = dynamic_cast<const CCompSimple*>(source);
    // The copy mirrors the source, so a source without a shape, or of another kind, also removes
    // the one held here.
    if (!simple || !simple->m_shape) {
        m_shape.reset();
        return 1;
    }
    // An existing shape is reused, which keeps pointers from GetDrawBase valid across the copy.
    if (!m_shape)
        m_shape = std::make_unique<CDrawBase>(simple->m_shape->GetType());
    m_shape->CopyObject(simple->m_shape.get(), true);
    return 1;
}

// ---- geometry

CPoint CCompSimple::ToShapeFrame(CPoint point, double zoom) const {
    // Undo the turn drawing gives the shape about the centre of its screen rectangle.
    point = RotatePoint(-GetRadian(), IntegerCentre(GetNormalRect(zoom)), point);
    const CRect comp = GetNormalRect(1.0);
    const CRect frame = m_shape->GetNormalRect(1.0);
    // Drawing scales the frame onto the component by the ratio of their sides (1 for a side without length).
    const double sx = comp.Width() && frame.Width() ? double(frame.Width()) / comp.Width() : 1.0;
    const double sy = comp.Height() && frame.Height() ? double(frame.Height()) / comp.Height() : 1.0;
    // With the component at left 100, width 200, and the frame at left 0, width 50, sx is 0.25:
    // screen x 300 at zoom 2 is page x 150, then 50 * 0.25 = 12.5, cut to 12.
    return CPoint(TruncateToInt((point.x / zoom - comp.left) * sx + frame.left),
                  TruncateToInt((point.y / zoom - comp.top) * sy + frame.top));
}

short CCompSimple::GetHitInfo(CPoint point, double zoom, int& code) {
    if (!m_shape || zoom <= 0)
        return 0;
    // The drawing object tests its active points, left in screen units by its last drawing: put its own
    // points back there (its rectangle kept) so that the test runs in its frame.
    const std::vector<CDPoint> points = PointsOf(*m_shape);
    const CRect frame = m_shape->GetOriginalRect();
    m_shape->SetPointArray(points.data(), short(points.size()));
    m_shape->SetNormalRect(frame);
    // The vertex found here is the one OnAdjustVertex later asks the shape for.
    if (m_shape->OnHitVertex(ToShapeFrame(point, zoom)) < 0)
        return 0;
    code = -3;
    return 2;
}

CRect CCompSimple::OnAdjustVertex(CPoint point, double zoom) {
    const CRect old = GetRealRect(zoom);
    if (!m_shape || zoom <= 0 || point.x < 0 || point.y < 0)
        return old;
    std::vector<CDPoint> points = PointsOf(*m_shape);
    const int16_t vertex = m_shape->GetHitVertex();
    if (vertex < 0 || size_t(vertex) >= points.size())
        return old;
    // Both rectangles are taken before the points change, because the mapping back to the page
    // below must use the frame the old points were drawn with.
    const CRect comp = GetNormalRect(1.0);
    const CRect frame = m_shape->GetNormalRect(1.0);
    // Must run before the angles are cleared: ToShapeFrame undoes the rotation the user still sees
    // on the screen.
    points[size_t(vertex)] = CDPoint(ToShapeFrame(point, zoom));
    m_shape->SetPointArray(points.data(), short(points.size()));
    m_shape->SetRadian(0.0f);
    SetRadian(0.0f);
    // The points' new box lies in the drawing object's frame: it goes back onto the page as drawing maps it,
    // so that the vertices not dragged stay where they were.
    const CRect box = m_shape->GetRealRect(1.0);
    // The inverse of the ratio in ToShapeFrame: a component 200 wide over a frame 50 wide gives 4,
    // so a box side 5 units right of the frame's left lands 20 units right of the component's.
    const double sx = comp.Width() && frame.Width() ? double(comp.Width()) / frame.Width() : 1.0;
    const double sy = comp.Height() && frame.Height() ? double(comp.Height()) / frame.Height() : 1.0;
    const auto x = [&](int fx) { return RoundToInt(comp.left + (fx - frame.left) * sx); };
    const auto y = [&](int fy) { return RoundToInt(comp.top + (fy - frame.top) * sy); };
    CDrawObject::SetNormalRect(CRect(x(box.left), y(box.top), x(box.right), y(box.bottom)));
    return old | GetRealRect(zoom);
}

bool CCompSimple::IsPointIn(CPoint point, double zoom) {
    if (IsDeleted() || !m_shape)
        return false;
    CRect r = GetNormalRect(zoom);
    r.NormalizeRect();
    if (!IsPointInRect(r, GetRadian(), point))
        return false;
    // Once selected, the shape can be picked anywhere in its turned rectangle, not just on its
    // line.
    if (IsSelected())
        return true;
    switch (GetType()) {
    case Code(CompType::Line): {
        // Fetched again instead of using r: normalizing swaps reversed sides, which would turn a
        // rising diagonal into a falling one.
        const CRect line = GetNormalRect(zoom);
        return IsPointNearLine(CPoint(line.left, line.top), CPoint(line.right, line.bottom), point, 5);
    }
    case Code(CompType::Polyline):
        return m_shape->IsPointIn(r, GetRadian(), point);
    // For an arc the rectangle test above is the whole test.
    case Code(CompType::Arc):
        return true;
    case Code(CompType::Rectangle):
    case Code(CompType::FilledRectangle):
    case Code(CompType::Ellipse):
    case Code(CompType::FilledEllipse):
    case Code(CompType::Polygon):
    case Code(CompType::FilledPolygon):
        // A filled shape is hit anywhere in its rectangle, even in the corners outside an ellipse;
        // an outlined one asks the drawing object.
        return m_shape->IsFill() || m_shape->IsPointIn(r, GetRadian(), point);
    default:
        return false;
    }
}

void CCompSimple::GetStorePoints(CPoint* out, short& count, double zoom) {
    const int16_t type = GetType();
    if (!m_shape ||
        (!CodeIn(type, CompType::Line, CompType::Polyline, CompType::Polygon, CompType::FilledPolygon))) {
        count = 0;
        return;
    }
    const std::vector<CDPoint> points = PointsOf(*m_shape);
    count = short(points.size());
    const CRect r = GetNormalRect(zoom);
    CRect b;
    // Scaling starts from the box of the points themselves, not from the shape's stored rectangle.
    // With that box at left 10, width 20, and the target at left 100, width 60, x 15 becomes 5 * 3
    // + 100 = 115. A box without width or height keeps scale 1, which avoids dividing by zero.
    GetRectByPoints(b, points.data(), count);
    const double sx = b.Width() ? double(r.Width()) / b.Width() : 1.0;
    const double sy = b.Height() ? double(r.Height()) / b.Height() : 1.0;
    const CDPoint centre(IntegerCentre(r));
    for (size_t i = 0; i < points.size(); ++i) {
        CDPoint p((points[i].x - b.left) * sx + r.left, (points[i].y - b.top) * sy + r.top);
        // Turned after scaling, about the centre of the screen rectangle, the same centre
        // ToShapeFrame uses to undo the turn.
        RotateDPoint(GetRadian(), centre, p);
        // Adding a half before truncating rounds to the nearest unit: 12.4 gives 12, 12.6 gives
        // 13.
        out[i] = CPoint(TruncateToInt(p.x + 0.5), TruncateToInt(p.y + 0.5));
    }
}

// ---- drawing

std::string CCompSimple::GetTipName() {
    switch (GetType()) {
    case Code(CompType::Line):
        return "line";
    case Code(CompType::Polyline):
        return "polyline";
    case Code(CompType::Rectangle):
        return "unfilled rectangel";
    case Code(CompType::FilledRectangle):
        return "filled rectangel";
    case Code(CompType::Ellipse):
        return "unfilled ellipse";
    case Code(CompType::FilledEllipse):
        return "filled ellipse";
    case Code(CompType::Arc):
        return "arc";
    case Code(CompType::Polygon):
        return "unfilled polygon";
    case Code(CompType::FilledPolygon):
        return "filled polygon";
    default:
        return "unknown simple component";
    }
}

void CCompSimple::OnDraw(CDC* dc, double zoom, short mode) {
    if (!m_shape || IsDeleted())
        return;
    // Rectangle and angle come from the component, so resizing or turning it needs no change to
    // the shape's points.
    m_shape->OnDraw(dc, GetNormalRect(zoom), GetRadian(), HandedOnMode(mode));
}
