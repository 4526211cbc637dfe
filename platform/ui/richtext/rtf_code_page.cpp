#include "platform/ui/richtext/rtf_code_page.h"

#include <iconv.h>

#include <cerrno>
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

} // namespace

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
    m_open[key] = cd;
    return cd;
}

void CodePageConverter::Decode(int codePage, std::string_view bytes, std::string& out) {
    auto cd = static_cast<iconv_t>(Open(codePage, true));
    if (cd == kNoConverter && codePage != 1252)
        cd = static_cast<iconv_t>(Open(1252, true));
    if (cd == kNoConverter) {
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                AppendReplacement(out);
        }
        return;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[256];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, sizeof buffer - dstLeft);
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // An undefined or truncated sequence: one replacement for its first byte, then go on after it.
        AppendReplacement(out);
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
}

bool CodePageConverter::Encode(int codePage, std::string_view utf8, std::string& out) {
    auto cd = static_cast<iconv_t>(Open(codePage, false));
    if (cd == kNoConverter)
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char buffer[256];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, sizeof buffer - dstLeft);
        if (r == static_cast<size_t>(-1) && errno != E2BIG)
            return false;
    }
    // Stateful encodings end with their shift back.
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, sizeof buffer - dstLeft);
    return true;
}

} // namespace vexa::ui::rtf
