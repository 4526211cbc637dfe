/*
 * Checks the conversion between dotted text and 32-bit addresses against fixed cases, against
 * sscanf and by round trips. The one-argument OV_AsciiToNetAddr is lenient about trailing white
 * space; the form with a success flag is strict, and IpAddress's text constructor gives the same
 * values as the strict form. Both return 0 on failure, so only the flag can tell a refused text
 * from a real 0.0.0.0. The random generators have fixed seeds, so a failing text comes up again on
 * the next run.
 */
#include "networkmodel/address/dotted_text.h"
#include "networkmodel/address/ip_address.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

struct ParseCase {
    const char* text;
    uint32_t lenient; // 0: refused
    uint32_t strict;
};

constexpr uint32_t k1234 = 0x01020304u;

TEST(DottedText, ParsesBothFormsByTheFormattedInputRules) {
    const ParseCase cases[] = {
        {"1.2.3.4", k1234, k1234},
        {"1.2.3.4   ", k1234, 0},     // trailing blanks: lenient only
        {"1.2.3.4\n", k1234, 0},      // a line end too
        {"   1.2.3.4", k1234, k1234}, // blanks before a number are skipped
        {"1. 2.3.4", k1234, k1234},   // also after a dot
        {"1.\t2.\n3. 4", k1234, k1234},
        {"1 .2.3.4", 0, 0}, // nothing between a number and its dot
        {"1.2.3.4a", 0, 0},
        {"1.2.3.4 a", 0, 0},
        {"0010.0.0.1", 0, 0}, // a fourth character must be the dot
        {"1.2.3.4567", 0, 0},
        {"256.0.0.1", 0, 0},
        {"-1.0.0.0", 0, 0},
        {"-0.0.0.0", 0, 0},         // zero, which the null result cannot tell from a failure
        {"+1.2.3.4", k1234, k1234}, // the sign counts toward three characters
        {"+25.0.0.1", 0x19000001u, 0x19000001u},
        {"+255.0.0.1", 0, 0},
        {"+.1.1.1", 0, 0},
        {"010.000.0.1", 0x0A000001u, 0x0A000001u},
        {"255.255.255.255", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"0.0.0.0", 0, 0},
        {"1.2.3", 0, 0},
        {"1.2.3.", 0, 0},
        {"1..2.3", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {"a.b.c.d", 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(OV_AsciiToNetAddr(c.text), c.lenient);
        bool ok = true;
        EXPECT_EQ(OV_AsciiToNetAddr(c.text, ok), c.strict);
        // For these two texts a result of 0 is a success, so the flag must be true although the
        // value looks like a refusal.
        const bool accepted = std::string(c.text) == "0.0.0.0" || std::string(c.text) == "-0.0.0.0";
        EXPECT_EQ(ok, c.strict != 0 || accepted);
        EXPECT_EQ(IpAddress(std::string(c.text)).bitForm(), c.strict);
    }
}

TEST(DottedText, NullTextIsNoAddress) {
    // Starting from true shows that the strict form lowers the flag itself when it gets a null
    // pointer.
    bool ok = true;
    EXPECT_EQ(OV_AsciiToNetAddr(nullptr), 0u);
    EXPECT_EQ(OV_AsciiToNetAddr(nullptr, ok), 0u);
    EXPECT_FALSE(ok);
}

// The C library's own reading of the same formats decides every generated text.
uint32_t LibraryParse(const std::string& text, bool strict, bool& ok) {
    int n[4];
    // The %1s conversion stores one character and a terminator, so it needs two bytes.
    char probe[2];
    const int read = strict
                         ? std::sscanf(text.c_str(), "%3d.%3d.%3d.%3d%1c", &n[0], &n[1], &n[2], &n[3], probe)
                         : std::sscanf(text.c_str(), "%3d.%3d.%3d.%3d%1s", &n[0], &n[1], &n[2], &n[3], probe);
    ok = false;
    // Exactly four means that all numbers were read and nothing followed; five means that there
    // was trailing text.
    if (read != 4)
        return 0;
    uint32_t value = 0;
    for (int v : n) {
        // %3d can deliver anything from -99 to 999, so the byte range has to be checked
        // separately.
        if (v < 0 || v > 255)
            return 0;
        value = value << 8 | static_cast<uint32_t>(v);
    }
    ok = true;
    return value;
}

TEST(DottedText, AgreesWithFormattedInputOnGeneratedTexts) {
    std::mt19937 random(20);
    const std::string alphabet = "0123456789.... \t+-x\n";
    for (int i = 0; i < 40000; ++i) {
        std::string text;
        // Odd rounds stay close to valid addresses and reach the later parsing steps; even rounds
        // are free mixes of 0 to 17 characters, which mostly fail early.
        if (i % 2) {
            // A valid address, then a few random edits.
            text = IpAddress(static_cast<uint32_t>(random())).textForm();
            for (int e = static_cast<int>(random() % 3); e > 0; --e) {
                // The extra position lies just past the last character. Nothing can be overwritten
                // there, so the edit below becomes an insertion.
                const std::size_t at = random() % (text.size() + 1);
                const char c = alphabet[random() % alphabet.size()];
                if (random() % 2 && at < text.size())
                    text[at] = c;
                else
                    text.insert(at, 1, c);
            }
        } else {
            for (int len = static_cast<int>(random() % 18); len > 0; --len)
                text += alphabet[random() % alphabet.size()];
        }
        SCOPED_TRACE("text \"" + text + "\"");
        bool libraryOk = false;
        const uint32_t lenient = LibraryParse(text, false, libraryOk);
        ASSERT_EQ(OV_AsciiToNetAddr(text.c_str()), lenient);
        // This call overwrites libraryOk, so the flag compared below belongs to the strict
        // reading.
        const uint32_t strict = LibraryParse(text, true, libraryOk);
        bool ok = false;
        ASSERT_EQ(OV_AsciiToNetAddr(text.c_str(), ok), strict);
        ASSERT_EQ(ok, libraryOk);
    }
}

TEST(DottedText, CanonicalTextRoundTrips) {
    std::mt19937 random(7);
    for (uint32_t value : {0u, 1u, 0x0A000001u, 0x7F000001u, 0xC0A80164u, 0xFFFFFFFFu, 0x01020304u}) {
        const std::string text = IpAddress(value).textForm();
        EXPECT_EQ(IpAddress(text).bitForm(), value) << text;
    }
    for (int i = 0; i < 10000; ++i) {
        const uint32_t value = static_cast<uint32_t>(random());
        char buffer[16];
        const int length = OV_NetAddrIntoAscii(value, buffer);
        ASSERT_EQ(length, static_cast<int>(std::string(buffer).size()));
        bool ok = false;
        ASSERT_EQ(OV_AsciiToNetAddr(buffer, ok), value) << buffer;
        ASSERT_EQ(IpAddress(value).textForm(), buffer);
    }
    EXPECT_EQ(IpAddress(0x0A010203u).textForm(), "10.1.2.3");
    EXPECT_EQ(IpAddress(0xFFFFFFFFu).textForm(), "255.255.255.255");
    // The returned text is an array owned by the caller, which must release it with delete[].
    char* text = OV_NetAddrToAscii(0xC0A80001u);
    EXPECT_STREQ(text, "192.168.0.1");
    delete[] text;
}

} // namespace
