// Renaming a device or a port carries the new name into the links and labels that name it; a changed item
// of a device's record refreshes its information labels.

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "platform/os/path_resolve.h"

namespace {

// The labels (not deleted) that hang on a component, as the relation index holds them. labels is the
// caller's buffer, reused from one component to the next so that a rename takes no allocation per link.
template <class Fn>
void ForEachLabelOf(CNetMap& map, CCompBase* parent, std::vector<CCompLabel*>& labels, Fn fn) {
    labels.clear();
    map.GetCompRelation()->GetLabelByParentComp(parent, labels, false);
    for (CCompLabel* label : labels)
        if (label->GetType() == Code(CompType::Label))
            fn(*label);
}

// The link with an end on the device, or null.
CCompLink* LinkEndingAt(CCompBase* comp, const CCompBase* device) {
    auto* link = comp->GetBaseType() == Code(BaseType::Link) ? dynamic_cast<CCompLink*>(comp) : nullptr;
    if (link)
        for (unsigned end = 0; end < link->GetLinkCompCount(); ++end)
            if (link->GetLinkCompID(static_cast<int>(end)) == device->GetObjectID())
                return link;
    return nullptr;
}

} // namespace

void CNetMap::ChangeDeviceName(int id, const std::string& newName) {
    // A copy: the caller may pass a name held by one of the labels renamed here.
    const std::string name = newName;
    CCompBase* comp = GetComponentByID(static_cast<uint32_t>(id));
    auto* device =
        comp && comp->GetBaseType() == Code(BaseType::Device) ? dynamic_cast<CCompDevice*>(comp) : nullptr;
    if (!device)
        return;
    NoteChange();
    const std::string old = device->GetDevNmgrID();
    const uint32_t deviceId = device->GetObjectID();
    // The links with an end on the device, deleted ones included, in list order: those the relation index
    // attaches to it whose ends name it.
    std::vector<CCompBase*> attached;
    GetCompRelation()->GetLinksAttachedTo(device, attached);
    GetStore().SortByOrder(attached);
    std::vector<CCompLabel*> labels;
    for (CCompBase* comp : attached) {
        CCompLink* link = LinkEndingAt(comp, device);
        if (!link)
            continue;
        ForEachLabelOf(*this, link, labels, [&](CCompLabel& label) {
            if (vexa::os::EqualNoCase(label.GetDeviceName(), old))
                label.SetDeviceName(name);
        });
        for (int end = 0; end < 2; ++end)
            if (vexa::os::EqualNoCase(link->GetDevName(end), old))
                link->SetDevName(end, name.c_str());
    }
    device->SetDevNmgrID(name);
    ForEachLabelOf(*this, device, labels, [&](CCompLabel& label) {
        if (static_cast<uint32_t>(label.GetParentCompID()) != deviceId)
            return;
        const int type = label.GetValueType();
        if (type != 1 && type != 18 && !label.IsDeviceInfoLabel())
            return;
        label.SetDeviceName(name);
        if (type == 1 || type == 18)
            label.SetValueString(name);
        label.AdjustSize(GetParentWnd(), true);
    });
}

void CNetMap::ChangePortName(int linkId, const std::string& device, const std::string& oldPort,
                             const std::string& newPort) {
    // Copies: the caller may pass names held by the labels renamed here (the edited label's own port name).
    const std::string deviceName = device, oldPortName = oldPort, newPortName = newPort;
    CCompBase* comp = GetComponentByID(static_cast<uint32_t>(linkId));
    auto* link =
        comp && comp->GetBaseType() == Code(BaseType::Link) ? dynamic_cast<CCompLink*>(comp) : nullptr;
    if (!link)
        return;
    NoteChange();
    std::vector<CCompLabel*> labels;
    ForEachLabelOf(*this, link, labels, [&](CCompLabel& label) {
        if (vexa::os::EqualNoCase(label.GetDeviceName(), deviceName) &&
            vexa::os::EqualNoCase(label.GetPortName(), oldPortName))
            label.SetPortName(newPortName);
    });
    for (int end = 0; end < 2; ++end)
        if (vexa::os::EqualNoCase(link->GetDevName(end), deviceName) &&
            vexa::os::EqualNoCase(link->GetPortName(end), oldPortName))
            link->SetPortName(end, newPortName.c_str());
}

void CNetMap::ChangeDevType(int id, const std::string&) {
    if (CCompBase* comp = GetComponentByID(static_cast<uint32_t>(id)))
        UpdateDeviceInfoLabels(comp, 33);
}

void CNetMap::ChangeSN(int id, const std::string&) {
    if (CCompBase* comp = GetComponentByID(static_cast<uint32_t>(id)))
        UpdateDeviceInfoLabels(comp, 36);
}

void CNetMap::ChangeIosVer(int id, const std::string&) {
    if (CCompBase* comp = GetComponentByID(static_cast<uint32_t>(id)))
        UpdateDeviceInfoLabels(comp, 35);
}

void CNetMap::ChangeMngIp(int id, const std::string&) {
    if (CCompBase* comp = GetComponentByID(static_cast<uint32_t>(id)))
        UpdateDeviceInfoLabels(comp, 32);
}
