/*
 * An edit is judged by the text it would leave behind: IsTextAllowed builds that text from the
 * current content and the selection, then parses it as a whole. OnChar sends one typed character
 * through this test, and ClipboardAllowsPaste the clipboard's text.
 */
#include "guitoolkit/edits/ov_int_edit.h"

#include "guitoolkit/edits/clipboard_keys.h"
#include "platform/ui/wnd/beep.h"

#include <algorithm>
#include <charconv>

using namespace vexa::ui;

namespace {

bool AllDigits(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

bool COVIntEdit::IsTextAllowed(const std::string& text) const {
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    // Backspace shortens the text: nothing to test.
    if (text == "\b")
        return true;
    std::string whole = GetWindowText();
    int start = 0, end = 0;
    GetSel(start, end);
    // replace throws on a start past the end of the string, and a negative length would turn into
    // a huge one, so both offsets are clamped first.
    start = std::clamp(start, 0, static_cast<int>(whole.size()));
    end = std::clamp(end, start, static_cast<int>(whole.size()));
    // With a range of 0 to 255 and the caret after "25", typing 6 makes "256", which is refused;
    // with the 5 selected it makes "26", which passes.
    whole.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), text);
    // A lone minus (or nothing) is a number on its way while negative values are allowed.
    if ((whole.empty() || whole == "-") && m_minValue < 0)
        return true;
    const size_t digits = !whole.empty() && whole[0] == '-' && m_minValue < 0 ? 1 : 0;
    if (whole.size() == digits || !AllDigits(whole.substr(digits)))
        return false;
    int value = 0;
    // A number such as 2147483648 does not fit an int; from_chars reports that as an error instead
    // of wrapping.
    const auto [ptr, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (ec != std::errc() || ptr != whole.data() + whole.size())
        return false;
    return m_minValue <= value && value <= m_maxValue;
}

void COVIntEdit::OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) {
    if (edits::SendClipboardRequest(*this, ch))
        return;
    if (ch <= 0x7F && IsTextAllowed(std::string(1, static_cast<char>(ch))))
        CEdit::OnChar(ch, repeat, flags);
    else
        MessageBeep();
}

bool COVIntEdit::ClipboardAllowsPaste() const {
    const std::optional<std::string> text = edits::ClipboardText();
    if (!text)
        return false;
    // The digit test comes first, so a minus can be typed but not pasted.
    return text->empty() || (AllDigits(*text) && IsTextAllowed(*text));
}

LRESULT COVIntEdit::WindowProc(Message& msg) {
    if (msg.message == WM_PASTE && !ClipboardAllowsPaste()) {
        MessageBeep();
        return 0;
    }
    return CEdit::WindowProc(msg);
}
