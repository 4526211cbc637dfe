/*
 * Answers bitmap id 0 and leaves the caller's flags unwritten until a registered implementation
 * takes over the operation.
 */
#include "adaptor/locator/gui_res_center.h"

bool GuiResCenter::m_sbInstImplClass = false;

GuiResCenter* GuiResCenter::Instance() {
    static GuiResCenter s_default;
    return ResolveInstance(s_default, m_sbInstImplClass);
}

bool GuiResCenter::Destroy() {
    return m_sbInstImplClass && CallOnDestroy(Instance());
}

uint32_t GuiResCenter::GetTreeIconBmpID(uint32_t&) {
    return 0;
}
