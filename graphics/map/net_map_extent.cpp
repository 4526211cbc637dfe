// The page's size and its content kept in step (growing, cropping, shifting, the drawn area), the searches
// for free space around a component, and the check that refuses a pasted component whose twin is on the
// page.

#include "core/settings/ov_environment.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/comp/kest_object_ref.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_line.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_helper.h"
#include "graphics/map/occupied_area.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "graphics/text/comp_text_ex.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/scroll_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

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

constexpr int16_t kTableType = 75;

// Whether a union with rect leaves area as it is: rect is empty, or lies inside area.
bool Covers(const CRect& area, const CRect& rect) {
    return rect.IsRectEmpty() || (!area.IsRectEmpty() && area.left <= rect.left && area.top <= rect.top &&
                                  rect.right <= area.right && rect.bottom <= area.bottom);
}

// Label kinds whose threshold a walk remembers.
constexpr int kLabelKinds = 64;

// What a walk over the table asks the page once per label kind and once per layer, not once per component:
// neither changes while the walk lasts.
class VisibilityMemo {
public:
    explicit VisibilityMemo(CNetMap& map) : m_map(map), m_thresholds(map) {}

    // IsComponentVisiable for a table entry. A plain label is neither rich text, a link nor a table, so
    // after its threshold only its flags and layer count; the rest go through the page's own test.
    bool IsVisible(const ComponentExtentTable::Entry& entry) {
        CCompBase* comp = entry.comp;
        if (!entry.plainLabel)
            return m_map.IsComponentVisiable(comp);
        if (comp->IsDeleted())
            return false;
        if (comp->IsAlwaysVisible())
            return true;
        // The threshold test reads nothing of a label but its kind: the first label of a kind answers for
        // every other.
        int8_t& shown = m_labelShown[static_cast<std::size_t>(entry.labelKind)];
        if (shown < 0)
            shown = m_map.IsGreaterThanZoomTH(static_cast<const CCompLabel*>(comp), m_map.GetActiveZoom())
                        ? 1
                        : 0;
        if (!shown)
            return false;
        return comp->IsVisible() && IsLayerVisible(comp->GetLayerID());
    }

private:
    bool IsLayerVisible(uint32_t id) {
        for (std::size_t i = 0; i < m_layerCount; ++i)
            if (m_layers[i].first == id)
                return m_layers[i].second;
        const bool visible = m_map.IsLayerVisiable(id);
        m_layers[m_nextLayer] = {id, visible};
        m_nextLayer = (m_nextLayer + 1) % kLayers;
        m_layerCount = std::min(m_layerCount + 1, kLayers);
        return visible;
    }

    static std::array<int8_t, kLabelKinds> Unknown() {
        std::array<int8_t, kLabelKinds> a;
        a.fill(-1);
        return a;
    }

    static constexpr std::size_t kLayers = 8;
    CNetMap& m_map;
    ZoomThresholdMemo m_thresholds;
    std::array<int8_t, kLabelKinds> m_labelShown = Unknown();
    std::array<std::pair<uint32_t, bool>, kLayers> m_layers{};
    std::size_t m_layerCount = 0, m_nextLayer = 0;
};

// Whether the table holds the component's rectangle: only for the kinds whose real rectangle at zoom 1.0
// depends on nothing but what raises the geometry generation (their rectangle, angle, kinds, fields whose
// setters raise it) and on the page settings the table is built with. Buses, tables, note boxes and sites,
// subclasses and devices with icons sized by a setting are measured afresh.
ComponentExtentTable::Watch WatchForTable(const CNetMap* map, CCompBase* comp) {
    ComponentExtentTable::Watch watch;
    const int16_t type = comp->GetType();
    if (type == 58 || type == 75 || type == 65 || type == 74)
        return watch;
    const std::type_info& kind = typeid(*comp);
    if (kind == typeid(CCompLabel)) {
        // A label under its own kind codes: neither rich text, a link nor a table to the visibility test.
        const int kind = static_cast<CCompLabel*>(comp)->GetValueType();
        watch.plainLabel = type == 55 && comp->GetBaseType() != 9 && kind >= 0 && kind < kLabelKinds;
        watch.labelKind = static_cast<int16_t>(watch.plainLabel ? kind : 0);
        const CNetMap* page = static_cast<CCompLabel*>(comp)->GetNetMap();
        watch.watched = !page || page == map; // another page measures it by its own settings
    } else if (kind == typeid(CCompDevice)) {
        watch.watched = static_cast<CCompDevice*>(comp)->GetIconSizeLevel() == 1;
    } else if (kind == typeid(CLinkLine)) {
        watch.watched = true;
    }
    return watch;
}

} // namespace

