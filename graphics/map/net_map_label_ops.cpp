// The page's label operations on existing labels: monitor and route-table labels, link and port label
// queries, showing, hiding and deleting, moving, and the hooks an assistant would answer.

#include "graphics/comp/comp_device.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/text/comp_text_ex.h"
#include "platform/ui/wnd/scroll_view.h"

#include <cmath>

using vexa::ui::CRect;

namespace {

// Not one of the monitor kinds, so HideMonitorLabels leaves these labels alone and ClearPerfLabels
// has to name the kind separately.
constexpr int kRouteTableKind = 14;

// Accepts null and answers null for anything that is not a label, so the loops below need a single
// check for both cases.
CCompLabel* AsLabel(CCompBase* comp) {
    return comp && comp->GetType() == Code(CompType::Label) ? dynamic_cast<CCompLabel*>(comp) : nullptr;
}

CCompTextEx* AsRouteTableBox(CCompBase* comp) {
    auto* box =
        comp && comp->GetType() == Code(CompType::TextBox) ? dynamic_cast<CCompTextEx*>(comp) : nullptr;
    // Type 1 is what CreateFennicLabel2 gives its boxes; other text boxes on the page are not
    // matched and so are neither appended to nor deleted here.
    return box && box->GetCompTextExType() == 1 ? box : nullptr;
}

bool OfLink(const CCompLabel* label, const CLinkLine* link) {
    // A null link matches every label, which lets the show and hide operations work on a whole
    // page. The cast is needed because labels store the parent id as an int.
    return !link || label->GetParentCompID() == static_cast<int>(link->GetObjectID());
}

// The first link line with that id that is not deleted.
CLinkLine* FindLinkLineByID(CNetMap& page, uint32_t id) {
    // Ids are unique on a page, but a pasted twin may share one: the first live link line holding it.
    CCompBase* comp = page.GetStore().FindById(id, false, Code(CompType::LinkLine));
    return comp ? dynamic_cast<CLinkLine*>(comp) : nullptr;
}

} // namespace

// ---- monitor labels

bool CNetMap::IsMonitorLabelType(int kind) {
    // A kind added here is both hidden by HideMonitorLabels and deleted by ClearPerfLabels.
    return kind == 7 || kind == 8 || kind == 9 || kind == 13 || kind == 28;
}

void CNetMap::HideMonitorLabels(vexa::ui::CScrollView* view) {
    for (CCompBase* comp : m_components)
        if (CCompLabel* label = AsLabel(comp);
            label && !label->IsDeleted() && label->IsVisible() && IsMonitorLabelType(label->GetValueType()))
            label->SetVisible(false);
    // One repaint after the loop covers all the labels that were hidden.
    if (view)
        view->Invalidate(false);
}

// Labels are marked, not removed from m_components, so the loop and pointers held elsewhere stay
// valid. No repaint is asked for; that is left to the caller.
void CNetMap::ClearPerfLabels() {
    for (CCompBase* comp : m_components)
        if (CCompLabel* label = AsLabel(comp);
            label && !label->IsDeleted() &&
            (IsMonitorLabelType(label->GetValueType()) || label->GetValueType() == kRouteTableKind))
            label->SetDeleted(true);
}

// ---- route tables

void* CNetMap::CreateFennicLabel(const char* deviceName, const char* text) {
    const std::string name = deviceName ? deviceName : "";
    const std::string value = text ? text : "";
    CCompLabel* anchor = nullptr;
    // One pass does two jobs: it looks for the device's route-table label and, until that is
    // found, remembers the last other label of the device as the anchor for a new one.
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        if (!label || label->GetDeviceName() != name)
            continue;
        if (label->GetValueType() != kRouteTableKind) {
            anchor = label;
            continue;
        }
        // A deleted label is brought back with its old text, so the device does not collect a
        // second route-table label.
        if (label->IsDeleted())
            label->SetDeleted(false);
        // Text already contained is not repeated: to "abc", adding "bc" changes nothing and adding
        // "d" gives "abcd". An empty text is found in any string and changes nothing.
        if (label->GetValueString().find(value) == std::string::npos)
            label->SetValueString(label->GetValueString() + value);
        return label;
    }
    CCompDevice* device = m_impl->queries.Finder()->FindDevice(name.c_str(), false);
    if (!device)
        return nullptr;
    const CRect at = anchor ? anchor->GetNormalRect(1.0) : device->GetNormalRect(1.0);
    // An empty rectangle that fixes just the position, 20 below the anchor or, without one, below
    // the device: a bottom of 140 gives 160.
    auto* label = new CCompLabel(CRect(at.left, at.bottom + 20, at.left, at.bottom + 20));
    label->SetParentCompID(static_cast<int>(device->GetObjectID()));
    label->SetDeviceName(name);
    label->SetValueString(value);
    label->SetValueType(kRouteTableKind);
    label->SetDynamicFont(false);
    label->SetShowAlias(0);
    label->SetValueColor(0x00FF00);
    // The tie to the device is kept twice, as the parent id in the label and as an entry in the
    // relation index. Some searches here read the id and others the index, so both must be set.
    m_compRelation->AddLabelRelation(label, device);
    AddCreatedComponent(label, true, true);
    // The untyped result points to a CCompLabel and must be cast back to exactly that;
    // CreateFennicLabel2 returns a CCompTextEx instead.
    return label;
}

