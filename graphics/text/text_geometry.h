#pragma once
// What the text-bearing components share: their keep-size geometry, the escaped form their multi-line
// texts are stored in, cuts that keep whole UTF-8 characters, and where an in-place edit control goes.

#include "platform/ui/gdi/types.h"

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>

namespace textgeom {

// The stored rectangle at a zoom: scaled; above zoom 1 shrunk back to its page size about the zoomed centre.
vexa::ui::CRect KeepSizeRect(vexa::ui::CRect rect, double zoom);
// A screen rectangle made a page one: above zoom 1 only its centre is mapped back, else every side is
// divided by the zoom.
vexa::ui::CRect ScreenToPage(vexa::ui::CRect rect, double zoom);

// Margins held within the page coordinates' limit: a damaged page may give any, and a box shrunk or grown by
// them must keep its sides in range.
vexa::ui::CSize HeldMargins(vexa::ui::CSize margins);

// The stored form: "\r" and "\n" escapes doubled, carriage returns and line feeds escaped, '!' in front.
std::string GetTextForSave(const std::string& text);
// The reverse; the first character (the '!') is dropped when there is one.
std::string SetTextForSave(const std::string& stored);

// The text cut to at most max bytes, never inside a multibyte character.
std::string CutText(const std::string& text, std::size_t max);

// The in-place edit rectangle of a page rectangle: at least 100 x 60, centred on centre; shift tells how far
// it was moved to get there. Negative left or top are not yet corrected.
vexa::ui::CRect CentredEditRect(vexa::ui::CRect rect, vexa::ui::CPoint centre, vexa::ui::CPoint& shift);
// Moves a rectangle right and down so that its left and top are not negative.
void KeepNonNegative(vexa::ui::CRect& rect);

// A line of decimal numbers separated by one blank, written without the stream's locale.
void PutNumbers(std::ostream& out, std::initializer_list<long long> values);
// The next count numbers of a line; false when one does not parse (those read so far are kept).
bool ReadNumbers(std::istringstream& line, std::initializer_list<long long*> values);

} // namespace textgeom
