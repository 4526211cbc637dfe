// The anchors of a note box: storing them, where they lie on their components, the handles, the mouse drag
// and the link lines.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_page.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>
#include <cmath>
#include <optional>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// A line through two points in a y-up frame: vertical (x = c), or y = k x + b.
struct PlaneLine {
    // When vertical is set only c counts; otherwise only k and b do.
    bool vertical = false;
    double c = 0, k = 0, b = 0;
};

// Screen y grows downward and is negated here; Crossing negates it back. The points (0, 0) and
// (10, 20) give k = -2 and b = 0. Two equal points count as a vertical line, which avoids a
// division by zero.
PlaneLine LineThrough(CPoint p1, CPoint p2) {
    const double x1 = p1.x, y1 = -double(p1.y), x2 = p2.x, y2 = -double(p2.y);
    if (x1 == x2)
        return {true, x1, 0, 0};
    const double k = (y2 - y1) / (x2 - x1);
    return {false, 0, k, y1 - x1 * k};
}

// Parallel lines, including identical ones, give no point. With one vertical line, x is its c and
// y comes from the other line; otherwise both equations are solved for x. The result is back in
// screen coordinates, truncated to whole units.
std::optional<CPoint> Crossing(const PlaneLine& l1, const PlaneLine& l2) {
    double x, y;
    if (l1.vertical && l2.vertical)
        return std::nullopt;
    if (l1.vertical || l2.vertical) {
        const PlaneLine& v = l1.vertical ? l1 : l2;
        const PlaneLine& o = l1.vertical ? l2 : l1;
        x = v.c;
        y = o.k * x + o.b;
    } else {
        if (l1.k == l2.k)
            return std::nullopt;
        x = (l2.b - l1.b) / (l1.k - l2.k);
        y = l1.b + l1.k * x;
    }
    return CPoint(TruncateToInt(x), TruncateToInt(-y));
}

bool Within(CPoint p, int left, int top, int right, int bottom) {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

double ContentScale(double zoom) {
    return std::min(zoom, 1.0);
}

} // namespace

// ---- storing

void CCompTextMirel::SetLinkPointEx(int id, CPoint& offset) {
    if (id < 0)
        return;
    // Replaces any anchor the component already has and makes it visible again, so a component has
    // at most one.
    m_anchors[id] = _LinkInfo{offset.x, offset.y, true};
}

void CCompTextMirel::RemoveLinkPointEx(int id) {
    if (id >= 0)
        m_anchors.erase(id);
}

CCompDevice* CCompTextMirel::GetDeviceFromID(int id) {
    CNetMap* map = GetNetMap();
    CCompBase* comp =
        map && id >= 0 ? component_page::GetComponentByID(*map, static_cast<uint32_t>(id)) : nullptr;
    // The lookup can return any kind of component, hence the base type test before the cast;
    // deleted devices count as absent.
    if (!comp || comp->IsDeleted() || !IsBaseType(comp, BaseType::Device))
        return nullptr;
    return dynamic_cast<CCompDevice*>(comp);
}

void CCompTextMirel::RemoveAllDeviceLinkPoint() {
    // Anchors whose component cannot be found, or is deleted, are not recognised as devices and
    // therefore stay.
    std::erase_if(m_anchors, [this](const auto& entry) { return GetDeviceFromID(entry.first) != nullptr; });
}

bool CCompTextMirel::HasDevice() {
    return std::any_of(m_anchors.begin(), m_anchors.end(),
                       [this](const auto& entry) { return GetDeviceFromID(entry.first) != nullptr; });
}

bool CCompTextMirel::GetLinkPointInfo(int& id, CPoint& offset, bool& visible, int& index) const {
    id = -1;
    visible = true;
    // The index counts anchors in ascending id order, so it shifts when anchors are added or
    // removed. Out of range, id is -1, visible is true and offset is left untouched.
    if (index < 0 || index >= static_cast<int>(m_anchors.size()))
        return false;
    const auto at = std::next(m_anchors.begin(), index);
    id = at->first;
    offset = CPoint(static_cast<int>(at->second.x), static_cast<int>(at->second.y));
    visible = at->second.visible;
    return true;
}

std::set<std::string> CCompTextMirel::GetAllDevice() {
    std::set<std::string> names;
    for (const auto& entry : m_anchors)
        if (CCompDevice* device = GetDeviceFromID(entry.first))
            names.insert(device->GetDevNmgrID());
    return names;
}

