// The page's size and its content kept in step (growing, cropping, shifting, the drawn area), the searches
// for free space around a component, and the check that refuses a pasted component whose twin is on the
// page.

#include "core/settings/ov_environment.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/comp/kest_object_ref.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_helper.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/occupied_area.h"
#include "graphics/map/page_edit_calls.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "graphics/text/comp_text_ex.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/scroll_view.h"

#include <algorithm>
#include <array>
#include <cmath>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// Keeps the page size and its content in step, finds free points near a component, and decides
// whether a pasted component already has a twin. Growing and cropping work out a new m_mapSize and
// an offset, and OffsetMapContent moves the components by that offset through the store. The
// free-space searches and the occupied area ask the same store about devices and sites, so other
// kinds never block a point. Rectangles are in page units at zoom 1.0; the active zoom matters for
// visibility and for scroll positions.
constexpr int kViewerRunModel = 7;

CPoint CentreOf(const CRect& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The first live component of the base type (or, with a type code, of that type) standing for the object.
CCompBase* FindByObjectGuid(CNetMap& map, int16_t baseType, int16_t type, OVGuid2 guid) {
    for (CCompBase* comp : map.GetComponentList()) {
        if (comp->IsDeleted() || (type ? comp->GetType() != type : comp->GetBaseType() != baseType))
            continue;
        if (auto* ref = dynamic_cast<KestObjectRef*>(comp); ref && ref->GetObjectGuid() == guid)
            return comp;
    }
    return nullptr;
}

} // namespace

// Built from the extents the store holds for devices and sites; passing null for the exception
// leaves none of them out.
OccupiedArea CNetMap::GetOccupiedArea(const CCompBase* except) {
    OccupiedArea area;
    for (CCompBase* comp : m_store->OfKind(ComponentStore::Kind::DeviceOrSite))
        if (comp != except)
            area.Add(m_store->ExtentOf(comp), comp);
    return area;
}

std::vector<CRect> CNetMap::GetOccupiedRects(const CCompBase* except) {
    return GetOccupiedArea(except).LiveRects();
}

CSize CNetMap::ExtendMapToCoverRect(CRect rect, CXCmdMapSize* cmd, vexa::ui::CScrollView* view) {
    // The old size has to be recorded before m_mapSize is replaced below.
    if (cmd)
        page_edit::RecordOldMapSize(*cmd, m_mapSize);
    const CSize before = m_mapSize;
    // The sums run in 64 bits because a far-off rectangle could overflow an int before the result
    // is narrowed.
    int64_t width = before.cx, height = before.cy;
    CSize offset(0, 0);
    int markX = 0, markY = 0;
    if (rect.left < 0) {
        // Growth on the left needs a shift as well as more width: a left edge at -25 gives an
        // offset of 35, which puts that edge at 10.
        offset.cx = TruncateToInt(10.0 - rect.left);
        width += offset.cx;
        markX = 1;
    }
    if (rect.top < 0) {
        offset.cy = TruncateToInt(10.0 - rect.top);
        height += offset.cy;
        markY = 1;
    }
    if (rect.right > before.cx) {
        // Growth on the right needs no shift: on a page 1000 wide, a right edge at 1040 makes it
        // 1050. If the left side grew too, both amounts add up and the view goes to the right
        // edge.
        width += int64_t(rect.right) - before.cx + 10;
        markX = 2;
    }
    if (rect.bottom > before.cy) {
        height += int64_t(rect.bottom) - before.cy + 10;
        markY = 2;
    }
    m_mapSize = CSize(TruncateToInt(double(width)), TruncateToInt(double(height)));
    if (cmd) {
        page_edit::RecordNewMapSize(*cmd, m_mapSize, offset);
        // Content is moved here only when a command records the change; otherwise the caller just
        // receives the offset.
        if (!(m_mapSize == before) && !(offset == CSize(0, 0)))
            OffsetMapContent(offset);
    }
    if (view && (markX || markY)) {
        // The scroll sizes follow the new page before the view is moved, so the target is measured
        // against the grown page. An axis scrolled to 0 stays there.
        NetMapHelper::SetScrollSizes(view, *this);
        CPoint pos = view->GetScrollPosition();
        if (markX && pos.x != 0)
            pos.x = markX == 1 ? 0 : TruncateToInt(m_mapSize.cx * m_activeZoom);
        if (markY && pos.y != 0)
            pos.y = markY == 1 ? 0 : TruncateToInt(m_mapSize.cy * m_activeZoom);
        view->ScrollToPosition(pos);
        view->Invalidate(true);
    }
    return offset;
}

