#pragma once
// Writes the neutral document form as RTF the way the stored notes are written: an ANSI header with a font
// table of every face used (with its charset and family) and a colour table whose entry 0 is the automatic
// colour, then the paragraphs. ASCII stays as it is; every other character is written as \uN? under \uc1.
// Links become HYPERLINK fields. Qt-free.

#include "platform/ui/richtext/rtf_document.h"

#include <string>

namespace vexa::ui::rtf {

std::string WriteRtf(const Document& doc);

// RTF source with every character outside ASCII written as \uN? (a pair of them past U+FFFF), as the writer
// writes text; ASCII, control words included, stays as it is.
std::string EscapeNonAscii(const std::string& rtf);

} // namespace vexa::ui::rtf
