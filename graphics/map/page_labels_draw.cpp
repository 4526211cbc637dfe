// The label part's passes: plain drawing, the priority order of the intelligent placement, the printing
// order, precomputed placements and the invalidation of placements.
//
// Orders are kept in buckets by zoom threshold: a label joins the back of its bucket (after the labels of
// equal threshold) or its front (before them), which is the ordered insertion without a walk per label.

#include "graphics/geometry/geometry_functions.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/page_labels.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <deque>
#include <map>
#include <typeinfo>
#include <unordered_set>

using vexa::ui::CDC;
using vexa::ui::CRect;

namespace {

// Labels kept in priority order: one bucket per zoom threshold, ascending.
using LabelBuckets = std::map<int, std::deque<CCompLabel*>>;

// Once a label in pass order holds no valid placement, it and every later one are searched again.
void SearchAfterFirstInvalid(CCompLabel* label, bool& invalidSeen) {
    CCommonRect& bound = label->GetBoundRect();
    if (invalidSeen) {
        bound.SetValidFlag(false);
    } else if (!bound.IsValid()) {
        invalidSeen = true;
        bound.SetComputedFlag(false);
    }
}

bool TooSmall(const CRect& r) {
    return r.Width() < 6 && r.Height() < 6;
}

// The label behind a label component; null for any other.
CCompLabel* AsLabel(CCompBase* comp) {
    if (!comp || comp->GetType() != Code(CompType::Label))
        return nullptr;
    return dynamic_cast<CCompLabel*>(comp);
}

bool IsPortLabel(const CCompLabel* label) {
    return !label->GetPortName().empty();
}

template <typename Out> void Flatten(const LabelBuckets& buckets, Out&& add) {
    for (const auto& [threshold, labels] : buckets)
        for (CCompLabel* label : labels)
            add(label);
}

// Files the label after the labels of its threshold (afterEqual) or before them.
void InsertLabelPosition(LabelBuckets& list, CCompLabel* label, int threshold, bool afterEqual) {
    std::deque<CCompLabel*>& bucket = list[threshold];
    if (afterEqual)
        bucket.push_back(label);
    else
        bucket.push_front(label);
}

} // namespace

CRect PageLabels::LabelPlacementBox(CCompLabel* label, double zoom) {
    CRect box;
    box.UnionRect(label->GetNormalRect(zoom, false), label->GetRealRect(zoom));
    if (box.Width() > box.Height()) {
        const int grow = (box.Width() - box.Height()) / 2;
        box.top -= grow;
        box.bottom += grow;
    }
    return box;
}

CCompLabel* PageLabels::LabelForPass(CCompBase* comp, double zoom, bool selectedOnly) {
    if (!comp || m_drawing.IsInDrawnGroup(comp) || comp->GetType() != Code(CompType::Label) ||
        (selectedOnly && !comp->IsSelected()) || comp->IsDeleted() || !m_page.IsComponentVisiable(comp))
        return nullptr;
    CCompLabel* label = AsLabel(comp);
    return label && m_page.IsGreaterThanZoomTH(label, zoom) ? label : nullptr;
}

int PageLabels::DrawDeviceLabel(CDC* dc, double zoom, short mode, bool selectedOnly, bool) {
    int count = 0;
    m_drawing.ForEachPassComponent(zoom, mode, selectedOnly, false, [&](CCompBase* comp) {
        if (!comp || comp->GetType() != Code(CompType::Label) ||
            !m_drawing.PassesViewport(comp, comp->GetRealRect(zoom), mode, selectedOnly, false))
            return;
        CCompLabel* label = LabelForPass(comp, zoom, selectedOnly);
        if (!label)
            return;
        ++count;
        if (!IsPortLabel(label))
            label->OnDraw(dc, zoom, mode);
    });
    return count;
}

int PageLabels::DrawLinkLabel(CDC* dc, double zoom, short mode, bool selectedOnly) {
    int count = 0;
    const bool glue = m_page.IsShowGluePoint() != 0 && zoom > 0.2;
    m_drawing.ForEachPassComponent(zoom, mode, selectedOnly, false, [&](CCompBase* comp) {
        if (!comp || comp->GetType() != Code(CompType::Label))
            return;
        const CRect real = comp->GetRealRect(zoom);
        if (TooSmall(real) || !m_drawing.PassesViewport(comp, real, mode, selectedOnly, false))
            return;
        CCompLabel* label = LabelForPass(comp, zoom, selectedOnly);
        if (!label || !IsPortLabel(label))
            return;
        label->OnDraw(dc, zoom, mode);
        if (glue)
            label->DrawGluePoints(dc, zoom);
        ++count;
    });
    return count;
}

