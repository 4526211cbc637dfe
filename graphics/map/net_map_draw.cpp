// Painting a page: the passes of OnDraw, the filter each pass applies, the group-site pass that redraws
// what lies in sites on top, and the visibility rules.

#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_device.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/layer/layer.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <unordered_set>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The port-label kind whose zoom threshold governs rich-text boxes.
constexpr unsigned kRichTextKind = 40;

bool TooSmall(const CRect& r) {
    return r.Width() < 6 && r.Height() < 6;
}

// Windows IntersectRect: a shared edge does not count.
bool Overlaps(const CRect& a, const CRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The site rectangles filed in square cells of the page, so that a component asks only the sites of the
// cells it covers whether they overlap it.
class SiteCells {
public:
    explicit SiteCells(const std::vector<CRect>& rects) : m_rects(rects), m_all(rects.front()) {
        for (const CRect& r : rects)
            m_all.UnionRect(m_all, r);
        bool any = false;
        for (const CRect& r : rects) {
            int x0, y0, x1, y1;
            if (!CellRange(r, x0, y0, x1, y1))
                continue;
            m_x0 = any ? std::min(m_x0, x0) : x0, m_y0 = any ? std::min(m_y0, y0) : y0;
            m_x1 = any ? std::max(m_x1, x1) : x1, m_y1 = any ? std::max(m_y1, y1) : y1;
            any = true;
        }
        if (!any || (int64_t{m_x1} - m_x0 + 1) * (int64_t{m_y1} - m_y0 + 1) > kMaxCells)
            return;
        m_columns = m_x1 - m_x0 + 1;
        m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_y1 - m_y0 + 1));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            int x0, y0, x1, y1;
            if (!CellRange(rects[i], x0, y0, x1, y1))
                continue; // an empty or turned-over rectangle overlaps nothing
            for (int cy = y0; cy <= y1; ++cy)
                for (int cx = x0; cx <= x1; ++cx)
                    m_cells[Index(cx, cy)].push_back(static_cast<uint32_t>(i));
        }
    }

    bool AnyOverlaps(const CRect& r) const {
        if (!Overlaps(r, m_all))
            return false;
        if (m_cells.empty())
            return std::any_of(m_rects.begin(), m_rects.end(),
                               [&](const CRect& s) { return Overlaps(r, s); });
        int x0, y0, x1, y1;
        if (!CellRange(r, x0, y0, x1, y1))
            return false;
        // Only the part within the sites' union can meet a site.
        x0 = std::max(x0, m_x0), y0 = std::max(y0, m_y0), x1 = std::min(x1, m_x1), y1 = std::min(y1, m_y1);
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx)
                for (uint32_t i : m_cells[Index(cx, cy)])
                    if (Overlaps(r, m_rects[i]))
                        return true;
        return false;
    }

private:
    static constexpr int kShift = 8; // cells of 256 x 256 page units
    static constexpr int64_t kMaxCells = 1 << 16;

    // The cells a rectangle with some area covers, edges included; false for one without area.
    static bool CellRange(const CRect& r, int& x0, int& y0, int& x1, int& y1) {
        if (r.left >= r.right || r.top >= r.bottom)
            return false;
        x0 = r.left >> kShift, y0 = r.top >> kShift, x1 = r.right >> kShift, y1 = r.bottom >> kShift;
        return true;
    }
    std::size_t Index(int cx, int cy) const {
        return static_cast<std::size_t>(cy - m_y0) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(cx - m_x0);
    }

    const std::vector<CRect>& m_rects;
    CRect m_all;
    int m_x0 = 0, m_y0 = 0, m_x1 = -1, m_y1 = -1, m_columns = 0;
    std::vector<std::vector<uint32_t>> m_cells;
};

int ZoomPercent(double zoom) {
    return static_cast<int>((zoom + 0.005) * 100);
}

} // namespace

