// The drawing part: the passes of a paint, the group-site pass that redraws what lies in sites on top, the
// viewport test and the spatial-index candidates every pass walks, the grid and the linkable points.

#include "graphics/map/page_drawing.h"

#include "graphics/comp/comp_base.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/page_highlights.h"
#include "graphics/map/page_labels.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

bool TooSmall(const CRect& r) {
    return r.Width() < 6 && r.Height() < 6;
}

// Whether the rectangles share some area: a shared edge does not count.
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

} // namespace

// The rule of one paint's group, and the verdicts given so far. A component belongs to the group when it is
//   a visible site (not deleted);
//   visible, not deleted, not excluded (a link attached to a site, or a label of one), of base type 6 or 13
//     (a label only as a device label), with a real rectangle at zoom 1.0 that overlaps a site's: InSites;
//   a visible link, not deleted or excluded, whose two ends name components in the sites: Joins;
//   a label the relation index hangs on such a link; one judged on its own must also name the link as the
//     component it hangs on.
// A component is judged once a paint, when first asked, and keeps its verdict for the paint: a pass that
// skipped it as a member finds it in the group-site pass even where extents move between the two.
struct PageDrawing::Group {
    enum class Verdict : uint8_t { Out, Site, InSites, Joins, LinkLabel };

    explicit Group(CNetMap& page) : page(page), relation(*page.GetCompRelation()) {}

    // Once the whole group is gathered, every member has its verdict. A component met again while it is
    // judged (a link tied to a label that hangs on the link) counts as out. A site's verdict is whether the
    // group gathers it (shown, not deleted), so sites, which every query meets, are not recorded one by one.
    Verdict Of(CCompBase* comp) const {
        if (comp->GetType() == Code(CompType::Site))
            return comp->IsVisible() && !comp->IsDeleted() ? Verdict::Site : Verdict::Out;
        if (const auto it = verdicts.find(comp); it != verdicts.end())
            return it->second;
        if (whole)
            return Verdict::Out;
        verdicts.emplace(comp, Verdict::Out);
        const Verdict verdict = Judge(comp);
        verdicts[comp] = verdict;
        return verdict;
    }
    bool Holds(CCompBase* comp) const { return Of(comp) != Verdict::Out; }
    bool InSites(CCompBase* comp) const { return Of(comp) == Verdict::InSites; }
    bool Joins(CCompBase* comp) const { return Of(comp) == Verdict::Joins; }
    static CCompLink* AsLink(CCompBase* comp) {
        if (!comp || comp->GetBaseType() != Code(BaseType::Link))
            return nullptr;
        return dynamic_cast<CCompLink*>(comp);
    }
    // The link the relation index hangs the label on, when that link joins the group.
    CCompBase* JoiningLinkOf(CCompBase* label) const {
        if (label->GetType() != Code(CompType::Label))
            return nullptr;
        auto* l = dynamic_cast<CCompLabel*>(label);
        CCompBase* link =
            l ? page.FindComponentByID(static_cast<uint32_t>(l->GetParentCompID()), false) : nullptr;
        if (!link || !Joins(link))
            return nullptr;
        std::vector<CCompBase*> labels;
        relation.GetLabelByParentComp(link, labels, false);
        return std::find(labels.begin(), labels.end(), label) != labels.end() ? link : nullptr;
    }

