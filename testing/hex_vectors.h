#pragma once

#include "platform/os/hex_digits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Hexadecimal test vectors.
namespace vexa::test {

// Upper-case hexadecimal text of bytes.
inline std::string ToHex(const unsigned char* data, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        vexa::os::AppendHexByte(out, data[i]);
    return out;
}

inline std::string ToHex(const std::vector<unsigned char>& bytes) {
    return ToHex(bytes.data(), bytes.size());
}

// Bytes of a hexadecimal text of either case; a malformed vector fails the test.
inline std::vector<unsigned char> HexBytes(std::string_view hex) {
    std::vector<unsigned char> out(hex.size() / 2);
    if (!vexa::os::ParseHexBytes(hex, out.data(), out.size())) {
        ADD_FAILURE() << "not a hexadecimal test vector: " << hex;
        out.clear();
    }
    return out;
}

} // namespace vexa::test
