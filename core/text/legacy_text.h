#pragma once

#include <string>
#include <string_view>

// Text stored in a legacy code page (the files of older releases) as UTF-8, converted whole through iconv.
// codePage is an iconv name; an unknown one reads as Windows-1252. A byte the code page does not define
// becomes U+FFFD; in UTF-16 and UTF-32 a unit that does not decode does.
std::string LegacyTextToUtf8(std::string_view bytes, const char* codePage = "CP1252");

// Whether bytes read from a file are in a legacy code page: no byte order mark (UTF-8, UTF-16 LE or BE) and
// not well-formed UTF-8.
bool IsLegacyText(std::string_view bytes);
