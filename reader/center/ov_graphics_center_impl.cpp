#include "reader/center/ov_graphics_center_impl.h"

#include "core/catalog/device_factory.h"
#include "graphics/symbol/symbol_file_system.h"
#include "graphics/symbol/symbol_manager.h"

#include <utility>

OVGraphicsCenterImpl* OVGraphicsCenterImpl::Instance() {
    static OVGraphicsCenterImpl s_instance;
    return &s_instance;
}

OVGraphicsCenterImpl::Catalog OVGraphicsCenterImpl::CurrentCatalog() {
    Catalog catalog;
    OVDeviceFactory::Instance()->GetAllDeviceTypes(catalog.types, catalog.names, -1, true);
    return catalog;
}

void OVGraphicsCenterImpl::NoteStartLoad() {
    m_startCatalog = CurrentCatalog();
    m_startLoaded = true;
}

bool OVGraphicsCenterImpl::Refresh(const std::string& folder, bool) {
    // A refresh from the symbol folder copies nothing and loads what the start loaded, unless the catalog
    // changed in between: then it would only load every image a second time.
    const bool startLoaded = std::exchange(m_startLoaded, false);
    CSymbolManager* symbols = CSymbolManager::Instance();
    if (startLoaded && folder == SymbolFileSystem::GetDeviceFolder() && !symbols->GetSymbols().empty() &&
        CurrentCatalog() == m_startCatalog)
        return true;
    return symbols->Refresh(folder);
}

bool OVGraphicsCenterImpl::CleanupData() {
    m_startLoaded = false;
    return CSymbolManager::Instance()->CleanupData();
}

std::string OVGraphicsCenterImpl::GetTypeNameBySymbolID(int symbolId) {
    return CSymbolManager::Instance()->GetTypeNameBySymbolID(symbolId);
}

void OVGraphicsCenterImpl::LoadSymbolManager() {
    CSymbolManager::Instance()->Load();
}
