#pragma once
// The default beep of refused input. Every beep is counted, so tests see that input was refused without
// hearing it.

#include <cstdint>

namespace vexa::ui {

// Sounds the desktop's beep (the type, a sound kind, is not told apart here).
void MessageBeep(uint32_t type = 0xFFFFFFFF);
// Beeps so far in this process.
int MessageBeepCount();

} // namespace vexa::ui
