// The page's label settings and queries, and its label operations that the label part answers
// (page_labels_draw.cpp).

#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/zoom_threshold_memo.h"

#include <algorithm>
#include <string>

using vexa::ui::CDC;
using vexa::ui::CRect;

namespace {
// Head of this thread's chain of live memos, linked through m_outer. One head per thread keeps a
// drawing thread from reading values another is filling in.
thread_local ZoomThresholdMemo* g_innermostMemo = nullptr;
} // namespace

// Memos nest like scopes: destroy them in reverse order of creation and on the same thread, or the
// head is put back to the wrong memo.
ZoomThresholdMemo::ZoomThresholdMemo(CNetMap& map) : m_map(map), m_outer(g_innermostMemo) {
    g_innermostMemo = this;
}

ZoomThresholdMemo::~ZoomThresholdMemo() {
    g_innermostMemo = m_outer;
}

int ZoomThresholdMemo::Threshold(CNetMap& map, unsigned kind) {
    for (ZoomThresholdMemo* memo = g_innermostMemo; memo; memo = memo->m_outer) {
        // A memo of another page may be nested inside; it is passed over so that the outer memo of
        // this page still serves.
        if (&memo->m_map != &map)
            continue;
        // Keeps the arrays from being indexed out of range. A negative value type turns into a
        // huge unsigned number and ends up here too, and is then asked for directly.
        if (kind >= kKinds)
            break;
        // A separate flag, so a threshold of 0 is remembered as well. A threshold changed while
        // the memo lives is not noticed.
        if (!memo->m_known[kind]) {
            memo->m_values[kind] = map.GetPortLabelCtrl()->GetPortLabelZoomThresh(kind);
            memo->m_known[kind] = true;
        }
        return memo->m_values[kind];
    }
    return map.GetPortLabelCtrl()->GetPortLabelZoomThresh(kind);
}

bool CNetMap::IsGreaterThanZoomTH(const CCompLabel* label, double zoom) {
    if (!label)
        return false;
    // Reaching the threshold is enough: a zoom of 50 percent passes a threshold of 50.
    return ZoomPercent(zoom) >=
           ZoomThresholdMemo::Threshold(*this, static_cast<unsigned>(label->GetValueType()));
}

// Reads rect's bottom and rewrites top and bottom, leaving the sides. Visible labels of the device
// that have no port push the slot down: bottom 100 and a label ending at 130 give 132 to 146.
void CNetMap::ArrangeDevLabel(const char* deviceName, CRect& rect) {
    const std::string name = deviceName ? deviceName : "";
    int top = rect.bottom + 2;
    for (CCompBase* comp : m_components) {
        if (!comp || comp->GetType() != Code(CompType::Label) || !IsComponentVisiable(comp))
            continue;
        auto* label = dynamic_cast<CCompLabel*>(comp);
        if (label && label->GetDeviceName() == name && label->GetPortName().empty())
            top = std::max(top, label->GetRealRect(1.0).bottom + 2);
    }
    rect.top = top;
    rect.bottom = top + 14;
}

std::string CNetMap::GetLabelWeightString(int kind) {
    return std::to_string(GetPortLabelCtrl()->GetPortLabelWeight(static_cast<unsigned>(kind)));
}

std::string CNetMap::GetLabelZoomTHString(int kind) {
    return std::to_string(GetPortLabelCtrl()->GetPortLabelZoomThresh(static_cast<unsigned>(kind))) + "%";
}

int CNetMap::PermitMoveLabel() {
    // Without intelligent zoom the answer is 1 and the label control is not asked.
    return m_intelligentZoom ? GetPortLabelCtrl()->PermitMoveLabel() : 1;
}

// ---- answered by the label part

void CNetMap::BuildLableListforPrint(double zoom, short mode, bool selectedOnly, CLabelPassList& out) {
    m_impl->labels.BuildLableListforPrint(zoom, mode, selectedOnly, out);
}

void CNetMap::ComputeLabelRect(CDC* dc, double zoom, short mode, bool selectedOnly) {
    m_impl->labels.ComputeLabelRect(dc, zoom, mode, selectedOnly);
}

void CNetMap::NoteLabelPlacing(CCompLabel* label) {
    m_impl->labels.NoteLabelPlacing(label);
}

void CNetMap::InvalidLabelRect() {
    m_impl->labels.InvalidLabelRect();
}

void CNetMap::InvalidPlacedLabelRect() {
    m_impl->labels.InvalidPlacedLabelRect();
}

void CNetMap::InvalidFixedLabel() {
    m_impl->labels.InvalidFixedLabel();
}

bool CNetMap::IsLabelPaintSettled() const {
    return m_impl->labels.IsLabelPaintSettled();
}

