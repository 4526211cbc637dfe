/*
 * Turns dotted IPv4 text into a host-order integer and back, with no shared state. Both readers
 * run one parser, which takes four numbers from a moving cursor and packs them top byte first.
 * They differ in a strictness flag and in whether success is reported apart from the value. Both
 * writers use one digit loop.
 */
#include "networkmodel/address/dotted_text.h"

namespace {

// The white space of the C locale, which formatted input skips.
inline bool IsDottedSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool IsDottedDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// One number of at most three characters, sign included, after optional white space.
inline bool ScanDottedNumber(const char*& p, int& value) {
    while (IsDottedSpace(static_cast<unsigned char>(*p)))
        ++p;
    // The sign uses up one of the three characters: "+12" is read whole, while "+123" stops before
    // the 3, which then fails the check for a dot or the end.
    int width = 3;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
        --width;
    }
    if (!IsDottedDigit(static_cast<unsigned char>(*p)))
        return false;
    int v = 0;
    for (; width > 0 && IsDottedDigit(static_cast<unsigned char>(*p)); --width, ++p)
        v = v * 10 + (*p - '0');
    value = negative ? -v : v;
    return true;
}

bool ParseDotted(const char* p, bool strict, uint32_t& out) {
    if (!p)
        return false;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        int n = 0;
        if (!ScanDottedNumber(p, n))
            return false;
        if (i < 3) {
            if (*p != '.')
                return false;
            ++p;
        }
        if (n < 0 || n > 255)
            return false;
        value = (value << 8) | static_cast<uint32_t>(n);
    }
    if (!strict) {
        while (IsDottedSpace(static_cast<unsigned char>(*p)))
            ++p;
    }
    if (*p != '\0')
        return false;
    out = value;
    return true;
}

} // namespace

uint32_t OV_AsciiToNetAddr(const char* text) {
    uint32_t value = 0;
    return ParseDotted(text, false, value) ? value : 0;
}

uint32_t OV_AsciiToNetAddr(const char* text, bool& ok) {
    uint32_t value = 0;
    ok = ParseDotted(text, true, value);
    return ok ? value : 0;
}

char* OV_NetAddrToAscii(uint32_t address) {
    char* buffer = new char[16];
    OV_NetAddrIntoAscii(address, buffer);
    return buffer;
}

int OV_NetAddrIntoAscii(uint32_t address, char* buffer) {
    char* p = buffer;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned byte = (address >> shift) & 0xFFu;
        if (byte >= 100)
            *p++ = static_cast<char>('0' + byte / 100);
        // Tests the whole byte, not the digit, so that inner zeros stay: 105 writes 1, 0, 5.
        if (byte >= 10)
            *p++ = static_cast<char>('0' + byte / 10 % 10);
        *p++ = static_cast<char>('0' + byte % 10);
        if (shift)
            *p++ = '.';
    }
    *p = '\0';
    return static_cast<int>(p - buffer);
}
