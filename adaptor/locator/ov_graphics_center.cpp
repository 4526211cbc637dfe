/*
 * Holds the inert defaults of the symbol operations: false, empty text or no action. They answer
 * while nothing is registered, and afterwards for operations an implementation does not override.
 */
#include "adaptor/locator/ov_graphics_center.h"

bool OVGraphicsCenter::m_sbInstImplClass = false;

OVGraphicsCenter* OVGraphicsCenter::Instance() {
    static OVGraphicsCenter s_default;
    return ResolveInstance(s_default, m_sbInstImplClass);
}

bool OVGraphicsCenter::Destroy() {
    return m_sbInstImplClass && CallOnDestroy(Instance());
}

bool OVGraphicsCenter::Refresh(const std::string&, bool) {
    return false;
}
bool OVGraphicsCenter::CleanupData() {
    return false;
}
std::string OVGraphicsCenter::GetTypeNameBySymbolID(int) {
    return {};
}
void OVGraphicsCenter::LoadSymbolManager() {}
