/*
 * Swaps a component's symbol and image, with do and undo both running ChangedIcon on the new or
 * the old pair. Devices and switches part there: a device gets a rectangle worked out from its
 * image's proportions, a switch takes its smallest bounding rectangle and has its ports laid out.
 * Init must give the component and old symbol, and SetCurrent the rest, before either direction
 * runs.
 */
#include "graphics/command/x_cmd_changed_icon.h"

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/switch_port_layout.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"

#include <memory>

using vexa::ui::CRect;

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

void CXCmdChangedIcon::DoMethod() {
    ChangedIcon(m_symbolId, m_imageName);
}

void CXCmdChangedIcon::UndoMethod() {
    ChangedIcon(m_oldSymbolId, m_undoImageName);
}

void CXCmdChangedIcon::ChangedIcon(uint32_t symbolId, const std::string& imageName) {
    auto* device = dynamic_cast<CCompDevice*>(m_comp);
    if (!device)
        return;
    if (IsType(device, CompType::Switch)) {
        ChangedIconL2Switch(symbolId, imageName);
        return;
    }
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(symbolId);
    CImageController* controller = symbol ? symbol->GetImageController() : nullptr;
    if (!controller)
        return;
    SymbolImageSet images;
    std::string current;
    // The symbol's own controller is asked for the named image first, then the symbol manager, and
    // last the controller for its current images. When all three fail the device stays untouched.
    if (!controller->GetImages(imageName, images) &&
        !CSymbolManager::Instance()->GetImages(imageName, images) &&
        !controller->GetCurrentImages(images, current))
        return;
    if (images.empty() || !images.begin()->second)
        return;
    // The first image's shape decides; one without area gives no shape to fit.
    const int w = images.begin()->second->GetWidth();
    const int h = images.begin()->second->GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const int d = symbol->GetDefaultSize();
    const CRect r = device->GetOriginalRect();
    // The bottom edge stays: the icon changes its width on both sides and its height upwards.
    CRect next;
    // Worked with d = 60 and a device at (100, 100, 140, 140): a 60x30 image gives dx = 10 and t =
    // -9, so (90, 109, 150, 140). A 30x60 image takes the other branch, as a square one would,
    // with g = -4, so (104, 79, 136, 140).
    if (w > h) {
        const int dx = (d - r.Width() + 1) / 2;
        const int t = static_cast<int>(h * d / w - r.Height() + 1.0);
        next = CRect(r.left - dx, r.top - t, r.right + dx, r.bottom);
    } else {
        const int g = static_cast<int>((w * d / h - r.Width() + 1.0) * 0.5);
        next = CRect(r.left - g, r.bottom - d - 1, r.right + g, r.bottom);
    }
    device->SetNormalRect(next);
    device->SetSymbol(symbol);
    device->SetImageName(imageName);
    device->SetType(static_cast<int16_t>(symbol->GetType()));
    // A command made without a page uses the device's own.
    CNetMap* map = GetNetMap() ? GetNetMap() : device->GetNetMap();
    if (!map)
        return;
    if (CCompRelation* relation = map->GetCompRelation())
        relation->FollowMainComp(device, map->GetActiveZoom(), map->GetParentWnd(), false);
    map->RearrangeDeviceLabels(false);
}

void CXCmdChangedIcon::ChangedIconL2Switch(uint32_t symbolId, const std::string& imageName) {
    auto* sw = dynamic_cast<CCompSwitch*>(m_comp);
    if (!sw)
        return;
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(symbolId);
    if (!symbol)
        return;
    // The symbol goes in first because the bounding rectangle on the next line is measured with
    // it.
    sw->SetSymbol(symbol);
    sw->SetNormalRect(sw->GetMinBoundRect(1.0, false));
    sw->SetImageName(imageName);
    CNetMap* map = sw->GetNetMap();
    const std::unique_ptr<SwitchPortLayout> layout(CreateSwitchPortLayout(sw->IsHorizontal(), map, nullptr));
    sw->LayoutPort(layout.get(), 0);
    if (map)
        map->FollowMainComp(sw, map->GetActiveZoom(), map->GetParentWnd(), false);
}