void CCompTextMirel::ReplaceIDs(const std::map<unsigned, unsigned>& oldToNew) {
    // Built apart from the old map so that chained changes do not collide: with 1 to 2 and 2 to 3,
    // anchors 1 and 2 become 2 and 3. Anchors whose id is not in oldToNew are dropped, and if two
    // old ids lead to the same new one, the lower old id wins.
    std::map<int, _LinkInfo> renumbered;
    for (const auto& [from, to] : oldToNew) {
        const auto at = m_anchors.find(static_cast<int>(from));
        if (at != m_anchors.end() && static_cast<int>(to) >= 0)
            renumbered.emplace(static_cast<int>(to), at->second);
    }
    m_anchors = std::move(renumbered);
}

// ---- geometry of anchors

CRect CCompTextMirel::GetAnchorSizeRect(double zoom) const {
    if (zoom > 1.0)
        return CRect(-4, -4, 4, 4);
    // Half the side of the square: 4 from zoom 1 up, and 2 at zoom 0.5.
    const int v = TruncateToInt(4 * zoom);
    return CRect(-v, -v, v, v);
}

CPoint CCompTextMirel::GetOriginalAnchorPos(double zoom) const {
    const CRect r = GetNormalRect(zoom);
    // The note's own handle sits 8 units in from the top left corner, shrinking with the page
    // below zoom 1.
    const int d = zoom < 1.0 ? TruncateToInt(8 * zoom) : 8;
    return CPoint(r.left + d, r.top + d);
}

CRect CCompTextMirel::GetOriginalAnchorRect(double zoom) const {
    CRect r = GetAnchorSizeRect(zoom);
    const CPoint p = GetOriginalAnchorPos(zoom);
    r.OffsetRect(p.x, p.y);
    return r;
}

bool CCompTextMirel::CalcPointFromObjOffsetPoint(int id, CPoint offset, CPoint& out, double zoom) {
    CNetMap* map = GetNetMap();
    CCompBase* comp =
        map && id >= 0 ? component_page::GetComponentByID(*map, static_cast<uint32_t>(id)) : nullptr;
    if (!comp || comp->IsDeleted())
        return false;
    const CRect r = comp->GetNormalRect(zoom);
    // The stored offset is in page units, so it is scaled for components that grow with the zoom;
    // those that keep their size take it as it is.
    if (!comp->IsKeepSizeIfZoomIn())
        offset = CPoint(TruncateToInt(offset.x * zoom), TruncateToInt(offset.y * zoom));
    CPoint p((r.left + r.right) / 2 + offset.x, (r.top + r.bottom) / 2 + offset.y);
    // Held to the component's rectangle, so the anchor stays on it even if it has become smaller.
    // For a scaling component drawn from x 100 to 140 at zoom 2, an offset of 30 gives 120 + 60 =
    // 180, which is held to 140.
    p.x = std::max(std::min(p.x, r.right), r.left);
    p.y = std::max(std::min(p.y, r.bottom), r.top);
    out = p;
    return true;
}

bool CCompTextMirel::CalcLinkAnchorRect(int id, const _LinkInfo& anchor, CRect& out, double zoom) {
    CPoint p;
    if (!CalcPointFromObjOffsetPoint(id, CPoint(static_cast<int>(anchor.x), static_cast<int>(anchor.y)), p, zoom))
        return false;
    out = GetAnchorSizeRect(zoom);
    out.OffsetRect(p.x, p.y);
    return true;
}

// The union of the box and its anchor squares also encloses the straight lines between them.
// Anchors whose component is gone add nothing, and the margin of 10 page units is scaled with the
// zoom.
CRect CCompTextMirel::GetRealRect(double zoom) {
    CRect area = GetNormalRect(zoom);
    for (const auto& [id, anchor] : m_anchors) {
        CRect square;
        if (CalcLinkAnchorRect(id, anchor, square, zoom))
            area |= square;
    }
    const int grow = TruncateToInt(10 * zoom);
    area.InflateRect(grow, grow);
    return area;
}

// ---- handles and the drag

int CCompTextMirel::HitTestAnchor(const CPoint& point, double zoom) {
    if (!IsSelected())
        return -2;
    // While a drag is on, every point answers with the dragged anchor, so a fast mouse cannot lose
    // it.
    if (m_dragAnchor >= -1)
        return m_dragAnchor;
    // The note's own handle goes first and wins where it overlaps an anchor; among overlapping
    // anchors the lowest id wins.
    if (GetOriginalAnchorRect(zoom).PtInRect(point))
        return -1;
    for (const auto& [id, anchor] : m_anchors) {
        CRect square;
        if (CalcLinkAnchorRect(id, anchor, square, zoom) && square.PtInRect(point))
            return id;
    }
    return -2;
}

