/*
 * Checks the conversions between routing codes and the texts a router prints: the four-character
 * code column, full names, protocol numbers and ages, and the command and summary lines that
 * RoutingTableEntry composes from them. Most tests run a table of cases through a static function
 * of RoutingTable and name the failing case in the message. The last two tests build entries with
 * Route and change single fields to show what each does to the printed line.
 */
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tests/route_test_support.h"

#include <gtest/gtest.h>

namespace {

using vexa::test::Route;

TEST(RouteCodes, ParsesCodeColumns) {
    // The first character selects the protocol, the second may be a star, and the last two select
    // the subtype. O?IA is still 13 because another second character is ignored, while F needs the
    // full F UP to be recognised. Unknown text gives -1.
    const struct {
        const char* text;
        int code;
        bool star;
    } cases[] = {
        {"S*  ", 2, true},   {"C", 3, false},     {"F UP", 27, false}, {"F", -1, false},
        {"FxUQ", -1, false}, {"Z   ", -1, false}, {"D EX", 5, false},  {"D*EX", 5, true},
        {"D   ", 4, false},  {"O IA", 13, false}, {"O?IA", 13, false}, {"O E1", 12, false},
        {"O E2", 10, false}, {"O N1", 11, false}, {"O N2", 9, false},  {"O   ", 14, false},
        {"B   ", 15, false}, {"I   ", 1, false},  {"R   ", 0, false},  {"i L1", 21, false},
        {"i L2", 22, false}, {"i   ", 18, false}, {"o   ", 26, false}, {"", -1, false},
    };
    for (const auto& c : cases) {
        // Starts with the opposite of the expected value, so the function has to write the flag in
        // every case, even when it finds no code.
        bool star = !c.star;
        EXPECT_EQ(RoutingTable::GetAlgorithmTypeByString(c.text, star), c.code) << c.text;
        EXPECT_EQ(star, c.star) << c.text;
    }
}

TEST(RouteCodes, TextFormsAndProtocols) {
    // A null column stands for a code without column text; an empty full name for one without a
    // name. Codes 16 and 17 have neither but still map to protocol 8, like 15.
    const struct {
        int code;
        const char* column;
        const char* fullName;
        int protocol;
    } cases[] = {
        {-1, nullptr, "", 0},
        {0, "R   ", "RIP (R)", 7},
        {1, "I   ", "IGRP (I)", 4},
        {2, "S   ", "static (S)", 2},
        {3, "C   ", "connected (C)", 1},
        {4, "D   ", "EIGRP (D)", 3},
        {5, "D EX", "EIGRP external (EX)", 3},
        {7, nullptr, "", 0},
        {9, "O N2", "OSPF NSSA external type 2 (N2)", 5},
        {10, "O E2", "OSPF external type 2 (E2)", 5},
        {11, "O N1", "OSPF NSSA external type (N1)", 5},
        {12, "O E1", "OSPF external type 1 (E1)", 5},
        {13, "O IA", "OSPF inter area (IA)", 5},
        {14, "O   ", "OSPF (O)", 5},
        {15, "B   ", "BGP (B)", 8},
        {16, nullptr, "", 8},
        {17, nullptr, "", 8},
        {18, "i   ", "IS-IS (i)", 0},
        {21, "i L1", "IS-IS level-1 (L1)", 0},
        {22, "i L2", "IS-IS level-2 (L2)", 0},
        {26, "o   ", "ODR (o)", 0},
        {27, "F UP", "Fixup", 9},
    };
    for (const auto& c : cases) {
        const auto code = static_cast<OV_RoutingAlgorithm>(c.code);
        // For a code without text the one-argument form gives a dash and three spaces, while
        // passing false gives four spaces.
        EXPECT_EQ(RoutingTable::GetAlgorithmNameByType(code), c.column ? c.column : "-   ") << c.code;
        EXPECT_EQ(RoutingTable::GetAlgorithmNameByType(code, false), c.column ? c.column : "    ") << c.code;
        EXPECT_EQ(RoutingTable::GetFullAlgNameByType(code), c.fullName) << c.code;
        EXPECT_EQ(RoutingTableEntry::getProtocolByRouteType(code), c.protocol) << c.code;
        // Codes without a name share the empty text, so the way back from name to code is checked
        // only where a name exists.
        if (*c.fullName) {
            EXPECT_EQ(RoutingTable::GetAlgByFullName(c.fullName), c.code);
        }
    }
    // The star goes into the second position, so D EX becomes D*EX, and a code without text
    // becomes a star among spaces.
    EXPECT_EQ(RoutingTable::GetAlgorithmNameByType(OV_RoutingAlgorithm(7), true), " *  ");
    EXPECT_EQ(RoutingTable::GetAlgorithmNameByType(OV_RA_EIGRP_EX, true), "D*EX");
    // The lookup by full name is case-sensitive, and null gives -1 like an unknown name.
    EXPECT_EQ(RoutingTable::GetAlgByFullName("ospf (o)"), -1);
    EXPECT_EQ(RoutingTable::GetAlgByFullName(nullptr), -1);
}

TEST(RouteCodes, AgesBothWays) {
    // Below a day the text is hours, minutes and seconds, below a week days and hours, and beyond
    // that weeks, days and hours. 694800 is 604800 + 86400 + 3600, hence 1w1d01h. Zero and all
    // ones give no text.
    const std::pair<uint32_t, const char*> toText[] = {
        {0, ""},          {0xFFFFFFFFu, ""},   {59, "00:00:59"},    {3725, "01:02:05"},
        {93784, "1d02h"}, {604800, "1w0d00h"}, {694800, "1w1d01h"},
    };
    for (const auto& [seconds, text] : toText)
        EXPECT_EQ(RoutingTable::FormatSecondToTime(seconds), text) << seconds;

    // Hours count after days, so 2d3h is 172800 + 10800, but not after weeks and days: 1w2d05h
    // equals 1w2d. Two fields mean hours and minutes, and other words give 0.
    const std::pair<const char*, uint32_t> toSeconds[] = {
        {"2d3h", 183600},    {"00:10:00", 600}, {"1w2d", 777600},
        {"1w2d05h", 777600}, {"3w", 1814400},   {"4d", 345600},
        {"01:02", 3720},     {"never", 0},      {"", 0},
    };
    for (const auto& [text, seconds] : toSeconds)
        EXPECT_EQ(RoutingTable::FormatTimeToSecond(text), seconds) << text;
    // Only ages below a day survive the round trip. 93784 prints as 1d02h, which stands for just
    // 93600 seconds.
    for (uint32_t seconds : {59u, 3725u})
        EXPECT_EQ(RoutingTable::FormatTimeToSecond(RoutingTable::FormatSecondToTime(seconds).c_str()),
                  seconds);
}

TEST(RouteCodes, CommandLineOfAnEntry) {
    RoutingTableEntry ospf = Route("10.2.0.0/16", "10.1.1.2", "Serial0", OV_RA_OSPF, 110, 20);
    ospf.timeStamp = 3725;
    EXPECT_EQ(ospf.ciscoText(), "O    10.2.0.0/16 [110/20]  via 10.1.1.2, 01:02:05, Serial0");

    // The unknown marks 0xFFFF and 0xFFFFFFFF print as nothing, leaving bare brackets, and an
    // unknown age drops its field together with the comma.
    RoutingTableEntry unknown = Route("10.3.0.0/16", "", "Serial1", OV_RA_RIP, 0xFFFF, 0xFFFFFFFFu);
    unknown.timeStamp = 0xFFFFFFFFu;
    EXPECT_EQ(unknown.ciscoText(), "R    10.3.0.0/16 [/]  via , Serial1");

    // A static route counts as directly connected when it has no next hop. A connected route does
    // so even with one, and the next hop is not printed.
    EXPECT_EQ(Route("10.4.0.0/24", "", "Ethernet0", OV_RA_STATIC).ciscoText(),
              "S    10.4.0.0/24 is directly connected, Ethernet0");
    EXPECT_EQ(Route("10.5.0.0/24", "10.1.1.1", "Ethernet1", OV_RA_CONNECTED).ciscoText(),
              "C    10.5.0.0/24 is directly connected, Ethernet1");

    // The null interface takes precedence over the next hop, and an age is added only once
    // timeStamp is set.
    RoutingTableEntry summary = Route("10.6.0.0/16", "10.1.1.1", "NULL0", OV_RA_STATIC);
    EXPECT_EQ(summary.ciscoText(), "S    10.6.0.0/16 is a summary,via null0, ");
    summary.timeStamp = 60;
    EXPECT_EQ(summary.ciscoText(), "S    10.6.0.0/16 is a summary,via null0, 00:01:00, ");

    RoutingTableEntry read = Route("0.0.0.0/0", "10.1.1.1", "Serial0", OV_RA_STATIC, 1, 0);
    read.candidateDefault = true;
    EXPECT_EQ(read.getAlg(), "S*  ");
    // Code text kept from the input is printed as it stands, without padding to four characters,
    // so one space follows the star.
    read.originalAlg = "S*";
    EXPECT_EQ(read.ciscoText(), "S* 0.0.0.0/0 [1/0]  via 10.1.1.1, Serial0");
}

TEST(RouteCodes, SummaryLineEndsWithTheMessageKind) {
    RoutingTableEntry e = Route("10.1.0.0/16", "10.0.0.1", "Se0", OV_RA_EIGRP_EX, 0xFFFF, 0xFFFFFFFFu);
    const std::pair<int, const char*> kinds[] = {
        {0, " ADD "},          {1, " DELETE "}, {2, " WITHDRAW "}, {3, " REQUEST "},
        {4, " POSSIBLEDOWN "}, {7, ""},         {-1, ""},
    };
    for (const auto& [kind, text] : kinds) {
        e.messageKind = kind;
        // Unlike ciscoText, the summary line prints unknown distance and metric as their raw
        // numbers. Kinds outside 0 to 4 add no word.
        EXPECT_EQ(e.toString(), std::string("D EX 10.1.0.0/16 [65535/4294967295] ") + text) << kind;
    }
}

} // namespace
