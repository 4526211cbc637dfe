#pragma once
// The GuiRes bitmaps and dialog layouts of the list and find controls, registered by GuiToolkit's init.

#include <cstdint>

constexpr uint32_t kRadioThreeStateBitmap = 761; // 48 x 16: three radio images
constexpr uint32_t kRadioBitmap = 5323;          // 32 x 16: unchecked and checked radio button

// Our own drawings of the radio-button strips.
void RegisterListResources();
