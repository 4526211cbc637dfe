/*
 * Converts between legacy code pages and UTF-8 through iconv, and maps font character sets to code
 * pages. Decode and Encode get a descriptor from Open, which caches it per code page and
 * direction, and hand it to Convert, which works through a small stack buffer and appends to the
 * caller's string. Decode replaces what it cannot convert and goes on, while Encode stops and
 * reports failure. The UTF-8 helpers need no converter and work on single code points or whole
 * views.
 */
#include "platform/ui/richtext/rtf_code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace vexa::ui::rtf {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string IconvName(int codePage) {
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 936:
        return "GBK";
    default:
        return "CP" + std::to_string(codePage);
    }
}

void AppendReplacement(std::string& out) {
    out += "\xEF\xBF\xBD";
}

// Runs the converter over the input. An undefined or truncated sequence either ends the conversion
// (false) or, with replace, becomes one U+FFFD for its first byte, the conversion going on after it.
bool Convert(iconv_t cd, std::string_view input, std::string& out, bool replace) {
    // The descriptor is cached and an earlier call may have left it in a shifted state, so each
    // run starts by resetting it.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, sizeof buffer - dstLeft);
        // E2BIG only says that the buffer is full: in and inLeft have already moved on, and the
        // next round continues from there. On other errors in stays at the offending byte.
        if (r != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        if (!replace)
            return false;
        AppendReplacement(out);
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Stateful encodings end with their shift back.
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, sizeof buffer - dstLeft);
    return true;
}

} // namespace

// For 0x20AC the three-byte branch writes E2 82 AC. Surrogates and values above 0x10FFFF have no
// UTF-8 form and become U+FFFD.
void AppendUtf8(std::string& out, uint32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs i < s.size(). On failure i moves by one byte only, so a loop over s goes forward and can
// pick up the next good sequence.
uint32_t NextCodePoint(std::string_view s, size_t& i, bool* valid) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a byte that cannot start a sequence, such as a
    // continuation byte.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = n != 0 && i + n <= s.size();
    // The mask keeps the payload bits of the lead byte: for n = 3 it is 0x0F, so E2 gives 2.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; ok && k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        ok = (t & 0xC0) == 0x80;
        cp = (cp << 6) | (t & 0x3F);
    }
    if (valid)
        *valid = ok;
    if (!ok) {
        ++i;
        return 0xFFFD;
    }
    i += n;
    return cp;
}

bool IsValidUtf8(std::string_view s) {
    bool valid = true;
    for (size_t i = 0; i < s.size() && valid;) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        NextCodePoint(s, i, &valid);
    }
    return valid;
}

int CodePageOfCharset(int charset, int ansiCodePage) {
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return ansiCodePage > 0 ? ansiCodePage : 1252;
    }
}

CodePageConverter::~CodePageConverter() {
    for (auto& [key, cd] : m_open)
        if (cd != kNoConverter)
            iconv_close(static_cast<iconv_t>(cd));
}

void* CodePageConverter::Open(int codePage, bool toUtf8) {
    const auto key = std::make_pair(codePage, toUtf8);
    auto it = m_open.find(key);
    if (it != m_open.end())
        return it->second;
    const std::string name = IconvName(codePage);
    iconv_t cd = toUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
    // A failed open is stored as well, so an unknown code page is tried once per direction. The
    // map owns the descriptor and the destructor closes it.
    m_open[key] = cd;
    return cd;
}

void CodePageConverter::Decode(int codePage, std::string_view bytes, std::string& out) {
    auto cd = static_cast<iconv_t>(Open(codePage, true));
    if (cd == kNoConverter && codePage != 1252)
        cd = static_cast<iconv_t>(Open(1252, true));
    // Without any converter ASCII still passes, and each other byte becomes one U+FFFD.
    if (cd == kNoConverter) {
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                AppendReplacement(out);
        }
        return;
    }
    Convert(cd, bytes, out, true);
}

bool CodePageConverter::Encode(int codePage, std::string_view utf8, std::string& out) {
    auto cd = static_cast<iconv_t>(Open(codePage, false));
    return cd != kNoConverter && Convert(cd, utf8, out, false);
}

} // namespace vexa::ui::rtf
