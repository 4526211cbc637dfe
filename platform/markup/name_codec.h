#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexa::markup {

// Element names as the system writes them may hold characters XML forbids in a name (table columns
// are "Col 0"). Such characters are stored as "_xHHHH_" so the document stays well-formed; an
// underscore that would start such a sequence is itself stored as "_x005F_". Decoding restores the
// name exactly.
std::string EncodeName(std::string_view name);
std::string DecodeName(std::string_view stored);

// True when the name needs no encoding, so callers can skip the copy.
bool IsPlainName(std::string_view name);

// The part of a wanted element name that a search compares: up to its first blank, '=', '/', '[' or
// ']' (older releases parsed "<Col 0>" as the element "Col", so "Col 0" finds every column).
// The key is kept in its stored (encoded) form.
class NameKey {
public:
    explicit NameKey(const char* name);

    bool Any() const { return m_any; }
    // Whether a stored element name agrees with the key up to the key's end.
    bool Matches(const char* stored) const;

private:
    bool m_any = false;
    const char* m_key = nullptr;
    std::size_t m_len = 0;
    std::string m_encoded;
};

} // namespace vexa::markup
