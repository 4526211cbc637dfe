/*
 * Starts the library up and holds the host's hooks. Init loads symbols, then icons, and sets the
 * version last, so a failed load leaves it as it was. The destructor installs null for the helper
 * and the assistant but leaves the mediator, which is borrowed.
 */
#include "graphics/module/graphics_center.h"

#include "core/settings/ov_environment.h"
#include "graphics/drawtool/global_color.h"
#include "graphics/map/page_version.h"
#include "graphics/storage/map_version.h"
#include "graphics/symbol/icon_manage.h"
#include "graphics/symbol/symbol_manager.h"

GraphicsCenter& GraphicsCenter::Instance() {
    // Built on the first call and destroyed at program exit, which runs the destructor.
    static GraphicsCenter instance;
    return instance;
}

GraphicsCenter::~GraphicsCenter() {
    SetHighlightHelper(nullptr);
    SetNetMapAssistant(nullptr);
}

int GraphicsCenter::MapVersionForRunModel(int runModel, bool olderFormat) {
    // Read as unsigned, so a negative run model counts as a large one.
    switch (unsigned(runModel)) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 6:
        return olderFormat ? 20 : 21;
    case 2:
        return 20;
    case 3:
        return 19;
    default:
        return 14;
    }
}

bool GraphicsCenter::Init(const char*, bool olderFormat) {
    if (CSymbolManager::Instance()->Load() == 0)
        return false;
    if (!CIconManage::Instance()->Init())
        return false;
    int runModel = OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
    int version = MapVersionForRunModel(runModel, olderFormat);
    // New pages read this variable; SetCurrentMapVersion must get the same value to keep the two
    // in step.
    gNewPageMapVersion = version;
    SetCurrentMapVersion(version);
    return true;
}

void GraphicsCenter::SetHighlightHelper(IHighlightHelper* helper) {
    InstallHighlightHelper(helper);
}

void GraphicsCenter::SetNetMapAssistant(NetMapAssistantBase* assistant) {
    // Installing the same assistant again must not delete it, since the pointer stays in use.
    if (m_assistant != assistant)
        delete m_assistant;
    m_assistant = assistant;
}

std::string GraphicsCenter::GetDeviceVendorModuleKey(const std::string& a) const {
    return m_mediator ? m_mediator->GetDeviceVendorModuleKey(a) : std::string();
}

std::string GraphicsCenter::GetDeviceVendorModuleKey(const std::string& a, const std::string& b) const {
    return m_mediator ? m_mediator->GetDeviceVendorModuleKey(a, b) : std::string();
}

void UseBlinkColor(short kind) {
    _tagGlobalColor& colors = GlobalColor();
    // The colour is copied now, so a later change to either source shows only after another call.
    colors.blinkColor = kind == 1 ? colors.blinkColor1 : colors.blinkColor2;
}
