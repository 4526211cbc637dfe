#pragma once
// The images of the font bar, registered by id: the strip of its six button images, the drop-down button
// images of its combo boxes, and the hyperlink, numbering and bullets icons. Grey (192, 192, 192) is the
// strips' mask colour.

#include <cstdint>

// Bold, Italic, Underline, Text Color, Strikethrough, Paragraph format: 16 x 16 each.
constexpr uint32_t IDB_FONT_BAR_BUTTONS = 3787;
// Three 16 x 19 drop-down buttons: an item selected, none selected, spare.
constexpr uint32_t IDB_FONT_BAR_DROP_DOWN = 3794;
constexpr uint32_t IDI_FONT_BAR_HYPERLINK = 4193;
constexpr uint32_t IDI_FONT_BAR_NUMBERING = 4408;
constexpr uint32_t IDI_FONT_BAR_BULLETS = 4409;

// Registers them by id; calling again changes nothing.
void RegisterFontBarResources();
