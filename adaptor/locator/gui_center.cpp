#include "adaptor/locator/gui_center.h"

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
