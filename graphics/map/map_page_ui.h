#pragma once
// What the page's model code asks of the window layer, kept in one place: the handle of a parent window,
// messages to a handle, and the load-failure message box.

#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>
#include <string>

namespace vexa::ui {
class CWnd;
}

// The window's handle, kNullWnd for null.
vexa::ui::WndHandle WindowHandleOf(vexa::ui::CWnd* wnd);
// Queues the message (lParam 0) to the window; a closed window drops it.
void PostWindowMessage(vexa::ui::WndHandle wnd, uint32_t msg, uintptr_t wParam);
// Runs the message (lParam 0) on the window's thread and waits; nothing for a closed window.
void SendWindowMessage(vexa::ui::WndHandle wnd, uint32_t msg, uintptr_t wParam);
// A message box with the text and an OK button.
void ShowPageLoadMessage(const std::string& text);
