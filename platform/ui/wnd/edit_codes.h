#pragma once
// Message and notification numbers of the edit controls: clipboard and undo requests, the colour request a
// control sends its parent, and the change notice. Kept apart so the rich edit's records share them.

#include <cstdint>

namespace vexa::ui {

constexpr uint32_t WM_CTLCOLOREDIT = 0x0133;
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_CLEAR = 0x0303;
constexpr uint32_t WM_UNDO = 0x0304;

// What a colour request colours (OnCtlColor's third argument).
constexpr uint32_t CTLCOLOR_EDIT = 1;

// The high word of WM_COMMAND from an edit whose text changed.
constexpr uint32_t EN_CHANGE = 0x0300;

} // namespace vexa::ui
