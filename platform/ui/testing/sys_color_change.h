#pragma once
// Changes a system colour for a test and tells a window, as the desktop does when the user picks new colours.

#include "platform/ui/gdi/types.h"

namespace vexa::ui {
class CWnd;
}

namespace vexa::ui::testing {

constexpr uint32_t kSysColorChangeMessage = 0x0015; // WM_SYSCOLORCHANGE

// GetSysColor answers color for index from now on, and wnd gets WM_SYSCOLORCHANGE.
void ChangeSysColor(CWnd& wnd, int index, COLORREF color);
// Back to the fixed palette (windows are not told).
void RestoreSysColors();

} // namespace vexa::ui::testing
