/*
 * One test, IsCharAllowed, decides both ways text gets in: OnChar asks it about a single typed
 * byte, and WindowProc has ClipboardAllowsPaste run it over the clipboard before the base edit
 * sees WM_PASTE.
 */
#include "guitoolkit/edits/format_filter_edit.h"

#include "guitoolkit/edits/clipboard_keys.h"
#include "guitoolkit/edits/input_format.h"
#include "platform/ui/wnd/beep.h"

using namespace vexa::ui;

bool CSpecialEdit::IsCharAllowed(char c) const {
    if (c == '\b' || c == '\n' || c == '\r')
        return true;
    return m_formatter && m_formatter->IsCharAllowed(c);
}

void CSpecialEdit::OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) {
    if (edits::SendClipboardRequest(*this, ch))
        return;
    // A character beyond one byte is never in a byte filter.
    if (ch <= 0xFF && IsCharAllowed(static_cast<char>(ch)))
        CEdit::OnChar(ch, repeat, flags);
    else
        MessageBeep();
}

bool CSpecialEdit::ClipboardAllowsPaste() const {
    const std::optional<std::string> text = edits::ClipboardText();
    if (!text)
        return false;
    // One refused byte rejects the whole paste, so text never goes in with characters left out; an
    // empty text passes.
    for (const char c : *text)
        if (!IsCharAllowed(c))
            return false;
    return true;
}

LRESULT CSpecialEdit::WindowProc(Message& msg) {
    if (msg.message == WM_PASTE && !ClipboardAllowsPaste()) {
        MessageBeep();
        return 0;
    }
    return CEdit::WindowProc(msg);
}
