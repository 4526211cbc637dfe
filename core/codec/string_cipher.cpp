/*
 * Enciphers text to a single base64 line and back. The exported C functions and the Str_ functions
 * all end in Encipher or Decipher, so both families produce and accept the same cipher text. They
 * differ in ownership: the C functions hand out heap copies made by NewText, which the caller
 * gives back through Release, while the Str_ forms return or assign strings.
 */
#include "core/codec/string_cipher.h"

#include "core/codec/base64.h"
#include "core/codec/cipher_keys.h"
#include "core/codec/des.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr unsigned char kPad = 0x07;

std::string Encipher(const char* text) {
    const std::size_t n = text != nullptr ? std::strlen(text) : 0;
    // There is at least one pad byte: 5 characters grow to 8, and 8 grow to 16. Decipher relies on
    // the pad to find the end of the text.
    const std::size_t padded = n + (8 - n % 8);
    std::string buffer(padded, static_cast<char>(kPad));
    if (n > 0)
        std::memcpy(buffer.data(), text, n);

    const CipherKeys::StringKey key = CipherKeys::GetStringKey();
    Des3Context ctx;
    Des3SetKey3(ctx, key.data());
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    // Enciphers in place; ECB needs the whole blocks that the padding guarantees.
    Des3EcbEncrypt(ctx, bytes, bytes, padded);

    std::string out = base64_encode(bytes, static_cast<unsigned int>(padded));
    for (char& c : out) {
        if (c == '+')
            c = '@';
        else if (c == '/')
            c = '$';
    }
    return out;
}

// The plain text up to its first byte 0 or 0x07.
std::string Decipher(const char* cipher) {
    std::string text = cipher != nullptr ? cipher : "";
    for (char& c : text) {
        if (c == '@')
            c = '+';
        else if (c == '$')
            c = '/';
    }
    std::string data = base64_decode(text);
    if (data.empty())
        return {};

    const CipherKeys::StringKey key = CipherKeys::GetStringKey();
    Des3Context ctx;
    Des3SetKey3(ctx, key.data());
    // Only whole blocks have a meaning; the bytes of a trailing partial block (malformed cipher
    // text) become 0 and so end the text there.
    std::string plain(data.size(), '\0');
    Des3EcbDecrypt(ctx, reinterpret_cast<const unsigned char*>(data.data()),
                   reinterpret_cast<unsigned char*>(plain.data()), data.size());
    const auto end = std::find_if(plain.begin(), plain.end(),
                                  [](char c) { return c == '\0' || static_cast<unsigned char>(c) == kPad; });
    plain.erase(end, plain.end());
    return plain;
}

// Allocates with new[] to match the delete[] in Release; the extra byte copies the closing NUL.
char* NewText(const std::string& s) {
    char* out = new char[s.size() + 1];
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

std::string DecimalText(int32_t value) {
    // The longest value, "-2147483648", takes 11 characters. to_chars writes no NUL, so the length
    // comes from res.ptr.
    char digits[16];
    const auto res = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, res.ptr);
}

} // namespace

extern "C" {

char* DesEncrypt(const char* text) {
    return NewText(Encipher(text));
}

char* DesDecrypt(const char* cipher) {
    return NewText(Decipher(cipher));
}

char* DesEncryptLong(int32_t value) {
    return NewText(Encipher(DecimalText(value).c_str()));
}

bool DesDecryptLong(const char* cipher, int32_t* value) {
    char* plain = DesDecrypt(cipher);
    int64_t result = 0;
    bool ok = true;
    for (const char* p = plain; *p != '\0'; ++p) {
        // A run of digits beyond the 32-bit range is no value this cipher ever wrote.
        if (*p < '0' || *p > '9' || (result = result * 10 + (*p - '0')) > INT32_MAX) {
            ok = false;
            break;
        }
    }
    Release(plain);
    // A null value pointer is allowed and makes the call a mere check.
    if (ok && value != nullptr)
        *value = static_cast<int32_t>(result);
    return ok;
}

void Release(char* text) {
    delete[] text;
}
}

std::string Str_DesEncrypt(const std::string& text) {
    return Encipher(text.c_str());
}

std::string Str_DesDecrypt(const std::string& cipher) {
    return Decipher(cipher.c_str());
}

std::string Str_DesEncryptLong(int32_t value) {
    return Encipher(DecimalText(value).c_str());
}

// The same string may be passed as out and in, because the result is complete before it is
// assigned.
void Str_DesEncrypt(std::string& out, const std::string& in) {
    out = Encipher(in.c_str());
}

void Str_DesDecrypt(std::string& out, const std::string& in) {
    out = Decipher(in.c_str());
}