void* CNetMap::CreateFennicLabel2(const char* deviceName, const char* text, int& created) {
    // Stays 0 both when an existing box is extended and when the device is unknown; the null
    // result tells the second case apart.
    created = 0;
    const std::string name = deviceName ? deviceName : "";
    const std::string value = text ? text : "";
    for (CCompBase* comp : m_components) {
        CCompTextEx* box = AsRouteTableBox(comp);
        // Differs from CreateFennicLabel: a deleted box is skipped, so a new one is made, and text
        // is appended even if the box already contains it.
        if (box && !box->IsDeleted() && box->GetDevLinkTo() == name) {
            box->SetText((box->GetText() + value).c_str());
            return box;
        }
    }
    CCompDevice* device = m_impl->queries.Finder()->FindDevice(name.c_str(), false);
    if (!device)
        return nullptr;
    const CRect r = device->GetNormalRect(1.0);
    auto* box = new CCompTextEx();
    box->SetNormalRect(CRect(r.left, r.bottom + 20, r.left + 100, r.bottom));
    // The link point is the centre of the device, so the box stays tied to it visually wherever
    // the box lies.
    box->SetLinkPoint(vexa::ui::CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    box->SetDevLinkTo(name.c_str());
    box->SetText(value.c_str());
    // Without this type AsRouteTableBox would not recognize the box, and the next call would
    // create another one.
    box->SetCompTextExType(1);
    AddCreatedComponent(box, true, true);
    created = 1;
    return box;
}

// Marks the route-table boxes of all devices; the argument takes no part in the choice.
void CNetMap::DeleteLabel2(const char*) {
    for (CCompBase* comp : m_components)
        if (CCompTextEx* box = AsRouteTableBox(comp))
            box->SetDeleted(true);
}

void CNetMap::SetLabelText(int id, const char* text) {
    // Noted before the lookup, so the page counts as changed even when no label has this id.
    NoteChange();
    if (CCompLabel* label = AsLabel(GetComponentByID(static_cast<uint32_t>(id)))) {
        label->SetDynamicFont(false);
        label->SetValueString(text ? text : "");
        // Value and alias get the same text, so the label reads the same whichever of them is
        // shown.
        label->SetValueAlias(text ? text : "");
    }
}

// ---- link and port label queries

CLinkLine* CNetMap::GetLinkLineOfLabel(const CCompLabel* label, bool* atStart) {
    if (!label || label->GetDeviceName().empty())
        return nullptr;
    CLinkLine* link = FindLinkLineByID(*this, static_cast<uint32_t>(label->GetParentCompID()));
    // Without atStart the link is returned on the parent id alone. With it, the label must also
    // match the device and port of one end; if neither matches, the answer is null and atStart is
    // left unset.
    if (!link || !atStart)
        return link;
    for (int end = 0; end < 2; ++end) {
        // End 0 is compared first, so a label that fits both ends counts as being at the start.
        if (label->GetDeviceName() == link->GetDevName(end) &&
            label->GetPortName() == link->GetPortName(end)) {
            *atStart = end == 0;
            return link;
        }
    }
    return nullptr;
}

CCompLabel* CNetMap::GetPortNameLabelOfLink(CCompLink* link, int end, int kind, bool includeDeleted) {
    if (!link)
        return nullptr;
    const int id = static_cast<int>(link->GetObjectID());
    const std::string device = link->GetDevName(end);
    const std::string port = link->GetPortName(end);
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        // Device and port are compared as well as the link, because both ends of a link may carry
        // a label of the same kind. The first match in component order is returned.
        if (label && (includeDeleted || !label->IsDeleted()) && label->GetParentCompID() == id &&
            label->GetValueType() == kind && label->GetPortName() == port && label->GetDeviceName() == device)
            return label;
    }
    return nullptr;
}

std::vector<CCompLabel*> CNetMap::GetLabelOfLink(CCompLink* link, int kind, bool includeDeleted) {
    std::vector<CCompLabel*> labels;
    if (!link)
        return labels;
    const int id = static_cast<int>(link->GetObjectID());
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        if (label && (includeDeleted || !label->IsDeleted()) && label->GetParentCompID() == id &&
            (kind == -1 || label->GetValueType() == kind))
            labels.push_back(label);
    }
    return labels;
}