void PageLabels::DrawLineLabel(CDC* dc, double zoom, short mode, bool selectedOnly, bool) {
    const bool glue = m_page.IsShowGluePoint() != 0 && zoom > 0.2;
    for (CCompBase* comp : m_page.GetComponentList()) {
        if (!comp || comp->GetType() != Code(CompType::Label) || (selectedOnly && !comp->IsSelected()) ||
            comp->IsDeleted() || !m_page.IsComponentVisiable(comp) || comp->GetParentComp() ||
            comp->HasBeenDrawn())
            continue;
        const CRect real = comp->GetRealRect(zoom);
        if (TooSmall(real) || !m_drawing.PassesViewport(comp, real, mode, selectedOnly, false))
            continue;
        comp->OnDraw(dc, zoom, mode);
        if (glue)
            comp->DrawGluePoints(dc, zoom);
        comp->SetDrawnState(true);
    }
}

int PageLabels::IntelliDrawLineLabel(CDC* dc, double zoom, short mode, bool selectedOnly, bool) {
    const bool glue = m_page.IsShowGluePoint() != 0 && zoom > 0.2;
    const auto draw = [&](const CLabelPassList& labels) {
        for (CCompLabel* label : labels) {
            label->OnDraw(dc, zoom, mode);
            if (glue)
                label->DrawGluePoints(dc, zoom);
        }
    };
    if (dc->IsPrinting()) {
        CLabelPassList printed;
        BuildLableListforPrint(zoom, mode, selectedOnly, printed);
        draw(printed);
    } else {
        DrawScreenLabelPass(dc, zoom, mode, selectedOnly, glue);
    }
    return 1;
}

void PageLabels::BuildLableList(double zoom, short mode, bool selectedOnly, CLabelPassList& out) {
    possibleLabels.clear();
    LabelBuckets devices, ports;
    std::vector<CCompLabel*> devicesOutside, portsOutside;
    bool placementNeeded = false;
    ZoomThresholdMemo memo(m_page);
    const auto threshold = [this](const CCompLabel* label) {
        return ZoomThresholdMemo::Threshold(m_page, static_cast<unsigned>(label->GetValueType()));
    };
    const CRect view = m_page.GetVisualRect();
    const bool wholePage = view.IsRectEmpty();

    // Where a label lies is asked before the filter, which costs more and turns most labels of a large
    // page away only after it. Outside the view only the labels of drawn devices and links take part.
    m_drawing.ForEachPassComponent(zoom, mode, selectedOnly, true, [&](CCompBase* comp) {
        CCompLabel* label = AsLabel(comp);
        if (!label || label->GetParentComp())
            return;
        const CRect box = LabelPlacementBox(label, zoom);
        if (TooSmall(box))
            return;
        const bool inView = selectedOnly || wholePage || IsRectIntersect(box, view);
        if ((!inView && !devicesToDraw.count(label->GetParentCompID()) &&
             !linksToDraw.count(label->GetParentCompID())) ||
            !LabelForPass(label, zoom, selectedOnly) ||
            (inView && !selectedOnly && m_drawing.IsBlinking(label)))
            return;
        const int id = static_cast<int>(label->GetObjectID());
        if (!inView) {
            possibleLabels[id] = label;
            (IsPortLabel(label) ? portsOutside : devicesOutside).push_back(label);
            return;
        }
        if (IsPortLabel(label)) {
            InsertLabelPosition(ports, label, threshold(label), true);
            placementNeeded = placementNeeded || !label->GetBoundRect().IsValid();
        } else {
            InsertLabelPosition(devices, label, threshold(label), true);
        }
        possibleLabels[id] = label;
    });
    if (placementNeeded) {
        for (CCompLabel* label : devicesOutside)
            InsertLabelPosition(devices, label, threshold(label), false);
        for (CCompLabel* label : portsOutside)
            InsertLabelPosition(ports, label, threshold(label), false);
    }

    bool invalidSeen = false;
    const auto add = [&](CCompLabel* label) {
        out.Add(label);
        label->SetDrawnState(false);
        SearchAfterFirstInvalid(label, invalidSeen);
    };
    Flatten(devices, add);
    Flatten(ports, add);
}

void PageLabels::BuildLableListforPrint(double zoom, short, bool selectedOnly, CLabelPassList& out) {
    possibleLabels.clear();
    LabelBuckets devices, ports;
    ZoomThresholdMemo memo(m_page);
    const auto threshold = [this](const CCompLabel* label) {
        return ZoomThresholdMemo::Threshold(m_page, static_cast<unsigned>(label->GetValueType()));
    };
    for (CCompBase* comp : m_drawing.GetAppropriateList()) {
        CCompLabel* label = LabelForPass(comp, zoom, selectedOnly);
        if (!label || label->GetParentComp() || TooSmall(LabelPlacementBox(label, zoom)))
            continue;
        // A label whose search ran and failed is left out of the print.
        const CCommonRect& bound = label->GetBoundRect();
        if (!bound.IsValid() && bound.GetComputedFlag())
            continue;
        InsertLabelPosition(IsPortLabel(label) ? ports : devices, label, threshold(label), true);
        possibleLabels[static_cast<int>(label->GetObjectID())] = label;
    }
    const auto add = [&](CCompLabel* label) { out.Add(label); };
    Flatten(devices, add);
    Flatten(ports, add);
}

