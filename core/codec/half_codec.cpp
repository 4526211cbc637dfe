/*
 * Turns bytes into printable text and back at two characters a byte, each character carrying one
 * nibble in its low 4 bits.
 */
#include "core/codec/half_codec.h"

void c_half_encode(unsigned char* data, int length, std::string& out) {
    out.clear();
    if (data == nullptr || length <= 0)
        return;
    out.reserve(static_cast<std::size_t>(length) * 2);
    for (int i = 0; i < length; ++i) {
        // Byte 0xA7 gives 0x4A and 0x47, the text "JG".
        out.push_back(static_cast<char>(0x40 + (data[i] >> 4)));
        out.push_back(static_cast<char>(0x40 + (data[i] & 0x0f)));
    }
}

void c_half_decode(const std::string& text, int length, unsigned char* data, int& count) {
    count = 0;
    if (length <= 0 || length % 2 == 1 || data == nullptr)
        return;
    // Stops at the end of the text too, whatever length the caller claims; text[size()] is NUL.
    const std::size_t have = text.size();
    for (std::size_t i = 0; count < length / 2 && i < have; i += 2) {
        const char hi = text[i];
        if (hi == '\0')
            break;
        // For a text of odd size the last pair reads the closing NUL here, so "J" alone decodes to
        // 0xA0.
        const char lo = text[i + 1];
        data[count++] = static_cast<unsigned char>(((hi & 0x0f) << 4) | (lo & 0x0f));
    }
}
