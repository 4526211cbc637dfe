#include "core/text/legacy_text.h"

#include <iconv.h>

#include <cerrno>

std::string LegacyTextToUtf8(std::string_view bytes, const char* codePage) {
    iconv_t cd = iconv_open("UTF-8", codePage && *codePage ? codePage : "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        cd = iconv_open("UTF-8", "CP1252");
    std::string out;
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);
    out.reserve(bytes.size() + bytes.size() / 8 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buf[16384];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<size_t>(o - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // An undefined byte, or a sequence cut off at the end: one replacement character per byte.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}
