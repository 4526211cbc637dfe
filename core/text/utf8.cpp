/*
 * Decodes, encodes, measures and cuts UTF-8 text by whole characters. Utf8Decode does the
 * validation, and the cutting, splitting and counting functions build on its result. UnitLength
 * turns a malformed position into a step of one byte, so the loops over a text move forward on bad
 * input and agree on what one character is.
 */
#include "core/text/utf8.h"

namespace vexa::text {

// cp is written while decoding, so it means something only when the result is not 0. E2 82 AC
// decodes as 0x02, then 0x82, then 0x20AC.
std::size_t Utf8Decode(std::string_view text, std::size_t pos, uint32_t& cp) {
    if (pos >= text.size())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    uint32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1Fu;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0Fu;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07u;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - pos < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // The minimum refuses overlong forms: C0 AF would decode to 0x2F, which fits in one byte.
    // Surrogates and values above the Unicode range are refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool Utf8Append(std::string& out, uint32_t cp) {
    // Tested before anything is appended, so a refused value leaves out unchanged.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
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
    return true;
}

std::size_t Utf8CutLength(std::string_view text, std::size_t max) {
    if (max >= text.size())
        return text.size();
    // Walk back over continuation bytes to the lead byte of the sequence the cut would enter.
    std::size_t start = max;
    // A lead byte stands at most three bytes before the last byte of its sequence, so the walk
    // stops there. For "a" followed by E2 82 AC and max 2, start goes from 2 to 1; that sequence
    // would end at 4, so the cut is at 1.
    while (start > 0 && max - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    uint32_t cp = 0;
    std::size_t len = Utf8Decode(text, start, cp);
    if (len > 0 && start + len > max)
        return start;
    // Reached when the cut falls on a boundary or among malformed bytes, where there is no whole
    // character to protect.
    return max;
}

namespace {

// Bytes of the character at pos: a well-formed sequence, else the one stray byte.
std::size_t UnitLength(std::string_view text, std::size_t pos) {
    uint32_t cp = 0;
    const std::size_t len = Utf8Decode(text, pos, cp);
    return len == 0 ? 1 : len;
}

} // namespace

// The units are views into the caller's text, not copies, so its storage must outlive them.
// Reserving one per byte covers the worst case.
std::vector<std::string_view> Utf8Units(std::string_view text) {
    std::vector<std::string_view> units;
    units.reserve(text.size());
    for (std::size_t pos = 0, len = 0; pos < text.size(); pos += len) {
        len = UnitLength(text, pos);
        units.push_back(text.substr(pos, len));
    }
    return units;
}

std::size_t Utf8CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += UnitLength(text, pos))
        ++count;
    return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    // Stops at the end of the text, so a count larger than the number of characters returns it
    // whole.
    for (; pos < text.size() && count > 0; --count)
        pos += UnitLength(text, pos);
    return text.substr(0, pos);
}

} // namespace vexa::text