void CNetMap::OnDraw(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                     bool aerialView) {
    m_impl->drawing.drawInAerialView = aerialView ? 1 : 0;
    if (!dc || (mode != Code(DrawMode::Print) && m_visualRect.IsRectEmpty() && m_parentWnd))
        return;
    if (zoom <= 0.005)
        zoom = m_activeZoom;
    BeginLabelPaint(dc, zoom, mode, selectedOnly, aerialView);
    ZoomThresholdMemo thresholds(*this);
    if (fillBackground) {
        CRect clip;
        dc->GetClipBox(&clip);
        clip.left = std::max(clip.left, 0);
        clip.top = std::max(clip.top, 0);
        clip.right = std::max(clip.right, 0);
        clip.bottom = std::max(clip.bottom, 0);
        dc->FillSolidRect(clip, m_bkColor);
    }
    if (m_showGrid)
        DrawGrid(dc, zoom);
    if (dc->IsPrinting() && m_printHighlightLegend)
        DrawColorSchema(dc, zoom, mode);
    CalcGroupSite();
    DrawLinkAndOthers(dc, zoom, mode, selectedOnly);
    RearrangeIfLabelsChanged();
    DrawDevices(dc, zoom, mode, selectedOnly);
    ApplyLinkStyleCtrlers();
    if (!aerialView)
        DrawLabelPass(dc, zoom, mode, selectedOnly, fillBackground);
    OnDrawGroupSite(dc, zoom, mode, selectedOnly, fillBackground, aerialView);
    if (!selectedOnly) {
        for (CCompBase* comp : m_impl->drawing.blinkList)
            if (comp && !comp->IsDeleted())
                comp->OnDraw(dc, zoom, Code(DrawMode::Blink));
    }
    const std::vector<CCompBase*> notes = m_store->OfKind(ComponentStore::Kind::NoteBox);
    for (CCompBase* comp : notes)
        if (auto* note = dynamic_cast<CCompTextMirel*>(comp))
            note->DrawLinkLine(dc, zoom, Code(DrawMode::Screen));
    EndLabelPaint(dc, zoom, mode);
}

// ---- the spatial index of the passes

ComponentFiling CNetMap::FileForIndex(CCompBase* comp) {
    ComponentFiling filing;
    const int16_t type = comp->GetType();
    // Filed are the kinds whose extent depends only on what they tell the store of (their own rectangle,
    // angle, kinds and fields whose setters tell it) and on the page settings that file everything again.
    // Buses, tables, note boxes and sites are met by every query whatever their place.
    if (type == Code(CompType::Bus) || type == Code(CompType::Table) || type == Code(CompType::NoteBox) ||
        type == Code(CompType::Site))
        return filing;
    const std::type_info& kind = typeid(*comp);
    if (kind == typeid(CCompLabel)) {
        auto* label = static_cast<CCompLabel*>(comp);
        if (type == Code(CompType::Label)) {
            filing.hasParent = true;
            filing.parentId = label->GetParentCompID();
        }
        CNetMap* page = label->GetNetMap();
        if (page && page != this)
            return filing; // measured by another page's settings
        filing.extent = label->GetRealRect(1.0);
        filing.exact = true;
        // The placement box holds the real rectangle too.
        filing.rect = LabelPlacementBox(label, 1.0);
        // Zoomed in on an intelligent page, a label under an icon keeps its gap to the icon's extent: it
        // lies between the two, so the box holds the icon's too, which must be one the index files.
        if (page && m_intelligentZoom && label->IsUnderIconLabel()) {
            CCompBase* main = GetComponentByID(static_cast<uint32_t>(label->GetParentCompID()));
            if (main && main != label && main->GetType() != Code(DevType::L2Switch)) {
                if (typeid(*main) != typeid(CCompDevice) ||
                    static_cast<CCompDevice*>(main)->GetIconSizeLevel() != 1)
                    return filing;
                filing.rect |= main->GetRealRect(1.0);
                filing.followsParent = true;
            }
        }
    } else if (kind == typeid(CCompDevice)) {
        // Small and large icons take their size from a setting.
        if (static_cast<CCompDevice*>(comp)->GetIconSizeLevel() != 1)
            return filing;
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        filing.exact = true;
    } else if (kind == typeid(CLinkLine)) {
        // A link is hit up to its line's thickness beside it.
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        filing.exact = true;
        const int thick = std::max<int>(static_cast<CLinkLine*>(comp)->GetLineThick(), 0);
        filing.rect.InflateRect(thick, thick);
    } else if (kind == typeid(CLinkFlash)) {
        // Its rectangle and radian make its extent, and it tells of both.
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        filing.exact = true;
    } else {
        return filing;
    }
    filing.aside = false;
    return filing;
}

void CNetMap::RearrangeIfLabelsChanged() {
    if (!m_deviceLabelsChanged)
        return;
    RearrangeDeviceLabels(true);
    ShowDeviceInfoLabels(!m_monitoring);
}

