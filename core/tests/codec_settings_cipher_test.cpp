/*
 * Checks the two ciphers behind OVDes, the letter-and-digit scramble for stored settings and DES
 * in CBC mode for raw blocks, together with the CipherKeys store both draw on. Fixed expected
 * values pin the stored format, while round trips and malformed input probe its edges. The keys
 * are static state shared by the whole process, so a test that sets its own must not pass them on
 * to the next one.
 */
#include "core/codec/cipher_keys.h"
#include "core/codec/ov_des.h"
#include "testing/hex_vectors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using vexa::test::ToHex;

class CodecSettingsCipher : public testing::Test {
protected:
    // Runs after a failed assertion too, so keys set halfway through a test cannot change the
    // cipher texts the next one expects.
    void TearDown() override { CipherKeys::ResetDefaults(); }
};

TEST_F(CodecSettingsCipher, StoredFormOfTheBuiltInScrambleStaysFixed) {
    // Stored settings and device records hold these; computed independently by a short script
    // that builds the record (length byte 48 + n, text, filler "b6e1a9d4" under 10 characters),
    // swaps even positions i < m / 2 with m - 1 - i and maps letters and digits through the
    // default substitutions of CipherKeys.
    const std::pair<const char*, const char*> cases[] = {
        {"", "326B3370386C377335"},
        {"a", "326C333738706C6B7338"},
        {"proxy", "326533633869376B706D6C777330"},
        {"Secret#2026", "3757356F237071773470343B"},
    };
    for (const auto& [plain, stored] : cases) {
        EXPECT_EQ(OVDes::SimpleEncrypt(plain), stored) << plain;
        EXPECT_EQ(OVDes::SimpleDecrypt(stored), plain) << stored;
    }
}

