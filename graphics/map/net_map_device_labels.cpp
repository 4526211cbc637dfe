// The page's device labels and the dependants that follow a changed component.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_relation_index.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"

namespace {

constexpr int16_t kLabelType = 55;
constexpr int16_t kLinkBaseType = 9;

bool InfoKindShown(const CNetMap& map, int kind) {
    switch (kind) {
    case 32:
        return map.IsShowMngIp() != 0;
    case 33:
        return map.IsShowDevType() != 0;
    case 34:
        return map.IsShowVendorModel() != 0;
    case 35:
        return map.IsShowIosVersion() != 0;
    case 36:
        return map.IsShowSerialNumber() != 0;
    default:
        return false;
    }
}

bool IsLayer2Switch(const CNetMap& map, const CCompBase* device) {
    return map.GetNetMapType() == 2 && device && device->GetType() == CCompSwitch::kType;
}

} // namespace

std::vector<CCompLabel*> CNetMap::GetDeviceInfoLabels(CCompDevice* device, bool withName, bool visibleOnly) {
    std::vector<CCompLabel*> labels;
    if (!device)
        return labels;
    const int id = static_cast<int>(device->GetObjectID());
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted() || comp->GetType() != kLabelType)
            continue;
        auto* label = dynamic_cast<CCompLabel*>(comp);
        if (!label || label->GetParentCompID() != id)
            continue;
        if (!label->IsDeviceInfoLabel() && !(withName && label->GetValueType() == 1))
            continue;
        if (visibleOnly && !label->IsVisible())
            continue;
        labels.push_back(label);
    }
    return labels;
}

void CNetMap::SetDeviceInfoLabelVisible(const std::vector<CCompBase*>& labels) {
    for (CCompBase* comp : labels) {
        auto* label = dynamic_cast<CCompLabel*>(comp);
        if (!label || label->IsDeleted() || label->GetValueType() < 32 || label->GetValueType() > 36)
            continue;
        CCompBase* device =
            m_finder ? m_finder->FindObject(static_cast<uint32_t>(label->GetParentCompID()), false) : nullptr;
        const bool controlled = label->IsUnderIconLabel() && device && m_labelCtrlers.count(device) != 0;
        const bool visible = (!m_monitoring || IsLayer2Switch(*this, device)) && !controlled &&
                             InfoKindShown(*this, label->GetValueType()) && !label->GetValueString().empty();
        label->SetVisible(visible);
        label->GetBoundRect().SetValidFlag(false);
    }
}

CCompLabel* CNetMap::CreateDeviceLabel(CCompDevice* device, vexa::ui::CRect rect, vexa::ui::CWnd*,
                                       const char* text, short kind) {
    if (!device)
        return nullptr;
    const std::string value = text ? text : "";
    auto* label = new CCompLabel(rect);
    label->SetParentCompID(static_cast<int>(device->GetObjectID()));
    label->SetDeviceName(device->GetDevNmgrID());
    label->SetValueString(value);
    if (GetNetMapType() == 2 && device->GetSubType() == 2060) {
        if (const size_t open = value.rfind('('); open != std::string::npos) {
            label->SetValueAlias(value.substr(0, open));
            label->SetShowAlias(1);
        }
    } else {
        label->SetValueAlias(value);
    }
    label->SetValueType(kind);
    label->AdjustSize(GetParentWnd(), true);
    AddCreatedComponent(label, true, true);
    m_compRelation->AddLabelRelation(label, device);
    SetModified(true);
    return label;
}

std::vector<CCompLink*> CNetMap::GetLinkLineOfDevice(CCompBase* device) {
    std::vector<CCompLink*> links;
    if (!device)
        return links;
    for (CCompBase* comp : m_components) {
        if (!comp || comp->GetBaseType() != kLinkBaseType)
            continue;
        auto* link = dynamic_cast<CCompLink*>(comp);
        if (!link)
            continue;
        for (unsigned end = 0; end < link->GetLinkCompCount(); ++end)
            if (link->GetLinkCompID(static_cast<int>(end)) == device->GetObjectID())
                links.push_back(link);
    }
    return links;
}

void CNetMap::CompChanged(CCompBase* comp, vexa::ui::CWnd* wnd, bool flag) {
    if (!wnd)
        wnd = m_parentWnd;
    m_linkablePoints.clear();
    if (!comp)
        return;
    const int16_t base = comp->GetBaseType();
    if (base != 4 && base != 6 && base != 11)
        return;
    FollowMainComp(comp, m_activeZoom, wnd, flag);
    if (auto* sw = comp->GetType() == CCompSwitch::kType ? dynamic_cast<CCompSwitch*>(comp) : nullptr)
        for (CCompSwitchPort* port : sw->GetPorts())
            if (!port->IsDeleted())
                FollowMainComp(port, m_activeZoom, wnd, flag);
}
