#pragma once

#include <string>

// Reversible escaping of a set of characters into a prefix character and a code character, so
// arbitrary text can serve as a file name, a CSV field or a map label. The prefix itself is
// written doubled; the character at position i of the set is written as prefix, begin + i.
class StrTranslate {
public:
    explicit StrTranslate(char prefix = '\\', char begin = 'a') : m_chPrefix(prefix), m_chBegin(begin) {}

    void SetTranseChars(const std::string& chars) { m_strTransChars = chars; }
    void SetPrefixChar(char prefix) { m_chPrefix = prefix; }
    void SetBeginChar(char begin) { m_chBegin = begin; }

    std::string TranslateTo(const std::string& text) const;
    // Text ending in a lone prefix is returned unchanged; a prefix followed by NUL ends the decoding.
    std::string TranslateFrom(const std::string& text) const;

private:
    std::string m_strTransChars;
    char m_chPrefix;
    char m_chBegin;
};
