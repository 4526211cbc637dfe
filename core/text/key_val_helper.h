#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A sorted list of key and value texts, parsed from and built into "key=value" lines.
class CKeyValHelper {
public:
    CKeyValHelper() = default;

    void SetValue(const std::string& key, const std::string& value);
    void SetValue(const std::string& key, int32_t value);
    bool GetValue(const std::string& key, std::string& value) const;
    // The value's leading decimal number (0 without one), held to the int32 range.
    bool GetValue(const std::string& key, int32_t& value) const;
    // Appends, in key order, the value of every key that begins with prefix.
    void GetValue(const std::string& prefix, std::vector<std::string>& values) const;
    // -1 outside 0 to count-1; otherwise entry i and i + 1, the next index to ask for.
    int GetValues(int i, std::string& key, std::string& value) const;

    std::string Build(char pairSeparator, char entrySeparator) const;
    // Keys and values are trimmed of spaces; empty keys and keys beginning with "#" are skipped;
    // the last occurrence of a key wins.
    void Parse(const std::string& text, char pairSeparator, char entrySeparator);
    void Clear() { m_entries.clear(); }

private:
    std::map<std::string, std::string> m_entries;
};
