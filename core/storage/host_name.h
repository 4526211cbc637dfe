#pragma once

#include <cstdint>
#include <string>

// A device host name with its device type, and the rules the system applies to host names:
// validation with messages for the user, the one reversible way a host name becomes part of a file
// name, and clean-up of a name taken from device output. Names compare without regard to case.
class CHostName {
public:
    CHostName() = default;
    CHostName(std::string name) : m_strName(std::move(name)) {}
    CHostName(const char* name, int type) : m_nDeviceType(type), m_strName(name ? name : "") {}
    virtual ~CHostName() = default;
    CHostName(const CHostName&) = default;
    CHostName& operator=(const CHostName&) = default;

    virtual bool operator==(const CHostName& other) const;
    // 1 to 63 characters, no space.
    virtual bool IsValid() const;
    bool operator<(const CHostName& other) const;
    operator const char*() const { return m_strName.c_str(); }

    int GetDeviceType() const { return m_nDeviceType; }
    std::string GetDeviceName() const { return m_strName; }

    // At most 64 characters, no space, double quote or control character. On failure message
    // receives the reason shown to the user; on success it is left unchanged.
    static bool IsValid(const char* name, std::string& message);
    static std::string TransformHostName(const char* name);
    static std::string ToHostName(const char* text);
    // The name at the start of device output: up to the first blank or line end, quotes dropped,
    // other control characters as "_", at most 64 bytes, never ending inside a character; "" for 128
    // bytes or more.
    static std::string GetBackendHostName(const char* text);

private:
    static bool IsFunnyCharacter(unsigned char c);

    int m_nDeviceType = 1021; // unclassified device
    std::string m_strName;
};

// MAC address texts: "0x"/"0X" and (where noted) every non-hexadecimal character are dropped first.
int64_t Str2LongLong(const std::string& text);
int CountHexDigit(const std::string& text);
// Twelve upper-case digits grouped by groupSize with "."; fewer than twelve digits give all zeros.
// A group size below 1 inserts nothing.
std::string NormalizeToMacAddress(const std::string& text, int groupSize);
bool IsValidMacAddress(std::string text, bool strict);
bool IsValidInterfaceName(std::string name);
