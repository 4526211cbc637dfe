#include "platform/zip/traditional_cipher.h"

#include <zlib.h>

namespace vexa::zip {

namespace {

inline std::uint32_t Crc32Byte(std::uint32_t crc, std::uint8_t b) {
    static const z_crc_t* table = get_crc_table();
    return table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
}

} // namespace

TraditionalCipher::TraditionalCipher(std::string_view password) {
    for (char c : password)
        UpdateKeys(static_cast<std::uint8_t>(c));
}

void TraditionalCipher::UpdateKeys(std::uint8_t plain) {
    m_key0 = Crc32Byte(m_key0, plain);
    m_key1 = (m_key1 + (m_key0 & 0xFFu)) * 134775813u + 1u;
    m_key2 = Crc32Byte(m_key2, static_cast<std::uint8_t>(m_key1 >> 24));
}

void TraditionalCipher::Encrypt(std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t plain = data[i];
        data[i] = plain ^ KeyStream();
        UpdateKeys(plain);
    }
}

void TraditionalCipher::Decrypt(std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t plain = data[i] ^ KeyStream();
        data[i] = plain;
        UpdateKeys(plain);
    }
}

} // namespace vexa::zip
