#include "guitoolkit/controls/ov_menu.h"

#include "platform/ui/toolkit/xtp_command_bars.h"

int COVMenu::TrackPopupMenu(uint32_t flags, int x, int y, vexa::ui::CWnd* window,
                            const vexa::ui::CRect* rect) {
    return vexa::ui::CXTPCommandBars::TrackPopupMenu(this, flags, x, y, window, rect);
}
