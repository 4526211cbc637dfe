/*
 * Applies a size level to a device and then moves its labels to match the new icon. Both
 * directions share ChangedSize and differ only in the level, so the label positions are worked out
 * afresh rather than saved.
 */
#include "graphics/command/x_cmd_changed_size.h"

#include "core/catalog/device_factory.h"
#include "core/catalog/device_type.h"
#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol.h"

namespace {

constexpr int kNameLabelKind = 1;
constexpr int kSegmentNameLabelKind = 18;

} // namespace

void CXCmdChangedSize::Init(CCompBase* comp, int oldLevel) {
    m_comp = comp;
    m_oldLevel = oldLevel;
    SetInited();
}

void CXCmdChangedSize::ChangedSize(int level) {
    auto* device = dynamic_cast<CCompDevice*>(m_comp);
    CNetMap* map = GetNetMap();
    if (!device || !map)
        return;
    device->SetIconSizeLevel(level);
    OVDeviceFactory* factory = OVDeviceFactory::Instance();
    const int type = factory->GetDeviceTypeBySymbolID(static_cast<int>(device->GetSymbolID()));
    // A WAN or LAN segment keeps its name in a label of another kind than other devices do.
    const int kind =
        DeviceType::IsWanOrLan(factory->GetMainType(type)) ? kSegmentNameLabelKind : kNameLabelKind;
    CMapCompFinder* finder = map->GetMapCompFinder();
    CCompLabel* label = finder ? finder->FindLabel(static_cast<int>(device->GetObjectID()), kind) : nullptr;
    if (!label)
        return;
    const vexa::ui::CRect r = device->GetRealRect(1.0);
    // The label starts 2 below the icon and is 14 high: an icon at (100, 100, 140, 140) gives
    // (100, 142, 140, 156).
    label->SetNormalRect(vexa::ui::CRect(r.left, r.bottom + 2, r.right, r.bottom + 16));
    label->AdjustSize(map->GetParentWnd(), true);
    std::vector<CCompBase*> labels;
    if (CCompRelation* relation = map->GetCompRelation())
        relation->GetLabelByParentComp(device, labels, false);
    map->RelocateDeviceInfoLabels(labels);
}
