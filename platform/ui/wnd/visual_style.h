#pragma once
// Whether controls draw with the desktop's visual style (through the Qt style) or in the classic flat
// manner. On by default; a program or test switches it off to get the classic drawing.

namespace vexa::ui {

bool IsVisualStyleActive();
// Returns the previous setting.
bool SetVisualStyleActive(bool active);

} // namespace vexa::ui