    CNetMap& page;
    CCompRelation& relation;
    // The visible sites, the smaller ahead, their rectangles at zoom 1.0 and the cells that file them.
    std::vector<CCompBase*> sites;
    std::vector<CRect> rects;
    std::unique_ptr<SiteCells> cells;
    std::set<CCompBase*> excluded;
    mutable std::unordered_map<const CCompBase*, Verdict> verdicts;
    // Whether the group-site list holds the whole group.
    bool whole = false;

private:
    // Whether the rule may take the component at all.
    bool Eligible(CCompBase* comp) const {
        return comp->IsVisible() && !comp->IsDeleted() && !excluded.count(comp);
    }
    // Whether an eligible component lies in the sites by its place and kind; nothing else is judged for it.
    bool Overlaps(CCompBase* comp) const {
        const int16_t base = comp->GetBaseType();
        if (base != Code(BaseType::Device) && base != Code(BaseType::Label))
            return false;
        if (!cells->AnyOverlaps(comp->GetRealRect(1.0)))
            return false;
        if (comp->GetType() != Code(CompType::Label))
            return true;
        auto* label = dynamic_cast<CCompLabel*>(comp);
        return label && label->IsDeviceLabel();
    }
    // Whether the component a link's end names is in the sites. One that does not lie there is not judged
    // here: it may be a label of another joining link, whose ends would be judged, and so on down a chain of
    // links tied to links however long.
    bool EndInSites(CCompBase* comp) const {
        if (const auto it = verdicts.find(comp); it != verdicts.end())
            return it->second == Verdict::InSites;
        return Eligible(comp) && Overlaps(comp) && InSites(comp);
    }
    Verdict Judge(CCompBase* comp) const {
        if (!Eligible(comp))
            return Verdict::Out;
        if (Overlaps(comp))
            return Verdict::InSites;
        if (CCompLink* link = AsLink(comp); link && link->GetLinkCompCount() >= 2) {
            for (int end = 0; end < 2; ++end) {
                CCompBase* at = page.FindComponentByID(link->GetLinkCompID(end), false);
                if (!at || !EndInSites(at))
                    return Verdict::Out;
            }
            return Verdict::Joins;
        }
        return JoiningLinkOf(comp) ? Verdict::LinkLabel : Verdict::Out;
    }
};

PageDrawing::PageDrawing(CNetMap& page, PageLabels& labels, PageHighlights& highlights)
    : m_page(page), m_labels(labels), m_highlights(highlights) {}

PageDrawing::~PageDrawing() = default;

void PageDrawing::ForgetComponents() {
    NoBlink();
    groupSiteList.clear();
    m_group.reset();
}

bool PageDrawing::IsInDrawnGroup(CCompBase* comp) const {
    return groupSitePhase == 1 && m_group && m_group->Holds(comp);
}

CRect PageDrawing::AreaAtOne(CRect area, double zoom, int viewMargin) {
    if (!(zoom > 0))
        zoom = 1.0;
    const double margin = viewMargin / zoom + 2.0;
    const auto clamp = [](double v) {
        return static_cast<int32_t>(std::clamp(v, double(INT32_MIN / 2), double(INT32_MAX / 2)));
    };
    area.NormalizeRect();
    return CRect(clamp(std::floor(area.left / zoom - margin)), clamp(std::floor(area.top / zoom - margin)),
                 clamp(std::ceil(area.right / zoom + margin)), clamp(std::ceil(area.bottom / zoom + margin)));
}

bool PageDrawing::PassCandidates(double zoom, bool selectedOnly, bool withDrawnParents,
                                 std::vector<CCompBase*>& out) {
    // Printing empties the visual rectangle to draw the whole page, or sets it to the share of one sheet.
    const CRect visual = m_page.GetVisualRect();
    if (groupSitePhase == 2 || selectedOnly || visual.IsRectEmpty() || !(zoom > 0))
        return false;
    // What is drawn at another zoom lies within its filed box scaled, give or take pens, arrows and
    // rounding in view units.
    ComponentStore& store = m_page.GetStore();
    const CRect area = AreaAtOne(visual, zoom, 32);
    store.Query(area, out);
    if (withDrawnParents) {
        const std::size_t queried = out.size();
        for (const auto& [id, comp] : m_labels.devicesToDraw)
            store.AppendChildren(id, out);
        for (const auto& [id, comp] : m_labels.linksToDraw)
            store.AppendChildren(id, out);
        if (out.size() != queried)
            store.SortByOrder(out);
    }
    return true;
}

