/*
 * Answers for the main client with fixed defaults, and Instance hands out a registered
 * implementation in their place once there is one.
 */
#include "adaptor/locator/gui_center.h"

#include "core/db/curr_baseline_info.h"

bool GuiCenter::m_sbInstImplClass = false;

GuiCenter* GuiCenter::Instance() {
    static GuiCenter s_default;
    return ResolveInstance(s_default, m_sbInstImplClass);
}

bool GuiCenter::Destroy() {
    return m_sbInstImplClass && CallOnDestroy(Instance());
}

bool GuiCenter::VerifyAdmin(int) {
    return false;
}

OVGuid2 GuiCenter::GetActiveMapId() {
    return OVGuid2(-1LL);
}

vexa::ui::CWnd* GuiCenter::GetMatchedTopologyView(const std::string&, const std::string&, bool& matched) {
    matched = false;
    return nullptr;
}

bool GuiCenter::ProbeHighlight() {
    return true;
}

bool GuiCenter::UpdatePropertyBar(const std::string& name, int value) {
    if (!IsPropertybarDeviceName(name.c_str()))
        return true;
    GuiMsgParam param;
    param.value = value;
    // The call is virtual, so an implementation that overrides only the record form still receives
    // the updates sent by name.
    return UpdatePropertyBar(param);
}

bool GuiCenter::UpdatePropertyBar(GuiMsgParam&) {
    return false;
}
