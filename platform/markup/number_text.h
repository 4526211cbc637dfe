#pragma once

#include <cstdint>
#include <string_view>

namespace vexa::markup {

// The C library's text-to-number reading (leading white space, an optional sign, then as many
// digits as follow; no digits gives 0), independent of the locale. Values out of range saturate.
int64_t ParseLeadingInt(const char* text);
double ParseLeadingDouble(const char* text);

} // namespace vexa::markup
