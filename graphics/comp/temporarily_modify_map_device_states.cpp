/*
 * Records the whole state of each matching component before changing it and writes it back on
 * destruction, so the components must outlive this object.
 */
#include "graphics/comp/temporarily_modify_map_device_states.h"

#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_page.h"
#include "graphics/kinds.h"

CTemporarilyModifyMapDeviceStates::CTemporarilyModifyMapDeviceStates(CNetMap* map, unsigned bits, bool set) {
    if (!map)
        return;
    const int mask = static_cast<int>(bits);
    component_page::ForEachComponent(*map, [&](CCompBase* comp) {
        if (!IsBaseType(comp, BaseType::Device) && !IsType(comp, CompType::Site))
            return;
        const int state = comp->GetState();
        if (!(state & mask))
            return;
        m_saved.emplace_back(comp, state);
        // With state 1 and mask 3, setting gives 3 and clearing gives 0; a state sharing no bit
        // with the mask was skipped above.
        comp->SetState(set ? state | mask : state & ~mask);
    });
}

CTemporarilyModifyMapDeviceStates::~CTemporarilyModifyMapDeviceStates() {
    for (auto& [comp, state] : m_saved)
        comp->SetState(state);
}
