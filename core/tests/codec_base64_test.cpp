/*
 * Checks two codecs that turn bytes into text: Base64, and a half-byte code that writes each byte
 * as two characters from '@' to 'O'. Fixed vectors pin the encoded form, and round trips over many
 * lengths or all byte values show that decoding undoes encoding. Separate tables record what the
 * decoders return for odd or malformed text. The random data comes from fixed seeds, so a failure
 * repeats with the same bytes.
 */
#include "core/codec/base64.h"
#include "core/codec/half_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The cast gives the encoder its unsigned bytes, and passing the size keeps NUL bytes inside the
// string. The length is narrowed to unsigned int, so inputs must stay below 4 GiB.
std::string Encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}

TEST(CodecBase64, EncodesRfc4648Vectors) {
    // The lengths cover the three possible endings: two fill characters, one, and none. The last
    // row splits into the 6-bit values 62, 63, 62, 63 and so reaches the final two characters of
    // the alphabet.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Encode(plain), text) << plain;
        EXPECT_EQ(base64_decode(text), plain) << text;
    }
}

TEST(CodecBase64, RoundTripsEveryLengthUpTo64) {
    std::mt19937 rng(20261213);
    for (int n = 0; n <= 64; ++n) {
        std::string bytes(n, '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng());
        // Forces a 0x00 first byte for odd lengths and 0xFF for even ones, so both extremes are
        // met whatever the generator gives.
        if (n > 0)
            bytes[0] = static_cast<char>(n % 2 ? 0x00 : 0xFF);
        const std::string text = Encode(bytes);
        // Every started group of 3 bytes becomes 4 characters: for n = 4, (4 + 2) / 3 is 2, which
        // gives 8.
        ASSERT_EQ(text.size(), static_cast<std::size_t>((n + 2) / 3 * 4)) << n;
        ASSERT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        ASSERT_EQ(base64_decode(text), bytes) << n;
    }
}

// Results of several megabytes are sized another way; they must match the small route piece by piece.
TEST(CodecBase64, LargeInputsRoundTripAndMatchTheSmallRoute) {
    std::mt19937 rng(7);
    std::string bytes(9u << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    // 9 MiB divides evenly by 3, so dropping one byte leaves a remainder of 2 and a single fill
    // character.
    bytes.resize(bytes.size() - 1); // a final group of 2
    const std::string text = Encode(bytes);
    ASSERT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    // Groups are encoded independently, so the first 3000 bytes must give the first 4000
    // characters.
    EXPECT_EQ(text.substr(0, 4000), Encode(bytes.substr(0, 3000)));
    // 2999 is 999 groups plus 2 bytes, the same remainder as the whole, so this tail starts on a
    // group boundary and also gives 4000 characters.
    EXPECT_EQ(text.substr(text.size() - 4000), Encode(bytes.substr(bytes.size() - 2999)));
    EXPECT_EQ(base64_decode(text), bytes);
}

TEST(CodecBase64, DecodesOddInputAsDocumented) {
    struct Case {
        std::string text;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"", "", "empty"},
        {"=Zm9v", "", "begins with the fill character"},
        {"Z", "", "a single character gives nothing"},
        {"Zm9vY", "foo", "a lone final character gives nothing"},
        {"Zg==Zm9v", "f", "nothing after the first '=' is read"},
        {"Zm9", "fo", "a final group of 3 gives 2 bytes"},
        // Characters outside the alphabet count as 0 ('A') and keep their place.
        {"Zm9v\nYmFy", base64_decode("Zm9vAYmFy"), "a line break shifts the groups"},
        {"\x80\xff*.", std::string(3, '\0'), "high and foreign bytes are 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base64_decode(c.text), c.bytes) << c.why;
    // The break takes up a place, so the groups are "Zm9v", "AYmF" and a lone "y". Text with line
    // breaks has to be joined before decoding.
    EXPECT_NE(base64_decode("Zm9v\nYmFy"), "foobar");
}

TEST(CodecHalf, EncodesNibblesAsLetters) {
    unsigned char bytes[] = {0x00, 0x1F, 0xFF};
    std::string text = "old";
    // The high half comes first and each half is added to 0x40: 0x1F becomes 'A' (0x41) and 'O'
    // (0x4F). The earlier content of text is replaced, not extended.
    c_half_encode(bytes, 3, text);
    EXPECT_EQ(text, "@@AOOO");
    c_half_encode(bytes, 0, text);
    EXPECT_EQ(text, "");
}

TEST(CodecHalf, DecodesPairsWithinTheGivenLength) {
    struct Case {
        std::string text;
        int length;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"@@AOOO", 6, {0x00, 0x1F, 0xFF}},
        {"@@AOOO", 5, {}},           // odd length decodes nothing
        {"@@AOOO", 4, {0x00, 0x1F}}, // stops at length / 2
        {"@A\0BC", 4, {0x01}},       // stops at a NUL first character
        {"pq", 2, {0x01}},           // only the low 4 bits count: 'p' = 0x70, 'q' = 0x71
        {"@A", 8, {0x01}},           // never reads past the text
        {"@AB", 4, {0x01, 0x20}},    // a lone last character pairs with the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.length));
        // The 0xEE filling exposes a write beyond the result; the longest result here is 3 bytes,
        // so out[count] stays inside the 8.
        std::vector<unsigned char> out(8, 0xEE);
        // Starts at -1 so that a decoder which leaves the count unset for empty results is
        // noticed.
        int count = -1;
        c_half_decode(c.text, c.length, out.data(), count);
        ASSERT_EQ(count, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + count), c.bytes);
        EXPECT_EQ(out[count], 0xEE);
    }
}

TEST(CodecHalf, RoundTripsEveryByte) {
    std::vector<unsigned char> all(256);
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<unsigned char>(i);
    std::string text;
    c_half_encode(all.data(), 256, text);
    ASSERT_EQ(text.size(), 512u);
    EXPECT_EQ(text.find_first_not_of("@ABCDEFGHIJKLMNO"), std::string::npos);
    std::vector<unsigned char> back(256);
    int count = 0;
    // The length counts characters, not bytes, so 256 bytes need 512.
    c_half_decode(text, 512, back.data(), count);
    EXPECT_EQ(count, 256);
    EXPECT_EQ(back, all);
}

} // namespace
