/*
 * Hashes a file in 64 KiB blocks with OpenSSL and compares the result with a published hex digest.
 * Every failure yields an empty text, which the comparison treats as no match.
 */
#include "update/protocol/sha256_digest.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <openssl/evp.h>

std::string Sha256OfFile(const std::string& path) {
    // The owning pointers close the file and free the context on every early return.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return {};
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return {};
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        if (EVP_DigestUpdate(ctx.get(), buffer, n) != 1)
            return {};
    // fread returns 0 at the end and on an error alike; without this test a read error would give
    // the digest of only part of the file.
    if (std::ferror(file.get()))
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return {};
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: byte 0xAF gives "af".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

bool MatchesSha256(const std::string& path, const std::string& expectedHex) {
    std::string expected;
    // Drops white space anywhere in the text, not only around it.
    for (char c : expectedHex)
        if (!std::isspace(static_cast<unsigned char>(c)))
            expected += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // 32 bytes make 64 digits; any other length fails before the file is read.
    if (expected.size() != 64)
        return false;
    std::string actual = Sha256OfFile(path);
    return !actual.empty() && actual == expected;
}