int CNetMap::GetLinkLabels(CLinkLine* link, std::vector<std::string>& out, int end, int kind) {
    if (!link)
        return 0;
    std::vector<CCompBase*> related;
    // Candidates come from the relation index, not from a pass over all components, so a label
    // missing from the index is not listed even if its parent id fits.
    m_compRelation->GetLabelByParentComp(link, related, false);
    const std::string device = link->GetDevName(end);
    const std::string port = link->GetPortName(end);
    int added = 0;
    for (CCompBase* comp : related) {
        CCompLabel* label = AsLabel(comp);
        if (!label || !IsComponentVisiable(label) || label->GetValueType() != kind ||
            label->GetDeviceName() != device || label->GetPortName() != port)
            continue;
        // Kind 22 is prefixed with the port name and a tab: port "p1" with value "5" gives "p1", a
        // tab and "5". Results are appended to out, and the return value counts just the new ones.
        out.push_back(kind == 22 ? label->GetPortName() + "\t" + label->GetValueString()
                                 : label->GetValueString());
        ++added;
    }
    return added;
}

int CNetMap::GetDeviceLinkLabels(CCompDevice* device, std::vector<std::string>& out, int kind) {
    if (!device)
        return 0;
    std::vector<CCompRelation::LINK_INFO> ends;
    m_compRelation->FindRelation(device, ends);
    int added = 0;
    // info.end is passed on so that labels of that one end are listed, not those of the
    // neighbour's end. Links that are not link lines are skipped.
    for (const CCompRelation::LINK_INFO& info : ends)
        if (auto* link = info.link && info.link->GetType() == Code(CompType::LinkLine)
                             ? dynamic_cast<CLinkLine*>(info.link)
                             : nullptr)
            added += GetLinkLabels(link, out, info.end, kind);
    return added;
}

// ---- showing, hiding and deleting

void CNetMap::HideLinkLabels(CLinkLine* link, int kind, vexa::ui::CScrollView* view) {
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        if (!label || label->IsDeleted() || !label->IsVisible() || label->GetValueType() != kind ||
            !OfLink(label, link))
            continue;
        label->SetVisible(false);
        // For a single link the area of each label is repainted; for the whole page the view is
        // repainted once after the loop instead.
        if (link)
            m_impl->labels.InvalidateLabelArea(view, label);
    }
    if (view && !link)
        view->Invalidate(false);
}

void CNetMap::ShowLinksLabels(CLinkLine* link, int kind, vexa::ui::CScrollView* view) {
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        // Asks the page whether the label is visible, while HideLinkLabels reads the label's own
        // flag. Deleted labels are skipped, so showing does not bring them back.
        if (!label || label->IsDeleted() || IsComponentVisiable(label) || label->GetValueType() != kind ||
            !OfLink(label, link))
            continue;
        label->SetVisible(true);
        if (link)
            m_impl->labels.InvalidateLabelArea(view, label);
    }
    if (view && !link)
        view->Invalidate(false);
}

void CNetMap::HideLinkLabelsInPos(CLinkLine* link, int yPosKind, vexa::ui::CScrollView* view) {
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        // Chosen by vertical position kind, not by value type as in HideLinkLabels.
        if (!label || label->IsDeleted() || !IsComponentVisiable(label) || label->GetYPosType() != yPosKind ||
            !OfLink(label, link))
            continue;
        // Deletes instead of hiding, so a later ShowLinksLabels does not bring these labels back.
        label->SetDeleted(true);
        if (link)
            m_impl->labels.InvalidateLabelArea(view, label);
    }
    if (view && !link)
        view->Invalidate(false);
}

void CNetMap::HideLinksLabel(const std::vector<CLinkLine*>& links, int kind, vexa::ui::CScrollView* view) {
    if (links.empty())
        return;
    // Collecting the ids first lets each label be checked with one lookup, however many links are
    // given. Null links are left out, and if all are null no label matches.
    std::set<int> ids;
    for (const CLinkLine* link : links)
        if (link)
            ids.insert(static_cast<int>(link->GetObjectID()));
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        if (!label || label->IsDeleted() || !label->IsVisible() || label->GetValueType() != kind ||
            !ids.count(label->GetParentCompID()))
            continue;
        label->SetVisible(false);
        m_impl->labels.InvalidateLabelArea(view, label);
    }
}

