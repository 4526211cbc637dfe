#pragma once
// The message the pan-and-zoom bar scrolls a page view with: the payload holds the horizontal and the
// vertical delta in zoomed page pixels.

#include <cstdint>

constexpr uint32_t WM_BROWSE_MOVE = 0x601;

struct BrowseMoveDelta {
    int dx = 0;
    int dy = 0;
};
