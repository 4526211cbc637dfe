#pragma once
// Caret moves of the arrow, Home and End keys in a text widget, shared by the layer's editors.

#include <QTextCursor>

#include <cstdint>

namespace vexa::ui {

// Moves the cursor as the key does (Ctrl: by word, or to the start or end of the text); Home and End go to
// the edge of the visual line, or of the paragraph with byParagraph. False for any other key.
bool MoveCaretForKey(QTextCursor& cursor, uint32_t vk, bool ctrl, QTextCursor::MoveMode mode,
                     bool byParagraph);

} // namespace vexa::ui
