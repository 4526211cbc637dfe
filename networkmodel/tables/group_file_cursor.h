#pragma once
// Reads the little-endian 32-bit numbers and counted texts of a group file from bytes in memory. Every
// length is checked against the bytes left before anything is taken, so a damaged file fails instead of
// asking for memory it does not hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexa::tables {

class GroupFileCursor {
public:
    explicit GroupFileCursor(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Left() const { return m_bytes.size() - m_pos; }
    // False, position kept, when fewer than four bytes are left.
    bool ReadInt(int32_t& value);
    // A count of bytes then that many bytes; false when the count is negative or more than is left.
    bool ReadText(std::string& text);
    // As ReadText for a text stored with its NUL: false when the count is over maxLength + 1 or the text
    // up to its first NUL is over maxLength.
    bool ReadCText(std::string& text, std::size_t maxLength);
    // Steps back over the number just read.
    void Unread() { m_pos -= 4; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Appends a number as four little-endian bytes.
void AppendInt(std::string& out, int32_t value);
// Appends a count and the text's bytes, plus a NUL counted in when withNul.
void AppendText(std::string& out, const std::string& text, bool withNul);

} // namespace vexa::tables
