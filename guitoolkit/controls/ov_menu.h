#pragma once
// A menu that shows itself through the command bars' menu tracking instead of the plain pop-up.

#include "platform/ui/dlg/menu.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {
class CWnd;
}

class COVMenu : public vexa::ui::CMenu {
public:
    // The command bars' tracking with the same arguments; its result (the chosen id with TPM_RETURNCMD).
    int TrackPopupMenu(uint32_t flags, int x, int y, vexa::ui::CWnd* window,
                       const vexa::ui::CRect* rect = nullptr);
};