void PageDrawing::ForEachPassComponent(double zoom, short /*mode*/, bool selectedOnly, bool withDrawnParents,
                                       const std::function<void(CCompBase*)>& visit) {
    std::vector<CCompBase*> comps;
    ComponentStore& store = m_page.GetStore();
    if (store.ExtentsTouched())
        m_touchedSinceGroup = true;
    if (!PassCandidates(zoom, selectedOnly, withDrawnParents, comps)) {
        if (groupSitePhase == 2) {
            // A copy, as gathering the whole group anew replaces the list.
            const std::vector<CCompBase*> group(groupSiteList.begin(), groupSiteList.end());
            store.ClearExtentsTouched();
            for (std::size_t i = 0; i < group.size(); ++i) {
                visit(group[i]);
                if (!store.ExtentsTouched() || m_group->whole)
                    continue;
                // What the view's members were gathered from moved: the rest of the whole group follows.
                const CComponentList& whole = WholeGroup();
                auto rest = std::find(whole.begin(), whole.end(), group[i]);
                if (rest != whole.end())
                    ++rest;
                const std::vector<CCompBase*> after(rest, whole.end());
                for (CCompBase* comp : after)
                    visit(comp);
                return;
            }
            return;
        }
        // The page's list as the store's array, read in order where the list is chased node by node; a copy,
        // as a visit may change the list.
        comps = m_page.GetStore().Array();
        for (CCompBase* comp : comps)
            visit(comp);
        return;
    }
    const CComponentList& list = m_page.GetComponentList();
    store.ClearExtentsTouched();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        visit(comps[i]);
        if (!store.ExtentsTouched())
            continue;
        m_touchedSinceGroup = true;
        // The answer no longer holds for what follows: the rest of the list is walked in full.
        auto rest = std::find(list.begin(), list.end(), comps[i]);
        if (rest != list.end())
            ++rest;
        for (; rest != list.end(); ++rest)
            visit(*rest);
        return;
    }
}

const CComponentList& PageDrawing::GetAppropriateList() {
    return groupSitePhase == 2 ? WholeGroup() : m_page.GetComponentList();
}

bool PageDrawing::PassesViewport(CCompBase* comp, const CRect& real, short /*mode*/, bool selectedOnly,
                                 bool ignoreView) const {
    if (selectedOnly)
        return true;
    const CRect visual = m_page.GetVisualRect();
    if (visual.IsRectEmpty() || ignoreView)
        return !IsBlinking(comp);
    return IsRectIntersect(real, visual) && !IsBlinking(comp);
}

void PageDrawing::OnDraw(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                         bool aerialView) {
    drawInAerialView = aerialView ? 1 : 0;
    if (!dc ||
        (mode != Code(DrawMode::Print) && m_page.GetVisualRect().IsRectEmpty() && m_page.GetParentWnd()))
        return;
    if (zoom <= 0.005)
        zoom = m_page.GetActiveZoom();
    m_labels.BeginLabelPaint(dc, zoom, mode, selectedOnly, aerialView);
    ZoomThresholdMemo thresholds(m_page);
    if (fillBackground) {
        CRect clip;
        dc->GetClipBox(&clip);
        clip.left = std::max(clip.left, 0);
        clip.top = std::max(clip.top, 0);
        clip.right = std::max(clip.right, 0);
        clip.bottom = std::max(clip.bottom, 0);
        dc->FillSolidRect(clip, m_page.GetBkColor());
    }
    if (m_page.IsShowGrid())
        DrawGrid(dc, zoom);
    if (dc->IsPrinting() && m_page.GetPrintHighlightLegend())
        m_highlights.DrawColorSchema(dc, zoom, mode);
    // Before the group is gathered, so that the devices in sites get their information labels as the others
    // do, and the labels added are judged with the rest.
    RearrangeIfLabelsChanged();
    CalcGroupSite(zoom, selectedOnly);
    DrawLinkAndOthers(dc, zoom, mode, selectedOnly);
    DrawDevices(dc, zoom, mode, selectedOnly);
    m_page.ApplyLinkStyleCtrlers();
    if (!aerialView)
        DrawLabelPass(dc, zoom, mode, selectedOnly, fillBackground);
    OnDrawGroupSite(dc, zoom, mode, selectedOnly, fillBackground, aerialView);
    if (!selectedOnly) {
        for (CCompBase* comp : blinkList)
            if (comp && !comp->IsDeleted())
                comp->OnDraw(dc, zoom, Code(DrawMode::Blink));
    }
    const std::vector<CCompBase*> notes = m_page.GetStore().OfKind(ComponentStore::Kind::NoteBox);
    for (CCompBase* comp : notes)
        if (auto* note = dynamic_cast<CCompTextMirel*>(comp))
            note->DrawLinkLine(dc, zoom, Code(DrawMode::Screen));
    m_labels.EndLabelPaint(dc, zoom, mode);
}

