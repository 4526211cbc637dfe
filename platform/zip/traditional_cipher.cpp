/*
 * Encrypts and decrypts bytes in place with a key stream drawn from three 32-bit keys. The
 * constructor mixes the password into the starting keys. Encrypt and Decrypt load the keys, run
 * over the buffer and store them back, so the stream goes on from one call to the next: one object
 * handles one entry, in order, from its 12-byte header on.
 */
#include "platform/zip/traditional_cipher.h"

#include <zlib.h>

namespace vexa::zip {

namespace {

const z_crc_t* CrcTable() {
    static const z_crc_t* table = get_crc_table();
    return table;
}

// The three keys in locals, so that the byte loops keep them in registers.
struct Keys {
    std::uint32_t k0, k1, k2;
    const z_crc_t* table;

    std::uint8_t Stream() const {
        // Both factors are at most 65535, so the product fits in 32 bits.
        const std::uint32_t t = (k2 | 2u) & 0xFFFFu;
        return static_cast<std::uint8_t>((t * (t ^ 1u)) >> 8);
    }
    void Update(std::uint8_t plain) {
        k0 = table[(k0 ^ plain) & 0xFFu] ^ (k0 >> 8);
        k1 = (k1 + (k0 & 0xFFu)) * 134775813u + 1u;
        k2 = table[(k2 ^ (k1 >> 24)) & 0xFFu] ^ (k2 >> 8);
    }
};

} // namespace

TraditionalCipher::TraditionalCipher(std::string_view password) {
    Keys k{m_key0, m_key1, m_key2, CrcTable()};
    for (char c : password)
        k.Update(static_cast<std::uint8_t>(c));
    m_key0 = k.k0;
    m_key1 = k.k1;
    m_key2 = k.k2;
}

void TraditionalCipher::Encrypt(std::uint8_t* data, std::size_t size) {
    Keys k{m_key0, m_key1, m_key2, CrcTable()};
    for (std::size_t i = 0; i < size; ++i) {
        // Kept before the byte is overwritten, since the keys advance on plain bytes in both
        // directions.
        const std::uint8_t plain = data[i];
        data[i] = plain ^ k.Stream();
        k.Update(plain);
    }
    m_key0 = k.k0;
    m_key1 = k.k1;
    m_key2 = k.k2;
}

void TraditionalCipher::Decrypt(std::uint8_t* data, std::size_t size) {
    Keys k{m_key0, m_key1, m_key2, CrcTable()};
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t plain = data[i] ^ k.Stream();
        data[i] = plain;
        k.Update(plain);
    }
    m_key0 = k.k0;
    m_key1 = k.k1;
    m_key2 = k.k2;
}

} // namespace vexa::zip
