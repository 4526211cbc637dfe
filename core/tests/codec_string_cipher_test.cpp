#include "core/codec/cipher_keys.h"
#include "core/codec/string_cipher.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

struct ReleaseText {
    void operator()(char* p) const { Release(p); }
};
using Text = std::unique_ptr<char, ReleaseText>;

class CodecStringCipher : public testing::Test {
protected:
    void TearDown() override { CipherKeys::ResetDefaults(); }
};

// Expected cipher texts made with OpenSSL 3 from the built-in key, the text padded with
// p = 8 - (n mod 8) bytes 0x07:
//   K=a3f19c2e7b50d846e1c9350f7a2bd68e94c03b7f158ae2d6; n=$(printf '%s' "$T" | wc -c); p=$((8 - n % 8))
//   { printf '%s' "$T"; head -c $p /dev/zero | tr '\0' '\007'; }
//   | openssl enc -provider legacy -provider default -des-ede3 -K $K -nopad | base64 -w0 | tr '+/' '@$'
struct Known {
    const char* plain;
    const char* cipher;
};
const Known kKnown[] = {
    {"", "AqQaUaOfMyI="},
    {"a", "Le11zE4U194="},
    {"1234567", "XjLAzSq@80o="},
    {"12345678", "q$k@Mxqx0S0CpBpRo58zIg=="},
    {"42", "iOcoIY1huM0="},
    {"-7", "13$OmYAg7MM="},
    {"http://10.0.0.1/show run", "J6DN4S9O8sbdFn0GHxseGTkbJrXMZQApAqQaUaOfMyI="},
    {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Core router R1\\par}",
     "G3BF1mVspzZ$emUVq6tiz2@us@8Z7ydDLKLfy3tpdocyLkKWFjAZS4UTKJ4Cm@35g2@pK2cz3gatI7QF1cZCYM@hG316tjdz"},
    {"Gr\xc3\xb6\xc3\x9f"
     "e 5 \xe2\x80\x93 \xe6\x9d\xb1\xe4\xba\xac",
     "h@HlE7Gj7r0UreSs2M3dbTdReqg3R0UW"},
};

TEST_F(CodecStringCipher, MatchesOpenSslByteForByte) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.plain);
        EXPECT_EQ(Str_DesEncrypt(std::string(k.plain)), k.cipher);
        EXPECT_EQ(Str_DesDecrypt(std::string(k.cipher)), k.plain);
        Text c(DesEncrypt(k.plain));
        EXPECT_STREQ(c.get(), k.cipher);
        Text p(DesDecrypt(k.cipher));
        EXPECT_STREQ(p.get(), k.plain);
        std::string out = "old";
        Str_DesEncrypt(out, std::string(k.plain));
        EXPECT_EQ(out, k.cipher);
        Str_DesDecrypt(out, std::string(k.cipher));
        EXPECT_EQ(out, k.plain);
    }
    // Equal 8-byte blocks give equal cipher blocks: the pad block of an empty text ends the
    // 24-byte text above.
    Text empty(DesEncrypt(nullptr));
    EXPECT_STREQ(empty.get(), "AqQaUaOfMyI=");
}

TEST_F(CodecStringCipher, RoundTripsEveryLengthInPrintableForm) {
    bool sawAt = false;
    bool sawDollar = false;
    for (int n = 0; n <= 70; ++n) {
        std::string plain;
        for (int i = 0; i < n; ++i)
            plain.push_back(static_cast<char>(1 + (i * 37 + n) % 255)); // every byte but 0...
        for (char& c : plain)
            if (c == '\x07')
                c = '\x08'; // ...and 0x07, which ends the text
        const std::string cipher = Str_DesEncrypt(plain);
        SCOPED_TRACE(n);
        const std::size_t padded = n + (8 - n % 8);
        ASSERT_EQ(cipher.size(), 4 * ((padded + 2) / 3));
        ASSERT_EQ(
            cipher.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@$="),
            std::string::npos);
        EXPECT_EQ(cipher.size() - cipher.find_last_not_of('=') - 1, (3 - padded % 3) % 3);
        sawAt |= cipher.find('@') != std::string::npos;
        sawDollar |= cipher.find('$') != std::string::npos;
        ASSERT_EQ(Str_DesDecrypt(cipher), plain);
    }
    EXPECT_TRUE(sawAt);
    EXPECT_TRUE(sawDollar);
    // A text of exactly one block gets a whole pad block.
    const std::string eight = Str_DesEncrypt(std::string("abcdefgh"));
    EXPECT_EQ(eight.size(), 24u);
    EXPECT_EQ(eight.substr(22), "==");
}

