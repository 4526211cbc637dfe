#pragma once
// Whether bytes are well-formed UTF-8, for the readers and writers that must tell UTF-8 from a legacy code page.

#include <string_view>

namespace vexa::os {

// Well-formed UTF-8 sequences: no overlong forms, surrogates, cut-short sequences or values past U+10FFFF.
// Plain ASCII, and the empty text, are UTF-8.
bool IsUtf8(std::string_view s);

} // namespace vexa::os
