/*
 * Tells whether texts are addresses, GUIDs, masks or plain names, pulls addresses out of longer
 * texts, and converts hexadecimal and percent-escaped bytes. Tests that search with a pattern go
 * through Search, which turns away null and empty text before the engine runs, while the
 * extractors take one capture through Group and report no match as an empty string. Fixed patterns
 * sit in function-local statics, compiled at the first call and shared by later ones. The
 * converters keep no state and use no patterns.
 */
#include "core/text/text_validation.h"

#include "core/text/regex_search.h"
#include "platform/os/hex_digits.h"
#include <arpa/inet.h>
#include <boost/regex.hpp>
#include <cstdint>
#include <cstdio>

namespace {

#define VEXA_IP_PART "(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[0-9]{1,2})"
#define VEXA_IP "(?:" VEXA_IP_PART "\\.){3}" VEXA_IP_PART
#define VEXA_HEX2 "[0-9a-fA-F][0-9a-fA-F]"
#define VEXA_HEX4 VEXA_HEX2 VEXA_HEX2
#define VEXA_MAC6(sep) "(?:" VEXA_HEX2 sep "){5}" VEXA_HEX2
#define VEXA_MAC3(sep) "(?:" VEXA_HEX4 sep "){2}" VEXA_HEX4

// The ten address forms in the order they are tried: six pairs, then three groups of four, each with
// one separator kind.
const char* const kMacForms[10] = {
    VEXA_MAC6("\\."), VEXA_MAC6(":"), VEXA_MAC6("\\-"), VEXA_MAC6("\\s"), VEXA_MAC6("/"),
    VEXA_MAC3("\\."), VEXA_MAC3(":"), VEXA_MAC3("\\-"), VEXA_MAC3("\\s"), VEXA_MAC3("/"),
};

// Two compiled expressions per address form: whole must fill a line, bounded may sit inside a
// longer text between whitespace or line ends.
struct MacPatterns {
    boost::regex whole[10];
    boost::regex bounded[10];
    MacPatterns() {
        for (int i = 0; i < 10; ++i) {
            whole[i].assign(std::string("^") + kMacForms[i] + "$");
            bounded[i].assign(std::string("(?:\\s|^)(") + kMacForms[i] + ")(?:\\s|$)");
        }
    }
};

const MacPatterns& Macs() {
    static const MacPatterns patterns;
    return patterns;
}

bool Search(const char* text, const boost::regex& re) {
    return text && *text && vexa::text::SearchOrNoMatch(text, re);
}

std::string Group(const std::string& text, const boost::regex& re, int group) {
    boost::smatch m;
    return vexa::text::SearchOrNoMatch(text, m, re) ? m[group].str() : std::string();
}

// Letters and digits are compared by explicit ranges, so the locale has no say and bytes from 0x80
// up are escaped. Slash falls to the default as well, which keeps a slash inside a name from
// splitting the URL segment.
bool IsUnreserved(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-':
    case '_':
    case '.':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@':
        return true;
    default:
        return false;
    }
}

} // namespace

bool StrIsIP(const char* text) {
    static const boost::regex re("^" VEXA_IP "$");
    return Search(text, re);
}

bool StrIsIPMask(const char* text) {
    static const boost::regex re("^" VEXA_IP "/(?:[1-9]|[1-2][0-9]|3[0-2])$");
    return Search(text, re);
}

bool StrIsMac(const char* text) {
    if (!text || !*text)
        return false;
    for (const boost::regex& re : Macs().whole)
        if (Search(text, re))
            return true;
    return false;
}

bool StrIs128GUID(const char* text) {
    // Braces and dashes are each optional on their own, so 32 hexadecimal digits in a row pass
    // too.
    static const boost::regex re(
        "^[{]?([0-9a-fA-F]){8}[-]?([0-9a-fA-F]){4}[-]?([0-9a-fA-F]){4}[-]?([0-9a-fA-F]){4}"
        "[-]?([0-9a-fA-F]){12}[}]?");
    return Search(text, re);
}

bool StrIsEmail(const char* text) {
    static const boost::regex re(
        "^\\w+(?:[\\-\\+\\.]\\w+)*\\@\\w+(?:[\\-\\.]\\w+)*\\.\\w+(?:[\\-\\.]\\w+)*$");
    return Search(text, re);
}

int StrIsMask(const char* text) {
    if (!text || !*text)
        return -1;
    // Must come before inet_addr, whose error value INADDR_NONE has the same bits as this mask.
    if (std::string(text) == "255.255.255.255")
        return 32;
    in_addr_t addr = ::inet_addr(text);
    if (addr == INADDR_NONE || addr == 0)
        return -1;
    uint32_t bits = ntohl(addr);
    int ones = 0;
    while (ones < 32 && (bits & (0x80000000u >> ones)))
        ++ones;
    if (ones < 32 && (bits << ones) != 0)
        return -1; // a one bit after a zero bit
    return ones;
}

bool CheckIfName(const std::string& text) {
    // "(\\w|[/.:])+" as one character set, which the engine matches without a stack of choices.
    static const boost::regex re("[\\w/.:]+");
    return !text.empty() && boost::regex_match(text, re);
}

bool StrIsRegex(const std::string& text) {
    boost::regex re;
    return re.set_expression(text, boost::regex::perl | boost::regex::no_except) == 0 && re.status() == 0;
}

std::string StrHasIp(const std::string& text) {
    static const boost::regex re("(?:\\s|^|\\[)(" VEXA_IP ")(?:\\s|$|\\]|\\/)");
    return Group(text, re, 1);
}

std::string StrHasIp2(const std::string& text) {
    static const boost::regex re("(" VEXA_IP ")");
    return Group(text, re, 1);
}

std::string StrHasMac(const std::string& text) {
    // The order of the forms decides, not the position in the text: a dotted address is returned
    // even when one with colons stands before it.
    for (const boost::regex& re : Macs().bounded) {
        if (std::string found = Group(text, re, 0); !found.empty())
            return found;
    }
    return std::string();
}

unsigned char HexCharToByte(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned char>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned char>(c - 'a' + 10);
    return 0;
}

void StringToHex(const std::string& hex, unsigned char* out) {
    for (std::string::size_type i = 0; i < hex.size(); i += 2) {
        unsigned char high = HexCharToByte(hex[i]);
        // With an odd number of digits the last one becomes the high half of its byte: "abc"
        // writes AB and C0.
        unsigned char low = i + 1 < hex.size() ? HexCharToByte(hex[i + 1]) : 0;
        out[i / 2] = static_cast<unsigned char>(high * 16 + low);
    }
}

void HexToString(const unsigned char* data, int length, std::string& out) {
    char buf[4];
    for (int i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(data[i]));
        out += buf;
    }
}

std::string& SetString(std::string& s, const char* text) {
    s = text ? text : "";
    return s;
}

std::string StrUrlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            vexa::os::AppendHexByte(out, c);
        }
    }
    return out;
}

std::string StrUrlUnEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        using vexa::os::HexDigitValue;
        // An escape needs two hexadecimal digits within the text; otherwise the percent sign is
        // copied as it stands, so a trailing "%4" survives. "%41" gives 4 * 16 + 1 = 65, the
        // letter A.
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