void PageDrawing::RearrangeIfLabelsChanged() {
    if (!m_page.IsDeviceLabelsChanged())
        return;
    m_page.RearrangeDeviceLabels(true);
    m_page.ShowDeviceInfoLabels(!m_page.IsMonitoring());
}

void PageDrawing::DrawLabelPass(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground) {
    if (m_page.IsIntelligentZoom()) {
        m_labels.IntelliDrawLineLabel(dc, zoom, mode, selectedOnly, fillBackground);
    } else {
        m_labels.DrawDeviceLabel(dc, zoom, mode, selectedOnly, true);
        m_labels.DrawLinkLabel(dc, zoom, mode, selectedOnly);
    }
}

void PageDrawing::DrawLinkAndOthers(CDC* dc, double zoom, short mode, bool selectedOnly) {
    m_labels.linksToDraw.clear();
    const bool glue = m_page.IsShowGluePoint() != 0 && zoom > 0.2;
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
        if (table && !m_page.IsComponentVisiable(comp))
            return;
        const CRect real = comp->GetRealRect(zoom);
        if (TooSmall(real) ||
            !PassesViewport(comp, real, mode, selectedOnly, comp->GetType() == Code(CompType::Bus)) ||
            (!table && !m_page.IsComponentVisiable(comp)))
            return;
        const bool linkLine = comp->GetType() == Code(CompType::LinkLine);
        if (!(linkLine && !m_page.IsMonitoring() && m_highlights.DrawLinkColorRecords(dc, comp, zoom, mode)))
            comp->OnDraw(dc, zoom, mode);
        if (glue)
            comp->DrawGluePoints(dc, zoom);
        if (comp->GetType() != Code(CompType::Table))
            comp->SetDrawnState(true);
        if (linkLine)
            m_labels.linksToDraw[static_cast<int>(comp->GetObjectID())] = comp;
    });
}

void PageDrawing::DrawDevices(CDC* dc, double zoom, short mode, bool selectedOnly) {
    m_labels.devicesToDraw.clear();
    const bool glue = m_page.IsShowGluePoint() != 0 && zoom > 0.2;
    // The colour record lies under the device, so it draws before the device's own tests; without records
    // the rectangle tests go first, as they are cheaper than the visibility test.
    const bool records = !m_page.IsMonitoring() && m_highlights.HasDeviceBackColors();
    const auto visit = [&](CCompBase* comp) {
        if (!comp || comp->GetBaseType() != Code(BaseType::Device) ||
            comp->GetType() == Code(DevType::SwitchPort) || IsInDrawnGroup(comp) ||
            (selectedOnly && !comp->IsSelected()))
            return;
        if (records) {
            if (!m_page.IsComponentVisiable(comp))
                return;
            m_highlights.DrawDeviceColorRecord(dc, comp, zoom, mode);
        }
        const CRect real = comp->GetRealRect(zoom);
        if (TooSmall(real) || !PassesViewport(comp, real, mode, selectedOnly, false) ||
            (!records && !m_page.IsComponentVisiable(comp)))
            return;
        comp->OnDraw(dc, zoom, mode);
        if (glue)
            comp->DrawGluePoints(dc, zoom);
        comp->SetDrawnState(true);
        m_labels.devicesToDraw[static_cast<int>(comp->GetObjectID())] = comp;
    };
    // A colour record draws wherever its device lies, so with records every device is visited.
    if (records && groupSitePhase == 2) {
        const CComponentList& group = WholeGroup();
        const std::vector<CCompBase*> comps(group.begin(), group.end()); // a copy, as in ForEachPassComponent
        for (CCompBase* comp : comps)
            visit(comp);
    } else if (records) {
        const std::vector<CCompBase*> comps = m_page.GetStore().Array(); // a copy, as in ForEachPassComponent
        for (CCompBase* comp : comps)
            visit(comp);
    } else {
        ForEachPassComponent(zoom, mode, selectedOnly, false, visit);
    }
}

