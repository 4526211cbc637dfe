#pragma once
// Reads RTF into the neutral document form, as forgiving as the rich edit that wrote the stored notes and as
// careful as input from any file must be: group depth is capped (deeper groups are skipped whole), numbers
// are clamped, \bin never reads past the input, an unclosed group ends with what was read, and unknown font
// or colour numbers fall back to the defaults. Memory stays proportional to the input. Destinations the
// document form has no place for (pictures, objects, style sheets, document info, anything unknown after
// \*) are skipped. Input that does not start with "{\rtf" is read as plain text. Qt-free.

#include "platform/ui/richtext/rtf_document.h"

#include <string_view>

namespace vexa::ui::rtf {

// Groups nested deeper than this are skipped with everything inside them.
constexpr int kMaxGroupDepth = 128;

bool LooksLikeRtf(std::string_view input);

// Never fails: what cannot be read is left out. plainDefaults is the format of text read as plain text.
Document ReadRtf(std::string_view input, const CharProps& plainDefaults = CharProps());

// Text as paragraphs (split at CR LF, LF or CR) in one format. Bytes that are not UTF-8 read as
// Windows-1252.
Document ReadPlainText(std::string_view text, const CharProps& props);

// The target of a field instruction "HYPERLINK "…"": the quoted (or first) argument with the field's
// backslash escapes undone; empty for any other field.
std::string HyperlinkTarget(std::string_view instruction);

} // namespace vexa::ui::rtf
