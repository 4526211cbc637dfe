/*
 * Undoes and redoes an addition by flipping deleted flags; the component is not freed here. Undo
 * lets the page's cascade fill two lists, and redo reads them to bring back the dependants and
 * unmark the devices, so each redo relies on the undo before it.
 */
#include "graphics/command/x_cmd_add_comp.h"

#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"

namespace {

constexpr int kNeighbourMarkOfAdd = 0x80;

} // namespace

void CXCmdAddComp::Init(CCompBase* comp) {
    m_comp = comp;
    SetExecuted();
}

void CXCmdAddComp::DoMethod() {
    if (!m_comp)
        return;
    CNetMap* map = GetNetMap();
    m_comp->SetDeleted(0);
    if (map)
        map->ApplyDeviceBackColor(m_comp);
    for (CCompBase* comp : m_deleted)
        comp->SetDeleted(0);
    for (CCompDevice* device : m_affected)
        device->SetState(device->GetState() & ~kNeighbourMarkOfAdd);
    if (map)
        map->CompAdded(m_comp, nullptr);
}

void CXCmdAddComp::UndoMethod() {
    if (!m_comp)
        return;
    m_comp->SetDeleted(1);
    m_comp->SetSelected(0);
    // Entries of an earlier undo must not mix with this one's.
    m_deleted.clear();
    m_affected.clear();
    if (CNetMap* map = GetNetMap())
        map->CompDeleted(m_comp, nullptr, m_deleted, m_affected, nullptr);
}

void CXCmdAddComp::InvalidateRestoredLabels() const {
    InvalidateLabelIfWalkWould(m_comp);
    for (CCompBase* comp : m_deleted)
        InvalidateLabelIfWalkWould(comp);
}