void PageDrawing::CalcGroupSite(double zoom, bool selectedOnly) {
    groupSitePhase = 0;
    groupSiteList.clear();
    m_group.reset();
    m_touchedSinceGroup = false;
    ComponentStore& store = m_page.GetStore();
    store.ClearExtentsTouched();
    auto group = std::make_unique<Group>(m_page);
    for (CCompBase* comp : store.OfKind(ComponentStore::Kind::Site)) {
        if (!comp->IsVisible() || comp->IsDeleted())
            continue;
        group->sites.push_back(comp);
        std::set<CCompBase*> links;
        group->relation.GetLinkLineByDevice(comp, links, false);
        group->excluded.insert(links.begin(), links.end());
    }
    if (group->sites.empty())
        return;
    std::vector<CCompBase*>& sites = group->sites;
    std::vector<CRect>& rects = group->rects;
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
    for (CCompBase* link : group->excluded)
        group->relation.GetLabelByParentComp(link, linkLabels, false);
    group->excluded.insert(linkLabels.begin(), linkLabels.end());
    group->cells = std::make_unique<SiteCells>(rects);
    m_group = std::move(group);
    groupSitePhase = 1;

    // A colour record draws wherever its device lies, so with records the group-site pass visits every
    // device of the group.
    const CRect visual = m_page.GetVisualRect();
    if (selectedOnly || visual.IsRectEmpty() || !(zoom > 0) ||
        (!m_page.IsMonitoring() && m_highlights.HasDeviceBackColors())) {
        WholeGroup();
        return;
    }
    // The members that can draw in the view: those the index answers for it (as the passes ask it), the
    // links whose labels it answers, and the labels of the devices and links among them.
    Group& g = *m_group;
    std::vector<CCompBase*> met;
    store.Query(AreaAtOne(visual, zoom, 32), met);
    std::vector<CCompBase*> inSites, links;
    for (CCompBase* comp : met) {
        if (g.InSites(comp))
            inSites.push_back(comp);
        else if (Group::AsLink(comp))
            links.push_back(comp);
        else if (comp->GetType() == Code(CompType::Label))
            if (CCompBase* owner = g.JoiningLinkOf(comp))
                links.push_back(owner);
    }
    store.SortByOrder(links);
    links.erase(std::remove_if(links.begin(), links.end(), [&](CCompBase* link) { return !g.Joins(link); }),
                links.end());
    const std::size_t met6 = inSites.size();
    std::vector<CCompBase*> children;
    // Once per id: components sharing one (a file that gives none) share its labels.
    std::unordered_set<uint32_t> asked;
    const auto addChildren = [&](CCompBase* parent) {
        if (!asked.insert(parent->GetObjectID()).second)
            return;
        children.clear();
        store.AppendChildren(static_cast<int>(parent->GetObjectID()), children);
        for (CCompBase* child : children)
            if (g.InSites(child))
                inSites.push_back(child);
    };
    for (std::size_t i = 0; i < met6; ++i)
        addChildren(inSites[i]);
    for (CCompBase* link : links)
        addChildren(link);
    if (inSites.size() != met6)
        store.SortByOrder(inSites);
    for (CCompBase* comp : inSites)
        groupSiteList.push_back(comp);
    // Of the sites, those in the view: the group-site pass draws no other. A blinking one stays listed, as
    // in the whole group, and the pass passes over it.
    std::vector<CCompBase*> shown;
    for (CCompBase* site : g.sites)
        if (IsRectIntersect(site->GetRealRect(zoom), visual))
            shown.push_back(site);
    AppendJoiningLinks(links, shown);
}

void PageDrawing::AppendJoiningLinks(const std::vector<CCompBase*>& links,
                                     const std::vector<CCompBase*>& sites) {
    Group& g = *m_group;
    std::vector<CCompBase*> labels;
    for (CCompBase* link : links) {
        groupSiteList.push_back(link);
        labels.clear();
        g.relation.GetLabelByParentComp(link, labels, false);
        // A label judged before keeps its verdict: one out of the group is drawn by the passes, one in the
        // sites is listed with them.
        for (CCompBase* label : labels)
            if (g.verdicts.emplace(label, Group::Verdict::LinkLabel).first->second ==
                Group::Verdict::LinkLabel)
                groupSiteList.push_back(label);
    }
    for (CCompBase* site : sites)
        groupSiteList.push_front(site);
}

