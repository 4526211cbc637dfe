#pragma once

#include <cstdint>
#include <string>

// The platform's 128-bit identifier layout: the two number groups are kept in host byte order
// (least significant byte first on the machines we run on), as stored identifiers expect.
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

// A 128-bit globally unique identifier with its braced text form ("{8-4-4-4-12}", upper-case when
// written) and a plain form of 32 hexadecimal digits behind an optional prefix.
class OV128Guid {
public:
    explicit OV128Guid(bool generate = false);
    OV128Guid(const GUID& value) : m_guid(value) {}
    OV128Guid(const std::string& text);
    OV128Guid(const char* text);

    bool GenerateGuid();
    // Not all sixteen bytes zero.
    bool IsValid() const;
    // Byte-wise comparison of the stored structure in memory order.
    bool operator==(const OV128Guid& other) const;
    bool operator!=(const OV128Guid& other) const { return !(*this == other); }
    bool operator<(const OV128Guid& other) const;

    // The braced form; an empty text gives all zero. False leaves the value unchanged.
    bool ParserStr(const std::string& text);
    std::string ToString() const;
    // prefix + 32 digits; false (value unchanged) for a wrong prefix or length.
    bool ParserHexStr(const std::string& text, const char* prefix, bool ignoreCase);
    std::string ToHexString(const char* prefix) const;
    bool ParserXHexStr(const std::string& text, bool ignoreCase) {
        return ParserHexStr(text, "X", ignoreCase);
    }
    std::string ToXHexString() const { return ToHexString("X"); }

    const GUID& Value() const { return m_guid; }

private:
    GUID m_guid;
};
