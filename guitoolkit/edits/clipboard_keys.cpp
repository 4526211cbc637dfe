/*
 * Turns typed control characters into clipboard and undo messages for an edit, and reads the
 * clipboard's text for callers that check it before a paste.
 */
#include "guitoolkit/edits/clipboard_keys.h"

#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/input_state.h"

namespace edits {

bool SendClipboardRequest(vexa::ui::CEdit& edit, uint32_t ch) {
    using namespace vexa::ui;
    // The key state is negative while the key is down.
    if (GetKeyState(VK_CONTROL) >= 0)
        return false;
    // Control with a letter types the letter's place in the alphabet, so C arrives as 3 and V as
    // 22.
    switch (ch) {
    case 3:
        edit.SendMessage(WM_COPY);
        return true;
    case 22:
        edit.SendMessage(WM_PASTE);
        return true;
    case 24:
        edit.SendMessage(WM_CUT);
        return true;
    case 26:
        edit.SendMessage(WM_UNDO);
        return true;
    default:
        return false;
    }
}

std::optional<std::string> ClipboardText() {
    if (!vexa::ui::IsClipboardTextAvailable())
        return std::nullopt;
    return vexa::ui::GetClipboardText();
}

} // namespace edits
