/*
 * Turns loosely written address text into a 48-bit number and back, and picks addresses out of
 * split command output. Parsing, checking and searching share one cleaning step, so they agree on
 * which characters count as digits.
 */
#include "networkmodel/tables/mac_address.h"

#include <cctype>
#include <cstdio>

namespace {

std::string CleanMacText(const std::string& text) {
    // "0x" first, then "0X", as two separate passes.
    std::string step = text;
    // The 0 of a prefix would otherwise count as a digit. The second pass sees what the first
    // left: "00xX" becomes "0X", then nothing.
    for (const char* prefix : {"0x", "0X"}) {
        std::string out;
        out.reserve(step.size());
        for (std::size_t i = 0; i < step.size();) {
            if (step.compare(i, 2, prefix) == 0) {
                i += 2;
                continue;
            }
            out += step[i++];
        }
        step.swap(out);
    }
    std::string digits;
    digits.reserve(step.size());
    // Hexadecimal letters inside words survive too: "vlan 0011.2233.4455" leaves 13 digits and is
    // no address.
    for (char c : step)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    return digits;
}

std::string Hex12(int64_t value, bool upper) {
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%012llX" : "%012llx", static_cast<unsigned long long>(value));
    return buf;
}

} // namespace

MacAddress::MacAddress(const std::string& text) {
    std::string digits = CleanMacText(text);
    if (digits.size() < 12)
        return;
    // Twelve hexadecimal digits fit in 48 bits, so stoull cannot go out of range.
    digits.resize(12);
    m_value = static_cast<int64_t>(std::stoull(digits, nullptr, 16));
}

std::string MacAddress::TextForm(int groupSize) const {
    if (m_value == 0)
        return {};
    std::string text = Hex12(m_value, false);
    if (groupSize < 1)
        return text;
    std::size_t step = static_cast<std::size_t>(groupSize);
    // The extra 1 steps over the dot just inserted: groups of 4 put dots at 4 and 9, giving
    // 0011.2233.4455.
    for (std::size_t pos = step; pos < text.size(); pos += step + 1)
        text.insert(pos, 1, '.');
    return text;
}

std::string MacAddress::UpperDotted() const {
    std::string text = Hex12(m_value, true);
    for (std::size_t pos = 4; pos < text.size(); pos += 5)
        text.insert(pos, 1, '.');
    return text;
}

std::string MacAddress::UpperPlain() const {
    return Hex12(m_value, true);
}

bool MacAddress::IsMacAddress(const std::string& text) {
    return CleanMacText(text).size() == 12;
}

void MacAddress::GetMacAddress(const std::vector<std::string>& tokens, std::vector<std::string>& result,
                               bool normalise) {
    std::vector<std::string> found;
    const std::size_t n = tokens.size();
    std::size_t cursor = 0;
    // Gives empty text past the end, so a run may reach beyond the last token.
    auto tokenAt = [&](std::size_t i) { return i < n ? tokens[i] : std::string(); };
    while (cursor < n) {
        std::string joined = tokens[cursor++];
        if (IsMacAddress(joined)) {
            found.push_back(joined);
            continue;
        }
        // Runs of 2, 3 and 6 tokens; 4 and 5 are never tried.
        const std::size_t start = cursor;
        bool hit = false;
        for (std::size_t runEnd : {start + 1, start + 2, start + 5}) {
            while (cursor < runEnd)
                joined += " " + tokenAt(cursor++);
            if (IsMacAddress(joined)) {
                hit = true;
                break;
            }
        }
        // Without a hit the search resumes at the token after the first, so "vlan" in front of an
        // address does not hide it.
        if (hit)
            found.push_back(joined);
        else
            cursor = start;
    }
    // An all-zero address normalises to an empty string, because TextForm returns that for 0.
    for (const std::string& text : found)
        result.push_back(normalise ? MacAddress(text).TextForm(4) : text);
}
