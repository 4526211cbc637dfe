#pragma once
// The header of a control's WM_NOTIFY notice (the message's payload) and the common notice codes.

#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>

namespace vexa::ui {

struct NMHDR {
    WndHandle hwndFrom = kNullWnd;
    uintptr_t idFrom = 0;
    uint32_t code = 0;
};

constexpr uint32_t NM_CLICK = static_cast<uint32_t>(-2);
constexpr uint32_t NM_DBLCLK = static_cast<uint32_t>(-3);
constexpr uint32_t NM_RCLICK = static_cast<uint32_t>(-5);
constexpr uint32_t NM_RDBLCLK = static_cast<uint32_t>(-6);

} // namespace vexa::ui
