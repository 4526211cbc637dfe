/*
 * Checks how device names compare and validate, how they turn into a file name form and back, how
 * a name is cut out of device output, and how MAC address texts are read. Larger rule sets are
 * tables of rows run through one function, so a new rule usually needs just a new row. The two
 * validity checks have different limits: the object's own accepts 63 characters and refuses 64,
 * while the static one that fills a message accepts 64.
 */
#include "core/storage/host_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(StorageHostName, ObjectRules) {
    CHostName none;
    EXPECT_EQ(none.GetDeviceType(), 1021);
    EXPECT_FALSE(none.IsValid());
    CHostName typed("r1", 7);
    EXPECT_EQ(typed.GetDeviceType(), 7);
    EXPECT_EQ(std::string(static_cast<const char*>(typed)), "r1");
    EXPECT_EQ(CHostName(nullptr, 3).GetDeviceName(), "");

    EXPECT_TRUE(CHostName(std::string(63, 'a')).IsValid());
    EXPECT_FALSE(CHostName(std::string(64, 'a')).IsValid());
    EXPECT_FALSE(CHostName("a b").IsValid());

    EXPECT_TRUE(CHostName("Core-1") == CHostName("CORE-1", 5)) << "case and type take no part";
    EXPECT_FALSE(CHostName("a") == CHostName("b"));
    // In plain byte order 'a' (0x61) comes after 'A' (0x41), so this holds only if the order
    // ignores case. It has to agree with ==, or the set below would keep both X1 and x1.
    EXPECT_TRUE(CHostName("ab") < CHostName("AC"));
    std::set<CHostName> names = {CHostName("X1"), CHostName("x1"), CHostName("x2")};
    EXPECT_EQ(names.size(), 2u);
    const CHostName& base = CHostName("q");
    EXPECT_TRUE(base == CHostName("Q"));
}

TEST(StorageHostName, TextValidation) {
    struct Case {
        std::string name;
        bool ok;
        const char* message;
    };
    // The two rows with both a space and a quote show that the leftmost offending character picks
    // the message. Bytes above 0x7f pass, while 0x7f itself is refused.
    const Case cases[] = {
        {std::string(64, 'a'), true, "unchanged"},
        {std::string(65, 'a'), false, "The device name cannot be longer than 64 characters."},
        {"a b\"c", false, "The device name cannot include the space character."},
        {"a\"b c", false, "The device name cannot include the character double quotation marks \"."},
        {"a\tb", false, "The device name cannot include invisible character."},
        {"r\x7f", false, "The device name cannot include invisible character."},
        {"caf\xc3\xa9", true, "unchanged"},
        {"", true, "unchanged"},
    };
    for (const Case& c : cases) {
        // The start value lets an accepted name prove that the message is left alone.
        std::string message = "unchanged";
        EXPECT_EQ(CHostName::IsValid(c.name.c_str(), message), c.ok) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST(StorageHostName, FileNameForm) {
    // X is the escape letter: '/' becomes XA, ':' becomes XC, and X itself is doubled, without
    // which the way back would be ambiguous.
    EXPECT_EQ(CHostName::TransformHostName("a/b:X"), "aXAbXCXX");
    EXPECT_EQ(CHostName::ToHostName("aXAbXCXX"), "a/b:X");
    EXPECT_EQ(CHostName::TransformHostName(nullptr), "");
    EXPECT_EQ(CHostName::ToHostName(nullptr), "");
    // Byte 0 is left out because it would end the C string.
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    std::string form = CHostName::TransformHostName(every.c_str());
    EXPECT_EQ(form.find_first_of("/\\:*?\"<>|$"), std::string::npos);
    EXPECT_EQ(CHostName::ToHostName(form.c_str()), every);
}

TEST(StorageHostName, NameFromDeviceOutput) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Up to 127 characters are cut to 64, and from 128 on the result is empty. The cut counts
    // bytes but keeps UTF-8 characters whole: 63 x plus a two-byte character is 65 bytes, so that
    // character goes and 63 remain.
    const Case cases[] = {
        {"core1 uptime is 5 days", "core1"},
        {"\"edge-2\"", "edge-2"},
        {"r1\r\nmore", "r1"},
        {"r\x01x\ty", "r_x_y"},
        {std::string(200, 'a'), ""},
        {std::string(127, 'b'), std::string(64, 'b')},
        {std::string(128, 'c'), ""},
        {"a" + std::string(70, 'x'), "a" + std::string(63, 'x')},
        {"ab\xC3\xA9" + std::string(62, 'x'), "ab\xC3\xA9" + std::string(60, 'x')},
        {std::string(63, 'x') + "\xC3\xA9", std::string(63, 'x')},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHostName::GetBackendHostName(c.text.c_str()), c.expected) << c.text;
    EXPECT_EQ(CHostName::GetBackendHostName(nullptr), "");
}

TEST(StorageHostName, MacAddressTexts) {
    struct Norm {
        const char* text;
        int group;
        const char* expected;
    };
    // Group sizes of -1, 0 and 12 give no separator. Too few digits give the all-zero address, and
    // digits after the twelfth are dropped.
    const Norm norms[] = {
        {"00-1a-2b-3c-4d-5e", 4, "001A.2B3C.4D5E"},  {"00-1a-2b-3c-4d-5e", 2, "00.1A.2B.3C.4D.5E"},
        {"00-1a-2b-3c-4d-5e", -1, "001A2B3C4D5E"},   {"00-1a-2b-3c-4d-5e", 0, "001A2B3C4D5E"},
        {"00-1a-2b-3c-4d-5e", 12, "001A2B3C4D5E"},   {"1a2b", 4, "0000.0000.0000"},
        {"0x001a2b3c4d5e6f70", 4, "001A.2B3C.4D5E"}, {"aabbccddeeff1122", 6, "AABBCC.DDEEFF"},
    };
    for (const Norm& n : norms)
        EXPECT_EQ(NormalizeToMacAddress(n.text, n.group), n.expected) << n.text << " / " << n.group;

    struct Valid {
        const char* text;
        bool ok;
    };
    const Valid valid[] = {
        {"00:1A:2B:3C:4D:5E", true},  {"001a.2b3c.4d5e", true},
        {"0x00_1A-2B,3C4D5E", true},  {"00:00:00:00:00:00", false},
        {"001A.2B3C.4D5G", false},    {"00:1A:2B:3C:4D", false},
        {"00 1A 2B 3C 4D 5E", false}, {"", false},
    };
    for (const Valid& v : valid) {
        EXPECT_EQ(IsValidMacAddress(v.text, true), v.ok) << v.text;
        EXPECT_EQ(IsValidMacAddress(v.text, false), v.ok) << v.text;
    }

    // 1*4096 + 10*256 + 2*16 + 11 = 6699.
    EXPECT_EQ(Str2LongLong("0x1A2B"), 6699);
    EXPECT_EQ(Str2LongLong("1A:2B"), 6699);
    EXPECT_EQ(Str2LongLong(""), 0);
    EXPECT_EQ(Str2LongLong("ff:ff:ff:ff:ff:ff:ff"), 0xffffffffffffLL) << "only the first twelve digits";
    // The 0 of the prefix counts, together with 1 and A.
    EXPECT_EQ(CountHexDigit("0x1A:zz"), 3) << "nothing is removed before counting";
    EXPECT_EQ(CountHexDigit("\xc3\xa9"), 0);

    EXPECT_TRUE(IsValidInterfaceName("GigabitEthernet0/1"));
    EXPECT_FALSE(IsValidInterfaceName("Gi 0/1"));
}
