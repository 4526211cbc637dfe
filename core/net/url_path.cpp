/*
 * Copies the path byte by byte and writes each byte outside the allowed set as "%" and two hex
 * digits.
 */
#include "core/net/url_path.h"

#include <cstring>

std::string UrlPath::Escape(std::string_view objectPath) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(objectPath.size());
    for (const char ch : objectPath) {
        // Unsigned, so a byte like 0xC3 is not negative and gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || std::strchr("\"#<>\\^`{|}", c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}