// An id of -1 drags from the note's own handle, and an id from 0 up drags that component's anchor.
// The drag keeps only a screen point and leaves m_anchors alone; storing the result, for instance
// through SetLinkPointEx, is up to the caller once EndDragAnchor returns the id.
void CCompTextMirel::StartDragAnchor(int id, CPoint point) {
    m_dragAnchor = id;
    m_dragPoint = point;
}

int CCompTextMirel::DragAnchor(CPoint point) {
    m_dragPoint = point;
    return m_dragAnchor;
}

int CCompTextMirel::EndDragAnchor() {
    const int id = m_dragAnchor;
    // Back to -2, the idle value that HitTestAnchor and DrawLinkLine test for; ending without a
    // drag therefore returns -2.
    m_dragAnchor = -2;
    return id;
}

// ---- link lines

bool CCompTextMirel::GetLinkLineStart(const CRect& r, CPoint target, CPoint& start) {
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const PlaneLine line = LineThrough(c, target);
    const CPoint edges[4][2] = {{{r.left, r.top}, {r.right, r.top}},
                                {{r.right, r.top}, {r.right, r.bottom}},
                                {{r.left, r.bottom}, {r.right, r.bottom}},
                                {{r.left, r.top}, {r.left, r.bottom}}};
    const int minX = std::min(c.x, target.x), maxX = std::max(c.x, target.x);
    const int minY = std::min(c.y, target.y), maxY = std::max(c.y, target.y);
    // The centre line also meets the far side of the box, so a crossing must lie both on the box
    // and between centre and target. With a box from (0, 0) to (100, 50) and a target at (150,
    // 25), the top edge is parallel, and the right edge gives (100, 25). A target strictly inside
    // the box yields no start, so no line is drawn.
    for (const auto& edge : edges) {
        const std::optional<CPoint> p = Crossing(line, LineThrough(edge[0], edge[1]));
        if (p && Within(*p, r.left, r.top, r.right, r.bottom) && Within(*p, minX, minY, maxX, maxY)) {
            start = *p;
            return true;
        }
    }
    return false;
}

void CCompTextMirel::DrawLinkLine(vexa::ui::CDC* dc, double zoom, short) {
    if (IsDeleted() || !dc)
        return;
    const double s = ContentScale(zoom);
    const CRect box = GetNormalRect(zoom);
    const bool dragging = m_dragAnchor >= -1;
    const vexa::ui::CPen oldPen = dc->SelectObject(
        vexa::ui::CPen(vexa::ui::PS_SOLID, TruncateToInt(s * m_linkLineWidth), m_linkLineColor));
    auto lineTo = [dc, &box](CPoint target) {
        CPoint start;
        if (GetLinkLineStart(box, target, start)) {
            dc->MoveTo(start);
            dc->LineTo(target);
        }
    };
    for (const auto& [id, anchor] : m_anchors) {
        CPoint p;
        // The dragged anchor's stored line is left out, as the line to the mouse point below takes
        // its place.
        if (anchor.visible && id != m_dragAnchor &&
            CalcPointFromObjOffsetPoint(id, CPoint(static_cast<int>(anchor.x), static_cast<int>(anchor.y)), p,
                                        zoom))
            lineTo(p);
    }
    if (dragging)
        lineTo(m_dragPoint);

    // Handles come after all the lines so that they lie on top of them.
    const vexa::ui::CBrush oldBrush = dc->SelectObject(vexa::ui::CBrush(vexa::ui::RGB(250, 250, 0)));
    // The previous pen is not kept here because it is the link line pen; the one to restore is
    // already in oldPen.
    dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, TruncateToInt(s), vexa::ui::RGB(176, 0, 88)));
    // The note's own handle shows even when the box is not selected, but disappears from its
    // corner while it is being dragged, when the square at the mouse point stands for it.
    if (m_dragAnchor != -1)
        dc->Rectangle(GetOriginalAnchorRect(zoom));
    if (dragging) {
        CRect square = GetAnchorSizeRect(zoom);
        square.OffsetRect(m_dragPoint.x, m_dragPoint.y);
        dc->Rectangle(square);
    }
    if (IsSelected()) {
        for (const auto& [id, anchor] : m_anchors) {
            CRect square;
            if (anchor.visible && id != m_dragAnchor && CalcLinkAnchorRect(id, anchor, square, zoom))
                dc->Rectangle(square);
        }
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}
