#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Hexadecimal digits as the stored formats write them: one place for reading and writing them.
namespace vexa::os {

inline constexpr char kHexUpper[] = "0123456789ABCDEF";
inline constexpr char kHexLower[] = "0123456789abcdef";

// The value of an ASCII hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends a byte as two digits.
inline void AppendHexByte(std::string& out, unsigned char byte, bool upper = true) {
    const char* digits = upper ? kHexUpper : kHexLower;
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

// Reads exactly 2 * size digits into out; false, out untouched, on any other length or character.
inline bool ParseHexBytes(std::string_view hex, unsigned char* out, std::size_t size) {
    if (hex.size() != 2 * size)
        return false;
    for (char c : hex)
        if (HexDigitValue(c) < 0)
            return false;
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<unsigned char>(HexDigitValue(hex[2 * i]) * 16 + HexDigitValue(hex[2 * i + 1]));
    return true;
}

} // namespace vexa::os
