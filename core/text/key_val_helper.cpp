/*
 * Keeps key and value texts in a sorted map and converts them to and from separated text. Parse
 * adds to the entries already held, and like SetValue it stores no empty key. Numbers are stored
 * as text and converted when read. Build writes the entries in key order, so the order of the
 * parsed text is not kept.
 */
#include "core/text/key_val_helper.h"

#include "core/text/stl_helper.h"

#include <cstdlib>
#include <iterator>

void CKeyValHelper::SetValue(const std::string& key, const std::string& value) {
    if (!key.empty())
        m_entries[key] = value;
}

void CKeyValHelper::SetValue(const std::string& key, int32_t value) {
    SetValue(key, std::to_string(value));
}

bool CKeyValHelper::GetValue(const std::string& key, std::string& value) const {
    if (key.empty())
        return false;
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    value = it->second;
    return true;
}

bool CKeyValHelper::GetValue(const std::string& key, int32_t& value) const {
    std::string text;
    if (!GetValue(key, text))
        return false;
    // Beyond the int range the value stops at its ends, as a 32-bit atol does, never wraps.
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll itself stops at the long long ends, so a number of thirty digits still arrives here
    // with its sign and is held to the right end.
    value = static_cast<int32_t>(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
    return true;
}

void CKeyValHelper::GetValue(const std::string& prefix, std::vector<std::string>& values) const {
    if (prefix.empty())
        return;
    // Keys sharing a prefix stand together in the sorted map. For "ab" among aa, ab1, ab2 and b,
    // the walk starts at ab1 and stops at b.
    for (auto it = m_entries.lower_bound(prefix); it != m_entries.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0)
            break;
        values.push_back(it->second);
    }
}

int CKeyValHelper::GetValues(int i, std::string& key, std::string& value) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_entries.size())
        return -1;
    // Walks from the first entry on each call, so the cost grows with i. The index holds only
    // while no key is added or removed.
    auto it = std::next(m_entries.begin(), i);
    key = it->first;
    value = it->second;
    return i + 1;
}

std::string CKeyValHelper::Build(char pairSeparator, char entrySeparator) const {
    std::string out;
    for (const auto& [key, value] : m_entries) {
        if (!out.empty())
            out += entrySeparator;
        out += key;
        out += pairSeparator;
        out += value;
    }
    return out;
}

void CKeyValHelper::Parse(const std::string& text, char pairSeparator, char entrySeparator) {
    std::string::size_type pos = 0;
    for (;;) {
        std::string::size_type entryEnd = text.find(entrySeparator, pos);
        std::string::size_type pair = text.find(pairSeparator, pos);
        // A pair separator counts only inside its own entry: in "a\nb=1" the entry a has none and
        // is skipped. Only the first one splits, so "a=b=c" gives key a and value b=c.
        if (pair != std::string::npos && (entryEnd == std::string::npos || pair < entryEnd)) {
            std::string key = StlHelper::trump(text.substr(pos, pair - pos));
            std::string::size_type valueEnd = entryEnd == std::string::npos ? text.size() : entryEnd;
            std::string value = StlHelper::trump(text.substr(pair + 1, valueEnd - pair - 1));
            if (!key.empty() && key[0] != '#')
                m_entries[key] = std::move(value);
        }
        if (entryEnd == std::string::npos)
            break;
        pos = entryEnd + 1;
    }
}