void PageLabels::BuildLableListtoCompute(double zoom, short, bool selectedOnly,
                                         std::vector<CCompLabel*>& out) {
    LabelBuckets devices, ports;
    ZoomThresholdMemo memo(m_page);
    const auto threshold = [this](const CCompLabel* label) {
        return ZoomThresholdMemo::Threshold(m_page, static_cast<unsigned>(label->GetValueType()));
    };
    for (CCompBase* comp : m_page.GetComponentList()) {
        if (!comp || comp->GetType() != Code(CompType::Label) || (selectedOnly && !comp->IsSelected()) ||
            comp->IsDeleted() || !m_page.IsComponentVisiable(comp))
            continue;
        auto* label = dynamic_cast<CCompLabel*>(comp);
        if (!label || !m_page.IsGreaterThanZoomTH(label, zoom) || label->GetParentComp() ||
            (!selectedOnly && m_drawing.IsBlinking(label)))
            continue;
        InsertLabelPosition(IsPortLabel(label) ? ports : devices, label, threshold(label), true);
    }
    bool invalidSeen = false;
    const auto add = [&](CCompLabel* label) {
        out.push_back(label);
        NoteLabelPlacing(label);
        SearchAfterFirstInvalid(label, invalidSeen);
    };
    Flatten(devices, add);
    Flatten(ports, add);
}

void PageLabels::ComputeLabelRect(CDC* dc, double zoom, short mode, bool selectedOnly) {
    for (CCompBase* comp : m_page.GetComponentList())
        if (comp)
            comp->SetDrawnState(false);
    std::vector<CCompLabel*> order;
    BuildLableListtoCompute(zoom, 4, selectedOnly, order);
    CLabelPassList passList;
    for (CCompLabel* label : order)
        passList.Add(label);
    for (CCompLabel* label : order) {
        const CCommonRect& bound = label->GetBoundRect();
        if (!bound.IsValid() || !bound.GetComputedFlag())
            label->ComputeBestRect(dc, zoom, mode, passList);
    }
}

// A label's placement lives in its polygon's flags, which only a placement search sets (or a caller that
// takes the polygon). The page keeps the labels a search of its own reached, so that forgetting after an
// edit visits those instead of every label: the others hold no placement to forget. A label the forgetting
// passes over (deleted, hidden) keeps its placement and stays listed; one the page no longer holds leaves.

namespace {

bool HoldsPlacement(const CCompLabel& label) {
    const CCommonRect& bound = label.GetBoundRect();
    return bound.IsValid() || bound.GetComputedFlag();
}

// What InvalidLabelRect does to one label that hangs on no component; false when it passes the label over.
bool ForgetPlacement(CCompLabel& label) {
    if (label.IsDeleted() || !label.IsVisible())
        return false;
    label.GetBoundRect().SetValidFlag(false);
    return true;
}

} // namespace

void PageLabels::NoteLabelPlacing(CCompLabel* label) {
    if (label && placed)
        placed->insert(label);
}

void PageLabels::InvalidLabelRect() {
    changedSincePaint = true;
    if (!placed)
        placed.emplace();
    // Only the labels that hang on no component; a copy, as clearing is a change the store hears of.
    const std::vector<CCompBase*> free = m_store.OfKind(ComponentStore::Kind::FreeLabel);
    for (CCompBase* comp : free) {
        auto* label = dynamic_cast<CCompLabel*>(comp);
        if (!label)
            continue;
        if (ForgetPlacement(*label))
            placed->erase(label);
        else if (HoldsPlacement(*label))
            placed->insert(label);
    }
}

void PageLabels::InvalidPlacedLabelRect() {
    if (!placed) {
        InvalidLabelRect();
        return;
    }
    changedSincePaint = true;
    const std::vector<CCompBase*> listed(placed->begin(), placed->end());
    for (CCompBase* comp : listed) {
        // Read only once the store is known to hold it: a label the page let go may be gone.
        if (!m_store.Contains(comp)) {
            placed->erase(comp);
            continue;
        }
        CCompLabel* label = AsLabel(comp);
        if (!label || label->GetParentComp())
            continue;
        if (ForgetPlacement(*label) || !HoldsPlacement(*label))
            placed->erase(comp);
    }
}

void PageLabels::InvalidFixedLabel() {
    changedSincePaint = true;
    for (CCompBase* comp : m_page.GetComponentList())
        if (comp && comp->GetType() == Code(CompType::Label))
            if (auto* label = dynamic_cast<CCompLabel*>(comp))
                label->SetFixed(false);
}
