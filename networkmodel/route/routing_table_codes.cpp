// Route codes, their text forms and route ages.
#include "networkmodel/route/routing_table.h"

#include <cstdio>
#include <cstring>

namespace {

// The column form has its letter first, a second character free for '*', and the subtype in the
// last two, the positions GetAlgorithmTypeByString reads.
struct CodeText {
    OV_RoutingAlgorithm code;
    const char* column; // four characters
    const char* fullName;
};

// Each code and each full name occurs once, so a search in either direction has a single answer.
constexpr CodeText kCodes[] = {
    {OV_RA_RIP, "R   ", "RIP (R)"},
    {OV_RA_IGRP, "I   ", "IGRP (I)"},
    {OV_RA_STATIC, "S   ", "static (S)"},
    {OV_RA_CONNECTED, "C   ", "connected (C)"},
    {OV_RA_EIGRP, "D   ", "EIGRP (D)"},
    {OV_RA_EIGRP_EX, "D EX", "EIGRP external (EX)"},
    {OV_RA_OSPF_N2, "O N2", "OSPF NSSA external type 2 (N2)"},
    {OV_RA_OSPF_E2, "O E2", "OSPF external type 2 (E2)"},
    {OV_RA_OSPF_N1, "O N1", "OSPF NSSA external type (N1)"},
    {OV_RA_OSPF_E1, "O E1", "OSPF external type 1 (E1)"},
    {OV_RA_OSPF_IA, "O IA", "OSPF inter area (IA)"},
    {OV_RA_OSPF, "O   ", "OSPF (O)"},
    {OV_RA_BGP, "B   ", "BGP (B)"},
    {OV_RA_ISIS, "i   ", "IS-IS (i)"},
    {OV_RA_ISIS_L1, "i L1", "IS-IS level-1 (L1)"},
    {OV_RA_ISIS_L2, "i L2", "IS-IS level-2 (L2)"},
    {OV_RA_ODR, "o   ", "ODR (o)"},
    {OV_RA_FIXUP, "F UP", "Fixup"},
};

// Null for a code without a row; callers supply their own fallback text.
const CodeText* FindCode(OV_RoutingAlgorithm code) {
    for (const CodeText& c : kCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

} // namespace

// Reads by position: "O*E2" gives 'O', a candidate default and the subtype "E2". The flag is set
// even when the letter turns out to be unknown.
OV_RoutingAlgorithm RoutingTable::GetAlgorithmTypeByString(const char* text, bool& candidateDefault) {
    const std::string s = text ? text : "";
    candidateDefault = s.size() > 1 && s[1] == '*';
    // The subtype must be exactly the remaining text; with a trailing blank, "D EX " is read as
    // plain EIGRP.
    const std::string rest = s.size() > 2 ? s.substr(2) : std::string();
    if (s.empty())
        return OV_RA_UNKNOWN;
    switch (s[0]) {
    case 'B':
        return OV_RA_BGP;
    case 'C':
        return OV_RA_CONNECTED;
    case 'D':
        return rest == "EX" ? OV_RA_EIGRP_EX : OV_RA_EIGRP;
    case 'F':
        return rest == "UP" ? OV_RA_FIXUP : OV_RA_UNKNOWN;
    case 'I':
        return OV_RA_IGRP;
    case 'O':
        // A missing or unrecognised subtype, as in "O   ", falls through to plain OSPF.
        if (rest == "IA")
            return OV_RA_OSPF_IA;
        if (rest == "E1")
            return OV_RA_OSPF_E1;
        if (rest == "E2")
            return OV_RA_OSPF_E2;
        if (rest == "N1")
            return OV_RA_OSPF_N1;
        if (rest == "N2")
            return OV_RA_OSPF_N2;
        return OV_RA_OSPF;
    case 'R':
        return OV_RA_RIP;
    case 'S':
        return OV_RA_STATIC;
    case 'i':
        return rest == "L1" ? OV_RA_ISIS_L1 : (rest == "L2" ? OV_RA_ISIS_L2 : OV_RA_ISIS);
    case 'o':
        return OV_RA_ODR;
    default:
        return OV_RA_UNKNOWN;
    }
}

std::string RoutingTable::GetAlgorithmNameByType(OV_RoutingAlgorithm code) {
    const CodeText* c = FindCode(code);
    return c ? c->column : "-   ";
}

std::string RoutingTable::GetAlgorithmNameByType(OV_RoutingAlgorithm code, bool candidateDefault) {
    const CodeText* c = FindCode(code);
    std::string text = c ? c->column : "    ";
    // Overwrites the blank second character, so "O E2" becomes "O*E2"; the fallback is four blanks
    // to leave room for it.
    if (candidateDefault)
        text[1] = '*';
    return text;
}

std::string RoutingTable::GetFullAlgNameByType(OV_RoutingAlgorithm code) {
    const CodeText* c = FindCode(code);
    return c ? c->fullName : "";
}

// Needs the whole text with its case and suffix: "BGP (B)" is found, "BGP" is not.
OV_RoutingAlgorithm RoutingTable::GetAlgByFullName(const char* name) {
    if (!name)
        return OV_RA_UNKNOWN;
    for (const CodeText& c : kCodes)
        if (std::strcmp(c.fullName, name) == 0)
            return c.code;
    return OV_RA_UNKNOWN;
}

// The unit letters choose the format. Values start at 0 and sscanf stops at the first mismatch, so
// a part that is absent adds nothing.
uint32_t RoutingTable::FormatTimeToSecond(const char* text) {
    if (!text)
        return 0;
    int a = 0, b = 0, c = 0;
    // Weeks are tested before days because "1w2d" contains a 'd' too; it gives (1 * 7 + 2) * 86400
    // = 777600.
    if (std::strchr(text, 'w')) {
        std::sscanf(text, "%dw%dd", &a, &b);
        return (static_cast<uint32_t>(a) * 7u + static_cast<uint32_t>(b)) * 86400u;
    }
    // "1d02h" gives 86400 + 2 * 3600 = 93600.
    if (std::strchr(text, 'd')) {
        std::sscanf(text, "%dd%dh", &a, &b);
        return static_cast<uint32_t>(a) * 86400u + static_cast<uint32_t>(b) * 3600u;
    }
    if (std::strchr(text, ':')) {
        std::sscanf(text, "%d:%d:%d", &a, &b, &c);
        return static_cast<uint32_t>(a) * 3600u + static_cast<uint32_t>(b) * 60u + static_cast<uint32_t>(c);
    }
    return 0;
}

// Keeps the largest units only: minutes and seconds are dropped once the age reaches a day.
std::string RoutingTable::FormatSecondToTime(uint32_t seconds) {
    if (seconds == 0 || seconds == RoutingTableEntry::kUnknownAge)
        return {};
    // Each unit is reduced by the next larger one. 788400 seconds give 1 week, 9 % 7 = 2 days and
    // 219 % 24 = 3 hours, printed as "1w2d03h".
    const unsigned w = seconds / 604800, d = seconds / 86400 % 7, h = seconds / 3600 % 24;
    const unsigned m = seconds / 60 % 60, s = seconds % 60;
    char buf[48];
    if (w != 0)
        std::snprintf(buf, sizeof buf, "%uw%ud%02uh", w, d, h);
    else if (d != 0)
        std::snprintf(buf, sizeof buf, "%ud%02uh", d, h);
    else
        std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", h, m, s);
    return buf;
}
