#include "graphics/command/x_cmd_changed_icon.h"

#include "graphics/l2/comp_switch.h"
#include "graphics/l2/l2_switch_param.h"
#include "graphics/l2/switch_port_layout.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol_manager.h"

#include <memory>

void CXCmdChangedIcon::Init(CCompBase* comp, uint32_t oldSymbolId) {
    m_comp = comp;
    m_oldSymbolId = oldSymbolId;
    SetInited();
}

void CXCmdChangedIcon::SetCurrent(uint32_t symbolId, const std::string& imageName,
                                  const std::string& undoImageName) {
    m_symbolId = symbolId;
    m_imageName = imageName;
    m_undoImageName = undoImageName;
}

SwitchPortLayout* CXCmdChangedIcon::CreateSwitchPortLayout(bool horizontal, CNetMap* map,
                                                           CXCmdMultiple* group) {
    const L2SwitchParam& p = L2SwitchParam::GetL2SwitchParam();
    if (horizontal)
        return new CLayoutSwitchPortHorizontally(p.m_portWidthH, p.m_portHeightH, p.m_gapH, p.m_bodyHeightH,
                                                 map, group);
    return new CLayoutSwitchPortVertically(p.m_portWidthV, p.m_portHeightV, p.m_gapV, p.m_bodyWidthV, map,
                                           group);
}

void CXCmdChangedIcon::DoMethod() {
    ChangedIcon(m_symbolId, m_imageName);
}

void CXCmdChangedIcon::UndoMethod() {
    ChangedIcon(m_oldSymbolId, m_undoImageName);
}

void CXCmdChangedIcon::ChangedIcon(uint32_t symbolId, const std::string& imageName) {
    auto* sw =
        m_comp && m_comp->GetType() == CCompSwitch::kType ? dynamic_cast<CCompSwitch*>(m_comp) : nullptr;
    if (!sw)
        return;
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(symbolId);
    if (!symbol)
        return;
    sw->SetSymbol(symbol);
    sw->SetNormalRect(sw->GetMinBoundRect(1.0, false));
    sw->SetImageName(imageName);
    CNetMap* map = sw->GetNetMap();
    const std::unique_ptr<SwitchPortLayout> layout(CreateSwitchPortLayout(sw->IsHorizontal(), map, nullptr));
    sw->LayoutPort(layout.get(), 0);
    if (map)
        map->FollowMainComp(sw, map->GetActiveZoom(), map->GetParentWnd(), false);
}
