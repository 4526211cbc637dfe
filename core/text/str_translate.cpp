/*
 * Escapes a set of characters as prefix-and-code pairs and turns such pairs back into the
 * characters. Both directions use the same prefix, begin character and set, so decoding needs the
 * settings used for encoding, including the order of the set.
 */
#include "core/text/str_translate.h"

std::string StrTranslate::TranslateTo(const std::string& text) const {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        // Tested before the set, so the prefix is doubled even if the set contains it too.
        if (ch == m_chPrefix) {
            out += m_chPrefix;
            out += m_chPrefix;
            continue;
        }
        std::string::size_type pos = m_strTransChars.find(ch);
        if (pos == std::string::npos) {
            out += ch;
        } else {
            out += m_chPrefix;
            // The code is computed in 8 bits and wraps, as stored names were written that way.
            out += static_cast<char>(static_cast<unsigned char>(m_chBegin) + static_cast<unsigned>(pos));
        }
    }
    return out;
}

std::string StrTranslate::TranslateFrom(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    const int begin = static_cast<signed char>(m_chBegin);
    const int end = begin + static_cast<int>(m_strTransChars.size());
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch != m_chPrefix) {
            out += ch;
            continue;
        }
        if (i + 1 >= text.size())
            return text; // a dangling prefix: the text was not produced by TranslateTo
        char next = text[++i];
        int code = static_cast<signed char>(next);
        if (next == m_chPrefix) {
            out += m_chPrefix;
        } else if (next == '\0') {
            // With begin 'a' and the set "/:", a colon is written as prefix and 'b'; here 'b' -
            // 'a' = 1 finds the colon again. The range test keeps the index inside the set.
            return out;
        } else if (code >= begin && code < end) {
            out += m_strTransChars[static_cast<std::string::size_type>(code - begin)];
        } else {
            // An unknown code is kept together with its prefix, so no input is lost.
            out += m_chPrefix;
            out += next;
        }
    }
    return out;
}
