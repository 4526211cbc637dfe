/*
 * Translates a virtual key and the Ctrl state into one cursor operation, which the caller's move
 * mode turns into a plain move or a longer selection.
 */
#include "platform/ui/wnd/caret_keys.h"

#include "platform/ui/wnd/messages.h"

namespace vexa::ui {

bool MoveCaretForKey(QTextCursor& cursor, uint32_t vk, bool ctrl, QTextCursor::MoveMode mode,
                     bool byParagraph) {
    QTextCursor::MoveOperation op;
    switch (vk) {
    case VK_LEFT:
        op = ctrl ? QTextCursor::PreviousWord : QTextCursor::Left;
        break;
    case VK_RIGHT:
        op = ctrl ? QTextCursor::NextWord : QTextCursor::Right;
        break;
    case VK_UP:
        op = QTextCursor::Up;
        break;
    case VK_DOWN:
        op = QTextCursor::Down;
        break;
    case VK_HOME:
        op = ctrl ? QTextCursor::Start : byParagraph ? QTextCursor::StartOfBlock : QTextCursor::StartOfLine;
        break;
    case VK_END:
        op = ctrl ? QTextCursor::End : byParagraph ? QTextCursor::EndOfBlock : QTextCursor::EndOfLine;
        break;
    default:
        // Returns with the cursor untouched.
        return false;
    }
    // The outcome of the move is not reported: Left at the start of the text still returns true.
    cursor.movePosition(op, mode);
    return true;
}

} // namespace vexa::ui
