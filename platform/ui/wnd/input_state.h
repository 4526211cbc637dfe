#pragma once
// Keyboard and mouse state as the input handlers ask for it, the screen size, and a nested message loop for
// the code that waits inside a handler (rubber-band tracking, a bounded wait for a page to load).

#include "platform/ui/gdi/types.h"

#include <Qt>

#include <cstdint>
#include <functional>

class QPoint;

namespace vexa::ui {

constexpr uint32_t VK_LBUTTON = 0x01;
constexpr uint32_t VK_RBUTTON = 0x02;
constexpr uint32_t VK_MBUTTON = 0x04;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// The thickness of scroll bars and the size grip: 17 pixels.
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;

// State of a key or mouse button as of the input message being handled: negative (high bit set) while it
// is down. Known: VK_SHIFT, VK_CONTROL, VK_MENU and the three mouse buttons; other keys read as up.
int16_t GetKeyState(uint32_t vk);
// Screen position of the last mouse message that reached a window.
CPoint GetMessagePos();
// The mouse cursor in screen coordinates, and moving it.
CPoint GetCursorPos();
bool SetCursorPos(CPoint screen);
// SM_CXSCREEN and SM_CYSCREEN: the primary screen's size in pixels (0 without a screen); the scroll bar
// sizes; 0 for anything else.
int GetSystemMetrics(int index);

// Dispatches messages until done() holds (true) or, with timeoutMs >= 0, that many milliseconds passed
// (false). Only the main thread may call it; handlers run inside it as in the outer loop.
bool PumpMessagesUntil(const std::function<bool()>& done, int timeoutMs = -1);

// Called by the window layer for every input event it turns into a message.
void NoteInputState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
void NoteModifiers(Qt::KeyboardModifiers mods);
void NoteMousePos(const QPoint& screen);

} // namespace vexa::ui
