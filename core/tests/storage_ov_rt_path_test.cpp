/*
 * Checks how device, table and qualifier names become file names and come back again. Special
 * characters are written as X plus a letter, which keeps the dollar sign free as the separator
 * between the parts. The extension follows from the kind number. A separate test covers the totals
 * read from route text.
 */
#include "core/storage/ov_rt_path.h"

#include <gtest/gtest.h>

#include <string>

TEST(StorageRtPath, Escaping) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"10.1.1.1:X$y", "10.1.1.1XCXXXJy"},
        {"/\\:*?\"<>|$", "XAXBXCXDXEXFXGXHXIXJ"},
        {"xX", "xXX"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COVRTPath::ToFileName(c.text), c.escaped);
        EXPECT_EQ(COVRTPath::FromFileName(c.escaped), c.text);
    }
    EXPECT_EQ(COVRTPath::FromFileName("abX"), "abX") << "a lone trailing X leaves the text";
    // An X followed by a letter outside the table is kept as it stands.
    EXPECT_EQ(COVRTPath::FromFileName("XZ"), "XZ");

    // Includes the zero byte, so neither direction may treat the text as ending there.
    std::string every;
    for (int c = 0; c < 256; ++c)
        every += static_cast<char>(c);
    std::string escaped = COVRTPath::ToFileName(every);
    EXPECT_EQ(escaped.find_first_of(std::string("/\\:*?\"<>|$")), std::string::npos);
    EXPECT_EQ(COVRTPath::FromFileName(escaped), every);
}

TEST(StorageRtPath, Extensions) {
    // The kind is compared as a whole, not bit by bit: 1 and 2 both give .ort, but 3 gives .txt
    // like the other values without an entry.
    const std::pair<int, const char*> cases[] = {
        {0, ".txt"},  {1, ".ort"},  {2, ".ort"},  {3, ".txt"},  {4, ".oat"},   {8, ".omt"},  {16, ".txt"},
        {32, ".cdp"}, {64, ".stp"}, {128, ".nf"}, {256, ".tt"}, {512, ".txt"}, {-1, ".txt"},
    };
    for (const auto& [kind, ext] : cases)
        EXPECT_EQ(COVRTPath::GetFileExt(kind), ext) << kind;
}

TEST(StorageRtPath, TableFileNamesBuildAndParseBack) {
    struct Case {
        const char* device;
        const char* table;
        const char* vrf;
        int kind;
        const char* fileName;
        const char* parsedTable; // kind 0 names carry the qualifier in the table position
        const char* parsedVrf;   // nullptr: left as the caller passed it
    };
    // The order is device, qualifier, table, and an empty qualifier leaves two dollar signs side
    // by side. A dollar sign inside a name is escaped, so v$1 turns into vXJ1 and cannot be taken
    // for a separator. Dots are not escaped, so the last one marks the extension: a.b.cdp gives
    // the table a.b.
    const Case cases[] = {
        {"R1", "T1", "", 8, "R1$$T1.omt", "T1", ""},
        {"R1", "T1", "red", 1, "R1$red$T1.ort", "T1", "red"},
        {"core/1", "bgp:v4", "v$1", 4, "coreXA1$vXJ1$bgpXCv4.oat", "bgp:v4", "v$1"},
        {"10.0.0.1", "a.b", "", 32, "10.0.0.1$$a.b.cdp", "a.b", ""},
        {"R1", "ignored", "red", 0, "R1$red.txt", "red", nullptr},
    };
    for (const Case& c : cases) {
        std::string name = COVRTPath::GetRtbFileName(c.device, c.table, c.vrf, c.kind);
        EXPECT_EQ(name, c.fileName);
        // The marker shows whether the parser wrote to vrf or left it alone.
        std::string device, table, vrf = "<caller>";
        EXPECT_TRUE(COVRTPath::ParseRtbFileName(name.c_str(), device, table, vrf)) << name;
        EXPECT_EQ(device, c.device);
        EXPECT_EQ(table, c.parsedTable);
        EXPECT_EQ(vrf, c.parsedVrf ? c.parsedVrf : "<caller>");
    }
    EXPECT_EQ(COVRTPath::GetRtbFileName("R1", "T1", "", 0), "R1.txt");

    std::string device = "d", table = "t", vrf = "v";
    // With a single separator the second part is taken as the table and the qualifier is not
    // written.
    EXPECT_TRUE(COVRTPath::ParseRtbFileName("R1$T1.ort", device, table, vrf));
    EXPECT_EQ(table, "T1");
    EXPECT_EQ(vrf, "v");
    // Refused are names without a separator, without an extension, or with their last dot in front
    // of the separator.
    for (const char* bad : {"R1.txt", "R1$T1", "a.b$c", ""}) {
        std::string d, t, v;
        EXPECT_FALSE(COVRTPath::ParseRtbFileName(bad, d, t, v)) << bad;
    }
    EXPECT_FALSE(COVRTPath::ParseRtbFileName(nullptr, device, table, vrf));
}

TEST(StorageRtPath, RouteTotals) {
    // Adds the first two numbers after "Total": 25 + 5 = 30, and 7 + 8 = 15 despite the extra
    // spaces. A word that is no number counts as 0, so x1 and 2 give 2. "Total 25" gives 0, but
    // with a space behind the number it gives 25.
    const std::pair<const char*, int> cases[] = {
        {"Total 25 5 120 340", 30}, {"Total 25", 0},     {"Total 25 ", 25}, {"routes\nTotal   7  8 x", 15},
        {"total 1 2 3", 0},         {"Total x1 2 3", 2}, {"", 0},
    };
    for (const auto& [text, total] : cases)
        EXPECT_EQ(COVRTPath::GetRTTotalNumber(text), total) << text;
}
