/*
 * Creates, compares, parses and prints 128-bit identifiers held in one GUID structure. Random
 * bytes from the kernel fill a new identifier, while a braced and a plain hexadecimal text form
 * convert to and from the same fields. The braced parser fills a local copy and stores it only
 * after each digit has passed; the plain one checks just prefix and length, then takes the leading
 * digits of each field. All zero serves as the empty value.
 */
#include "core/base/ov128_guid.h"

#include "platform/os/hex_digits.h"
#include <sys/random.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Leading hexadecimal digits of a field; reading stops at the first other character.
unsigned long LeadingHex(const std::string& field) {
    unsigned long value = 0;
    for (char c : field) {
        int d = vexa::os::HexDigitValue(c);
        // "12G4" gives 0x12, and a field that starts with another character gives 0; neither is
        // reported as an error.
        if (d < 0)
            break;
        value = value * 16 + static_cast<unsigned long>(d);
    }
    return value;
}

// Exactly n hexadecimal digits.
bool StrictHex(const std::string& text, size_t pos, size_t n, unsigned long& value) {
    value = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        int d = vexa::os::HexDigitValue(text[i]);
        if (d < 0)
            return false;
        value = value * 16 + static_cast<unsigned long>(d);
    }
    return true;
}

} // namespace

// A failed generation is not reported here: the value stays all zero, so IsValid returns false.
OV128Guid::OV128Guid(bool generate) : m_guid{} {
    if (generate)
        GenerateGuid();
}

// Malformed text also ends as all zero, the same value that empty text gives.
OV128Guid::OV128Guid(const std::string& text) : m_guid{} {
    ParserStr(text);
}

OV128Guid::OV128Guid(const char* text) : m_guid{} {
    if (text)
        ParserStr(text);
}

bool OV128Guid::GenerateGuid() {
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may deliver fewer bytes than asked for, so each round continues at the offset
        // reached. m_guid is assigned only after all sixteen have arrived.
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    GUID g;
    std::memcpy(&g, bytes, sizeof g);
    // The top four bits of Data3 become the version, 4, and the top two bits of Data4[0] the
    // variant, binary 10: 0xABCD turns into 0x4BCD, and 0xFF into 0xBF.
    g.Data3 = static_cast<uint16_t>((g.Data3 & 0x0fff) | 0x4000); // random-based identifier
    g.Data4[0] = static_cast<uint8_t>((g.Data4[0] & 0x3f) | 0x80);
    m_guid = g;
    return true;
}

bool OV128Guid::IsValid() const {
    static const GUID zero{};
    return std::memcmp(&m_guid, &zero, sizeof m_guid) != 0;
}

bool OV128Guid::operator==(const OV128Guid& other) const {
    return std::memcmp(&m_guid, &other.m_guid, sizeof m_guid) == 0;
}

bool OV128Guid::operator<(const OV128Guid& other) const {
    // This is not numeric order on a little-endian machine: Data1 = 0x100 is stored as 00 01 00 00
    // and sorts before Data1 = 1, stored as 01 00 00 00.
    return std::memcmp(&m_guid, &other.m_guid, sizeof m_guid) < 0;
}

bool OV128Guid::ParserStr(const std::string& text) {
    if (text.empty()) {
        m_guid = GUID{};
        return true;
    }
    // 38 is two braces, four hyphens and 32 digits. The length is tested first, which keeps the
    // fixed indexes here and below inside the text.
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-')
        return false;
    GUID g{};
    unsigned long v = 0;
    if (!StrictHex(text, 1, 8, v))
        return false;
    g.Data1 = static_cast<uint32_t>(v);
    if (!StrictHex(text, 10, 4, v))
        return false;
    g.Data2 = static_cast<uint16_t>(v);
    if (!StrictHex(text, 15, 4, v))
        return false;
    g.Data3 = static_cast<uint16_t>(v);
    // Where each byte's two digits start; the step from 22 to 25 passes over the hyphen at 24.
    static const size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!StrictHex(text, bytePos[i], 2, v))
            return false;
        g.Data4[i] = static_cast<uint8_t>(v);
    }
    m_guid = g;
    return true;
}

std::string OV128Guid::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", m_guid.Data1,
                  m_guid.Data2, m_guid.Data3, m_guid.Data4[0], m_guid.Data4[1], m_guid.Data4[2],
                  m_guid.Data4[3], m_guid.Data4[4], m_guid.Data4[5], m_guid.Data4[6], m_guid.Data4[7]);
    return buf;
}

bool OV128Guid::ParserHexStr(const std::string& text, const char* prefix, bool ignoreCase) {
    size_t skip = 0;
    if (prefix) {
        skip = std::strlen(prefix);
        if (text.size() < skip)
            return false;
        bool same =
            ignoreCase ? strncasecmp(text.c_str(), prefix, skip) == 0 : text.compare(0, skip, prefix) == 0;
        if (!same)
            return false;
    }
    std::string digits = text.substr(skip);
    if (digits.size() != 32)
        return false;
    m_guid.Data1 = static_cast<uint32_t>(LeadingHex(digits.substr(0, 8)));
    m_guid.Data2 = static_cast<uint16_t>(LeadingHex(digits.substr(8, 4)));
    m_guid.Data3 = static_cast<uint16_t>(LeadingHex(digits.substr(12, 4)));
    for (size_t i = 0; i < 8; ++i)
        m_guid.Data4[i] = static_cast<uint8_t>(LeadingHex(digits.substr(16 + 2 * i, 2)));
    return true;
}

std::string OV128Guid::ToHexString(const char* prefix) const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", m_guid.Data1, m_guid.Data2,
                  m_guid.Data3, m_guid.Data4[0], m_guid.Data4[1], m_guid.Data4[2], m_guid.Data4[3],
                  m_guid.Data4[4], m_guid.Data4[5], m_guid.Data4[6], m_guid.Data4[7]);
    return std::string(prefix ? prefix : "") + buf;
}
