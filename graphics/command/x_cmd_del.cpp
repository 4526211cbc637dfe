/*
 * Deletes by setting flags, not by freeing, so undo can clear them again. Do has the page's
 * cascade record which components and devices it touched, and undo walks those two records before
 * telling the page that the component is back.
 */
#include "graphics/command/x_cmd_del.h"

#include "graphics/comp/comp_device.h"
#include "graphics/map/cmd_observer.h"
#include "graphics/map/net_map.h"

namespace {

constexpr int kExtendedNeighbourMark = 0x80;

} // namespace

CXCmdDel::CXCmdDel(CNetMap* map, ICmdObserver* observer) : CXCommandMap(map), m_observer(observer) {}

CXCmdDel::~CXCmdDel() = default;

void CXCmdDel::Init(CCompBase* comp) {
    m_comp = comp;
    SetInited();
}

void CXCmdDel::DoMethod() {
    if (!m_comp)
        return;
    m_comp->SetDeleted(1);
    m_comp->SetSelected(0);
    // Redo runs this again, so the record of the last run is emptied before the cascade fills it.
    m_deleted.clear();
    m_deleted.reserve(4); // the port labels of a link, or a few dependants, without growing
    m_affected.clear();
    if (CNetMap* map = GetNetMap())
        map->CompDeleted(m_comp, nullptr, m_deleted, m_affected, m_observer.get());
}

void CXCmdDel::UndoMethod() {
    if (!m_comp)
        return;
    InvalidLabels();
    CNetMap* map = GetNetMap();
    m_comp->SetDeleted(0);
    for (CCompBase* comp : m_deleted)
        comp->SetDeleted(0);
    // Only bit 0x80 goes: a state of 0x83 becomes 0x03.
    for (CCompDevice* device : m_affected)
        device->SetState(device->GetState() & ~kExtendedNeighbourMark);
    if (map)
        map->CompAdded(m_comp, nullptr);
}

void CXCmdDel::InvalidateRestoredLabels() const {
    InvalidateLabelIfWalkWould(m_comp);
    for (CCompBase* comp : m_deleted)
        InvalidateLabelIfWalkWould(comp);
}
