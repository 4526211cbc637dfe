#include "core/codec/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte value outside the alphabet decodes as 0.
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
    return t;
}

constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

} // namespace

std::string base64_encode(const unsigned char* data, unsigned int length) {
    std::string out;
    if (length == 0 || data == nullptr)
        return out;
    const std::size_t groups = length / 3;
    const std::size_t rest = length % 3;
    out.resize((groups + (rest ? 1 : 0)) * 4);
    char* o = out.data();
    const unsigned char* p = data;
    for (std::size_t g = 0; g < groups; ++g, p += 3, o += 4) {
        const uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 0x3f];
        o[2] = kAlphabet[(v >> 6) & 0x3f];
        o[3] = kAlphabet[v & 0x3f];
    }
    if (rest) {
        const uint32_t v = (uint32_t{p[0]} << 16) | (rest == 2 ? uint32_t{p[1]} << 8 : 0);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 0x3f];
        o[2] = rest == 2 ? kAlphabet[(v >> 6) & 0x3f] : '=';
        o[3] = '=';
    }
    return out;
}

std::string base64_decode(const std::string& text) {
    std::size_t n = text.find('=');
    if (n == std::string::npos)
        n = text.size();
    const std::size_t groups = n / 4;
    const std::size_t rest = n % 4;
    std::string out;
    out.resize(groups * 3 + (rest ? rest - 1 : 0));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    char* o = out.data();
    for (std::size_t g = 0; g < groups; ++g, p += 4, o += 3) {
        const uint32_t v = (uint32_t{kDecode[p[0]]} << 18) | (uint32_t{kDecode[p[1]]} << 12) |
                           (uint32_t{kDecode[p[2]]} << 6) | kDecode[p[3]];
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>(v >> 8);
        o[2] = static_cast<char>(v);
    }
    if (rest >= 2) {
        uint32_t v = (uint32_t{kDecode[p[0]]} << 18) | (uint32_t{kDecode[p[1]]} << 12);
        if (rest == 3)
            v |= uint32_t{kDecode[p[2]]} << 6;
        o[0] = static_cast<char>(v >> 16);
        if (rest == 3)
            o[1] = static_cast<char>(v >> 8);
    }
    return out;
}