void CNetMap::DrawLabelPass(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground) {
    if (m_intelligentZoom) {
        IntelliDrawLineLabel(dc, zoom, mode, selectedOnly, fillBackground);
    } else {
        DrawDeviceLabel(dc, zoom, mode, selectedOnly, true);
        DrawLinkLabel(dc, zoom, mode, selectedOnly);
    }
}

void CNetMap::DrawLinkAndOthers(CDC* dc, double zoom, short mode, bool selectedOnly) {
    m_impl->labels.linksToDraw.clear();
    const bool glue = m_showGluePoint != 0 && zoom > 0.2;
    ForEachPassComponent(zoom, mode, selectedOnly, false, [&](CCompBase* comp) {
        if (!comp)
            return;
        const int16_t base = comp->GetBaseType();
        if (base == Code(BaseType::Device) || base == Code(BaseType::Label) || IsInDrawnGroup(comp) ||
            (selectedOnly && !comp->IsSelected()))
            return;
        // The cheap rectangle tests come first; a table's visibility test has a side effect, so it always
        // runs.
        const bool table = comp->GetType() == Code(CompType::Table);
        if (table && !IsComponentVisiable(comp))
            return;
        const CRect real = comp->GetRealRect(zoom);
        if (TooSmall(real) ||
            !PassesViewport(comp, real, mode, selectedOnly, comp->GetType() == Code(CompType::Bus)) ||
            (!table && !IsComponentVisiable(comp)))
            return;
        const bool linkLine = comp->GetType() == Code(CompType::LinkLine);
        if (!(linkLine && !m_monitoring && DrawLinkColorRecords(dc, comp, zoom, mode)))
            comp->OnDraw(dc, zoom, mode);
        if (glue)
            comp->DrawGluePoints(dc, zoom);
        if (comp->GetType() != Code(CompType::Table))
            comp->SetDrawnState(true);
        if (linkLine)
            m_impl->labels.linksToDraw[static_cast<int>(comp->GetObjectID())] = comp;
    });
}

void CNetMap::DrawDevices(CDC* dc, double zoom, short mode, bool selectedOnly) {
    m_impl->labels.devicesToDraw.clear();
    const bool glue = m_showGluePoint != 0 && zoom > 0.2;
    // The colour record lies under the device, so it draws before the device's own tests; without records
    // the rectangle tests go first, as they are cheaper than the visibility test.
    const bool records = !m_monitoring && HasDeviceColorRecords();
    const auto visit = [&](CCompBase* comp) {
        if (!comp || comp->GetBaseType() != Code(BaseType::Device) ||
            comp->GetType() == Code(DevType::SwitchPort) || IsInDrawnGroup(comp) ||
            (selectedOnly && !comp->IsSelected()))
            return;
        if (records) {
            if (!IsComponentVisiable(comp))
                return;
            DrawDeviceColorRecord(dc, comp, zoom, mode);
        }
        const CRect real = comp->GetRealRect(zoom);
        if (TooSmall(real) || !PassesViewport(comp, real, mode, selectedOnly, false) ||
            (!records && !IsComponentVisiable(comp)))
            return;
        comp->OnDraw(dc, zoom, mode);
        if (glue)
            comp->DrawGluePoints(dc, zoom);
        comp->SetDrawnState(true);
        m_impl->labels.devicesToDraw[static_cast<int>(comp->GetObjectID())] = comp;
    };
    // A colour record draws wherever its device lies, so with records every device is visited.
    if (records && m_impl->drawing.groupSitePhase == 2) {
        for (CCompBase* comp : m_impl->drawing.groupSiteList)
            visit(comp);
    } else if (records) {
        const std::vector<CCompBase*> comps = m_store->Array(); // a copy, as in ForEachPassComponent
        for (CCompBase* comp : comps)
            visit(comp);
    } else {
        ForEachPassComponent(zoom, mode, selectedOnly, false, visit);
    }
}

