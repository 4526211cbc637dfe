// The page's highlight state: categories, the records they produced per component, and the legends.
// Nothing is stored until a host adds categories, so on a plain page every query is empty.

#include "graphics/map/net_map.h"

#include "graphics/comp/comp_base.h"

CDeviceBackColor* CNetMap::GetDeviceBackColor(CCompBase* comp) {
    const auto it = m_deviceColors.find(comp);
    return it == m_deviceColors.end() ? nullptr : it->second;
}

CLinkLineBackColor* CNetMap::GetLinkLineBackColor(CCompBase* comp) {
    const auto it = m_linkColors.find(comp);
    return it == m_linkColors.end() ? nullptr : it->second;
}

void CNetMap::ApplyDeviceBackColor(CCompBase*) {}

void CNetMap::ApplyLinkLineBkColor(CCompBase*) {}

void CNetMap::AttachLinkStyleCtrler(CCompBase*) {}

void CNetMap::ApplyLinkStyleCtrlers() {}

vexa::ui::CRect CNetMap::GetColorCategorysBound(double) { return {}; }

void CNetMap::DrawColorSchema(vexa::ui::CDC*, double, int) {}

bool CNetMap::DrawDeviceColorRecord(vexa::ui::CDC*, CCompBase*, double, short) { return false; }

bool CNetMap::DrawLinkColorRecords(vexa::ui::CDC*, CCompBase*, double, short) { return false; }
