#include "platform/markup/name_codec.h"

#include "platform/os/hex_digits.h"
#include <array>
#include <cstring>

namespace vexa::markup {
namespace {

// Character classes in one table: name searches build a key per call, so the scan stays a lookup.
enum : unsigned char { kNameStart = 1, kNameChar = 2, kKeyEnd = 4, kPlainChar = 8 };

constexpr auto kClasses = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        if (start)
            t[c] |= kNameStart | kNameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            t[c] |= kNameChar;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '=' || c == '/' || c == '[' || c == ']')
            t[c] |= kKeyEnd;
        // Never encoded after the first character, never ending a key.
        if ((t[c] & kNameChar) && c != '_')
            t[c] |= kPlainChar;
    }
    return t;
}();

bool IsNameStart(unsigned char c) {
    return kClasses[c] & kNameStart;
}

bool IsNameChar(unsigned char c) {
    return kClasses[c] & kNameChar;
}

bool IsKeyEnd(char c) {
    return kClasses[static_cast<unsigned char>(c)] & kKeyEnd;
}

// The character of an "_xHHHH_" sequence at p, or -1 when there is none.
int EscapedChar(std::string_view s, std::size_t p) {
    if (p + 7 > s.size() || s[p] != '_' || s[p + 1] != 'x' || s[p + 6] != '_')
        return -1;
    int v = 0;
    for (std::size_t i = p + 2; i < p + 6; ++i) {
        int h = vexa::os::HexDigitValue(s[i]);
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

bool NeedsEscape(std::string_view name, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '_')
        return i + 1 < name.size() && name[i + 1] == 'x';
    return i == 0 ? !IsNameStart(c) : !IsNameChar(c);
}

} // namespace

bool IsPlainName(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (NeedsEscape(name, i))
            return false;
    return true;
}

std::string EncodeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!NeedsEscape(name, i)) {
            out += static_cast<char>(c);
            continue;
        }
        out += "_x00";
        vexa::os::AppendHexByte(out, c);
        out += '_';
    }
    return out;
}

std::string DecodeName(std::string_view stored) {
    std::size_t first = stored.find("_x");
    if (first == std::string_view::npos)
        return std::string(stored);
    std::string out(stored.substr(0, first));
    for (std::size_t i = first; i < stored.size();) {
        int c = EscapedChar(stored, i);
        if (c >= 0 && c < 0x80) {
            out += static_cast<char>(c);
            i += 7;
        } else {
            out += stored[i++];
        }
    }
    return out;
}

NameKey::NameKey(const char* name) {
    if (!name || !*name) {
        m_any = true;
        return;
    }
    // Nearly every wanted name is letters and digits to its end: one lookup a character.
    const auto* u = reinterpret_cast<const unsigned char*>(name);
    if ((kClasses[u[0]] & kNameStart) && u[0] != '_') {
        std::size_t n = 1;
        while (kClasses[u[n]] & kPlainChar)
            ++n;
        if (u[n] == '\0' || IsKeyEnd(name[n])) {
            m_key = name;
            m_len = n;
            return;
        }
    }
    // One pass finds the key's end and whether it needs encoding. An underscore needs encoding before an
    // 'x', which is never a key end, so looking one character ahead stays inside the key.
    std::size_t len = 0;
    bool plain = true;
    for (; name[len] && !IsKeyEnd(name[len]); ++len) {
        const auto c = static_cast<unsigned char>(name[len]);
        if (plain && (c == '_' ? name[len + 1] == 'x' : !(len == 0 ? IsNameStart(c) : IsNameChar(c))))
            plain = false;
    }
    std::string_view key(name, len);
    if (plain) {
        m_key = name;
        m_len = len;
    } else {
        m_encoded = EncodeName(key);
        m_key = m_encoded.c_str();
        m_len = m_encoded.size();
    }
}

bool NameKey::Matches(const char* stored) const {
    if (m_any)
        return true;
    // Most siblings a search passes differ at the first character.
    if (m_len > 0 && stored[0] != m_key[0])
        return false;
    if (std::strncmp(stored, m_key, m_len) != 0)
        return false;
    const char* rest = stored + m_len;
    if (*rest == '\0')
        return true;
    if (rest[0] != '_' || rest[1] != 'x')
        return false;
    // The stored name goes on past the key: it still agrees when the key stopped where the stored
    // name has an encoded blank, '=', '/', '[' or ']'.
    std::string_view tail(rest, std::strlen(rest) < 7 ? std::strlen(rest) : 7);
    int c = EscapedChar(tail, 0);
    return c >= 0 && c < 0x80 && IsKeyEnd(static_cast<char>(c));
}

} // namespace vexa::markup