TEST_F(CodecStringCipher, TextsEndAtNulAndAtTheByte07) {
    EXPECT_EQ(Str_DesEncrypt(std::string("ab\0cd", 5)), Str_DesEncrypt(std::string("ab")));
    EXPECT_EQ(Str_DesDecrypt(Str_DesEncrypt(std::string("ab\x07"
                                                        "cd"))),
              "ab");
}

TEST_F(CodecStringCipher, MalformedCipherTextGivesATerminatedText) {
    struct Case {
        std::string cipher;
        std::string plain;
    };
    const std::string ten = Str_DesEncrypt(std::string("abcdefghij")); // 16 bytes
    const Case cases[] = {
        {"", ""},
        {"=", ""},
        {"A", ""},
        {"AqQaUaO", ""},                            // 5 bytes: no whole block
        {ten.substr(0, 22) + "AAAA", "abcdefghij"}, // 19 bytes: trailing partial block ignored
        {ten + "garbage", "abcdefghij"},            // nothing after the first '=' is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cipher);
        EXPECT_EQ(Str_DesDecrypt(c.cipher), c.plain);
        Text p(DesDecrypt(c.cipher.c_str()));
        EXPECT_STREQ(p.get(), c.plain.c_str());
    }
    // Cipher text from another key gives meaningless bytes but no failure.
    EXPECT_LE(Str_DesDecrypt("AAAAAAAAAAAA").size(), 8u);
}

TEST_F(CodecStringCipher, NumbersRoundTripOnlyAsDigitRuns) {
    for (int32_t v : {0, 42, 7, std::numeric_limits<int32_t>::max()}) {
        Text c(DesEncryptLong(v));
        EXPECT_EQ(Str_DesEncryptLong(v), c.get());
        int32_t back = -1;
        EXPECT_TRUE(DesDecryptLong(c.get(), &back)) << v;
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(Str_DesEncryptLong(42), "iOcoIY1huM0=");
    EXPECT_EQ(Str_DesEncryptLong(-7), "13$OmYAg7MM=");

    struct Case {
        std::string plain;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"", true, 0},
        {"007", true, 7},
        {"-7", false, 99},                      // '-' is no digit
        {std::to_string(INT32_MIN), false, 99}, // so no negative number comes back
        {"2147483648", false, 99},              // beyond the 32-bit range
        {"99999999999999999999", false, 99},
        {"12a", false, 99},
    };
    for (const Case& c : cases) {
        int32_t value = 99;
        EXPECT_EQ(DesDecryptLong(Str_DesEncrypt(c.plain).c_str(), &value), c.ok) << c.plain;
        EXPECT_EQ(value, c.value) << c.plain;
    }
    Release(nullptr);
}

TEST_F(CodecStringCipher, KeyComesFromTheKeyStore) {
    const std::string before = Str_DesEncrypt(std::string("comment"));
    EXPECT_FALSE(CipherKeys::SetStringKeyHex("a3f1"));
    EXPECT_FALSE(CipherKeys::SetStringKeyHex(std::string(48, 'g')));
    EXPECT_EQ(Str_DesEncrypt(std::string("comment")), before);

    ASSERT_TRUE(CipherKeys::SetStringKeyHex("000102030405060708090A0B0C0D0E0F1011121314151617"));
    const std::string after = Str_DesEncrypt(std::string("comment"));
    EXPECT_NE(after, before);
    EXPECT_EQ(Str_DesDecrypt(after), "comment");
    // Mixed-case hex digits are accepted.
    ASSERT_TRUE(CipherKeys::SetStringKeyHex("A3F19C2E7B50D846e1c9350f7a2bd68e94c03b7f158ae2d6"));
    EXPECT_EQ(Str_DesEncrypt(std::string("comment")), before);
}

} // namespace
