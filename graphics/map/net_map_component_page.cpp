// The page's side of what the components, links and labels on it ask of it (graphics/comp/component_page.h).

#include "graphics/comp/component_page.h"

#include "graphics/label/comp_label.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "platform/ui/wnd/scroll_view.h"

using vexa::ui::CRect;

namespace component_page {

// ---- what drawing reads from the page

double GetActiveZoom(const CNetMap& page) {
    return page.GetActiveZoom();
}

int16_t GetNetMapType(const CNetMap& page) {
    return page.GetNetMapType();
}

bool IsDrawInAerialView(const CNetMap& page) {
    return page.IsDrawInAerialView() != 0;
}

bool IsShowCheckFailState(const CNetMap& page) {
    return page.IsShowCheckFailState() != 0;
}

bool IsExportExtendNbrSign(const CNetMap& page) {
    return page.IsExportExtendNbrSign() != 0;
}

bool IsIntelligentZoom(const CNetMap& page) {
    return page.IsIntelligentZoom() != 0;
}

vexa::ui::CWnd* GetParentWnd(const CNetMap& page) {
    return page.GetParentWnd();
}

const std::string& GetFullName(const CNetMap& page) {
    return page.GetFullName();
}

void SetModified(CNetMap& page) {
    page.SetModified(true);
}

CPortLabelCtrl* GetPortLabelCtrl(CNetMap& page) {
    return page.GetPortLabelCtrl();
}

// ---- lookups

CCompBase* GetComponentByID(CNetMap& page, uint32_t id) {
    return page.GetComponentByID(id);
}

// A page without a finder yields null here, as it does in the three lookups below, so the result
// must be tested before use.
CCompBase* FindObject(CNetMap& page, uint32_t id, bool includeDeleted) {
    CMapCompFinder* finder = page.GetMapCompFinder();
    return finder ? finder->FindObject(id, includeDeleted) : nullptr;
}

CCompDevice* FindDevice(CNetMap& page, const char* name) {
    CMapCompFinder* finder = page.GetMapCompFinder();
    return finder ? finder->FindDevice(name) : nullptr;
}

// The finder takes the main component's object id as a signed int, hence the cast from the
// unsigned id.
CCompLabel* FindLabelOfMainComp(CNetMap& page, const CCompBase& main) {
    CMapCompFinder* finder = page.GetMapCompFinder();
    return finder ? finder->FindLabelOfMainComp(static_cast<int>(main.GetObjectID())) : nullptr;
}

CLinkLine* FindLink(CNetMap& page, CCompBase* from, CCompBase* to, bool directed) {
    CMapCompFinder* finder = page.GetMapCompFinder();
    return finder ? finder->FindLink(from, to, directed) : nullptr;
}

// Nothing is filtered out: components whose deleted flag is set are still in the list and reach
// the visitor, which has to test for them itself.
void ForEachComponent(CNetMap& page, const std::function<void(CCompBase*)>& visit) {
    for (CCompBase* comp : page.GetComponentList())
        visit(comp);
}

std::vector<CCompLink*> GetLinkLineOfDevice(CNetMap& page, CCompBase* device) {
    return page.GetLinkLineOfDevice(device);
}

CLinkLine* GetLinkLineOfLabel(CNetMap& page, const CCompLabel* label, bool* atStart) {
    return page.GetLinkLineOfLabel(label, atStart);
}

// ---- labels of a component

void ShowNameOnMainLabel(CNetMap& page, const CCompBase& main, const char* name,
                         vexa::ui::CScrollView* view) {
    CCompLabel* label = FindLabelOfMainComp(page, main);
    if (!label)
        return;
    // Without a view the offset stays at the default point. The two areas are still computed then,
    // but nothing is repainted with them.
    const vexa::ui::CPoint scroll = view ? view->GetScrollPosition() : vexa::ui::CPoint();
    // The label's extent in view coordinates, with a margin of 20 on each side. A label at 100,100
    // to 180,120 grows to 80,80 to 200,140, and a scroll position of 30,50 shifts that to 50,30 to
    // 170,90.
    auto area = [&] {
        CRect r = label->GetRealRect(page.GetActiveZoom());
        r.InflateRect(20, 20);
        r.OffsetRect(-scroll.x, -scroll.y);
        return r;
    };
    // Must be taken before the text changes, because AdjustSize can change the extent and the
    // place of the old text has to be repainted as well.
    const CRect before = area();
    label->SetValueString(name);
    label->SetValueAlias(name);
    label->AdjustSize(view, true);
    const CRect after = area();
    page.SetModified(true);
    if (view) {
        // One rectangle covers the old and the new extent, so a name that got shorter leaves no
        // remains of the longer one on screen.
        const CRect both = before | after;
        view->InvalidateRect(&both, false);
    }
}

void MoveMainLabel(CNetMap& page, const CCompBase& main,
                   const std::function<CRect(const CRect& label)>& place) {
    CCompLabel* label = FindLabelOfMainComp(page, main);
    if (!label)
        return;
    // The callback receives the label's extent at zoom 1.0, so the place it returns must be in
    // unzoomed coordinates too, whatever the page's active zoom is.
    label->SetNormalRect(place(label->GetRealRect(1.0)));
    // The stored bounds belong to the old position and are marked invalid. Unlike
    // ShowNameOnMainLabel, this calls neither SetModified nor a repaint, so both are up to the
    // caller.
    label->GetBoundRect().SetValidFlag(false);
}

std::vector<CCompLabel*> GetDeviceInfoLabels(CNetMap& page, CCompDevice* device, bool withName,
                                             bool visibleOnly) {
    return page.GetDeviceInfoLabels(device, withName, visibleOnly);
}

void SetDeviceInfoLabelVisible(CNetMap& page, const std::vector<CCompBase*>& labels) {
    page.SetDeviceInfoLabelVisible(labels);
}

CCompLabel* CreateDeviceLabel(CNetMap& page, CCompDevice* device, CRect rect, const char* text, short kind) {
    // The null stands for the window argument, which the page's method ignores: it sizes the label
    // with the page's own parent window.
    return page.CreateDeviceLabel(device, rect, nullptr, text, kind);
}

void MoveLabel(CNetMap& page, CCompBase* comp, vexa::ui::CWnd* wnd, int dx, int dy, bool skipSelected,
               bool ownOffset, int ox, int oy) {
    page.MoveLabel(comp, wnd, dx, dy, skipSelected, ownOffset, ox, oy);
}

void CompChanged(CNetMap& page, CCompBase* comp, vexa::ui::CWnd* wnd, bool flag) {
    page.CompChanged(comp, wnd, flag);
}

} // namespace component_page
