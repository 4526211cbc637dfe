#pragma once

#include "platform/markup/number_text.h"

#include <string_view>

namespace vexa::net {

// The decimal number a text begins with, as atoi reads it in the C locale: leading white space and a
// sign allowed, the digits up to the first other character, 0 when no digit leads. Saturates instead
// of overflowing.
inline int LeadingInt(std::string_view text) {
    return vexa::markup::ParseLeadingInt32(text);
}

} // namespace vexa::net
