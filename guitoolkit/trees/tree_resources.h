#pragma once
// Resources of the tree controls and the completion pop-up, drawn by us and registered by id from the
// library's init function.

#include <cstdint>

// The check tree's state images: five 16 x 16 images on white (the key colour): blank, empty box, ticked
// box, ticked box on grey (partly checked), grey box (greyed).
constexpr uint32_t kCheckStateBitmap = 330;
// The completion pop-up's layout: one list box filling it.
constexpr uint32_t IDD_QUICK_PICK_LIST = 4311;
constexpr uint32_t IDC_QUICK_PICK_LIST = 6937;

void RegisterTreeResources();
