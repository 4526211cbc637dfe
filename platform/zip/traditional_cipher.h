#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vexa::zip {

// The traditional PKWARE stream cipher (three keys driven by CRC-32). Weak by today's measure; kept
// because stored packages use it.
class TraditionalCipher {
public:
    static constexpr std::size_t kHeaderSize = 12;

    explicit TraditionalCipher(std::string_view password);

    void Encrypt(std::uint8_t* data, std::size_t size);
    void Decrypt(std::uint8_t* data, std::size_t size);

private:
    std::uint32_t m_key0 = 0x12345678u;
    std::uint32_t m_key1 = 0x23456789u;
    std::uint32_t m_key2 = 0x34567890u;
};

} // namespace vexa::zip
