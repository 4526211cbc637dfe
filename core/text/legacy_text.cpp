#include "core/text/legacy_text.h"

#include "platform/os/utf8.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>

namespace {

// Bytes in one code unit of the code page: a unit the decoder refuses is passed over whole, so the
// units behind it are read at their own places.
std::size_t UnitSize(const char* codePage) {
    const auto startsWith = [codePage](const char* prefix) {
        return ::strncasecmp(codePage, prefix, std::char_traits<char>::length(prefix)) == 0;
    };
    if (startsWith("UTF-16") || startsWith("UTF16") || startsWith("UCS-2") || startsWith("UCS2"))
        return 2;
    if (startsWith("UTF-32") || startsWith("UTF32") || startsWith("UCS-4") || startsWith("UCS4"))
        return 4;
    return 1;
}

} // namespace

std::string LegacyTextToUtf8(std::string_view bytes, const char* codePage) {
    if (!codePage || !*codePage)
        codePage = "CP1252";
    iconv_t cd = iconv_open("UTF-8", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        codePage = "CP1252";
        cd = iconv_open("UTF-8", codePage);
    }
    std::string out;
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);
    const std::size_t unit = UnitSize(codePage);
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
            // An undefined byte or unit, or a sequence cut off at the end: one replacement character
            // per unit.
            out += "\xEF\xBF\xBD";
            const std::size_t skip = std::min(unit, inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

bool IsLegacyText(std::string_view bytes) {
    const bool marked =
        bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    return !marked && !vexa::os::IsUtf8(bytes);
}
