#pragma once
// A window's handle: a number that stays valid to pass around (and to post to from any thread) after the
// window is gone; messages to a dead handle are dropped. A window object made into a window again gets a new
// handle.

#include <cstdint>

namespace vexa::ui {

using WndHandle = uint64_t;
constexpr WndHandle kNullWnd = 0;

} // namespace vexa::ui