ComponentExtentTable::Source CNetMap::ExtentTableSource() const {
    return {m_components.Version(), CDrawObject::GetGeometryGeneration(), m_intelligentZoom ? 1 : 0};
}

const ComponentExtentTable& CNetMap::GetExtentTable() {
    const ComponentExtentTable::Source source = ExtentTableSource();
    if (!m_extentTable.IsBuiltFrom(source))
        m_extentTable.Build(GetComponentArray(), source,
                            [this](CCompBase* comp) { return WatchForTable(this, comp); });
    return m_extentTable;
}

const ComponentExtentTable* CNetMap::FreshExtentTable() {
    const ComponentExtentTable::Source source = ExtentTableSource();
    if (m_extentTable.IsBuiltFrom(source) || m_extentTable.ShouldBuildFor(source))
        return &GetExtentTable();
    return nullptr;
}

const std::vector<CCompBase*>& CNetMap::GetComponentArray() {
    if (!m_componentArrayBuilt || m_componentArrayVersion != m_components.Version()) {
        m_componentArray.assign(m_components.begin(), m_components.end());
        m_componentArrayVersion = m_components.Version();
        m_componentArrayBuilt = true;
    }
    return m_componentArray;
}

OccupiedArea CNetMap::GetOccupiedArea(const CCompBase* except) {
    OccupiedArea area;
    if (const ComponentExtentTable* table = FreshExtentTable()) {
        // Read from the table alone: the components are asked whether they were deleted only when needed.
        table->ForEachDeviceOrSite([&area, except](const ComponentExtentTable::Entry& e) {
            if (e.comp != except)
                area.Add(ComponentExtentTable::ExtentOf(e), e.comp);
        });
        return area;
    }
    NetMapHelper::ForEachInOrder(GetComponentArray(), [&](CCompBase* comp) {
        if (comp && comp != except && !comp->IsDeleted() &&
            (comp->GetBaseType() == 6 || comp->GetBaseType() == 11))
            area.Add(comp->GetRealRect(1.0), nullptr);
    });
    return area;
}

std::vector<CRect> CNetMap::GetOccupiedRects(const CCompBase* except) {
    return GetOccupiedArea(except).LiveRects();
}

