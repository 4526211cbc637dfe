#pragma once
// The page's drawing passes and their state: the passes of a paint (components, devices, the label pass the
// page runs, the group-site pass that redraws what lies in sites on top, the blink list), the viewport test
// and the spatial-index candidates every pass walks, the grid and the linkable points. Its state: the
// group-site phase and the components it redraws, the blink list, the freehand curve style and whether the
// paint is for the aerial view. The lists borrow the page's components. Private to the page.

#include "graphics/drawtool/draw_context.h"
#include "graphics/map/component_list.h"
#include "platform/ui/gdi/types.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class CCompBase;
class CNetMap;
class PageHighlights;
class PageLabels;

namespace vexa::ui {
class CDC;
} // namespace vexa::ui

class PageDrawing {
public:
    // The page and its parts are borrowed and outlive the part.
    PageDrawing(CNetMap& page, PageLabels& labels, PageHighlights& highlights);
    ~PageDrawing();
    PageDrawing(const PageDrawing&) = delete;
    PageDrawing& operator=(const PageDrawing&) = delete;

    void AddBlink(CCompBase* comp) {
        blinkList.push_back(comp);
        blinkSet.insert(comp);
    }
    void NoBlink() {
        blinkList.clear();
        blinkSet.clear();
    }
    // Forgets the blink list and the group (the components are about to go).
    void ForgetComponents();

    // ---- the passes (page_drawing.cpp)
    // Paints the page pass by pass: background, grid, printed legend, components, devices, labels, group
    // sites, the blink list and note connectors.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                bool aerialView);
    // Redraws the components lying in sites above everything else, then forgets the group.
    void OnDrawGroupSite(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                         bool aerialView);
    // A dot every 20 units of the page in the background's inverse colour; none closer than 5 pixels.
    void DrawGrid(vexa::ui::CDC* dc, double zoom);
    // The page's linkable points within the visual rectangle, as small red squares.
    void DrawLinkablePoints(vexa::ui::CDC* dc);

    // ---- what every pass asks, the page's label passes included
    // Whether the component belongs to the group the passes skip until the group-site pass.
    bool IsInDrawnGroup(CCompBase* comp) const;
    bool IsBlinking(CCompBase* comp) const { return !blinkSet.empty() && blinkSet.count(comp) != 0; }
    // The whole group while the group-site pass runs, else the component list.
    const CComponentList& GetAppropriateList();
    // The viewport test of every pass; ignoreView treats the visual rectangle as empty.
    bool PassesViewport(CCompBase* comp, const vexa::ui::CRect& real, short mode, bool selectedOnly,
                        bool ignoreView) const;
    // Visits what a pass visits, in list order: the candidates of PassCandidates where they apply, else the
    // whole list. Should a visit change any extent or the list, the rest of the list is walked in full.
    void ForEachPassComponent(double zoom, short mode, bool selectedOnly, bool withDrawnParents,
                              const std::function<void(CCompBase*)>& visit);
    // An area in view units at the zoom as the store's index is asked for it: at zoom 1.0, grown by what is
    // drawn or hit in view units (pens, arrows, hit tolerances, rounding).
    static vexa::ui::CRect AreaAtOne(vexa::ui::CRect area, double zoom, int viewMargin);

    // 0 no group, 1 the group is being gathered or skipped by the passes, 2 the group-site pass runs.
    int groupSitePhase = 0;
    // What the group-site pass walks, in the group's order: when the visual rectangle bounds the paint, the
    // members that can draw in it (those the index answers for the view, with the labels of the devices and
    // links among them, and the sites that pass the view); else the whole group.
    CComponentList groupSiteList;
    CComponentList blinkList;
    std::unordered_set<CCompBase*> blinkSet;
    CDrawContext curveStyle;
    int drawInAerialView = 0;

private:
    // The components a pass can draw when the visual rectangle bounds it: those the store's spatial index
    // answers for the view and those it keeps aside, with the labels of the drawn devices and links when
    // withDrawnParents, in list order. False when the pass walks its whole list (printing, no visual
    // rectangle, selected only, the group-site pass).
    bool PassCandidates(double zoom, bool selectedOnly, bool withDrawnParents, std::vector<CCompBase*>& out);
    void DrawLinkAndOthers(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly);
    void DrawDevices(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly);
    // The page's label passes for the current group-site phase.
    void DrawLabelPass(vexa::ui::CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground);
    void RearrangeIfLabelsChanged();
    // Starts the paint's group, which the group-site pass redraws: the visible sites, the devices and device
    // labels they overlap, and the links (with their labels) between two of those; gathers groupSiteList.
    void CalcGroupSite(double zoom, bool selectedOnly);
    // Makes groupSiteList the whole group.
    const CComponentList& WholeGroup();
    // Appends the joining links, each with its labels, to the group-site list, then puts the sites ahead
    // (some of the group's, in its order).
    void AppendJoiningLinks(const std::vector<CCompBase*>& links, const std::vector<CCompBase*>& sites);

    struct Group;
    // The paint's group while its phase is not 0.
    std::unique_ptr<Group> m_group;
    // Whether an extent or the list changed since the group was gathered.
    bool m_touchedSinceGroup = false;

    CNetMap& m_page;
    PageLabels& m_labels;
    PageHighlights& m_highlights;
};
