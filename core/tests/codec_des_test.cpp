/*
 * Checks single and triple DES, in ECB and CBC mode, against published vectors and fixed expected
 * values. Small helpers turn hex into bytes, key a context, run the cipher and return hex, so the
 * tables can be compared as text. A context must be keyed before it is used. In CBC mode the
 * single DES calls move the caller's IV on, while the triple DES calls leave it alone. The
 * remaining tests cover keying options, incomplete blocks and the self-test.
 */
#include "core/codec/des.h"
#include "testing/hex_vectors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <cstring>

namespace {

using vexa::test::HexBytes;
using vexa::test::ToHex;

// ECB is built here from single block calls, 8 bytes at a time. The data must be a multiple of 16
// hex digits, because a partial last block would be read past its end. With encrypt false, plain
// holds the cipher text.
std::string DesEcb(std::string_view key, std::string_view plain, bool encrypt = true) {
    DesContext ctx;
    // The key bytes are a temporary that is gone after this statement, so the context has to hold
    // all it needs by then.
    DesSetKey(ctx, HexBytes(key).data());
    std::vector<unsigned char> in = HexBytes(plain);
    std::vector<unsigned char> out(in.size());
    for (std::size_t off = 0; off < in.size(); off += 8) {
        if (encrypt)
            DesEncryptBlock(ctx, in.data() + off, out.data() + off);
        else
            DesDecryptBlock(ctx, in.data() + off, out.data() + off);
    }
    return ToHex(out);
}

// The key length picks the variant: 32 hex digits (16 bytes) mean two keys, and anything else is
// taken as three keys, so it must be 48 digits. The whole data goes through in one call.
std::string Des3Ecb(std::string_view key, std::string_view data, bool encrypt = true) {
    Des3Context ctx;
    const std::vector<unsigned char> k = HexBytes(key);
    if (k.size() == 16)
        Des3SetKey2(ctx, k.data());
    else
        Des3SetKey3(ctx, k.data());
    std::vector<unsigned char> in = HexBytes(data);
    std::vector<unsigned char> out(in.size());
    if (encrypt)
        Des3EcbEncrypt(ctx, in.data(), out.data(), in.size());
    else
        Des3EcbDecrypt(ctx, in.data(), out.data(), in.size());
    return ToHex(out);
}

// Published known-answer vectors of the DES standard.
struct Kat {
    const char* key;
    const char* plain;
    const char* cipher;
    // Shown only in the trace of a failure, to tell which vector broke.
    const char* source;
};

// The comparison is on text, so the digits A to F must be upper case, as ToHex returns them.
const Kat kDesKats[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405", "worked example of the standard"},
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815", "FIPS 81 appendix B, \"Now is t\""},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900", "SP 800-17 variable plaintext, round 1"},
    {"0101010101010101", "4000000000000000", "DD7F121CA5015619", "SP 800-17 variable plaintext, round 2"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D", "SP 800-17 variable key, round 1"},
};

TEST(CodecDes, PassesPublishedKnownAnswers) {
    for (const Kat& k : kDesKats) {
        SCOPED_TRACE(k.source);
        EXPECT_EQ(DesEcb(k.key, k.plain), k.cipher);
        // Decrypting starts from the expected cipher text and not from the result above, so a
        // fault in one direction cannot hide one in the other.
        EXPECT_EQ(DesEcb(k.key, k.cipher, false), k.plain);
    }
}

TEST(CodecDes, TripleDesPassesPublishedExample) {
    // SP 800-67 appendix B: three-key TDEA ECB on "The qufck brown fox jump".
    const std::string plain = ToHex(reinterpret_cast<const unsigned char*>("The qufck brown fox jump"), 24);
    // 48 digits are 24 bytes, so the helper takes the three-key route.
    const char* key = "0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123";
    const char* cipher = "A826FD8CE53B855FCCE21C8112256FE668D5C05DD9B6B900";
    EXPECT_EQ(Des3Ecb(key, plain), cipher);
    EXPECT_EQ(Des3Ecb(key, cipher, false), plain);
}

// Expected values made with OpenSSL 3 on the same key, data and mode:
//   echo $DATA | xxd -r -p | openssl enc -provider legacy -provider default -<mode> -K <key> [-iv <iv>]
//   -nopad | xxd -p -u -c 64
const char* const kData = "00112233445566778899AABBCCDDEEFF0123456789ABCDEFFEDCBA9876543210";
// 16 digits are one 8-byte key; the length is what sends a table row to single DES.
const char* const kKey1 = "0E329232EA6D0D73";
const char* const kKey2 = "0123456789ABCDEFFEDCBA9876543210";
// The first 16 bytes equal kKey2 and the last 8 differ from its first 8, so a setup that ignored
// the third key would give the two-key result and fail.
const char* const kKey3 = "0123456789ABCDEFFEDCBA987654321089ABCDEF01234567";
const char* const kIv = "1234567890ABCDEF";

TEST(CodecDes, EcbMatchesOpenSsl) {
    struct Case {
        const char* mode;
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"-des-ecb", kKey1, "9C49CFE00B2732F897C71454F006E84031AA59FEB64386A6EA825383039557E1"},
        {"-des-ede (two keys)", kKey2, "31A7364CAC91CA39C0489F69BEC54FA21A4D672DCA6CB3351FD1B02B237AF9AE"},
        {"-des-ede3 (three keys)", kKey3, "41153ED6AC30654B715E4D2472AE73EF691747FD88B6D228E7FAA57300B2FD22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // strlen counts hex digits, so 16 stands for an 8-byte key.
        if (std::strlen(c.key) == 16) {
            EXPECT_EQ(DesEcb(c.key, kData), c.cipher);
            EXPECT_EQ(DesEcb(c.key, c.cipher, false), kData);
        } else {
            EXPECT_EQ(Des3Ecb(c.key, kData), c.cipher);
            EXPECT_EQ(Des3Ecb(c.key, c.cipher, false), kData);
        }
    }
}

TEST(CodecDes, CbcMatchesOpenSslAndChainsAsDocumented) {
    const std::vector<unsigned char> plain = HexBytes(kData);
    // This buffer is used for single and triple DES in turn, and each encryption overwrites what
    // the decryption before it left.
    std::vector<unsigned char> out(plain.size());

    // -des-cbc -K 0E329232EA6D0D73 -iv 1234567890ABCDEF
    const char* desCipher = "A90A09E446CDAEE5E640605D2076336B782D831F5FEC3B55DA6688C07AACA9D6";
    DesContext des;
    DesSetKey(des, HexBytes(kKey1).data());
    std::vector<unsigned char> iv = HexBytes(kIv);
    // The IV is passed as a changeable buffer, which lets a long message be encrypted in several
    // calls, each one carrying on from the last.
    DesCbcEncrypt(des, iv.data(), plain.data(), out.data(), out.size());
    EXPECT_EQ(ToHex(out), desCipher);
    // The text has 64 digits, so position 48 starts the final 16, which are one block.
    EXPECT_EQ(ToHex(iv), std::string(desCipher).substr(48)); // the last cipher block
    // The encryption has changed the IV, so it must be set back. Decrypting with the changed one
    // would spoil the first block.
    iv = HexBytes(kIv);
    // Each cipher block is needed again to decode the one after it, so decrypting in place works
    // only if it is kept before being overwritten.
    DesCbcDecrypt(des, iv.data(), out.data(), out.data(), out.size()); // in place
    EXPECT_EQ(ToHex(out), kData);
    EXPECT_EQ(ToHex(iv), std::string(desCipher).substr(48));

    // -des-ede-cbc and -des-ede3-cbc, same iv
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {kKey2, "C47BC6E91A9D566F649D750BCE1CE988D93EF4F1057E2BE4FDCBA032B549C478"},
        {kKey3, "DF1C83924E00A5182234BFD6B27D2DD7956370AE1F8A215AA1AFCFE07CDF309A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Des3Context ctx;
        const std::vector<unsigned char> k = HexBytes(c.key);
        k.size() == 16 ? Des3SetKey2(ctx, k.data()) : Des3SetKey3(ctx, k.data());
        // The vector is const, so these calls can take the IV only as input, and the same one
        // serves both directions without a reset.
        const std::vector<unsigned char> iv3 = HexBytes(kIv);
        Des3CbcEncrypt(ctx, iv3.data(), plain.data(), out.data(), out.size());
        EXPECT_EQ(ToHex(out), c.cipher);
        EXPECT_EQ(ToHex(iv3), kIv); // chained on a copy
        Des3CbcDecrypt(ctx, iv3.data(), out.data(), out.data(), out.size());
        EXPECT_EQ(ToHex(out), kData);
        EXPECT_EQ(ToHex(iv3), kIv);
    }
}

TEST(CodecDes, KeyingOptionsAgree) {
    // Triple DES encrypts with K1, decrypts with K2 and encrypts with K3. When K1 equals K2 the
    // first two steps cancel out, which leaves a single encryption.
    const std::string k1 = "0123456789ABCDEF";
    const std::string k2 = "FEDCBA9876543210";
    // Three equal keys collapse to single DES; two keys equal three keys with K3 = K1.
    EXPECT_EQ(Des3Ecb(k1 + k1 + k1, kData), DesEcb(k1, kData));
    EXPECT_EQ(Des3Ecb(k1 + k2, kData), Des3Ecb(k1 + k2 + k1, kData));
    // Parity bits (the low bit of each key byte) do not count.
    EXPECT_EQ(DesEcb("0022446688AACCEE", kData), DesEcb("0123456789ABCDEF", kData));
    // 0x01 and 0x00, or 0x23 and 0x22, differ in the low bit alone. Here only the first key has
    // its parity changed.
    EXPECT_EQ(Des3Ecb("0022446688AACCEE" + k2 + k2, kData), Des3Ecb(k1 + k2 + k2, kData));
}

TEST(CodecDes, CbcWithZeroIvStartsLikeEcbAndEqualBlocksRepeatInEcb) {
    // The same 8 bytes four times over, so any difference between output blocks comes from the
    // mode and not from the data.
    const std::vector<unsigned char> plain =
        HexBytes("4142434445464748414243444546474841424344454647484142434445464748");
    DesContext des;
    DesSetKey(des, HexBytes(kKey1).data());
    // Not const, because the CBC call below stores its last cipher block here.
    unsigned char zero[8] = {};
    std::vector<unsigned char> cbc(plain.size());
    DesCbcEncrypt(des, zero, plain.data(), cbc.data(), plain.size());
    unsigned char first[8];
    DesEncryptBlock(des, plain.data(), first);
    // XOR with zero changes nothing, so the first CBC block equals a plain block encryption.
    EXPECT_EQ(ToHex(cbc.data(), 8), ToHex(first, 8));
    // The second block is mixed with the first cipher block before it is encrypted, so equal input
    // no longer gives equal output.
    EXPECT_NE(ToHex(cbc.data(), 8), ToHex(cbc.data() + 8, 8));

    Des3Context ctx;
    Des3SetKey3(ctx, HexBytes(kKey3).data());
    std::vector<unsigned char> ecb(plain.size());
    Des3EcbEncrypt(ctx, plain.data(), ecb.data(), plain.size());
    // Starts at the second block, as the first is the one the others are compared with.
    for (std::size_t off = 8; off < ecb.size(); off += 8)
        EXPECT_EQ(ToHex(ecb.data() + off, 8), ToHex(ecb.data(), 8));
}

TEST(CodecDes, ProcessesOnlyWholeBlocks) {
    Des3Context ctx;
    Des3SetKey3(ctx, HexBytes(kKey3).data());
    DesContext des;
    DesSetKey(des, HexBytes(kKey1).data());
    const std::vector<unsigned char> plain = HexBytes(kData);
    // A length of 0 leaves the output alone; a trailing partial block is not touched either.
    for (std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{13}}) {
        SCOPED_TRACE(length);
        // 0xAA marks bytes that were not written; a call that rounded the length up to a full
        // block would replace some of them.
        std::vector<unsigned char> out(plain.size(), 0xAA);
        Des3EcbEncrypt(ctx, plain.data(), out.data(), length);
        Des3CbcEncrypt(ctx, HexBytes(kIv).data(), plain.data(), out.data(), length);
        std::vector<unsigned char> iv = HexBytes(kIv);
        DesCbcEncrypt(des, iv.data(), plain.data(), out.data(), length);
        // Integer division rounds down to full blocks: 13 gives 8, while 5 and 0 give 0.
        const std::size_t whole = length / 8 * 8;
        for (std::size_t i = whole; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xAA) << "byte " << i;
        // With no block processed there is no cipher block to carry on, so the IV must keep its
        // value.
        if (whole == 0) {
            EXPECT_EQ(ToHex(iv), kIv);
        }
    }
}

TEST(CodecDes, SelfTestOnlyReportsThatItIsMissing) {
    // Capturing has to begin before the call, and fetching the text ends it, so later output goes
    // to the console again.
    testing::internal::CaptureStdout();
    const int result = Des3SelfTest();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "3DES self-test not available\n\n");
    // The result is 1 and not 0, so a caller that takes 0 as success will not count the self-test
    // as passed.
    EXPECT_EQ(result, 1);
}

} // namespace