CSize CNetMap::ExtendMapToCoverRect(CRect rect, CXCmdMapSize* cmd, vexa::ui::CScrollView* view) {
    if (cmd)
        cmd->Init(m_mapSize);
    const CSize before = m_mapSize;
    int64_t width = before.cx, height = before.cy;
    CSize offset(0, 0);
    int markX = 0, markY = 0;
    if (rect.left < 0) {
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
        width += int64_t(rect.right) - before.cx + 10;
        markX = 2;
    }
    if (rect.bottom > before.cy) {
        height += int64_t(rect.bottom) - before.cy + 10;
        markY = 2;
    }
    m_mapSize = CSize(TruncateToInt(double(width)), TruncateToInt(double(height)));
    if (cmd) {
        cmd->SetCurrent(m_mapSize, offset);
        if (!(m_mapSize == before) && !(offset == CSize(0, 0)))
            OffsetMapContent(offset);
    }
    if (view && (markX || markY)) {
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

void CNetMap::CropMapToRealSize(CXCmdMapSize* cmd, int useMargins, int marginX, int marginY) {
    if (cmd)
        cmd->Init(m_mapSize);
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
    if (r.Width() < 300)
        r.right = r.left + 300;
    if (r.Height() < 200)
        r.bottom = r.top + 200;
    const CSize offset = useMargins ? CSize(-r.left, -r.top) : CSize(-r.left, legendHeight - r.top + 10);
    OffsetMapContent(offset);
    m_mapSize = CSize(r.right - r.left, r.bottom - r.top);
    if (cmd)
        cmd->SetCurrent(m_mapSize, offset);
}

void CNetMap::CropMap(CRect rect) {
    m_mapSize = CSize(rect.Width(), rect.Height());
}

void CNetMap::OffsetMapContent(CSize offset) {
    if (offset == CSize(0, 0))
        return;
    NoteChange();
    const std::vector<CCompBase*>& comps = GetComponentArray();
    // An up-to-date table follows the move in the same walk: a held extent changes only by its own
    // component's offset. A component listed twice is moved twice, after its first entry was measured.
    const bool follow = m_extentTable.IsBuiltFrom(ExtentTableSource()) &&
                        m_extentTable.size() == comps.size() && !m_extentTable.HasRepeats();
    const uint64_t listVersion = m_components.Version();
    std::size_t at = 0;
    // One walk moves everything and clears what InvalidLabelRect and InvalidDrawnState clear: on a large
    // page each further walk reads the whole page from memory again.
    // The labels' bound rectangles move and lose their placement one by one: one change of state in all.
    // Every component moves: one change of geometry in all, noted before the table is stamped below.
    NetMapHelper::AsOneStateChange([&] {
        const CDrawObject::GroupedGeometryChanges grouped;
        NetMapHelper::ForEachInOrder(comps, [&](CCompBase* comp) {
            const std::size_t position = at++;
            if (!comp)
                return;
            comp->OnOffset(offset.cx, offset.cy, 1.0);
            const int16_t type = comp->GetType();
            if (type == 61) {
                if (auto* box = dynamic_cast<CCompTextEx*>(comp); box && !box->GetDevLinkTo().empty())
                    box->OffsetLinkPoint(offset.cx, offset.cy, 1.0);
            } else if (type == 55 && !comp->IsDeleted() && comp->IsVisible() && !comp->GetParentComp()) {
                if (auto* label = NetMapHelper::As<CCompLabel>(comp))
                    label->GetBoundRect().SetValidFlag(false);
                comp->SetDrawnState(false);
            }
            if (follow)
                m_extentTable.Remeasure(position);
        });
        return at > 0;
    });
    if (follow && m_components.Version() == listVersion)
        m_extentTable.Restamp(ExtentTableSource());
}

CRect CNetMap::GetRealRect() {
    VisibilityMemo memo(*this);
    CRect area;
    if (const ComponentExtentTable* table = FreshExtentTable()) {
        // An extent that the area so far already covers changes nothing whether it is shown or not, so its
        // component's flags are not read. A table is always asked: the test forgets a hidden table's drawing.
        table->ForEachWanted(
            [&area](const ComponentExtentTable::Entry& e) {
                return e.comp != nullptr &&
                       (e.type == kTableType || !Covers(area, ComponentExtentTable::ExtentOf(e)));
            },
            [&](const ComponentExtentTable::Entry& e) {
                if (memo.IsVisible(e))
                    area |= ComponentExtentTable::ExtentOf(e);
            });
    } else {
        NetMapHelper::ForEachInOrder(GetComponentArray(), [&](CCompBase* comp) {
            if (IsComponentVisiable(comp))
                area |= comp->GetRealRect(1.0);
        });
    }
    area.InflateRect(10, 10);
    return area;
}

CPoint CNetMap::GetSpaceNeighbor(CCompBase* comp, int rowStep, int perRow, int spacing, int) {
    const CPoint centre = comp ? CentreOf(comp->GetRealRect(1.0)) : CPoint(100, 100);
    if (rowStep <= 0 || spacing <= 0 || perRow < 2)
        return centre;
    const OccupiedArea occupied = GetOccupiedArea();
    const double x0 = centre.x - 150.0;
    for (int64_t k = rowStep;; k += rowStep) {
        const int y = TruncateToInt(double(k) * spacing + centre.y);
        for (int j = 0; j < perRow; ++j) {
            const CPoint p(TruncateToInt(x0 + j * 300.0 / (perRow - 1)), y);
            if (occupied.IsFreePoint(p))
                return p;
        }
    }
}

CPoint CNetMap::GetSpaceAround(CCompBase* comp, int radiusStep, int countStep) {
    const CPoint centre = comp ? CentreOf(comp->GetRealRect(1.0)) : CPoint(100, 100);
    if (radiusStep <= 0 || countStep <= 0)
        return centre;
    const OccupiedArea occupied = GetOccupiedArea();
    double radius = radiusStep;
    double count = countStep;
    for (;;) {
        for (double theta = 0; theta < 3.14; theta += 3.14 / count) {
            const double dx = radius * std::cos(theta), dy = radius * std::sin(theta);
            const CPoint up(TruncateToInt(centre.x + dx), TruncateToInt(centre.y - dy));
            if (occupied.IsFreePoint(up))
                return up;
            const CPoint down(up.x, TruncateToInt(centre.y + dy));
            if (down.y >= 0 && down.y <= m_mapSize.cy && occupied.IsFreePoint(down))
                return down;
        }
        radius += radiusStep;
        count += countStep;
    }
}

bool CNetMap::IsAllowPaste(CCompBase* comp, int& id) {
    if (!comp || comp->GetBaseType() == 3)
        return true;
    CMapCompFinder& finder = *m_finder;
    auto found = [&id](CCompBase* twin) {
        if (twin)
            id = static_cast<int>(twin->GetObjectID());
        return twin != nullptr;
    };
    if (comp->GetBaseType() == 6) {
        auto* device = dynamic_cast<CCompDevice*>(comp);
        if (device && !device->GetDevNmgrID().empty())
            return !found(finder.FindDevice(device->GetDevNmgrID().c_str()));
    }
    if (auto* label = comp->GetBaseType() == 13 ? dynamic_cast<CCompLabel*>(comp) : nullptr) {
        const int kind = label->GetValueType();
        if (kind == 11 || kind == 12)
            return !found(finder.FindLabel(kind, label->GetValueString().c_str()));
        return !found(finder.FindLabel(kind, label->GetDeviceName().c_str(), label->GetPortName().c_str()));
    }
    if (auto* link = comp->GetType() == 59 ? dynamic_cast<CCompLink*>(comp) : nullptr) {
        CCompLink* twin = finder.FindLink(link->GetDevName(0).c_str(), link->GetDevName(1).c_str(),
                                          link->GetPortName(0).c_str(), link->GetPortName(1).c_str());
        const bool endsExist = twin && FindComponentByID(twin->GetLinkCompID(0), false) &&
                               FindComponentByID(twin->GetLinkCompID(1), false);
        return !found(endsExist ? twin : nullptr);
    }
    if (comp->GetType() == 74)
        return !finder.FindLinkObj(comp->GetName().c_str(), 74);
    auto* ref = dynamic_cast<KestObjectRef*>(comp);
    if (!ref)
        return true;
    if (comp->GetType() == 65)
        return !FindByObjectGuid(*this, 0, 65, ref->GetObjectGuid());
    const int16_t base = comp->GetBaseType();
    if ((base == 7 || base == 8 || base == 14 || base == 16 || base == 17) && ref->GetObjectGuid().IsValid())
        return !FindByObjectGuid(*this, base, 0, ref->GetObjectGuid());
    return true;
}