void CNetMap::CalcGroupSite() {
    m_impl->drawing.groupSitePhase = 0;
    m_impl->drawing.groupSiteList.clear();
    m_impl->drawing.groupSiteSet.clear();
    std::vector<CCompBase*> sites;
    std::set<CCompBase*> excluded;
    for (CCompBase* comp : m_store->OfKind(ComponentStore::Kind::Site)) {
        if (!comp->IsVisible() || comp->IsDeleted())
            continue;
        sites.push_back(comp);
        m_compRelation->GetLinkLineByDevice(comp, excluded, false);
    }
    if (sites.empty())
        return;

    std::vector<CRect> rects;
    rects.reserve(sites.size());
    for (CCompBase* site : sites)
        rects.push_back(site->GetRealRect(1.0));
    // "Smaller in both directions" is no strict weak order, so the sites are sorted by insertion on that
    // test alone: a site moves ahead only past sites it is smaller than in width and height.
    const auto smaller = [](const CRect& a, const CRect& b) {
        return a.Width() < b.Width() && a.Height() < b.Height();
    };
    for (size_t i = 1; i < sites.size(); ++i)
        for (size_t j = i; j > 0 && smaller(rects[j], rects[j - 1]); --j) {
            std::swap(sites[j], sites[j - 1]);
            std::swap(rects[j], rects[j - 1]);
        }

    std::vector<CCompBase*> linkLabels;
    for (CCompBase* link : excluded)
        m_compRelation->GetLabelByParentComp(link, linkLabels, false);
    excluded.insert(linkLabels.begin(), linkLabels.end());

    const SiteCells cells(rects);
    const auto inAnySite = [&](const CRect& r) { return cells.AnyOverlaps(r); };

    // Object ids of the grouped components: a link whose end id is not among them cannot end in the group,
    // which spares the id lookups for almost every link.
    std::unordered_set<uint32_t> groupIds;
    // Only the components filed where a site lies, or kept aside, can meet one.
    // Both in list order, and none in both: merged, not sorted again.
    std::vector<CCompBase*> filed, met;
    m_store->QueryFiled(rects, filed);
    const std::vector<CCompBase*>& aside = m_store->Aside();
    met.reserve(filed.size() + aside.size());
    std::merge(filed.begin(), filed.end(), aside.begin(), aside.end(), std::back_inserter(met),
               [this](const CCompBase* a, const CCompBase* b) { return m_store->Before(a, b); });
    for (CCompBase* comp : met) {
        if (!comp->IsVisible() || comp->IsDeleted())
            continue;
        const int16_t base = comp->GetBaseType();
        if ((base != Code(BaseType::Device) && base != Code(BaseType::Label)) || excluded.count(comp))
            continue;
        if (comp->GetType() == Code(CompType::Label)) {
            auto* label = dynamic_cast<CCompLabel*>(comp);
            if (!label || !label->IsDeviceLabel())
                continue;
        }
        if (!inAnySite(comp->GetRealRect(1.0)))
            continue;
        m_impl->drawing.groupSiteList.push_back(comp);
        m_impl->drawing.groupSiteSet.insert(comp);
        groupIds.insert(comp->GetObjectID());
    }
    if (!m_impl->drawing.groupSiteSet.empty()) {
        std::vector<CCompBase*> labels;
        // A copy: the store's list of links is read while components are looked up.
        const std::vector<CCompBase*> links = m_store->OfKind(ComponentStore::Kind::Link);
        for (CCompBase* comp : links) {
            if (!comp->IsVisible() || comp->IsDeleted())
                continue;
            auto* link = typeid(*comp) == typeid(CLinkLine) ? static_cast<CLinkLine*>(comp)
                                                            : dynamic_cast<CCompLink*>(comp);
            if (!link || link->GetLinkCompCount() < 2 || !groupIds.count(link->GetLinkCompID(0)) ||
                !groupIds.count(link->GetLinkCompID(1)) || excluded.count(comp))
                continue;
            CCompBase* a = FindComponentByID(link->GetLinkCompID(0), false);
            CCompBase* b = FindComponentByID(link->GetLinkCompID(1), false);
            if (!a || !b || !m_impl->drawing.groupSiteSet.count(a) || !m_impl->drawing.groupSiteSet.count(b))
                continue;
            m_impl->drawing.groupSiteList.push_back(comp);
            m_impl->drawing.groupSiteSet.insert(comp);
            labels.clear();
            m_compRelation->GetLabelByParentComp(comp, labels, false);
            for (CCompBase* label : labels) {
                m_impl->drawing.groupSiteList.push_back(label);
                m_impl->drawing.groupSiteSet.insert(label);
            }
        }
    }
    for (CCompBase* site : sites) {
        m_impl->drawing.groupSiteList.push_front(site);
        m_impl->drawing.groupSiteSet.insert(site);
    }
    if (!m_impl->drawing.groupSiteList.empty())
        m_impl->drawing.groupSitePhase = 1;
}

