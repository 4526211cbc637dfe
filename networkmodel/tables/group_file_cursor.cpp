/*
 * Takes values from a byte view and appends them to a string in the same layout. Every successful
 * read moves m_pos on, so values must be asked for in the order AppendInt and AppendText wrote
 * them.
 */
#include "networkmodel/tables/group_file_cursor.h"

namespace vexa::tables {

bool GroupFileCursor::ReadInt(int32_t& value) {
    if (Left() < 4)
        return false;
    uint32_t v = 0;
    // Starts at the highest byte, so 78 56 34 12 gives 0x12345678 whatever the machine's own byte
    // order.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(m_bytes[m_pos + static_cast<std::size_t>(i)]);
    value = static_cast<int32_t>(v);
    m_pos += 4;
    return true;
}

bool GroupFileCursor::ReadText(std::string& text) {
    int32_t length = 0;
    if (!ReadInt(length))
        return false;
    if (length < 0 || static_cast<std::size_t>(length) > Left())
        return false;
    text.assign(m_bytes.substr(m_pos, static_cast<std::size_t>(length)));
    m_pos += static_cast<std::size_t>(length);
    return true;
}

bool GroupFileCursor::ReadCText(std::string& text, std::size_t maxLength) {
    // The count holds the NUL: one more than the text never fits the reader's buffer.
    int32_t length = 0;
    if (!ReadInt(length))
        return false;
    // ReadText reads the count again, so it must be put back first.
    Unread();
    if (length < 0 || static_cast<std::size_t>(length) > maxLength + 1)
        return false;
    std::string raw;
    if (!ReadText(raw))
        return false;
    const std::size_t nul = raw.find('\0');
    if (nul != std::string::npos)
        raw.resize(nul);
    // With maxLength 4 a count of 5 passes above, but five bytes without a NUL are refused here.
    if (raw.size() > maxLength)
        return false;
    text = std::move(raw);
    return true;
}

void AppendInt(std::string& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

void AppendText(std::string& out, const std::string& text, bool withNul) {
    // The count includes the NUL: "ab" is stored with 3.
    AppendInt(out, static_cast<int32_t>(text.size() + (withNul ? 1 : 0)));
    out += text;
    if (withNul)
        out += '\0';
}

} // namespace vexa::tables
