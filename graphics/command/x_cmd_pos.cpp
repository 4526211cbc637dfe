/*
 * Records how a component was before and after a move, resize or reshape, and puts either side
 * back. Init takes the before side and SetCurrent the after side, so the change itself has to
 * happen between the two calls. Besides the rectangle, several kinds of component add what a
 * rectangle can't hold, such as route points, link ends, label offsets or table sizes. Do and undo
 * both go through Move, which restores one side and then lets labels, ports and attached links
 * follow.
 */
#include "graphics/command/x_cmd_pos.h"

#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_table.h"
#include "graphics/drawing/draw_base.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_line.h"
#include "graphics/link/move_record.h"
#include "graphics/map/net_map.h"
#include "graphics/shape/comp_curve.h"
#include "graphics/shape/comp_simple.h"

#include <algorithm>
#include <cmath>
#include <memory>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The live ports of a switch ride along with a pure move of their switch.
void OffsetSwitchPorts(CCompBase* comp, vexa::ui::CSize offset) {
    auto* sw = dynamic_cast<CCompSwitch*>(comp);
    if (!sw || !IsType(comp, CompType::Switch))
        return;
    std::unique_ptr<Iterator<CCompBase*>> it(sw->CreateCompPortIterator(true));
    for (it->First(); !it->IsDone(); it->Next())
        if (auto* port = dynamic_cast<CCompSwitchPort*>(it->CurrentItem()))
            port->DoOffset(offset.cx, offset.cy, 1.0);
}

// Whether the points after are those before moved as a whole.
bool Translated(const std::vector<CPoint>& before, const std::vector<CPoint>& after) {
    if (before.size() != after.size())
        return false;
    // Each point's shift is compared with the first one's: (0, 0), (10, 0) to (5, 5), (15, 5) is a
    // whole move, to (5, 5), (20, 5) is not. Two empty lists pass without index 0 being read.
    for (size_t i = 1; i < before.size(); ++i)
        if (after[i] - before[i] != after[0] - before[0])
            return false;
    return true;
}

bool MovesByOffset(int16_t type) {
    return CodeIn(type, CompType::PathOverlay, CompType::IllustLink, CompType::PropagationLink,
                  CompType::Curve);
}

CRect RectOf(CCompBase* comp) {
    return IsBaseType(comp, BaseType::Device) ? comp->GetOriginalRect() : comp->GetNormalRect(1.0, false);
}

} // namespace

CXCmdPos::CXCmdPos(CNetMap* map) : CXCommandMap(map) {}

CXCmdPos::~CXCmdPos() = default;

std::vector<CPoint> CXCmdPos::PointsOf(CLinkLine& link) {
    // The points as held, rounded to the nearest on both sides of the origin: a route dragged above or
    // left of the page comes back where it was.
    std::vector<CPoint> points;
    const CDPoint* held = link.GetPointAddr();
    // A held -3.6 becomes -4, where a plain cast would give -3.
    for (int i = 0; held && i < link.GetPointNumber(); ++i)
        points.emplace_back(static_cast<int>(std::lround(held[i].x)),
                            static_cast<int>(std::lround(held[i].y)));
    // The adjust point goes last, and RestorePoints counts on finding it there.
    if (link.IsCurved())
        points.push_back(link.GetCurveAdjustPoint());
    return points;
}

void CXCmdPos::RestorePoints(CLinkLine& link, std::vector<CPoint> points) {
    if (link.IsCurved()) {
        // Two ends and the adjust point; a curved link without points has only the adjust point.
        if (points.size() >= 3) {
            const CPoint ends[2] = {points[0], points[1]};
            link.SetTwoPoint(ends);
        }
        if (!points.empty())
            link.SetCurveAdjustPoint(points.back());
        return;
    }
    if (points.size() == 2)
        link.SetTwoPoint(points.data());
    else
        link.SetPointArray(points);
}

std::vector<CXCmdPos::LinkEnd> CXCmdPos::EndsOf(const CCompLink& link) {
    std::vector<LinkEnd> ends;
    for (int end = 0; end < static_cast<int>(link.GetLinkCompCount()); ++end)
        ends.push_back({link.GetLinkCompID(end), link.GetLinkVertex(end)});
    return ends;
}

void CXCmdPos::RestoreEnds(CCompLink& link, const std::vector<LinkEnd>& ends) {
    for (size_t end = 0; end < ends.size() && end < link.GetLinkCompCount(); ++end) {
        const int i = static_cast<int>(end);
        // Ends that are already right are left alone, so SetLinkComp runs only for an end that now
        // has another component or another vertex.
        if (LinkEnd{link.GetLinkCompID(i), link.GetLinkVertex(i)} != ends[end])
            link.SetLinkComp(i, ends[end].id, ends[end].vertex);
    }
}

