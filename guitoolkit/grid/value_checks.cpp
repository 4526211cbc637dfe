/*
 * Checks whether typed text has the form of a number, splits separated lists and sets how far a
 * list box scrolls sideways. The number checks trim the text and then look at its characters one
 * by one; they convert nothing and do not test the range.
 */
#include "guitoolkit/grid/value_checks.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/list_box.h"

#include <cctype>

namespace {

// Characters of UTF-8 text: every byte that does not continue a sequence.
size_t CharacterCount(const std::string& text) {
    size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    // Blank text returns here, so the search from the end below is sure to find a character.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool Digit(char c) {
    // The cast matters for UTF-8 bytes, which may be negative as char and are not valid arguments
    // for isdigit.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// A minus counts only as the first character. Empty text passes, because there is no character to
// reject.
bool IsInt(std::string text) {
    text = Trim(text);
    for (size_t i = 0; i < text.size(); ++i)
        if (!Digit(text[i]) && !(i == 0 && text[i] == '-'))
            return false;
    return true;
}

bool IsUInt(std::string text) {
    text = Trim(text);
    for (char c : text)
        if (!Digit(c))
            return false;
    return true;
}

// "-1.5" and ".5" pass, while "1.2.3" fails on its second point.
bool IsReal(std::string text) {
    text = Trim(text);
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.')
            ++points;
        else if (!Digit(c) && !(i == 0 && c == '-'))
            return false;
    }
    return points <= 1;
}

// Empty pieces are dropped, so "a||b" gives "a" and "b", and empty text gives no pieces. After the
// last piece start moves past the end of the text, which stops the loop.
void SeparateString(const std::string& text, char sep, std::vector<std::string>& out) {
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void SetListBoxHScroll(vexa::ui::CListBox& list) {
    std::string longest;
    size_t most = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        std::string text = list.GetText(i);
        // The character count stands in for the width, so only one text has to be measured; among
        // equals the first is kept.
        if (const size_t n = CharacterCount(text); n > most) {
            most = n;
            longest = std::move(text);
        }
    }
    // A list without any text keeps the extent it had.
    if (most == 0)
        return;
    vexa::ui::CDC* dc = list.GetDC();
    if (!dc)
        return;
    const int width = dc->GetTextExtent(longest).cx;
    list.ReleaseDC(dc);
    list.SetHorizontalExtent(width);
}
