/*
 * Covers IpAddress as a value, as a network or mask, and as a parser and validator of user-style
 * text. The value tests build addresses through the helper A and compare them as text or numbers,
 * while the validator tests pass raw text, because blanks, slashes and signs are exactly what
 * those functions judge. Several functions rewrite or append to their argument, so the tests also
 * check what is left there after success and after failure. The last test depends on the machine's
 * own network setup and therefore checks limits more than fixed results.
 */
#include "networkmodel/address/ip_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

IpAddress A(const char* text) {
    return IpAddress(std::string(text));
}

// Keeps the order of the addresses, so the subnet lists are compared by sequence as well as by
// content.
std::vector<std::string> Texts(const std::vector<IpAddress>& addresses) {
    std::vector<std::string> out;
    for (const IpAddress& a : addresses)
        out.push_back(a.textForm());
    return out;
}

TEST(IpAddressValue, ComparesAndInvertsAsUnsigned) {
    EXPECT_TRUE(IpAddress().isNull());
    EXPECT_LT(A("10.0.0.1"), A("200.0.0.1")); // unsigned: the top bit does not make it negative
    EXPECT_GT(A("255.0.0.0"), A("1.0.0.0"));
    EXPECT_LE(A("1.1.1.1"), A("1.1.1.1"));
    EXPECT_NE(A("1.1.1.1"), A("1.1.1.2"));
    IpAddress mask = A("255.255.255.0");
    // getRevertedAddress returns a new value and leaves mask alone. If it had changed mask, the
    // invert() below would bring back 255.255.255.0.
    EXPECT_EQ(mask.getRevertedAddress().textForm(), "0.0.0.255");
    mask.invert();
    EXPECT_EQ(mask.textForm(), "0.0.0.255");
}