TEST_F(CodecSettingsCipher, StoredLengthFollowsTheTextLength) {
    struct Case {
        std::size_t n;
        std::size_t digits;
    };
    // The digits are two per record byte. A text of 9 gives 1 + 9 + 8 filler = 18 bytes, so 36
    // digits; at 10 the filler drops out and 11 bytes give 22. 127 is the longest text taken;
    // beyond it the result is empty instead of cut.
    const Case cases[] = {{0, 18}, {1, 20}, {9, 36}, {10, 22}, {64, 130}, {127, 256}, {128, 0}, {300, 0}};
    for (const Case& c : cases) {
        const std::string text(c.n, 'x');
        const std::string stored = OVDes::SimpleEncrypt(text.c_str());
        EXPECT_EQ(stored.size(), c.digits) << c.n;
        EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    EXPECT_EQ(OVDes::SimpleEncrypt(nullptr), "");
}

TEST_F(CodecSettingsCipher, RoundTripsEveryByteAndLength) {
    for (std::size_t n = 0; n <= 127; ++n) {
        // The bytes start at 1 because SimpleEncrypt takes a C string, which a zero byte would end
        // early.
        std::string text;
        for (std::size_t i = 0; i < n; ++i)
            text.push_back(static_cast<char>(1 + (i * 71 + n * 13) % 255)); // 0x01 to 0xFF
        const std::string stored = OVDes::SimpleEncrypt(text.c_str());
        ASSERT_EQ(OVDes::SimpleDecrypt(stored.c_str()), text) << n;
    }
}

TEST_F(CodecSettingsCipher, PlainValuesPassThroughDecrypt) {
    struct Case {
        const char* given;
        const char* result;
        const char* why;
    };
    // Input that cannot be a stored form comes back unchanged, so settings saved in plain text
    // stay readable. For "FF" the byte is 255, and 255 - 48 = 207 exceeds the longest text of 127.
    const Case cases[] = {
        {"secret", "secret", "lowercase is no stored form"},
        {"PASS WORD", "PASS WORD", "a space is no stored form"},
        {"ABC-1", "ABC-1", "punctuation"},
        {"", "", "empty"},
        {"FF", "FF", "first byte 0xFF is no valid length"},
        {"GG", "GG", "capitals that are no hex give 0: no valid length"},
        {"30", "", "a never-enciphered hex value still decodes: '0' becomes length 5, no bytes follow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OVDes::SimpleDecrypt(c.given), c.result) << c.why;
    EXPECT_EQ(OVDes::SimpleDecrypt(nullptr), "");
    // Longer than any stored form: read up to the work buffer, no further.
    const std::string huge(2000, '7');
    EXPECT_LE(OVDes::SimpleDecrypt(huge.c_str()).size(), 127u);
}

TEST_F(CodecSettingsCipher, RevertStrIsItsOwnInverse) {
    const char* texts[] = {"", "a", "Z", "5", "ab", "hello World 42!", "\x80\xff\x7f mixed 0x07 \x01"};
    for (const char* t : texts) {
        std::string s = t;
        OVDes::RevertStr(s.data());
        // A single character has no partner to swap with and an empty text nothing to change, so a
        // difference is demanded from two characters on.
        if (s.size() > 1) {
            EXPECT_NE(s, t);
        }
        OVDes::RevertStr(s.data());
        EXPECT_EQ(s, t);
    }
    // On one character only the substitution acts; other bytes stay.
    std::string one = "a";
    OVDes::RevertStr(one.data());
    EXPECT_EQ(one, "l");
    // Two characters swap position 0 with position 1, and neither byte is a letter or digit, so
    // the order changes and the values do not.
    std::string odd = "#\xe9";
    OVDes::RevertStr(odd.data());
    EXPECT_EQ(odd, "\xe9#");
    OVDes::RevertStr(nullptr);
}

TEST_F(CodecSettingsCipher, DesCbcMatchesOpenSsl) {
    // The built-in key "Qw3rTz8\0" and initial vector "5193827\0":
    //   printf 'password' | openssl enc -provider legacy -provider default -des-cbc
    //   -K 51773372547A3800 -iv 3531393338323700 -nopad | xxd -p -u
    char out[8];
    OVDes::Encrypt("password", out, 8);
    EXPECT_EQ(ToHex(reinterpret_cast<unsigned char*>(out), 8), "A86FD774C7DE7327");

    // Every call starts from the initial vector again.
    char plain[256];
    for (int i = 0; i < 256; ++i)
        plain[i] = static_cast<char>(i);
    char cipher[256];
    char back[256];
    OVDes::Encrypt(plain, cipher, 256);
    char first[8];
    // In CBC mode the first cipher block depends on the key, the initial vector and the first
    // plain block alone. Were the chain carried over from the 256-byte call, these 8 bytes would
    // differ.
    OVDes::Encrypt(plain, first, 8);
    EXPECT_EQ(std::string(cipher, 8), std::string(first, 8));
    OVDes::Decrypt(cipher, back, 256);
    EXPECT_EQ(std::string(back, 256), std::string(plain, 256));
    OVDes::Decrypt(cipher, back, 8);
    EXPECT_EQ(std::string(back, 8), std::string(plain, 8));
}

TEST_F(CodecSettingsCipher, KeyStoreRefusesBadValuesAndAppliesGoodOnes) {
    const CipherKeys::Scramble def = CipherKeys::DefaultScramble();
    EXPECT_TRUE(CipherKeys::IsValidScramble(def));
    EXPECT_EQ(CipherKeys::GetScramble(), def);

    CipherKeys::Scramble notInvolution = def;
    // The default maps a to l and l back to a. After this swap b leads to l and l still to a, so a
    // second pass would not restore b and decoding would fail.
    std::swap(notInvolution.lower[0], notInvolution.lower[1]);
    CipherKeys::Scramble outsideAlphabet = def;
    outsideAlphabet.digits[0] = 'a';
    CipherKeys::Scramble upperFiller = def;
    upperFiller.filler = "B6E1A9D4";
    CipherKeys::Scramble shortFiller = def;
    shortFiller.filler = "b6e1";
    for (const CipherKeys::Scramble& bad : {notInvolution, outsideAlphabet, upperFiller, shortFiller})
        EXPECT_FALSE(CipherKeys::SetScramble(bad));
    EXPECT_EQ(CipherKeys::GetScramble(), def);

    const std::string before = OVDes::SimpleEncrypt("proxy");
    const CipherKeys::Scramble identity{"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                        "0123456789", "00000000"};
    ASSERT_TRUE(CipherKeys::SetScramble(identity));
    const std::string after = OVDes::SimpleEncrypt("proxy");
    EXPECT_NE(after, before);
    EXPECT_EQ(OVDes::SimpleDecrypt(after.c_str()), "proxy");

    char out[8];
    EXPECT_FALSE(CipherKeys::SetSettingsKeyHex("51773372547a38"));
    EXPECT_FALSE(CipherKeys::SetSettingsIvHex("zz31393338323700"));
    ASSERT_TRUE(CipherKeys::SetSettingsKeyHex("0E329232EA6D0D73"));
    ASSERT_TRUE(CipherKeys::SetSettingsIvHex("0000000000000000"));
    // The zero vector leaves the first block unchanged before encryption, so the CBC result can be
    // compared with a plain ECB one. The length is passed because the text starts with a zero
    // byte.
    OVDes::Encrypt("\x00\x11\x22\x33\x44\x55\x66\x77", out, 8);
    // The first block of -des-ecb -K 0E329232EA6D0D73 over 0011223344556677 (see the DES tests).
    EXPECT_EQ(ToHex(reinterpret_cast<unsigned char*>(out), 8), "9C49CFE00B2732F8");

    CipherKeys::ResetDefaults();
    EXPECT_EQ(OVDes::SimpleEncrypt("proxy"), before);
    EXPECT_EQ(ToHex(CipherKeys::GetSettingsKey().data(), 8), "51773372547A3800");
    EXPECT_EQ(ToHex(CipherKeys::GetSettingsIv().data(), 8), "3531393338323700");
}

} // namespace
