#pragma once
// Qt's keys, buttons and typed text translated to the Windows codes that window messages carry.

#include <Qt>

#include <cstdint>
#include <vector>

class QString;

namespace vexa::ui {

// Qt key to the Windows virtual-key code (0 when it has none).
uint32_t VirtualKeyFromQt(int qtKey);
// MK_ flags of the present buttons and modifiers.
uint32_t MouseFlagsFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
// The WM_CHAR codes of one key press, in order. Enter (13), Backspace (8), Tab and Shift+Tab (9) and Escape
// (27) make their character as on Windows, whatever text the key carries; Control with a letter (without
// Alt) makes the letter's control character (1 to 26); other control characters make none. Typed text gives one code per code point, so a character outside the basic
// plane arrives whole rather than as two surrogate halves.
std::vector<uint32_t> CharCodesFromKey(int qtKey, const QString& text, Qt::KeyboardModifiers mods = {});

} // namespace vexa::ui
