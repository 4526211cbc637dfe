#pragma once

#include <string>
#include <string_view>

// Text stored in a legacy code page (the files of older releases) as UTF-8, converted whole through iconv.
// codePage is an iconv name; an unknown one reads as Windows-1252. A byte the code page does not define
// becomes U+FFFD; in UTF-16 and UTF-32 a unit that does not decode does.
std::string LegacyTextToUtf8(std::string_view bytes, const char* codePage = "CP1252");
