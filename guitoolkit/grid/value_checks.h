#pragma once
// Text checks and splitting the grid's editors use and offer.

#include <string>
#include <vector>

namespace vexa::ui {
class CListBox;
}

// After trimming white space: digits only, the first may be "-"; the empty text counts as valid.
bool IsInt(std::string text);
// After trimming: digits only; the empty text counts as valid.
bool IsUInt(std::string text);
// After trimming: digits, "-" first, at most one "."; the empty text counts as valid.
bool IsReal(std::string text);
// The non-empty pieces of text between sep characters, in order (out is emptied first).
void SeparateString(const std::string& text, char sep, std::vector<std::string>& out);
// Lets the list scroll across its longest entry (the most characters; the first of equals): its horizontal
// extent becomes that text's width on the list's own context, with no font chosen. An empty list, or one of
// empty entries only, is left alone.
void SetListBoxHScroll(vexa::ui::CListBox& list);
