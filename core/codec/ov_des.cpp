/*
 * Scrambles short texts into hexadecimal and back, and runs DES in CBC mode over buffers.
 * SimpleEncrypt builds a zero-filled record, passes it through Revert and writes it as hex;
 * SimpleDecrypt walks the same steps backwards, with the same Revert call undoing the first.
 * Encrypt and Decrypt are a separate path through Cbc and share nothing with the text forms but
 * CipherKeys.
 */
#include "core/codec/ov_des.h"

#include "core/codec/cipher_keys.h"
#include "core/codec/des.h"
#include "platform/os/hex_digits.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kWorkSize = 256;
constexpr std::size_t kMaxText = 127;
constexpr std::size_t kFillerBelow = 10;

void Revert(unsigned char* text, const CipherKeys::Scramble& s) {
    const std::size_t m = std::strlen(reinterpret_cast<const char*>(text));
    // With m = 6 this swaps 0 with 5 and 2 with 3, while 1 and 4 stay. Substitution ignores
    // positions, so a second run restores the text as long as the tables map their characters in
    // pairs.
    for (std::size_t i = 0; i < m / 2; i += 2)
        std::swap(text[i], text[m - 1 - i]);
    for (std::size_t i = 0; i < m; ++i) {
        const unsigned char c = text[i];
        if (c >= 'a' && c <= 'z')
            text[i] = static_cast<unsigned char>(s.lower[c - 'a']);
        else if (c >= 'A' && c <= 'Z')
            text[i] = static_cast<unsigned char>(s.upper[c - 'A']);
        else if (c >= '0' && c <= '9')
            text[i] = static_cast<unsigned char>(s.digits[c - '0']);
    }
}

void Cbc(const char* input, char* output, int length, bool encrypt) {
    if (input == nullptr || output == nullptr || length <= 0)
        return;
    const CipherKeys::DesBlock key = CipherKeys::GetSettingsKey();
    // A local copy, so each call starts its chain from the same vector and no state passes between
    // calls.
    CipherKeys::DesBlock iv = CipherKeys::GetSettingsIv();
    DesContext ctx;
    DesSetKey(ctx, key.data());
    const auto* in = reinterpret_cast<const unsigned char*>(input);
    auto* out = reinterpret_cast<unsigned char*>(output);
    if (encrypt)
        DesCbcEncrypt(ctx, iv.data(), in, out, static_cast<std::size_t>(length));
    else
        DesCbcDecrypt(ctx, iv.data(), in, out, static_cast<std::size_t>(length));
}

} // namespace

void OVDes::RevertStr(char* text) {
    if (text != nullptr)
        Revert(reinterpret_cast<unsigned char*>(text), CipherKeys::GetScramble());
}

std::string OVDes::SimpleEncrypt(const char* text) {
    if (text == nullptr)
        return {};
    const std::size_t n = std::strlen(text);
    if (n > kMaxText)
        return {};
    const CipherKeys::Scramble scramble = CipherKeys::GetScramble();
    unsigned char record[kWorkSize] = {};
    // The length is one character counted from '0': 5 gives '5', 10 gives ':', and 127 gives 175,
    // which still fits a byte.
    record[0] = static_cast<unsigned char>('0' + n);
    std::memcpy(record + 1, text, n);
    // SimpleDecrypt reads no further than the length character says, so the filler drops out
    // there.
    if (n < kFillerBelow)
        std::memcpy(record + 1 + n, scramble.filler.data(), 8);
    Revert(record, scramble);

    std::string out;
    for (const unsigned char* p = record; *p != 0; ++p)
        vexa::os::AppendHexByte(out, *p);
    return out;
}

std::string OVDes::SimpleDecrypt(const char* text) {
    if (text == nullptr)
        return {};
    const std::size_t size = std::strlen(text);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return text;
    }
    // The last byte of the work buffer stays 0: a text longer than any stored form is cut there.
    unsigned char bytes[kWorkSize] = {};
    std::size_t count = 0;
    for (std::size_t i = 0; i < size && count < kWorkSize - 1; i += 2, ++count) {
        const int hi = vexa::os::HexDigitValue(text[i]);
        // A lone last digit stands for its own value: "41F" gives 0x41 and 0x0F.
        if (i + 1 == size) {
            bytes[count] = static_cast<unsigned char>(hi < 0 ? 0 : hi);
            continue;
        }
        const int lo = vexa::os::HexDigitValue(text[i + 1]);
        // A pair that is not hexadecimal becomes 0, which ends the string Revert sees.
        bytes[count] = static_cast<unsigned char>(hi < 0 || lo < 0 ? 0 : hi * 16 + lo);
    }
    Revert(bytes, CipherKeys::GetScramble());

    const int n = static_cast<int>(bytes[0]) - '0';
    // For the plain value "HELLO" the first pair is not hexadecimal, bytes[0] is 0 and n is -48,
    // so the text returns as it came.
    if (n < 0 || n > static_cast<int>(kMaxText))
        return text;
    std::string out;
    for (int i = 1; i <= n && bytes[i] != 0; ++i)
        out.push_back(static_cast<char>(bytes[i]));
    return out;
}

void OVDes::Encrypt(const char* input, char* output, int length) {
    Cbc(input, output, length, true);
}

void OVDes::Decrypt(const char* input, char* output, int length) {
    Cbc(input, output, length, false);
}
