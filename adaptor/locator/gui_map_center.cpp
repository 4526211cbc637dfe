/*
 * Gives null or false for each map-editing operation until an implementation is registered, so
 * callers must handle a missing strategy.
 */
#include "adaptor/locator/gui_map_center.h"

bool GuiMapCenter::m_sbInstImplClass = false;

GuiMapCenter* GuiMapCenter::Instance() {
    static GuiMapCenter s_default;
    return ResolveInstance(s_default, m_sbInstImplClass);
}

bool GuiMapCenter::Destroy() {
    return m_sbInstImplClass && CallOnDestroy(Instance());
}

ImageOperationStrategy* GuiMapCenter::CreateLocalImageOpertaion() {
    return nullptr;
}
ImageOperationStrategy* GuiMapCenter::CreateServerImageOpertaion() {
    return nullptr;
}
bool GuiMapCenter::SaveDeviceType(OVDeviceTypeRegister*) {
    return false;
}
bool GuiMapCenter::IsChannelPort(const std::string&) {
    return false;
}
// The second argument keeps the caller's text, so only the result tells that no parent was found.
bool GuiMapCenter::SwichPortisSubIf(const std::string&, std::string&) {
    return false;
}
