#pragma once
// What the restricted edits share: the clipboard shortcuts typed with Control turned into requests to the
// edit itself, and the clipboard's text for the paste check.

#include <cstdint>
#include <optional>
#include <string>

namespace vexa::ui {
class CEdit;
}

namespace edits {

// With Control down, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z (3, 22, 24, 26) become copy, paste, cut and undo
// requests to edit; true when ch was one of them.
bool SendClipboardRequest(vexa::ui::CEdit& edit, uint32_t ch);

// The clipboard's text; none when it holds no text.
std::optional<std::string> ClipboardText();

} // namespace edits