// Makes the page fit its visible content by moving the content towards the origin and then setting
// the size from the same rectangle. The margins apply only with useMargins; otherwise fixed gaps
// and room for the legends are used.
void CNetMap::CropMapToRealSize(CXCmdMapSize* cmd, int useMargins, int marginX, int marginY) {
    if (cmd)
        page_edit::RecordOldMapSize(*cmd, m_mapSize);
    const CRect legends = GetColorCategorysBound(1.0);
    CRect r = GetRealRect();
    if (static_cast<int>(OVEnvironment::Instance()->GetCurrentVersion().GetRunModel()) == kViewerRunModel)
        r.InflateRect(20, 20);
    const int legendHeight = legends.bottom - legends.top;
    if (useMargins) {
        r.left -= marginX;
        r.top -= marginY;
    } else {
        r.left -= 30;
        r.bottom += legendHeight + 35;
    }
    // The minimum of 300 by 200 is reached by moving the right and bottom edges, so the offset
    // taken from left and top is not affected.
    if (r.Width() < 300)
        r.right = r.left + 300;
    if (r.Height() < 200)
        r.bottom = r.top + 200;
    // Without margins the content starts 10 below the legends' height. With legends 40 high and
    // content from 100 to 400, the bottom becomes 475, the page 375 high and the vertical offset
    // -50, so the content runs from 50 to 350.
    const CSize offset = useMargins ? CSize(-r.left, -r.top) : CSize(-r.left, legendHeight - r.top + 10);
    OffsetMapContent(offset);
    m_mapSize = CSize(r.right - r.left, r.bottom - r.top);
    if (cmd)
        page_edit::RecordNewMapSize(*cmd, m_mapSize, offset);
}

// Takes just the size of the rectangle; its position is ignored and no content moves.
void CNetMap::CropMap(CRect rect) {
    m_mapSize = CSize(rect.Width(), rect.Height());
}

void CNetMap::OffsetMapContent(CSize offset) {
    if (offset == CSize(0, 0))
        return;
    NoteChange();
    // One walk moves everything and clears what InvalidLabelRect and InvalidDrawnState clear.
    m_store->ShiftAll(offset, [offset](CCompBase* comp) {
        comp->OnOffset(offset.cx, offset.cy, 1.0);
        const int16_t type = comp->GetType();
        if (type == Code(CompType::TextBox)) {
            // A text box tied to a device has a link point that needs its own shift, or it would
            // stay behind when the box moves.
            if (auto* box = dynamic_cast<CCompTextEx*>(comp); box && !box->GetDevLinkTo().empty())
                box->OffsetLinkPoint(offset.cx, offset.cy, 1.0);
        } else if (type == Code(CompType::Label) && !comp->IsDeleted() && comp->IsVisible() &&
                   !comp->GetParentComp()) {
            if (auto* label = dynamic_cast<CCompLabel*>(comp))
                label->GetBoundRect().SetValidFlag(false);
            comp->SetDrawnState(false);
        }
    });
}

CRect CNetMap::GetRealRect() {
    ZoomThresholdMemo thresholds(*this);
    CRect area;
    m_store->ForEachExtent([&](CCompBase* comp, const CRect& extent, int16_t type) {
        // An extent the area already covers changes nothing whether it is shown or not. A table is always
        // asked: the test forgets a hidden table's drawing.
        if (IsRectCovered(area, extent) && type != Code(CompType::Table))
            return;
        if (IsComponentVisiable(comp))
            area |= extent;
    });
    area.InflateRect(10, 10);
    return area;
}

CRect CNetMap::GetRealRectToCover(const std::vector<CCompBase*>& shown) {
    // The inset of 10 matches the margin GetRealRect adds. If the extents lie inside it, the real
    // rectangle cannot pass the page's edges, so the page rectangle covers it without a full walk.
    const CRect inner(10, 10, m_mapSize.cx - 10, m_mapSize.cy - 10);
    ZoomThresholdMemo thresholds(*this);
    // A component that shows makes the real rectangle more than its empty margin.
    const bool anyShown = std::any_of(shown.begin(), shown.end(), [this](CCompBase* comp) {
        return m_store->Contains(comp) && !m_store->ExtentOf(comp).IsRectEmpty() && IsComponentVisiable(comp);
    });
    if (inner.IsRectEmpty() || !anyShown || !m_store->ExtentsInside(inner))
        return GetRealRect();
    // The whole walk asks every table whether it shows, which forgets a hidden table's drawing.
    for (CCompBase* table : m_store->OfKind(ComponentStore::Kind::Table))
        IsComponentVisiable(table);
    return CRect(0, 0, m_mapSize.cx, m_mapSize.cy);
}

// Tries rows of points below the centre, each 300 wide, and returns the first point not on a
// device or site. Rows continue downwards whatever the page height.
CPoint CNetMap::GetSpaceNeighbor(CCompBase* comp, int rowStep, int perRow, int spacing, int) {
    const CPoint centre = comp ? CentreOf(comp->GetRealRect(1.0)) : CPoint(100, 100);
    // A step of zero would repeat the same row for ever, and fewer than two points per row would
    // break the division by perRow - 1.
    if (rowStep <= 0 || spacing <= 0 || perRow < 2)
        return centre;
    // Asked of the spatial index point by point: the search costs what it tries, not the page's size.
    const auto isFree = [this](CPoint p) {
        return !m_store->AnyOfKindAt(ComponentStore::Kind::DeviceOrSite, p, nullptr);
    };
    const double x0 = centre.x - 150.0;
    for (int64_t k = rowStep;; k += rowStep) {
        const int y = TruncateToInt(double(k) * spacing + centre.y);
        for (int j = 0; j < perRow; ++j) {
            // With the centre at (400, 200), rowStep 2, spacing 50 and perRow 4, the first row has
            // y 300 and x 250, 350, 450 and 550; the next has y 400.
            const CPoint p(TruncateToInt(x0 + j * 300.0 / (perRow - 1)), y);
            if (isFree(p))
                return p;
        }
    }
}