void CNetMap::DeletePortLabel(const char* device, const char* port, int linkId, vexa::ui::CWnd* wnd,
                              std::vector<CCompBase*>& removed) {
    const std::string deviceName = device ? device : "";
    const std::string portName = port ? port : "";
    CRect area;
    for (CCompBase* comp : m_components) {
        CCompLabel* label = AsLabel(comp);
        if (!label || label->IsDeleted() || label->GetDeviceName() != deviceName ||
            label->GetPortName() != portName || label->GetParentCompID() != linkId)
            continue;
        // Appended to what removed already holds. The label objects stay on the page, marked
        // deleted, so the pointers remain usable after the call.
        removed.push_back(label);
        label->SetDeleted(true);
        label->SetSelected(false);
        // Grows from an empty rectangle to cover all removed labels, in page coordinates at the
        // active zoom.
        area.UnionRect(area, label->GetRealRect(m_activeZoom));
    }
    auto* view = dynamic_cast<vexa::ui::CScrollView*>(wnd);
    // No label matched or there is no scroll view to repaint; the deletions above stand either
    // way.
    if (area.IsRectEmpty() || !view)
        return;
    const vexa::ui::CPoint scroll = view->GetScrollPosition();
    // The same shift and growth as in NetMapHelper::InvalidateInView; a change to one should be
    // made to the other.
    area.OffsetRect(-scroll.x, -scroll.y);
    area.InflateRect(20, 20);
    view->InvalidateRect(&area, false);
}

// ---- moving

void CNetMap::MoveLabel(CCompBase* comp, vexa::ui::CWnd* wnd, int dx, int dy, bool skipSelected,
                        bool ownOffset, int ox, int oy) {
    NoteChange();
    m_compRelation->MoveLabel(comp, wnd, dx, dy, skipSelected, ownOffset, ox, oy);
}

void CNetMap::MoveLabelOfLink(CLinkLine* link, vexa::ui::CWnd* wnd, int end, int dx, int dy, double zoom,
                              bool invalidatePolygons) {
    NoteChange();
    m_compRelation->MoveLabelOfLink(link, wnd, end, dx, dy, zoom, invalidatePolygons);
}

void CNetMap::MoveLabelYPos(vexa::ui::CWnd* wnd, CCompLabel* label, int yPosKind) {
    NoteChange();
    // A label without a port belongs to no end of a link, so there is nothing to place it against.
    if (!label || label->GetPortName().empty() || label->GetYPosType() == yPosKind)
        return;
    CLinkLine* link = FindLinkLineByID(*this, static_cast<uint32_t>(label->GetParentCompID()));
    vexa::ui::CPoint ends[2];
    // Checked before the new kind is stored, so a label whose link is gone or has no glue points
    // keeps its old kind and place.
    if (!link || !link->GetGluePoints(ends, 1.0))
        return;
    // The new kind is stored first: the box is computed from the label's stored kind.
    label->SetYPosType(yPosKind);
    // Measured from end 0 to end 1. A label at end 1 gets half a turn added, so at both ends the
    // angle points along the line toward the other end: 0 at one end becomes pi at the other.
    const float angle = GetLineAngle(ends[0], ends[1]);
    const auto distance = static_cast<float>(GetDistanceOfTwoPt(ends[0], ends[1]));
    if (label->GetPortName() == link->GetPortName(1))
        label->CalcRect(wnd, ends[1], angle + static_cast<float>(M_PI), label->GetYPosType(), distance,
                        label->GetXOffset());
    else
        label->CalcRect(wnd, ends[0], angle, label->GetYPosType(), distance, label->GetXOffset());
}

// ---- hooks: no page assistant is installed, so they answer nothing and change nothing

CCompLabel* CNetMap::ShowLinkLabel(vexa::ui::CWnd*, CLinkLine*, const char*, const char*, int, int, float,
                                   bool, CLinkLine*, int) {
    // Null is the regular answer here, so callers must be ready to get no label.
    return nullptr;
}

CCompLabel* CNetMap::ShowLanLabels(CCompDevice*, vexa::ui::CScrollView*) {
    return nullptr;
}

int CNetMap::CreatePerformanceLabel(std::vector<void*>&, const char*, const char*, int, vexa::ui::CWnd*) {
    return 0;
}

int CNetMap::SetModifiedLabelText(CCompLabel*, int, vexa::ui::CWnd*, CLinkLine*, std::string&) {
    return 0;
}

// ---- the relation index's follow-ups

void CNetMap::BuildCompRelationship(const std::set<CDrawObject*>* objects) {
    NoteChange();
    m_compRelation->BuildRelation(objects);
}

void CNetMap::FollowMainComp(CCompBase* main, double zoom, vexa::ui::CWnd* wnd, bool invalidatePolygons) {
    // As with the moves above, the change is noted first, whether or not the relation index then
    // finds anything to move.
    NoteChange();
    m_compRelation->FollowMainComp(main, zoom, wnd, invalidatePolygons);
}

vexa::ui::CRect CNetMap::OffsetLinkPoint(CCompBase* comp, vexa::ui::CSize delta, double zoom) {
    NoteChange();
    // The rectangle comes from the relation index unchanged; nothing is invalidated here.
    return m_compRelation->OffsetLinkPoint(comp, delta, zoom);
}
