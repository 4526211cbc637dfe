/*
 * Wraps the window library's handle, message and message box calls, so that page code can use them
 * through plain functions.
 */
#include "graphics/map/map_page_ui.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/wnd.h"

vexa::ui::WndHandle WindowHandleOf(vexa::ui::CWnd* wnd) {
    return wnd ? wnd->GetSafeHwnd() : vexa::ui::kNullWnd;
}

void PostWindowMessage(vexa::ui::WndHandle wnd, uint32_t msg, uintptr_t wParam) {
    // Returns before the message is handled, so whatever wParam refers to must last until then.
    vexa::ui::CWnd::PostMessage(wnd, vexa::ui::Message(msg, static_cast<vexa::ui::WPARAM>(wParam), 0));
}

void SendWindowMessage(vexa::ui::WndHandle wnd, uint32_t msg, uintptr_t wParam) {
    vexa::ui::Message m(msg, static_cast<vexa::ui::WPARAM>(wParam), 0);
    vexa::ui::CWnd::SendMessage(wnd, m);
}

void ShowPageLoadMessage(const std::string& text) {
    vexa::ui::AfxMessageBox(text, vexa::ui::MB_OK);
}
