#include "reader/center/ov_graphics_center_impl.h"

#include "graphics/symbol/symbol_manager.h"

OVGraphicsCenterImpl* OVGraphicsCenterImpl::Instance() {
    static OVGraphicsCenterImpl s_instance;
    return &s_instance;
}

bool OVGraphicsCenterImpl::Refresh(const std::string& folder, bool) {
    return CSymbolManager::Instance()->Refresh(folder);
}

bool OVGraphicsCenterImpl::CleanupData() {
    return CSymbolManager::Instance()->CleanupData();
}

std::string OVGraphicsCenterImpl::GetTypeNameBySymbolID(int symbolId) {
    return CSymbolManager::Instance()->GetTypeNameBySymbolID(symbolId);
}

void OVGraphicsCenterImpl::LoadSymbolManager() {
    CSymbolManager::Instance()->Load();
}
