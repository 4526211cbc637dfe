#include "core/codec/base64.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two output characters for every 12-bit value, in memory order: one lookup per half of a group.
struct PairTable {
    std::array<char, 2 * 4096> chars{};
    constexpr PairTable() {
        for (int v = 0; v < 4096; ++v) {
            chars[2 * v] = kAlphabet[v >> 6];
            chars[2 * v + 1] = kAlphabet[v & 0x3f];
        }
    }
};
constexpr PairTable kPairs;

// The value of a character already moved to its place in the 24-bit group, one table per position,
// so a group is four lookups joined by OR. Every byte outside the alphabet decodes as 0.
struct DecodeTables {
    std::array<uint32_t, 256> at[4]{};
    constexpr DecodeTables() {
        for (int i = 0; i < 64; ++i) {
            const auto c = static_cast<unsigned char>(kAlphabet[i]);
            for (int pos = 0; pos < 4; ++pos)
                at[pos][c] = static_cast<uint32_t>(i) << (18 - 6 * pos);
        }
    }
};
constexpr DecodeTables kDecode;

// Sizes the result. A large one is a fresh mapping whose first touch costs a page fault per 4 KiB;
// asking for transparent huge pages before it is filled cuts those faults by 512, which is most of
// the time a 100 MB text takes. The advice is only a hint: refused, nothing changes.
void SizeOutput(std::string& out, std::size_t size) {
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    out.reserve(size);
    if (size >= 4 * kHuge) {
        const auto begin = reinterpret_cast<std::uintptr_t>(out.data());
        const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
        const std::uintptr_t last = (begin + size) & ~(kHuge - 1);
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    out.resize(size);
}

inline void PutPair(char* out, uint32_t twelveBits) {
    std::memcpy(out, &kPairs.chars[2 * twelveBits], 2);
}

inline uint32_t Group(const unsigned char* p) {
    return kDecode.at[0][p[0]] | kDecode.at[1][p[1]] | kDecode.at[2][p[2]] | kDecode.at[3][p[3]];
}

inline uint64_t LoadBigEndian64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

} // namespace

std::string base64_encode(const unsigned char* data, unsigned int length) {
    std::string out;
    if (length == 0 || data == nullptr)
        return out;
    const std::size_t groups = length / 3;
    const std::size_t rest = length % 3;
    SizeOutput(out, (groups + (rest ? 1 : 0)) * 4);
    char* o = out.data();
    const unsigned char* p = data;
    std::size_t g = 0;
    // Two groups per step from one 8-byte load; the load reads 2 bytes past the 6 it uses, so this
    // stops while at least 8 bytes remain.
    for (; (g + 2) * 3 + 2 <= length; g += 2, p += 6, o += 8) {
        const uint64_t v = LoadBigEndian64(p);
        PutPair(o, static_cast<uint32_t>(v >> 52));
        PutPair(o + 2, static_cast<uint32_t>(v >> 40) & 0xfff);
        PutPair(o + 4, static_cast<uint32_t>(v >> 28) & 0xfff);
        PutPair(o + 6, static_cast<uint32_t>(v >> 16) & 0xfff);
    }
    for (; g < groups; ++g, p += 3, o += 4) {
        const uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        PutPair(o, v >> 12);
        PutPair(o + 2, v & 0xfff);
    }
    if (rest) {
        const uint32_t v = (uint32_t{p[0]} << 16) | (rest == 2 ? uint32_t{p[1]} << 8 : 0);
        PutPair(o, v >> 12);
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
    SizeOutput(out, groups * 3 + (rest ? rest - 1 : 0));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    char* o = out.data();
    std::size_t g = 0;
    // Each group is stored as 4 bytes whose last one the next group overwrites, so this stops one
    // group early, where a byte of room past the group is still guaranteed.
    for (; g + 1 < groups; ++g, p += 4, o += 3) {
        const uint32_t v = __builtin_bswap32(Group(p) << 8);
        std::memcpy(o, &v, 4);
    }
    for (; g < groups; ++g, p += 4, o += 3) {
        const uint32_t v = Group(p);
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>(v >> 8);
        o[2] = static_cast<char>(v);
    }
    if (rest >= 2) {
        uint32_t v = kDecode.at[0][p[0]] | kDecode.at[1][p[1]];
        if (rest == 3)
            v |= kDecode.at[2][p[2]];
        o[0] = static_cast<char>(v >> 16);
        if (rest == 3)
            o[1] = static_cast<char>(v >> 8);
    }
    return out;
}
