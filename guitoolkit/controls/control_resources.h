#pragma once
// The bitmaps and the cursor that the zoom bar and the zoom window load by id from the resources. Each
// bitmap has pure green (0, 255, 0) in its top-left pixel: the key colour that drawing leaves transparent.

#include <cstdint>

// The page view's bar (24 x 144: plus, track, minus) and its thumb (20 x 10).
constexpr uint32_t IDB_PAGE_ZOOM_BAR = 6894;
constexpr uint32_t IDB_PAGE_ZOOM_THUMB = 6895;
// The zoom window's bar (17 x 80) and its thumb (13 x 12).
constexpr uint32_t IDB_ZOOM_WND_BAR = 6247;
constexpr uint32_t IDB_ZOOM_WND_THUMB = 6254;
// A pointing hand whose hot spot is the fingertip, at (5, 0).
constexpr uint32_t IDC_ZOOM_BAR_HAND = 713;

// Registers them by id; calling again changes nothing.
void RegisterControlResources();