CXCmdPos::ShapeVertices CXCmdPos::VerticesOf(CCompSimple& shape) {
    CDrawBase* drawn = shape.GetDrawBase();
    ShapeVertices v;
    // The buffer must be large enough before GetPoints writes into it; a negative number is taken
    // as none, and the list is then cut to the count GetPoints reports.
    v.points.resize(size_t(std::max<short>(drawn->GetPointNumber(), 0)));
    short count = 0;
    drawn->GetPoints(v.points.data(), count);
    v.points.resize(size_t(count));
    v.shapeRadian = drawn->GetRadian();
    v.compRadian = shape.GetRadian();
    return v;
}

void CXCmdPos::Init(CCompBase* comp) {
    m_comp = comp;
    if (!comp)
        return;
    m_startRect = RectOf(comp);
    if (auto* link = dynamic_cast<CLinkLine*>(comp); link && IsType(comp, CompType::LinkLine)) {
        m_linkPoints = std::make_unique<LinkPoints>();
        m_linkPoints->link = link;
        m_linkPoints->before = PointsOf(*link);
        // Before and after start equal, here and for the kinds below, so an entry without
        // SetCurrent shows no change of shape.
        m_linkPoints->after = m_linkPoints->before;
    }
    if (auto* link = dynamic_cast<CCompLink*>(comp); link && IsBaseType(comp, BaseType::Link)) {
        m_link = link;
        m_endsBefore = EndsOf(*link);
        m_endsAfter = m_endsBefore;
    }
    if (auto* label = dynamic_cast<CCompLabel*>(comp); label && IsType(comp, CompType::Label)) {
        m_label = label;
        m_labelBefore = {label->GetXOffset(), label->IsFixed()};
        m_labelAfter = m_labelBefore;
    }
    if (auto* port = dynamic_cast<CCompSwitchPort*>(comp); port && IsType(comp, CompType::SwitchPort)) {
        m_port = port;
        port->GetPositionIndex(m_slotBefore.row, m_slotBefore.column);
        m_slotAfter = m_slotBefore;
    }
    if (auto* shape = dynamic_cast<CCompSimple*>(comp); shape && shape->GetDrawBase()) {
        m_shape = shape;
        m_shapeBefore = VerticesOf(*shape);
        m_shapeAfter = m_shapeBefore;
    }
    if (auto* table = dynamic_cast<CCompTable*>(comp); table && IsType(comp, CompType::Table)) {
        m_table = table;
        m_tableBefore = {table->GetTableSettingData().columnWidths, table->GetTableSettingData().rowHeights};
        m_tableAfter = m_tableBefore;
    }
    if (auto* curve = dynamic_cast<CCompCurve*>(comp); curve && IsType(comp, CompType::Curve)) {
        m_curve = curve;
        m_curveBefore = curve->GetPointArray();
        m_curveAfter = m_curveBefore;
    }
    SetInited();
}

void CXCmdPos::SetCurrent(CRect rect) {
    m_currentRect = rect;
    // The caller passes only the rectangle; the rest is read from the component now, so this must
    // be called after the change and before anything else moves it.
    SetAppendix();
    SetExecuted();
}

void CXCmdPos::SetAppendix() {
    if (m_linkPoints)
        m_linkPoints->after = PointsOf(*m_linkPoints->link);
    if (m_link)
        m_endsAfter = EndsOf(*m_link);
    if (m_label)
        m_labelAfter = {m_label->GetXOffset(), m_label->IsFixed()};
    if (m_port)
        m_port->GetPositionIndex(m_slotAfter.row, m_slotAfter.column);
    if (m_shape && m_shape->GetDrawBase())
        m_shapeAfter = VerticesOf(*m_shape);
    if (m_curve)
        m_curveAfter = m_curve->GetPointArray();
    if (m_table)
        m_tableAfter = {m_table->GetTableSettingData().columnWidths,
                        m_table->GetTableSettingData().rowHeights};
}

void CXCmdPos::DoMethod() {
    Move(m_currentRect, m_startRect, true);
}

void CXCmdPos::UndoMethod() {
    Move(m_startRect, m_currentRect, false);
}

