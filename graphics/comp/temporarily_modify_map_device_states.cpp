#include "graphics/comp/temporarily_modify_map_device_states.h"

#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"
#include "graphics/map/net_map.h"

CTemporarilyModifyMapDeviceStates::CTemporarilyModifyMapDeviceStates(CNetMap* map, unsigned bits, bool set) {
    if (!map)
        return;
    const int mask = static_cast<int>(bits);
    for (CCompBase* comp : map->GetComponentList()) {
        if (!IsBaseType(comp, BaseType::Device) && !IsType(comp, CompType::Site))
            continue;
        const int state = comp->GetState();
        if (!(state & mask))
            continue;
        m_saved.emplace_back(comp, state);
        comp->SetState(set ? state | mask : state & ~mask);
    }
}

CTemporarilyModifyMapDeviceStates::~CTemporarilyModifyMapDeviceStates() {
    for (auto& [comp, state] : m_saved)
        comp->SetState(state);
}
