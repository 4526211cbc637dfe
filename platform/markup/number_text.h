#pragma once

#include <cstdint>
#include <string_view>

namespace vexa::markup {

// The C library's text-to-number reading (leading white space, an optional sign, then as many
// digits as follow; no digits gives 0), independent of the locale. Values out of range saturate.
int64_t ParseLeadingInt(const char* text);
double ParseLeadingDouble(const char* text);
// The same for an int from a text that need not end in NUL; held at the int range's ends.
int ParseLeadingInt32(std::string_view text);

} // namespace vexa::markup