void CNetMap::OnDrawGroupSite(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                              bool aerialView) {
    if (m_impl->drawing.groupSitePhase == 1) {
        m_impl->drawing.groupSitePhase = 2;
        DrawLinkAndOthers(dc, zoom, mode, selectedOnly);
        RearrangeIfLabelsChanged();
        DrawDevices(dc, zoom, mode, selectedOnly);
        if (!aerialView)
            DrawLabelPass(dc, zoom, mode, selectedOnly, fillBackground);
    }
    m_impl->drawing.groupSitePhase = 0;
    m_impl->drawing.groupSiteList.clear();
    m_impl->drawing.groupSiteSet.clear();
}

bool CNetMap::IsComponentVisiable(CCompBase* comp) {
    if (!comp || comp->IsDeleted())
        return false;
    if (comp->IsAlwaysVisible())
        return true;
    const int16_t type = comp->GetType();
    if (type == Code(CompType::Label) && !IsGreaterThanZoomTH(dynamic_cast<CCompLabel*>(comp), m_activeZoom))
        return false;
    if ((type == Code(CompType::RichText) || comp->GetBaseType() == Code(BaseType::Link)) &&
        ZoomPercent(m_activeZoom) < ZoomThresholdMemo::Threshold(*this, kRichTextKind)) {
        bool richText = type == Code(CompType::RichText);
        if (!richText) {
            if (auto* link = dynamic_cast<CCompLink*>(comp))
                for (unsigned end = 0; end < link->GetLinkCompCount() && end < 2 && !richText; ++end) {
                    CCompBase* at = FindComponentByID(link->GetLinkCompID(static_cast<int>(end)), false);
                    richText = at && at->GetType() == Code(CompType::RichText);
                }
        }
        if (richText)
            return false;
    }
    if (type == Code(CompType::Table)) {
        const bool shown = m_activeZoom >= 0.5 && m_activeZoom <= 1.5;
        if (!shown)
            comp->SetDrawnState(false);
        return shown;
    }
    if (m_monitoring && comp->GetBaseType() == Code(BaseType::Link) && type == Code(CompType::LinkLine) &&
        dynamic_cast<CLinkLine*>(comp) && dynamic_cast<CLinkLine*>(comp)->GetLinkType() == 1)
        return false;
    return comp->IsVisible() && IsLayerVisiable(comp->GetLayerID());
}

bool CNetMap::IsLayerVisiable(uint32_t layerId) {
    if (layerId == 0)
        return true;
    const CLayer* layer = FindLayer(layerId);
    return !layer || layer->IsVisiable(m_activeZoom);
}

void CNetMap::InvalidDrawnState() {
    NoteChange();
    for (CCompBase* comp : m_components)
        if (comp && comp->GetType() == Code(CompType::Label) && !comp->IsDeleted() && comp->IsVisible() &&
            !comp->GetParentComp())
            comp->SetDrawnState(false);
}

void CNetMap::DrawGrid(CDC* dc, double zoom) {
    const int step = static_cast<int>(20 * zoom);
    if (step < 5)
        return;
    const int width = static_cast<int>(m_mapSize.cx * zoom);
    const int height = static_cast<int>(m_mapSize.cy * zoom);
    const vexa::ui::COLORREF color =
        vexa::ui::RGB(255 - vexa::ui::GetRValue(m_bkColor), 255 - vexa::ui::GetGValue(m_bkColor),
                      255 - vexa::ui::GetBValue(m_bkColor));
    for (int y = 0; y <= height; y += step)
        for (int x = 0; x <= width; x += step)
            dc->SetPixel(x, y, color);
}

void CNetMap::DrawLinkablePoints(CDC* dc) {
    if (!dc)
        return;
    const vexa::ui::CPen pen(vexa::ui::PS_SOLID, 2, vexa::ui::RGB(200, 0, 0));
    const vexa::ui::CPen oldPen = dc->SelectObject(pen);
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::NULL_BRUSH);
    for (const CPoint& p : m_linkablePoints)
        if (m_visualRect.PtInRect(p))
            dc->Rectangle(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
