#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 48-bit Ethernet address held in the low bits of a 64-bit value; 0 means no address. Text is
// read leniently: "0x" prefixes and every separator are dropped, so 00:11:22:33:44:55,
// 0011.2233.4455 and 00-11-22-33-44-55 are the same address.
class MacAddress {
public:
    MacAddress() = default;
    explicit MacAddress(int64_t value) : m_value(value) {}
    // The first 12 hexadecimal digits that remain after cleaning; fewer leave the value 0.
    explicit MacAddress(const std::string& text);

    bool operator==(const MacAddress& other) const { return m_value == other.m_value; }
    bool operator!=(const MacAddress& other) const { return m_value != other.m_value; }
    bool operator<(const MacAddress& other) const { return m_value < other.m_value; }
    bool operator>(const MacAddress& other) const { return m_value > other.m_value; }

    int64_t LonglongForm() const { return m_value; }
    // Lower-case digits padded to 12, a '.' after every groupSize digits; "" for the value 0.
    std::string TextForm(int groupSize) const;
    // Upper-case forms of the table files and the MAC filter: dotted in fours, and plain. A zero
    // value prints as zeros.
    std::string UpperDotted() const;
    std::string UpperPlain() const;

    // Exactly 12 characters left after cleaning.
    static bool IsMacAddress(const std::string& text);
    // Appends the addresses found in the tokens, one token or a run of 2, 3 or 6 tokens joined by
    // blanks; normalised ones as TextForm(4), the others as the joined text.
    static void GetMacAddress(const std::vector<std::string>& tokens, std::vector<std::string>& result,
                              bool normalise);

private:
    int64_t m_value = 0;
};