// Searches growing rings around the centre, trying a point on the upper half and then its mirror
// below for each angle.
CPoint CNetMap::GetSpaceAround(CCompBase* comp, int radiusStep, int countStep) {
    const CPoint centre = comp ? CentreOf(comp->GetRealRect(1.0)) : CPoint(100, 100);
    if (radiusStep <= 0 || countStep <= 0)
        return centre;
    // Asked of the spatial index point by point: the search costs what it tries, not the page's size.
    const auto isFree = [this](CPoint p) {
        return !m_store->AnyOfKindAt(ComponentStore::Kind::DeviceOrSite, p, nullptr);
    };
    double radius = radiusStep;
    double count = countStep;
    for (;;) {
        for (double theta = 0; theta < 3.14; theta += 3.14 / count) {
            const double dx = radius * std::cos(theta), dy = radius * std::sin(theta);
            const CPoint up(TruncateToInt(centre.x + dx), TruncateToInt(centre.y - dy));
            if (isFree(up))
                return up;
            const CPoint down(up.x, TruncateToInt(centre.y + dy));
            // The lower point must also lie within the page height; the upper one is tested only
            // for being free.
            if (down.y >= 0 && down.y <= m_mapSize.cy && isFree(down))
                return down;
        }
        radius += radiusStep;
        // The number of angles grows with the radius, so points stay about equally far apart:
        // steps of 100 and 4 give arcs of about 78 on each ring.
        count += countStep;
    }
}

// Returns true when the paste may go ahead. The id is written only for a device, label or link
// twin; the other refusals leave it as the caller set it.
bool CNetMap::IsAllowPaste(CCompBase* comp, int& id) {
    if (!comp || comp->GetBaseType() == Code(BaseType::Simple))
        return true;
    CMapCompFinder& finder = *m_impl->queries.Finder();
    auto found = [&id](CCompBase* twin) {
        if (twin)
            id = static_cast<int>(twin->GetObjectID());
        return twin != nullptr;
    };
    if (comp->GetBaseType() == Code(BaseType::Device)) {
        auto* device = dynamic_cast<CCompDevice*>(comp);
        if (device && !device->GetDevNmgrID().empty())
            return !found(finder.FindDevice(device->GetDevNmgrID().c_str()));
    }
    if (auto* label =
            comp->GetBaseType() == Code(BaseType::Label) ? dynamic_cast<CCompLabel*>(comp) : nullptr) {
        const int kind = label->GetValueType();
        // These two kinds are matched by their value text, the others by device and port name.
        if (kind == 11 || kind == 12)
            return !found(finder.FindLabel(kind, label->GetValueString().c_str()));
        return !found(finder.FindLabel(kind, label->GetDeviceName().c_str(), label->GetPortName().c_str()));
    }
    if (auto* link = comp->GetType() == Code(CompType::LinkLine) ? dynamic_cast<CCompLink*>(comp) : nullptr) {
        CCompLink* twin = finder.FindLink(link->GetDevName(0).c_str(), link->GetDevName(1).c_str(),
                                          link->GetPortName(0).c_str(), link->GetPortName(1).c_str());
        // A twin link counts only while both of its end components can be found, so a link with a
        // lost end does not block the paste.
        const bool endsExist = twin && FindComponentByID(twin->GetLinkCompID(0), false) &&
                               FindComponentByID(twin->GetLinkCompID(1), false);
        return !found(endsExist ? twin : nullptr);
    }
    if (comp->GetType() == Code(CompType::Site))
        return !finder.FindLinkObj(comp->GetName().c_str(), Code(CompType::Site));
    auto* ref = dynamic_cast<KestObjectRef*>(comp);
    if (!ref)
        return true;
    if (comp->GetType() == Code(CompType::NoteBox))
        return !FindByObjectGuid(*this, 0, Code(CompType::NoteBox), ref->GetObjectGuid());
    const int16_t base = comp->GetBaseType();
    // For these kinds the id must be valid before it is compared; a component without one is
    // allowed.
    if (CodeIn(base, BaseType::PathIcon, BaseType::Probe, BaseType::Application, BaseType::Propagation,
               BaseType::Mp2mp) &&
        ref->GetObjectGuid().IsValid())
        return !FindByObjectGuid(*this, base, 0, ref->GetObjectGuid());
    return true;
}
