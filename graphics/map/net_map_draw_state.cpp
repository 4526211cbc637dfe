// Page states that change what is drawn (monitoring, device and interface status, alarm and check-fail
// states) and the page measures the drawing shares.

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"

#include <algorithm>

namespace {

// Switches the page between its designed look and its monitoring look, changes status and state
// bits on devices and links, and measures how far the content reaches. Status for a named device
// or interface goes through the finder, while bulk changes walk m_components and pass over null
// entries. The measures use rectangles taken at zoom 1.0, so they do not depend on the active
// zoom.
constexpr vexa::ui::COLORREF kMonitoringBackground = 0xF0FFF0;
// Layers the monitoring mode shows or hides: interface addresses, dynamic labels, other interface data.
constexpr uint32_t kInterfaceIpLayer = 9;
constexpr uint32_t kDynamicLabelLayer = 11;
constexpr uint32_t kOtherInterfaceLayer = 12;

} // namespace

void CNetMap::SetMonitoring(bool on) {
    // Without this return a second switch-on would save the monitoring background as the design
    // colour, and the page's own colour would be lost.
    if (m_monitoring == on)
        return;
    m_monitoring = on;
    m_deviceLabelsChanged = true;
    if (on) {
        m_designColor = m_bkColor;
        m_bkColor = kMonitoringBackground;
        ShowLayer(kDynamicLabelLayer, 1, 0);
        ShowLayer(kOtherInterfaceLayer, 0, 0);
        ShowLayer(kInterfaceIpLayer, 0, 0);
        InvalidLabelRect();
    } else {
        m_bkColor = m_designColor;
        ShowLayer(kDynamicLabelLayer, 1, 0);
        ShowLayer(kOtherInterfaceLayer, 1, 0);
        ShowLayer(kInterfaceIpLayer, 1, 0);
        InvalidLabelRect();
        ClearPerfLabels();
        InvalidLabelRect();
    }
}

// A name the finder does not know is ignored without a report to the caller.
void CNetMap::SetDeviceStatus(const char* deviceName, int status) {
    if (CCompDevice* device = m_impl->queries.Finder()->FindDevice(deviceName, false))
        device->SetStatus(status);
}

void CNetMap::SetInterfaceStatus(const char* deviceName, const char* portName, int status) {
    if (CLinkLine* link = m_impl->queries.Finder()->FindLink(deviceName, portName, 0))
        link->SetStatus(status);
}

void CNetMap::CleanDeviceMonitorStatus() {
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted() || !IsMonitoredDevice(comp->GetType()))
            continue;
        if (auto* device = dynamic_cast<IMonitorGraphicDevice*>(comp))
            device->SetMonitoring(false);
    }
}

void CNetMap::CleanDeviceState(int flags) {
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted() || !IsStatefulDevice(comp->GetType()))
            continue;
        if (auto* device = dynamic_cast<CCompDevice*>(comp))
            device->SetStateByPred(flags, false);
    }
}

void CNetMap::ShowAlarmIcon(int show) {
    m_showAlarmIcon = show;
    // Hiding the icons also clears the 0x1000 state on the stateful devices, so showing them again
    // does not bring the old state back.
    if (show == 0)
        CleanDeviceState(0x1000);
}

void CNetMap::ShowCheckFailState(int show) {
    m_showCheckFailState = show;
    if (show != 0)
        return;
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted() || !(comp->GetState() & 0x40))
            continue;
        // Devices lose 0x40 and gain 0x1, while link lines just lose 0x40: a state of 0x42 becomes
        // 0x03 on a device and 0x02 on a link line.
        if (comp->GetType() >= Code(DevType::Router) && comp->GetType() != Code(DevType::SwitchPort))
            comp->SetState((comp->GetState() & ~0x40) | 0x1);
        else if (comp->GetType() == Code(CompType::LinkLine))
            comp->SetState(comp->GetState() & ~0x40);
    }
}

double CNetMap::GetZoomStep() {
    // The control holds the step in percent, so 10 comes back as 0.1.
    return GetPortLabelCtrl()->GetZoomStep() / 100.0;
}

// Measured from the origin to the furthest right and bottom edges; an empty page gives 0 by 0.
vexa::ui::CSize CNetMap::GetRealSize() {
    vexa::ui::CSize size(0, 0);
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted())
            continue;
        const vexa::ui::CRect r = comp->GetRealRect(1.0);
        size.cx = std::max(size.cx, r.right);
        size.cy = std::max(size.cy, r.bottom);
    }
    return size;
}

vexa::ui::CPoint CNetMap::GetL2StartPoint() {
    vexa::ui::CPoint start(0, 0);
    for (CCompBase* comp : m_components)
        if (comp)
            start.y = std::max(start.y, comp->GetRealRect(1.0).bottom);
    return start;
}

void CNetMap::UpdateL2Path() {
    // Emptied before the paths are decomposed, so that no link from an earlier run stays in the
    // list.
    m_impl->labels.linksToDraw.clear();
    for (CCompBase* comp : m_components)
        if (comp && comp->IsVisible() && comp->GetType() == Code(CompType::PathOverlay))
            if (auto* path = dynamic_cast<CPathLinkBezier*>(comp))
                path->DecomposeL2Path();
}
