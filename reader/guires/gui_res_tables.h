#pragma once
// The program's string, menu and accelerator resources, registered with the UI layer's resources under
// their ids, and the table of icons the main frame gives to command ids.

#include <cstdint>
#include <span>

namespace guires {

// Registers the strings, menus and accelerator tables; calling it again replaces them.
void InitGuiResTables();

// One command's icon; size 0 is the default size.
struct CommandIcon {
    uint32_t command;
    uint32_t icon;
    int size = 0;
};

// The command icons in the order they are assigned (a later entry for a command replaces an earlier one),
// split where the strip of ten 16 x 16 images (bitmap kStripBitmapId) is cut for kStripCommands.
std::span<const CommandIcon> CommandIconsBeforeStrip();
std::span<const CommandIcon> CommandIconsAfterStrip();
inline constexpr uint32_t kStripBitmapId = 34296;
std::span<const uint32_t> StripCommands();

} // namespace guires
