/*
 * Overrides a palette entry and notifies one window synchronously.
 */
#include "platform/ui/testing/sys_color_change.h"

#include "platform/ui/gdi/sys_color_override.h"
#include "platform/ui/wnd/wnd.h"

namespace vexa::ui::testing {

void ChangeSysColor(CWnd& wnd, int index, COLORREF color) {
    OverrideSysColor(index, color);
    // Sent after the override, so handlers reading the colour see the new one.
    wnd.SendMessage(kSysColorChangeMessage);
}

void RestoreSysColors() {
    OverrideSysColor(-1, 0);
}

} // namespace vexa::ui::testing