const CComponentList& PageDrawing::WholeGroup() {
    if (!m_group || m_group->whole)
        return groupSiteList;
    Group& g = *m_group;
    groupSiteList.clear();
    ComponentStore& store = m_page.GetStore();
    // Only the components filed where a site lies, or kept aside, can meet one, with those judged in the
    // sites already this paint. In list order.
    std::vector<CCompBase*> filed, met, judged;
    store.QueryFiled(g.rects, filed);
    const std::vector<CCompBase*>& aside = store.Aside();
    met.reserve(filed.size() + aside.size());
    std::merge(filed.begin(), filed.end(), aside.begin(), aside.end(), std::back_inserter(met),
               [&store](const CCompBase* a, const CCompBase* b) { return store.Before(a, b); });
    for (const auto& [comp, verdict] : g.verdicts)
        if (verdict == Group::Verdict::InSites || verdict == Group::Verdict::Joins)
            judged.push_back(const_cast<CCompBase*>(comp));
    if (!judged.empty()) {
        met.insert(met.end(), judged.begin(), judged.end());
        store.SortByOrder(met);
    }
    // Object ids of the members in the sites: only a link tied to them can join them.
    std::unordered_set<uint32_t> ids;
    for (CCompBase* comp : met)
        if (g.InSites(comp)) {
            groupSiteList.push_back(comp);
            ids.insert(comp->GetObjectID());
        }
    std::vector<CCompBase*> links;
    for (const uint32_t id : ids)
        store.AppendLinksEndingAt(id, links);
    for (CCompBase* comp : judged)
        if (g.Joins(comp))
            links.push_back(comp);
    store.SortByOrder(links);
    links.erase(std::remove_if(links.begin(), links.end(), [&](CCompBase* link) { return !g.Joins(link); }),
                links.end());
    AppendJoiningLinks(links, g.sites);
    g.whole = true;
    return groupSiteList;
}

void PageDrawing::OnDrawGroupSite(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                                  bool aerialView) {
    if (groupSitePhase == 1) {
        // What the view's members were gathered from may have moved since.
        if (m_touchedSinceGroup || m_page.GetStore().ExtentsTouched())
            WholeGroup();
        groupSitePhase = 2;
        DrawLinkAndOthers(dc, zoom, mode, selectedOnly);
        DrawDevices(dc, zoom, mode, selectedOnly);
        if (!aerialView)
            DrawLabelPass(dc, zoom, mode, selectedOnly, fillBackground);
    }
    groupSitePhase = 0;
    groupSiteList.clear();
    m_group.reset();
}

void PageDrawing::DrawGrid(CDC* dc, double zoom) {
    const int step = static_cast<int>(20 * zoom);
    if (step < 5)
        return;
    const vexa::ui::CSize size = m_page.GetNetMapSize();
    const vexa::ui::COLORREF background = m_page.GetBkColor();
    const int width = static_cast<int>(size.cx * zoom);
    const int height = static_cast<int>(size.cy * zoom);
    const vexa::ui::COLORREF color =
        vexa::ui::RGB(255 - vexa::ui::GetRValue(background), 255 - vexa::ui::GetGValue(background),
                      255 - vexa::ui::GetBValue(background));
    for (int y = 0; y <= height; y += step)
        for (int x = 0; x <= width; x += step)
            dc->SetPixel(x, y, color);
}

void PageDrawing::DrawLinkablePoints(CDC* dc) {
    if (!dc)
        return;
    const vexa::ui::CPen pen(vexa::ui::PS_SOLID, 2, vexa::ui::RGB(200, 0, 0));
    const vexa::ui::CPen oldPen = dc->SelectObject(pen);
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::NULL_BRUSH);
    const CRect visual = m_page.GetVisualRect();
    for (const CPoint& p : m_page.GetLinkablePoints())
        if (visual.PtInRect(p))
            dc->Rectangle(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
