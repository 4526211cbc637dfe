/*
 * Translates Qt input values into Windows codes and keeps no state. The event bridge uses one
 * function for the key messages, one for the flags of mouse messages and one for the characters of
 * WM_CHAR. Key codes and characters are worked out separately, so a key may have one without the
 * other.
 */
#include "platform/ui/wnd/key_tables.h"

#include "platform/ui/wnd/messages.h"

#include <QList>
#include <QString>

namespace vexa::ui {

// Letters, digits and function keys are consecutive in both sets, so an offset is enough: Key_C is
// 2 past Key_A and gives 'C' (67).
uint32_t VirtualKeyFromQt(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<uint32_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<uint32_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; both give VK_TAB, and the Shift state tells them
    // apart.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// Alt has no flag here; a handler that needs it asks GetKeyState(VK_MENU).
uint32_t MouseFlagsFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    uint32_t f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

std::vector<uint32_t> CharCodesFromKey(int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
    // Control with a letter types the letter's control character (Ctrl+V is 22), as the clipboard
    // shortcuts of the edit controls expect; with Alt it types nothing.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return {static_cast<uint32_t>(qtKey - Qt::Key_A + 1)};
    // These keys must be settled before the filter below, which would drop their codes 13, 8, 9
    // and 27 as control characters.
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {VK_RETURN};
    case Qt::Key_Backspace:
        return {VK_BACK};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {VK_TAB};
    case Qt::Key_Escape:
        return {VK_ESCAPE};
    default:
        break;
    }
    std::vector<uint32_t> codes;
    // Drops what is below 0x20 and 0x7F, so a key whose text is just a control character types
    // nothing.
    for (const char32_t cp : text.toUcs4())
        if (cp >= 0x20 && cp != 0x7F)
            codes.push_back(static_cast<uint32_t>(cp));
    return codes;
}

} // namespace vexa::ui
