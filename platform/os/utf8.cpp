/*
 * Decides whether bytes are UTF-8 in one forward pass, stopping at the first bad sequence.
 */
#include "platform/os/utf8.h"

namespace vexa::os {

bool IsUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p++;
        if (c < 0x80)
            continue;
        // Gives the number of bytes that must follow; -1 also covers a stray continuation byte
        // (0x80 to 0xBF).
        int more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (more < 0 || end - p < more)
            return false;
        const unsigned char second = p[0];
        // For example, ED A0 80 would decode to the surrogate U+D800.
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second > 0x8F))
            return false;
        for (; more > 0; --more)
            if ((*p++ & 0xC0) != 0x80)
                return false;
    }
    return true;
}

} // namespace vexa::os
