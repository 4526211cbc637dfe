/*
 * Applies an input mask to a text and caret held by the caller: typing and deleting step over
 * fixed positions, change at most one character and then move the caret.
 */
#include "platform/ui/toolkit/xtp_mask_edit.h"

#include <algorithm>
#include <cctype>

namespace vexa::ui {

bool XTPMask::IsInputPosition(size_t pos) const {
    if (pos >= mask.size())
        return false;
    switch (mask[pos]) {
    case '0':
    case '9':
    case '#':
    case 'L':
    case '?':
    case 'A':
    case 'a':
    case '&':
    case 'C':
        return true;
    default:
        return false;
    }
}

bool XTPMask::Accepts(size_t pos, char ch) const {
    if (!IsInputPosition(pos))
        return false;
    // The character class functions need a value in unsigned char range; a negative char would be
    // undefined behaviour.
    const auto c = static_cast<unsigned char>(ch);
    switch (mask[pos]) {
    case '0':
        return std::isdigit(c) != 0;
    case '9':
        return std::isdigit(c) != 0 || ch == ' ';
    case '#':
        return std::isdigit(c) != 0 || ch == ' ' || ch == '+' || ch == '-';
    case 'L':
        return std::isalpha(c) != 0;
    case '?':
        return std::isalpha(c) != 0 || ch == ' ';
    case 'A':
        return std::isalnum(c) != 0;
    case 'a':
        return std::isalnum(c) != 0 || ch == ' ';
    // Only '&' and 'C' get here, since fixed positions were refused above.
    default:
        return std::isprint(c) != 0;
    }
}

// Text and caret stay untouched on refusal. With mask "00-00" and caret 2, typing '3' skips the
// dash, writes at 3 and leaves the caret at 4.
bool XTPMask::TypeChar(std::string& text, int& caret, char ch) const {
    if (text.size() != mask.size() || caret < 0)
        return false;
    size_t pos = static_cast<size_t>(caret);
    while (pos < mask.size() && !IsInputPosition(pos))
        ++pos;
    if (pos >= mask.size() || !Accepts(pos, ch))
        return false;
    text[pos] = ch;
    ++pos;
    while (pos < mask.size() && !IsInputPosition(pos))
        ++pos;
    caret = static_cast<int>(pos);
    return true;
}

// With mask "00-00" and caret 3, the search starts at 2, skips the dash, puts the prompt at 1 and
// leaves the caret there.
bool XTPMask::Backspace(std::string& text, int& caret) const {
    if (text.size() != mask.size())
        return false;
    int pos = std::min(caret, static_cast<int>(mask.size())) - 1;
    while (pos >= 0 && !IsInputPosition(static_cast<size_t>(pos)))
        --pos;
    if (pos < 0)
        return false;
    text[static_cast<size_t>(pos)] = prompt;
    caret = pos;
    return true;
}

} // namespace vexa::ui
