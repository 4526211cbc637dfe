#pragma once
// Test hook over the fixed system palette: GetSysColor answers the given colour for an index until the
// override is cleared. Windows follow a change when they get WM_SYSCOLORCHANGE (see
// platform/ui/testing/sys_color_change.h).

#include "platform/ui/gdi/types.h"

namespace vexa::ui {

// CLR_INVALID (0xFFFFFFFF) clears the index; a negative index clears all.
void OverrideSysColor(int index, COLORREF color);

} // namespace vexa::ui