// target is the rectangle to restore and from the one being left; redo picks the after side of
// each record. Three ways lead there: the whole point list for a reshaped curve, a plain shift for
// the MovesByOffset types, and a rectangle for the rest. offset ends up as the distance covered,
// which the dependants then follow; it stays zero for a reshaped curve.
void CXCmdPos::Move(CRect target, CRect from, bool redo) {
    if (!m_comp)
        return;
    vexa::ui::CSize offset(0, 0);
    if (m_curve && !Translated(m_curveBefore, m_curveAfter)) {
        // A vertex drag reshaped the curve: its points of that side come back as they were.
        m_curve->SetPointArray(redo ? m_curveAfter : m_curveBefore);
    } else if (MovesByOffset(m_comp->GetType())) {
        // With start corner (10, 20) and current corner (25, 15), redo shifts by (15, -5) and undo
        // by (-15, 5).
        offset = vexa::ui::CSize(target.left - from.left, target.top - from.top);
        m_comp->OnOffset(offset.cx, offset.cy, 1.0);
        if (m_link)
            RestoreEnds(*m_link, redo ? m_endsAfter : m_endsBefore);
    } else {
        const CRect r =
            IsBaseType(m_comp, BaseType::Device) ? m_comp->GetOriginalRect() : m_comp->GetRealRect(1.0);
        // Measured from where the component is now, not from the recorded rectangle, and so before
        // OnAdjustRect moves it. Going from (20, 30, 60, 50) to (10, 10, 50, 30) the centres are
        // (40, 40) and (30, 20), an offset of (-10, -20). A component already at its target gives
        // zero, and its dependants are not shifted again.
        offset.cx = (target.left + target.right) / 2 - (r.left + r.right) / 2;
        offset.cy = (target.top + target.bottom) / 2 - (r.top + r.bottom) / 2;
        m_comp->OnAdjustRect(target, 1.0);
        // The exact records go in after OnAdjustRect, so they have the last word over whatever it
        // did to points, ends or sizes.
        if (m_linkPoints)
            RestorePoints(*m_linkPoints->link, redo ? m_linkPoints->after : m_linkPoints->before);
        if (m_link)
            RestoreEnds(*m_link, redo ? m_endsAfter : m_endsBefore);
        if (m_label) {
            const LabelAlong& along = redo ? m_labelAfter : m_labelBefore;
            m_label->SetXOffset(along.xOffset);
            m_label->SetFixed(along.fixed);
        }
        if (m_port) {
            const PortSlot& slot = redo ? m_slotAfter : m_slotBefore;
            m_port->SetPositionIndex(slot.row, slot.column);
        }
        if (m_table) {
            const TableSizes& sizes = redo ? m_tableAfter : m_tableBefore;
            m_table->RestoreTableSizes(sizes.widths, sizes.heights);
        }
        // Only a vertex drag changes the points (and drops the turn); a move or resize leaves both alone.
        if (m_shape && m_shape->GetDrawBase() && m_shapeBefore.points != m_shapeAfter.points) {
            // The drawn shape and the component each hold a turn of their own, so both are
            // restored along with the points.
            const ShapeVertices& v = redo ? m_shapeAfter : m_shapeBefore;
            CDrawBase* drawn = m_shape->GetDrawBase();
            drawn->SetPointArray(v.points.data(), short(v.points.size()));
            drawn->SetRadian(v.shapeRadian);
            m_shape->SetRadian(v.compRadian);
        }
    }
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    // A resize moves nothing that hangs off the component; a pure move takes it all along.
    if (m_startRect.Width() == m_currentRect.Width() && m_startRect.Height() == m_currentRect.Height()) {
        const double zoom = map->GetActiveZoom();
        OffsetSwitchPorts(m_comp, offset);
        // MoveLabel gets the shift twice, scaled to the zoom and unscaled: 15 at zoom 1.5 is
        // passed as 22 and 15.
        map->MoveLabel(m_comp, nullptr, TruncateToInt(offset.cx * zoom), TruncateToInt(offset.cy * zoom),
                       false, true, offset.cx, offset.cy);
        map->OffsetLinkPoint(m_comp, offset, 1.0);
    }
    // A route changed in shape: its port labels go along its end segments again, as the drag put them.
    if (m_linkPoints && !Translated(m_linkPoints->before, m_linkPoints->after))
        map->MoveLabelOfLink(m_linkPoints->link, nullptr, -1, 0, 0, 1.0, true);
    map->CompChanged(m_comp, nullptr, false);
    InvalidLabels();
}

// move carries out the change and returns the resulting rectangle; it is called once, with or
// without a group. With a group, Init has to read the start before it and SetCurrent the result
// after it, which the nested call ensures. Without one, nothing is recorded for undo.
void RecordMove(CXCmdMultiple* group, CNetMap* map, CCompBase* comp, const std::function<CRect()>& move) {
    if (!group) {
        move();
        return;
    }
    auto* command = new CXCmdPos(map);
    command->Init(comp);
    command->SetCurrent(move());
    group->AddCommand(command);
}