TEST(IpAddressValue, ClassRules) {
    struct Case {
        const char* address;
        const char* classMask;
        const char* network;
    };
    const Case cases[] = {
        {"10.1.1.1", "255.0.0.0", "10.0.0.0"},           {"127.255.0.1", "255.0.0.0", "127.0.0.0"},
        {"172.16.0.1", "255.255.0.0", "172.16.0.0"},     {"191.1.2.3", "255.255.0.0", "191.1.0.0"},
        {"192.168.1.1", "255.255.255.0", "192.168.1.0"}, {"223.1.2.3", "255.255.255.0", "223.1.2.0"},
        {"224.0.0.5", "240.0.0.0", "224.0.0.0"},         {"255.1.2.3", "240.0.0.0", "240.0.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(A(c.address).classMask().textForm(), c.classMask);
        EXPECT_EQ(A(c.address).network().textForm(), c.network);
    }
    EXPECT_EQ(IpAddress().classMask().textForm(), "0.0.0.0");
    EXPECT_EQ(IpAddress().classMaskBits(), 0xFF000000u);
    EXPECT_TRUE(A("10.1.0.0").netMatch(A("10.200.3.4")));
    EXPECT_FALSE(A("172.16.0.1").netMatch(A("172.17.0.1")));
}

TEST(IpAddressValue, BitLengthsAndInclusion) {
    EXPECT_EQ(A("10.1.2.0").getLeftNonZeroLen(), 23);
    EXPECT_EQ(A("10.1.2.0").getRightZeroLen(), 9);
    EXPECT_EQ(IpAddress().getLeftNonZeroLen(), 0);
    EXPECT_EQ(IpAddress().getRightZeroLen(), 32);
    EXPECT_TRUE(A("10.1.0.0").doesInclude(A("10.1.255.7")));
    EXPECT_FALSE(A("10.1.0.0").doesInclude(A("10.2.0.0")));
    EXPECT_TRUE(IpAddress().doesInclude(A("8.8.8.8")));
    // A valid mask is a run of ones from the top followed by zeros; both extremes, no ones and all
    // ones, are accepted.
    for (const char* mask : {"0.0.0.0", "255.255.255.255", "255.255.254.0", "128.0.0.0"})
        EXPECT_TRUE(A(mask).isValidNetMask()) << mask;
    for (const char* mask : {"255.0.255.0", "0.0.0.255", "255.255.1.0", "1.0.0.0"})
        EXPECT_FALSE(A(mask).isValidNetMask()) << mask;
}

TEST(IpAddressValue, AllPossibleSubnets) {
    EXPECT_EQ(Texts(A("10.1.2.0").getAllPossibleSubnets()),
              (std::vector<std::string>{"10.1.2.0", "10.1.0.0", "10.0.0.0", "8.0.0.0", "0.0.0.0"}));
    EXPECT_EQ(Texts(A("128.0.0.0").getAllPossibleSubnets()),
              (std::vector<std::string>{"128.0.0.0", "0.0.0.0"}));
    EXPECT_EQ(Texts(A("192.0.0.1").getAllPossibleSubnets()),
              (std::vector<std::string>{"192.0.0.1", "192.0.0.0", "128.0.0.0", "0.0.0.0"}));
    EXPECT_EQ(Texts(IpAddress().getAllPossibleSubnets()), (std::vector<std::string>{"0.0.0.0"}));
}

TEST(IpAddressValidators, IsValidIpAddress) {
    const std::pair<const char*, bool> cases[] = {
        {"10.0.0.1", true},    {"  10.0.0.1  ", true}, {"0.0.0.0", true},     {"255.255.255.255", true},
        {"010.0.0.1", true},   {"10.0.0.1/24", false}, {"10.0.0.1\t", false}, {"\t10.0.0.1", false},
        {"10.0.0", false},     {"10.0.0.0.1", false},  {"1..2.3", false},     {"256.1.1.1", false},
        {"0010.0.0.1", false}, {"+1.2.3.4", false},    {"1. 2.3.4", false},   {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IpAddress::isValidIpAddress(text), valid) << "\"" << text << "\"";
}

TEST(IpAddressValidators, SecondFormCutsItsArgument) {
    std::string text = "10.0.0.1/24";
    EXPECT_TRUE(IpAddress::isValidIpAddress2(text));
    EXPECT_EQ(text, "10.0.0.1");
    text = " 10.0.0.9 /x";
    EXPECT_TRUE(IpAddress::isValidIpAddress2(text));
    EXPECT_EQ(text, " 10.0.0.9 "); // cut, not trimmed
    // The argument is cut at the slash even when the address turns out to be invalid, so a caller
    // that needs the original text must keep its own copy.
    text = "10.0.0/24";
    EXPECT_FALSE(IpAddress::isValidIpAddress2(text));
    EXPECT_EQ(text, "10.0.0");
}

TEST(IpAddressValidators, ForHost) {
    EXPECT_TRUE(IpAddress::isValidIpAddressForHost("10.0.0.1/24"));
    EXPECT_FALSE(IpAddress::isValidIpAddressForHost("0.0.0.0"));
    EXPECT_FALSE(IpAddress::isValidIpAddressForHost("255.255.255.255"));
    // The mask part is dropped before the comparison, so adding /32 does not let the broadcast
    // address through.
    EXPECT_FALSE(IpAddress::isValidIpAddressForHost("255.255.255.255/32"));
    EXPECT_TRUE(IpAddress::isValidIpAddressForHost(" 0.0.0.0")); // compared as written
    EXPECT_FALSE(IpAddress::isValidIpAddressForHost("host"));
}

TEST(IpAddressValidators, AddressAndMaskLength) {
    const std::pair<const char*, bool> cases[] = {
        {"10.0.0.1/32", true},   {"10.0.0.1/33", false}, {"10.0.0.1/", true},      {"10.0.0.1", false},
        {"10.0.0.1/100", false}, {"10.0.0.1/7", true},   {"10.0.0.1/30", true},    {"10.0.0.1/4a", false},
        {" 10.0.0.1/24 ", true}, {"10.0.0/24", false},   {"10.0.0.1/24/1", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IpAddress::isValidIpAddressAndMaskLen(text), valid) << "\"" << text << "\"";
}

TEST(IpAddressValidators, FormatRewritesToTheNetwork) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.1.2.3/24", "10.1.2.0/24"},  {"10.1.2.3 /24", "10.1.2.0/24"},
        {"10.1.2.77/24", "10.1.2.0/24"}, {"10.1.2.3/", "0.0.0.0/"},
        {"10.1.2.3/8", "10.0.0.0/8"},    {"  192.168.7.9/32 ", "192.168.7.9/32"},
    };
    for (const auto& [input, output] : cases) {
        std::string text = input;
        EXPECT_TRUE(IpAddress::formateIpAddressAndMaskLen(text)) << input;
        EXPECT_EQ(text, output);
    }
    // A refused text must come back unchanged, unlike in isValidIpAddress2, which cuts it anyway.
    std::string bad = "10.1.2.3/33";
    EXPECT_FALSE(IpAddress::formateIpAddressAndMaskLen(bad));
    EXPECT_EQ(bad, "10.1.2.3/33");
}

TEST(IpAddressMasks, LengthOfDottedMasks) {
    const std::pair<const char*, int> cases[] = {
        {"255.255.255.0", 24}, {"0.0.0.0", 0},    {"255.255.255.255", 32}, {"255.254.0.0", 15},
        {"255.255.254.0", 23}, {"128.0.0.0", 1},  {"255.0.255.0", -1},     {"255.255.1.0", -1},
        {"255.255.255", -1},   {"0.255.0.0", -1}, {"255.255.0.128", -1},   {"mask", -1},
        {" 255.0.0.0 ", 8},
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(IpAddress::getMaskLength(std::string(text)), length) << text;
        EXPECT_EQ(IpAddress::isValidNetmask(text), length >= 0) << text;
    }
}

TEST(IpAddressMasks, LengthOfValuesAndMasksOfLengths) {
    // The numeric overload does not look for gaps. 0xFF00FF00 has eight zero bits below its lowest
    // one and gives 24, although the same mask written as text gives -1.
    EXPECT_EQ(IpAddress::getMaskLength(0u), 0);
    EXPECT_EQ(IpAddress::getMaskLength(0xFFFFFF00u), 24);
    EXPECT_EQ(IpAddress::getMaskLength(0xFF00FF00u), 24); // only the lowest set bit counts
    EXPECT_EQ(IpAddress::getMaskLength(0xFFFFFFFFu), 32);
    // The ends need care because shifting a 32-bit value by 32 is undefined in C++. Zero and
    // negative lengths give an empty mask, and 32 gives all ones.
    const std::pair<int, uint32_t> lengths[] = {{0, 0u},           {-3, 0u},          {1, 0x80000000u},
                                                {24, 0xFFFFFF00u}, {31, 0xFFFFFFFEu}, {32, 0xFFFFFFFFu}};
    for (const auto& [n, mask] : lengths)
        EXPECT_EQ(IpAddress::getBitMaskByLength(n), mask) << n;
    EXPECT_EQ(IpAddress::getMask(23), "255.255.254.0");
    EXPECT_EQ(IpAddress::getMask(0), "0.0.0.0");
}

TEST(IpAddressRanges, PrefixText) {
    using Ranges = std::vector<std::pair<std::string, std::string>>;
    // The map is ordered by the low end of each range, so the expected lists below must be in
    // ascending address order.
    const auto ranges = [](const char* text) {
        std::map<IpAddress, IpAddress> found;
        EXPECT_TRUE(IpAddress::GetIpRangByIpPrefixStr(text, found)) << text;
        Ranges out;
        for (const auto& [low, high] : found)
            out.emplace_back(low.textForm(), high.textForm());
        return out;
    };
    // The text is taken as the start of an address whose last number may still grow. A final 2
    // stands for 2, 20 to 29 and 200 to 255, the last range being capped at the largest byte.
    EXPECT_EQ(
        ranges("10.1.2"),
        (Ranges{{"10.1.2.0", "10.1.2.255"}, {"10.1.20.0", "10.1.29.255"}, {"10.1.200.0", "10.1.255.255"}}));
    EXPECT_EQ(ranges("10.1.2.25"), (Ranges{{"10.1.2.25", "10.1.2.25"}, {"10.1.2.250", "10.1.2.255"}}));
    EXPECT_EQ(ranges("10"), (Ranges{{"10.0.0.0", "10.255.255.255"}, {"100.0.0.0", "109.255.255.255"}}));
    EXPECT_EQ(ranges("25"), (Ranges{{"25.0.0.0", "25.255.255.255"}, {"250.0.0.0", "255.255.255.255"}}));
    // A trailing dot closes the number, so 100 to 109 no longer match.
    EXPECT_EQ(ranges("10."), (Ranges{{"10.0.0.0", "10.255.255.255"}}));
    EXPECT_EQ(ranges("10.0"), (Ranges{{"10.0.0.0", "10.255.255.255"}}));
    EXPECT_EQ(ranges("10.000"), (Ranges{{"10.0.0.0", "10.255.255.255"}}));
    EXPECT_EQ(ranges("1.2.3.4."), (Ranges{{"1.2.3.4", "1.2.3.4"}}));
    EXPECT_EQ(ranges("1"), (Ranges{{"1.0.0.0", "1.255.255.255"},
                                   {"10.0.0.0", "19.255.255.255"},
                                   {"100.0.0.0", "199.255.255.255"}}));
    // Refused are empty text, empty parts, non-digits, numbers of four digits and a fifth number.
    // A single dot after the fourth number is still fine, as "1.2.3.4." shows above.
    for (const char* bad : {"", "10.01", "10..1", "1000", "1.2.3.4.5", ".1", "1.2.x", "1.2.3.4.1"}) {
        std::map<IpAddress, IpAddress> found;
        EXPECT_FALSE(IpAddress::GetIpRangByIpPrefixStr(bad, found)) << bad;
    }
}

TEST(IpAddressRanges, PrefixTextKeepsExistingKeys) {
    std::map<IpAddress, IpAddress> found{{A("10.0.0.0"), A("10.0.0.9")}, {A("1.1.1.1"), A("1.1.1.1")}};
    EXPECT_TRUE(IpAddress::GetIpRangByIpPrefixStr("10", found));
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(found[A("10.0.0.0")], A("10.0.0.9"));
    EXPECT_EQ(found[A("100.0.0.0")], A("109.255.255.255"));
}

TEST(IpAddressRanges, FirstAndLast) {
    std::pair<IpAddress, IpAddress> range;
    // The two ends are put in ascending order, whichever comes first in the text.
    EXPECT_TRUE(IpAddress::GetIpRangByStr("10.0.0.9-10.0.0.1", range, "-"));
    EXPECT_EQ(range.first, A("10.0.0.1"));
    EXPECT_EQ(range.second, A("10.0.0.9"));
    // The last argument is a set of separator characters, not one string: "~" alone splits the
    // text here.
    EXPECT_TRUE(IpAddress::GetIpRangByStr("1.1.1.1~2.2.2.2", range, "-~"));
    EXPECT_EQ(range.second, A("2.2.2.2"));

    // Clearing the range makes sure that the address checked after the failure comes from this
    // call. Callers must not rely on the range being untouched when false is returned.
    range = {};
    EXPECT_FALSE(IpAddress::GetIpRangByStr("10.0.0.1-x", range, "-"));
    EXPECT_EQ(range.first, A("10.0.0.1")); // assigned before the second part failed
    // The text must split into exactly two parts; three parts or a single address are refused.
    EXPECT_FALSE(IpAddress::GetIpRangByStr("10.0.0.1-10.0.0.2-10.0.0.3", range, "-"));
    EXPECT_FALSE(IpAddress::GetIpRangByStr("10.0.0.1", range, "-"));
    EXPECT_FALSE(IpAddress::GetIpRangByStr("10.0.0.1 -10.0.0.2", range, "-")); // parts as written
}

TEST(IpAddressHost, LiteralsAndLoopback) {
    EXPECT_EQ(IpAddress::GetIpByHostName("10.9.8.7"), A("10.9.8.7"));
    EXPECT_TRUE(IpAddress::GetIpByHostName("localhost").isNull()); // only the loopback resolves
    // The name given to the loopback address differs between machines, so only its presence is
    // checked.
    EXPECT_EQ(IpAddress::GetHostNamebyIP(A("127.0.0.1")).empty(), false);

    std::vector<IpAddress> local{A("1.1.1.1")};
    EXPECT_TRUE(IpAddress::GetLocalIps(local));
    ASSERT_GE(local.size(), 1u);
    EXPECT_EQ(local.front(), A("1.1.1.1")); // appended after what was there
    // One address was there before the call, so this allows at most ten added ones.
    EXPECT_LE(local.size(), 11u);
    for (const IpAddress& a : local)
        EXPECT_NE(a.bitForm() >> 24, 127u) << a.textForm();
    // The preset address must survive when GetLocalIp returns false. On success the result must
    // agree with the first address that GetLocalIps appended, which sits at index 1 behind the
    // preset entry.
    IpAddress first = A("9.9.9.9");
    if (IpAddress::GetLocalIp(first))
        EXPECT_EQ(first, local.size() > 1 ? local[1] : first);
    else
        EXPECT_EQ(first, A("9.9.9.9"));
}

} // namespace
