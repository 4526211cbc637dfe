/*
 * Compares, checks and cleans device host names, and reads MAC addresses out of free text. The
 * host name checks go through the bytes one by one, while conversion to and from file names is
 * left to COVRTPath. Str2LongLong and NormalizeToMacAddress both start from HexDigitsOnly, which
 * skips whatever is not a digit; IsValidMacAddress accepts only a few separators and rejects other
 * characters.
 */
#include "core/storage/host_name.h"

#include "core/storage/ov_rt_path.h"
#include "core/text/utf8.h"
#include "platform/os/hex_digits.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

bool CHostName::operator==(const CHostName& other) const {
    // The same comparison as in operator<, so equality and sort order agree; the device type plays
    // no part.
    return strcasecmp(m_strName.c_str(), other.m_strName.c_str()) == 0;
}

bool CHostName::operator<(const CHostName& other) const {
    return strcasecmp(m_strName.c_str(), other.m_strName.c_str()) < 0;
}

bool CHostName::IsValid() const {
    return !m_strName.empty() && m_strName.size() <= 63 && m_strName.find(' ') == std::string::npos;
}

bool CHostName::IsFunnyCharacter(unsigned char c) {
    return c == ' ' || std::iscntrl(c);
}

// Differs from the member IsValid: an empty name and one of 64 characters pass here. A null name
// fails without setting a message.
bool CHostName::IsValid(const char* name, std::string& message) {
    if (!name)
        return false;
    if (std::strlen(name) >= 65) {
        message = "The device name cannot be longer than 64 characters.";
        return false;
    }
    for (const char* p = name; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c == ' ') {
            message = "The device name cannot include the space character.";
            return false;
        }
        if (c == '"') {
            message = "The device name cannot include the character double quotation marks \".";
            return false;
        }
        if (std::iscntrl(c)) {
            message = "The device name cannot include invisible character.";
            return false;
        }
    }
    return true;
}

std::string CHostName::TransformHostName(const char* name) {
    return name ? COVRTPath::ToFileName(name) : std::string();
}

std::string CHostName::ToHostName(const char* text) {
    return text ? COVRTPath::FromFileName(text) : std::string();
}

std::string CHostName::GetBackendHostName(const char* text) {
    std::string out;
    if (!text || std::strlen(text) >= 128)
        return out;
    // A blank ends the name even between quotes, so a quoted "core 1" gives core.
    for (const char* p = text; *p && *p != ' ' && *p != '\r' && *p != '\n'; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c == '"')
            continue;
        // The loop has already stopped at a space, so only control characters such as a tab turn
        // into "_" here.
        out += IsFunnyCharacter(c) ? '_' : *p;
    }
    // Cut before a character the limit would split.
    out.resize(vexa::text::Utf8CutLength(out, 64));
    return out;
}

namespace {

std::string RemoveAll(std::string text, const char* what) {
    size_t n = std::strlen(what);
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos))
        text.erase(pos, n);
    return text;
}

std::string WithoutHexPrefix(const std::string& text) {
    // Removed wherever it stands, so that its 0 is not taken for a digit: "0x00:0x1A" leaves
    // "00:1A".
    return RemoveAll(RemoveAll(text, "0x"), "0X");
}

// Only ASCII hexadecimal digits count.
bool IsHex(char c) {
    return vexa::os::HexDigitValue(c) >= 0;
}

std::string HexDigitsOnly(const std::string& text) {
    std::string out;
    for (char c : WithoutHexPrefix(text))
        if (IsHex(c))
            out += c;
    return out;
}

} // namespace

int64_t Str2LongLong(const std::string& text) {
    // Twelve digits are 48 bits, so the value fits an int64_t and stays positive or zero. Shorter
    // texts are read as they are: "00-1A" gives 26.
    std::string digits = HexDigitsOnly(text).substr(0, 12);
    int64_t value = 0;
    for (char c : digits)
        value = value * 16 + vexa::os::HexDigitValue(c);
    return value;
}

int CountHexDigit(const std::string& text) {
    // Counts in the text as given, prefix included: "0x1A" gives 3.
    return static_cast<int>(std::count_if(text.begin(), text.end(), IsHex));
}

std::string NormalizeToMacAddress(const std::string& text, int groupSize) {
    std::string digits = HexDigitsOnly(text).substr(0, 12);
    if (digits.size() < 12)
        digits.assign(12, '0');
    if (groupSize > 0) {
        auto step = static_cast<size_t>(groupSize);
        // The extra 1 steps over the dot just inserted. Group size 4 puts dots at 4 and 9, as in
        // "0011.2233.4455"; the next position, 14, equals the grown length, so no dot is added at
        // the end.
        for (size_t pos = step; pos < digits.size(); pos += step + 1)
            digits.insert(pos, 1, '.');
    }
    for (char& c : digits)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digits;
}

bool IsValidMacAddress(std::string text, bool /*strict*/) {
    text = WithoutHexPrefix(text);
    std::string digits;
    for (char c : text) {
        if (c == '.' || c == '-' || c == '_' || c == ',' || c == ':')
            continue;
        if (!IsHex(c))
            return false;
        digits += c;
    }
    // All zeros is refused, which also refuses what NormalizeToMacAddress returns for too few
    // digits.
    return digits.size() == 12 && digits.find_first_not_of('0') != std::string::npos;
}

bool IsValidInterfaceName(std::string name) {
    return name.find(' ') == std::string::npos;
}
