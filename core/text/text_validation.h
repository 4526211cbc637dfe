#pragma once

#include <string>
#include <utility>

// Tests of address, identifier and name texts. Each pattern test searches the text, so "^" and "$"
// also match at line breaks inside it: a text holding a matching line among others passes. A text so
// long that the expression engine gives up on it answers no match; nothing throws.
bool StrIsIP(const char* text);
bool StrIsIPMask(const char* text);
bool StrIsMac(const char* text);
// No end anchor: a text that begins with a GUID passes whatever follows.
bool StrIs128GUID(const char* text);
bool StrIsEmail(const char* text);
// Prefix length of a contiguous dotted mask; -1 for anything else (0.0.0.0 included).
int StrIsMask(const char* text);
bool CheckIfName(const std::string& text);
bool StrIsRegex(const std::string& text);

// Addresses inside longer texts; empty when there is none.
std::string StrHasIp(const std::string& text);  // bounded by whitespace, brackets, a slash or the ends
std::string StrHasIp2(const std::string& text); // anywhere
std::string StrHasMac(const std::string& text); // whole match, surrounding whitespace included

// Lower-case hexadecimal digits only; everything else (capitals included) reads as 0.
unsigned char HexCharToByte(char c);
// Writes (hex.size() + 1) / 2 bytes to out.
void StringToHex(const std::string& hex, unsigned char* out);
// Appends each byte with "%x" (no leading zero).
void HexToString(const unsigned char* data, int length, std::string& out);
std::string& SetString(std::string& s, const char* text);

// Percent-escaping of a text as one URL path segment (percent signs included), and its reverse.
std::string StrUrlEscape(const std::string& text);
std::string StrUrlUnEscape(const std::string& text);

// Sort comparison of (identifier, name) entries with a duplicate mark: equal names mark both.
template <class Id>
int cmp(std::pair<std::pair<Id, std::string>, bool>& a, std::pair<std::pair<Id, std::string>, bool>& b) {
    if (a.first.second == b.first.second) {
        a.second = true;
        b.second = true;
    }
    return a.first.second < b.first.second;
}
