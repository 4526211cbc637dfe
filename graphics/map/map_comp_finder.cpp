#include "graphics/map/map_comp_finder.h"

#include "graphics/comp/comp_base.h"
#include "graphics/map/net_map.h"

CCompBase* CMapCompFinder::FindObject(uint32_t objectId, bool includeDeleted) {
    return m_map->FindComponentByID(objectId, includeDeleted);
}

void CMapCompFinder::GetCompBaseByType(int16_t type, std::vector<CCompBase*>& out) const {
    out.clear();
    for (CCompBase* c : m_map->GetComponentList())
        if (c && !c->IsDeleted() && (type == -1 || c->GetType() == type))
            out.push_back(c);
}

void CMapCompFinder::GetCompBaseByType2(int16_t baseType, std::vector<CCompBase*>& out) const {
    out.clear();
    for (CCompBase* c : m_map->GetComponentList())
        if (c && !c->IsDeleted() && (baseType == -1 || c->GetBaseType() == baseType))
            out.push_back(c);
}
