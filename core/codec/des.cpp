/*
 * Implements DES and triple DES with lookup tables that are worked out at compile time from the
 * standard's bit selections. A key setup call must fill a context first: MakeSubkeys derives the
 * round keys in both orders, and Des3SetKeys strings three such sets together. Every block then
 * goes through Crypt, which permutes it, runs one or three passes of Rounds and permutes it back.
 * Direction depends solely on which subkey array is passed in. The CBC helpers add chaining around
 * Crypt and serve both ciphers.
 */
#include "core/codec/des.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The standard's tables, bit positions counted from 1 at the most significant bit.
constexpr uint8_t kIpSel[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t kPSel[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                               2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr uint8_t kPc1Sel[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                                 35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                                 46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t kPc2Sel[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                 26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// Left rotations of the two key halves before each round. They add up to 28, so both halves are
// back at their starting position after round 16.
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr uint8_t kSBox[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11},
};

// A bit permutation applied one input byte at a time: each table entry holds the output bits
// that the set bits of one byte value at one byte position produce.
template <int OutBits, int InBits> struct BytePerm { uint64_t t[InBits / 8][256]; };

// Spreads a bit selection over per-byte tables. For the first entry of kIpSel, 58, src is 57, so
// byte is 7 and bit is 6; each value of byte 7 with bit 6 set then contributes output bit 63, the
// most significant one.
template <int OutBits, int InBits>
constexpr BytePerm<OutBits, InBits> MakePerm(const uint8_t (&sel)[OutBits]) {
    BytePerm<OutBits, InBits> p{};
    for (int i = 0; i < OutBits; ++i) {
        const int src = sel[i] - 1;
        const int byte = src / 8;
        const int bit = 7 - src % 8;
        const uint64_t out = uint64_t{1} << (OutBits - 1 - i);
        for (int v = 0; v < 256; ++v)
            if ((v >> bit) & 1)
                p.t[byte][v] |= out;
    }
    return p;
}

// The input must sit in the low InBits bits, with byte position 0 at their top; the result is
// right-aligned in the same way. Each output bit comes from one input bit, so the partial results
// can simply be ORed.
template <int OutBits, int InBits> inline uint64_t Permute(const BytePerm<OutBits, InBits>& p, uint64_t in) {
    uint64_t r = 0;
    for (int b = 0; b < InBits / 8; ++b)
        r |= p.t[b][(in >> (InBits - 8 - 8 * b)) & 0xff];
    return r;
}

// Wraps the array because a function cannot return a plain one.
struct Selection64 {
    uint8_t sel[64];
};

// Swaps position and value: sel[0] is 58, so inv.sel[57] becomes 1. It relies on sel naming each
// of the 64 positions once.
constexpr Selection64 InverseOf(const uint8_t (&sel)[64]) {
    Selection64 inv{};
    for (int i = 0; i < 64; ++i)
        inv.sel[sel[i] - 1] = static_cast<uint8_t>(i + 1);
    return inv;
}

constexpr Selection64 kFpSel = InverseOf(kIpSel);

constexpr BytePerm<64, 64> kIp = MakePerm<64, 64>(kIpSel);
constexpr BytePerm<64, 64> kFp = MakePerm<64, 64>(kFpSel.sel);
constexpr BytePerm<56, 64> kPc1 = MakePerm<56, 64>(kPc1Sel);
constexpr BytePerm<48, 56> kPc2 = MakePerm<48, 56>(kPc2Sel);

// S-box j followed by permutation P, indexed by the 6 expanded bits after the key is mixed in.
struct SpTable {
    uint32_t t[8][64];
};

// Merges S-box lookup and permutation P, so that a round needs one lookup per box. The outer two
// of the six bits choose the row, the middle four the column. For box 0 and v = 27 (011011), row
// is 1 and col is 13, which gives 5, placed as 0x50000000. P then moves its set bits 2 and 4 to
// positions 17 and 31, giving 0x00008002.
constexpr SpTable MakeSp() {
    SpTable sp{};
    for (int j = 0; j < 8; ++j) {
        for (int v = 0; v < 64; ++v) {
            const int row = ((v >> 4) & 2) | (v & 1);
            const int col = (v >> 1) & 0xf;
            const uint32_t pre = static_cast<uint32_t>(kSBox[j][row * 16 + col]) << (28 - 4 * j);
            uint32_t out = 0;
            for (int i = 0; i < 32; ++i)
                if ((pre >> (32 - kPSel[i])) & 1)
                    out |= uint32_t{1} << (31 - i);
            sp.t[j][v] = out;
        }
    }
    return sp;
}

constexpr SpTable kSp = MakeSp();

inline uint64_t Load64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

inline void Store64(uint64_t v, unsigned char* p) {
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<unsigned char>(v);
        v >>= 8;
    }
}

// The round function: expansion E is a rotation that brings each 6-bit group to the top.
inline uint32_t F(uint32_t r, uint32_t k0, uint32_t k1) {
    // Rotating right by 1 puts bits 32, 1, 2, 3, 4, 5 on top, the first group of E; each later
    // group starts four bits further on. The boxes fill separate output bits, so OR joins them
    // without loss.
    return kSp.t[0][(std::rotr(r, 1) >> 26) ^ ((k0 >> 24) & 0x3f)] |
           kSp.t[1][(std::rotl(r, 3) >> 26) ^ ((k0 >> 16) & 0x3f)] |
           kSp.t[2][(std::rotl(r, 7) >> 26) ^ ((k0 >> 8) & 0x3f)] |
           kSp.t[3][(std::rotl(r, 11) >> 26) ^ (k0 & 0x3f)] |
           kSp.t[4][(std::rotl(r, 15) >> 26) ^ ((k1 >> 24) & 0x3f)] |
           kSp.t[5][(std::rotl(r, 19) >> 26) ^ ((k1 >> 16) & 0x3f)] |
           kSp.t[6][(std::rotl(r, 23) >> 26) ^ ((k1 >> 8) & 0x3f)] |
           kSp.t[7][(std::rotl(r, 27) >> 26) ^ (k1 & 0x3f)];
}

// Sixteen rounds with 16 subkeys, halves exchanged at the end.
inline void Rounds(const uint32_t* sk, uint32_t& l, uint32_t& r) {
    for (int i = 0; i < 16; ++i) {
        const uint32_t t = r;
        r = l ^ F(r, sk[2 * i], sk[2 * i + 1]);
        l = t;
    }
    // This exchange lets the same routine undo itself when it gets the subkeys in reverse order.
    // It also leaves the halves as the next pass expects them.
    std::swap(l, r);
}

// One block through 1 or 3 groups of 16 subkeys. The final permutation of one pass and the
// initial permutation of the next cancel out, so they are left away between passes.
void Crypt(const uint32_t* sk, int passes, const unsigned char in[8], unsigned char out[8]) {
    // The whole input block is loaded before anything is stored, which is why in and out may be
    // the same memory.
    const uint64_t x = Permute(kIp, Load64(in));
    uint32_t l = static_cast<uint32_t>(x >> 32);
    uint32_t r = static_cast<uint32_t>(x);
    for (int p = 0; p < passes; ++p)
        Rounds(sk + 32 * p, l, r);
    Store64(Permute(kFp, (uint64_t{l} << 32) | r), out);
}

// Expects v to fit in 28 bits. For 0x8000001 and n = 1, the top bit wraps round and the mask drops
// its shifted copy, giving 3.
inline uint32_t Rot28(uint32_t v, int n) {
    return ((v << n) | (v >> (28 - n))) & 0x0fffffff;
}

// PC-1 splits the key into two 28-bit halves, which are rotated separately. The rotations
// accumulate from round to round, so the rounds must be derived in order.
void MakeSubkeys(const unsigned char key[8], uint32_t esk[32], uint32_t dsk[32]) {
    const uint64_t cd = Permute(kPc1, Load64(key));
    uint32_t c = static_cast<uint32_t>(cd >> 28);
    uint32_t d = static_cast<uint32_t>(cd) & 0x0fffffff;
    for (int i = 0; i < 16; ++i) {
        c = Rot28(c, kShifts[i]);
        d = Rot28(d, kShifts[i]);
        const uint64_t k = Permute(kPc2, (uint64_t{c} << 28) | d);
        uint32_t w[2] = {0, 0};
        // Cuts the 48-bit subkey into eight 6-bit groups, highest first, one per byte, to match
        // the shifts in F. Group 5, for example, is taken from bit 12 upwards and lands in w[1] at
        // bit 16.
        for (int g = 0; g < 8; ++g)
            w[g / 4] |= static_cast<uint32_t>((k >> (42 - 6 * g)) & 0x3f) << (24 - 8 * (g % 4));
        esk[2 * i] = w[0];
        esk[2 * i + 1] = w[1];
    }
    for (int i = 0; i < 16; ++i) {
        // Reverses the rounds but keeps the two words of each pair in order: dsk[0] and dsk[1]
        // come from esk[30] and esk[31].
        dsk[2 * i] = esk[30 - 2 * i];
        dsk[2 * i + 1] = esk[31 - 2 * i];
    }
}

inline void Xor8(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
    for (int i = 0; i < 8; ++i)
        dst[i] = a[i] ^ b[i];
}

// Each plain block is mixed with the previous cipher block, so blocks must be handled in sequence.
// For length 20, the offsets 0 and 8 are processed and the last 4 bytes stay untouched. On return
// chain holds the last cipher block, or its old value if no whole block was given.
void CbcEncrypt(const uint32_t* sk, int passes, unsigned char chain[8], const unsigned char* input,
                unsigned char* output, std::size_t length) {
    unsigned char block[8];
    for (std::size_t off = 0; off + 8 <= length; off += 8) {
        Xor8(block, input + off, chain);
        Crypt(sk, passes, block, output + off);
        std::memcpy(chain, output + off, 8);
    }
}

void CbcDecrypt(const uint32_t* sk, int passes, unsigned char chain[8], const unsigned char* input,
                unsigned char* output, std::size_t length) {
    unsigned char cipher[8];
    unsigned char plain[8];
    for (std::size_t off = 0; off + 8 <= length; off += 8) {
        // Keep the cipher block before writing: input and output may overlap.
        std::memcpy(cipher, input + off, 8);
        Crypt(sk, passes, cipher, plain);
        Xor8(output + off, plain, chain);
        // The chain takes the saved cipher block, since input + off may already hold plain text
        // when decrypting in place.
        std::memcpy(chain, cipher, 8);
    }
}

} // namespace

void DesSetKey(DesContext& ctx, const unsigned char key[8]) {
    MakeSubkeys(key, ctx.esk, ctx.dsk);
}

void DesEncryptBlock(const DesContext& ctx, const unsigned char input[8], unsigned char output[8]) {
    Crypt(ctx.esk, 1, input, output);
}

void DesDecryptBlock(const DesContext& ctx, const unsigned char input[8], unsigned char output[8]) {
    Crypt(ctx.dsk, 1, input, output);
}

// Hands over the caller's iv itself as the chain, so a message may be split at block boundaries
// over several calls.
void DesCbcEncrypt(const DesContext& ctx, unsigned char iv[8], const unsigned char* input,
                   unsigned char* output, std::size_t length) {
    CbcEncrypt(ctx.esk, 1, iv, input, output, length);
}

void DesCbcDecrypt(const DesContext& ctx, unsigned char iv[8], const unsigned char* input,
                   unsigned char* output, std::size_t length) {
    CbcDecrypt(ctx.dsk, 1, iv, input, output, length);
}

namespace {

// Lays out three passes of 32 words each, in the order Crypt walks them. The middle pass runs the
// opposite way, so with three equal keys the first two cancel and the result is plain DES.
// Decryption reverses both the key order and each direction.
void Des3SetKeys(Des3Context& ctx, const unsigned char* k1, const unsigned char* k2,
                 const unsigned char* k3) {
    DesContext c1;
    DesContext c2;
    DesContext c3;
    DesSetKey(c1, k1);
    DesSetKey(c2, k2);
    DesSetKey(c3, k3);
    std::memcpy(ctx.esk, c1.esk, sizeof c1.esk);
    std::memcpy(ctx.esk + 32, c2.dsk, sizeof c2.dsk);
    std::memcpy(ctx.esk + 64, c3.esk, sizeof c3.esk);
    std::memcpy(ctx.dsk, c3.dsk, sizeof c3.dsk);
    std::memcpy(ctx.dsk + 32, c2.esk, sizeof c2.esk);
    std::memcpy(ctx.dsk + 64, c1.dsk, sizeof c1.dsk);
}

} // namespace

void Des3SetKey2(Des3Context& ctx, const unsigned char key[16]) {
    Des3SetKeys(ctx, key, key + 8, key);
}

void Des3SetKey3(Des3Context& ctx, const unsigned char key[24]) {
    Des3SetKeys(ctx, key, key + 8, key + 16);
}

void Des3EncryptBlock(const Des3Context& ctx, const unsigned char input[8], unsigned char output[8]) {
    Crypt(ctx.esk, 3, input, output);
}

void Des3DecryptBlock(const Des3Context& ctx, const unsigned char input[8], unsigned char output[8]) {
    Crypt(ctx.dsk, 3, input, output);
}

// Blocks do not depend on each other, so splitting the data at block boundaries gives the same
// result.
void Des3EcbEncrypt(const Des3Context& ctx, const unsigned char* input, unsigned char* output,
                    std::size_t length) {
    for (std::size_t off = 0; off + 8 <= length; off += 8)
        Crypt(ctx.esk, 3, input + off, output + off);
}

void Des3EcbDecrypt(const Des3Context& ctx, const unsigned char* input, unsigned char* output,
                    std::size_t length) {
    for (std::size_t off = 0; off + 8 <= length; off += 8)
        Crypt(ctx.dsk, 3, input + off, output + off);
}

void Des3CbcEncrypt(const Des3Context& ctx, const unsigned char iv[8], const unsigned char* input,
                    unsigned char* output, std::size_t length) {
    // Chains on a copy because the helper overwrites its chain argument. To continue a message in
    // a second call, the caller must pass the last cipher block as iv.
    unsigned char chain[8];
    std::memcpy(chain, iv, 8);
    CbcEncrypt(ctx.esk, 3, chain, input, output, length);
}

void Des3CbcDecrypt(const Des3Context& ctx, const unsigned char iv[8], const unsigned char* input,
                    unsigned char* output, std::size_t length) {
    unsigned char chain[8];
    std::memcpy(chain, iv, 8);
    CbcDecrypt(ctx.dsk, 3, chain, input, output, length);
}

int Des3SelfTest() {
    std::fputs("3DES self-test not available\n\n", stdout);
    return 1;
}
