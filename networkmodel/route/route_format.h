#pragma once
// Small helpers shared by the route table sources.

#include "networkmodel/address/dotted_text.h"

#include <cstdint>
#include <string>

namespace vexa::route {

// "a.b.c.d", 0.0.0.0 included.
inline std::string DottedText(uint32_t address) {
    char buf[16];
    OV_NetAddrIntoAscii(address, buf);
    return buf;
}

// 1 when this side is preferred, -1 when the other is, 0 when neither.
inline int Preference(bool thisBetter, bool otherBetter) {
    return thisBetter ? 1 : (otherBetter ? -1 : 0);
}

} // namespace vexa::route
