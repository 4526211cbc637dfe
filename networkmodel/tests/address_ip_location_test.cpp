/*
 * Checks how an address with its mask behaves as a value, how it is read from text, and how
 * wildcards and a set of masks work beside it. The short helpers A and L build the operands, so
 * most expectations also lean on the parsers tested further down. Three readers of address text
 * appear, and they differ in what they accept: get_ip_mask wants the whole text to fit,
 * has_ip_mask searches inside a sentence, and fromString needs a slash but tolerates a tail. A
 * refused text leaves the outputs as they were.
 */
#include "networkmodel/address/ip_location.h"
#include "networkmodel/address/ip_net_masks.h"
#include "networkmodel/address/ip_wildcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

IpAddress A(const char* text) {
    return IpAddress(std::string(text));
}

// "a.b.c.d/len" with any mask (lengths by the lowest set bit).
IpLocation L(const char* text) {
    // A failed parse is reported with its text but does not stop the test. The location then stays
    // null, so later failures in the same test may only follow from this one.
    IpLocation location;
    EXPECT_TRUE(location.fromString(text)) << text;
    return location;
}

TEST(IpLocationValue, Constructors) {
    EXPECT_TRUE(IpLocation().isNull());
    EXPECT_EQ(IpLocation(A("10.1.2.3"), 0).subnetMask().textForm(), "0.0.0.0");
    EXPECT_EQ(IpLocation(A("10.1.2.3"), 32).subnetMask().textForm(), "255.255.255.255");
    EXPECT_EQ(IpLocation(A("10.1.2.3"), 20).textForm(true),
              "10.1.2.3 255.255.240.0"); // address kept unmasked
    EXPECT_EQ(IpLocation("10.1.0.0", "0.0.255.255", true), IpLocation(A("10.1.0.0"), 16));
    EXPECT_EQ(IpLocation("10.1.0.0", "255.255.0.0", false), IpLocation(A("10.1.0.0"), 16));
    EXPECT_EQ(IpLocation("x", "255.255.0.0", false).textForm(true), "0.0.0.0 255.255.0.0");
    // This constructor drops the blanks round the slash but takes only a length. A dotted mask
    // gives the null location here, although fromString accepts one.
    EXPECT_EQ(IpLocation(std::string("10.1.1.0 / 24")), IpLocation(A("10.1.1.0"), 24));
    EXPECT_EQ(IpLocation(std::string("10.1.1.0/255.255.255.0")), IpLocation());
    EXPECT_EQ(IpLocation(0x0A000000u, 0xFF000000u).textFormByMaskLen(), "10.0.0.0/8");
}

TEST(IpLocationValue, OrdersByAddressThenMask) {
    // The address decides first, so the /0 on the greater address has no say. For equal addresses
    // the smaller mask value comes first: 0xFFFFFF00 before 0xFFFFFFFF.
    EXPECT_LT(L("10.0.0.1/32"), L("10.0.0.2/0"));
    EXPECT_LT(L("10.0.0.1/24"), L("10.0.0.1/32"));
    EXPECT_FALSE(L("10.0.0.1/32") < L("10.0.0.1/24"));
    EXPECT_LT(L("9.255.255.255/32"), L("200.0.0.0/8")); // unsigned
    EXPECT_NE(L("10.0.0.1/24"), L("10.0.0.1/25"));
}

TEST(IpLocationValue, MaskedViewsAndClassRules) {
    const IpLocation host = L("10.1.2.77/24");
    EXPECT_EQ(host.maskedAddress(), A("10.1.2.0"));
    EXPECT_EQ(host.unmaskedAddress(), A("10.1.2.77"));
    // A host address has bits set outside its mask, here the 77 under a /24. With those bits zero
    // it counts as a subnet address.
    EXPECT_TRUE(host.isHostAddress());
    EXPECT_TRUE(L("10.1.2.0/24").isSubnetAddress());
    // The class follows from the first octet: 10 is class A with a /8 mask, 172 is class B with a
    // /16 mask. A mask longer than the class mask makes a subnet, a shorter one a supernet, and an
    // equal one a summarized network that is neither.
    EXPECT_EQ(host.networkAddress(), A("10.0.0.0"));
    EXPECT_EQ(host.classMask(), A("255.0.0.0"));
    EXPECT_TRUE(host.isSubnet());
    EXPECT_FALSE(host.isSupernet());
    EXPECT_FALSE(host.summarized());
    EXPECT_TRUE(L("172.0.0.0/8").isSupernet());
    EXPECT_TRUE(L("172.16.0.0/16").summarized());
    EXPECT_FALSE(L("172.16.0.0/16").isSubnet());

    IpLocation summed = L("172.16.5.1/24");
    // Changes the object in place: the mask becomes the class mask and the address is cut to it,
    // so both 5.1 and the /24 are lost.
    summed.summary();
    EXPECT_EQ(summed, L("172.16.0.0/16"));

    EXPECT_TRUE(L("10.0.0.0/16").zeroSubnet());
    EXPECT_FALSE(L("10.1.0.0/16").zeroSubnet());
    EXPECT_FALSE(L("10.0.0.0/8").zeroSubnet());

    EXPECT_TRUE(L("10.0.0.0/8").validMask());
    EXPECT_FALSE(L("10.0.0.0/255.0.255.0").validMask());
    IpLocation full = L("10.0.0.0/8");
    EXPECT_FALSE(full.isFullMask());
    full.setFullMask();
    EXPECT_TRUE(full.isFullMask());
}

TEST(IpLocationValue, Containment) {
    // Given an argument, isSupernet asks whether this network contains the other one, equal
    // networks included. isSummarynet asks the same question the other way round.
    EXPECT_TRUE(L("10.0.0.0/8").isSupernet(L("10.1.0.0/16")));
    EXPECT_FALSE(L("10.1.0.0/16").isSupernet(L("10.0.0.0/8")));
    EXPECT_TRUE(L("10.1.0.0/16").isSupernet(L("10.1.0.0/16")));
    EXPECT_FALSE(L("10.0.0.0/8").isSupernet(L("11.1.0.0/16")));
    EXPECT_TRUE(L("10.1.0.0/16").isSummarynet(L("10.0.0.0/8")));
    EXPECT_TRUE(L("10.1.0.0/16").inSameNet(L("10.1.99.1/30"))); // the other mask is ignored
    EXPECT_TRUE(L("10.1.0.0/16").inSameNet(0x0A01FFFFu));
    EXPECT_FALSE(L("10.1.0.0/16").inSameNet(A("10.2.0.0")));
}

TEST(IpLocationValue, TextForms) {
    EXPECT_EQ(L("10.1.2.0/24").textFormByMaskLen(), "10.1.2.0/24");
    EXPECT_EQ(L("10.1.2.0/24").textForm(), "10.1.2.0");
    EXPECT_EQ(L("10.1.2.0/24").maskTextFrom(), "255.255.255.0");
    EXPECT_EQ(L("10.0.0.0/255.0.255.0").getMaskLen(), 24);
    // The flag only chooses what a null location shows, a message or an empty text.
    EXPECT_EQ(IpLocation().textFormForUI(true), "No IP Address");
    EXPECT_EQ(IpLocation().textFormForUI(false), "");
    EXPECT_EQ(L("10.1.2.0/24").textFormForUI(true), "10.1.2.0/24");
}

TEST(IpLocationLists, AllPossibleSupernets) {
    std::vector<std::string> texts;
    for (const IpLocation& l : L("10.1.2.0/24").getAllPossibleSupnets())
        texts.push_back(l.textFormByMaskLen());
    std::vector<std::string> expected = {"10.1.2.0/24", "10.1.2.0/23"};
    // The address changes whenever a shorter mask drops a set bit. The 2 in the third octet
    // survives /23 and goes at /22, and the 1 in the second octet goes at /15.
    for (int n = 22; n >= 16; --n)
        expected.push_back("10.1.0.0/" + std::to_string(n));
    for (int n = 15; n >= 7; --n)
        expected.push_back("10.0.0.0/" + std::to_string(n));
    expected.insert(expected.end(), {"8.0.0.0/6", "8.0.0.0/5", "0.0.0.0/0"});
    EXPECT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts, expected);

    const auto last = [](const IpLocation& l) { return l.getAllPossibleSupnets().back(); };
    EXPECT_EQ(last(L("192.168.1.0/24")), IpLocation());
    const std::vector<IpLocation> top = L("192.168.1.0/24").getAllPossibleSupnets();
    // The top bit of 192 lasts down to /1, so here the list runs through every length, and the
    // null location must still appear only once.
    EXPECT_EQ(top[top.size() - 2], L("128.0.0.0/1"));
    EXPECT_EQ(std::count(top.begin(), top.end(), IpLocation()), 1);

    EXPECT_EQ(L("10.9.9.9/32").getAllPossibleSupnets().front(), L("10.9.9.9/32")); // not masked
    EXPECT_EQ(L("10.9.9.9/0").getAllPossibleSupnets(),
              (std::vector<IpLocation>{L("10.9.9.9/0"), IpLocation()}));
    // A zero address has no set bit to lose, so only the closing null location is left and the /24
    // itself is not listed.
    EXPECT_EQ(IpLocation(A("0.0.0.0"), 24).getAllPossibleSupnets(), std::vector<IpLocation>{IpLocation()});
}

TEST(IpLocationLists, AllAddressesOfASmallSubnet) {
    EXPECT_TRUE(L("10.0.0.5/32").getAllSubnetsInSameNetwork().empty());
    EXPECT_EQ(L("10.0.0.6/30").getAllSubnetsInSameNetwork(),
              (std::vector<IpAddress>{A("10.0.0.4"), A("10.0.0.5"), A("10.0.0.6")}));
    EXPECT_EQ(L("10.0.0.0/24").getAllSubnetsInSameNetwork().size(), 255u);
}

TEST(IpLocationParse, GetIpMask) {
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        const char* mask;
    };
    // Without a slash the mask is /32, but a slash with nothing after it means /0. The length is
    // read as decimal, so 032 is 32 and not octal 26. Blanks are removed, a tab is not.
    const Case cases[] = {
        {"10.1.1.1", true, "10.1.1.1", "255.255.255.255"},
        {"10.1.1.0 / 24", true, "10.1.1.0", "255.255.255.0"},
        {" 1 0.1.1.0/2 4", true, "10.1.1.0", "255.255.255.0"}, // every blank goes
        {"10.1.1.0/", true, "10.1.1.0", "0.0.0.0"},
        {"10.1.1.0/0", true, "10.1.1.0", "0.0.0.0"},
        {"10.1.1.0/032", true, "10.1.1.0", "255.255.255.255"},
        {"10.1.1.0/33", false, "", ""},
        {"10.1.1.0/255.255.255.0", false, "", ""},
        {"10.1.1.0/+8", false, "", ""},
        {"10.1.1.0/8/8", false, "", ""},
        {"10.1.1/8", false, "", ""},
        {"   ", false, "", ""},
        {"10.1.1.1\t", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both outputs start with a value that none of the cases produces, so a write made before
        // a refusal would show.
        IpAddress address = A("9.9.9.9");
        IpAddress mask = A("9.9.9.9");
        EXPECT_EQ(IpLocation::get_ip_mask(c.text, address, mask), c.ok);
        EXPECT_EQ(address.textForm(), c.ok ? c.address : "9.9.9.9");
        EXPECT_EQ(mask.textForm(), c.ok ? c.mask : "9.9.9.9");
    }
}

TEST(IpLocationParse, HasIpMaskFindsTheFirstAddressInText) {
    IpAddress address;
    IpAddress mask;
    EXPECT_TRUE(IpLocation::has_ip_mask("uplink 10.1.1.1/30 ok", address, mask));
    EXPECT_EQ(address, A("10.1.1.1"));
    EXPECT_EQ(mask, A("255.255.255.252"));
    // The 7 is tried and is no address, so the search has to go on to the next run of characters.
    EXPECT_TRUE(IpLocation::has_ip_mask("port 7, via 10.2.2.2", address, mask)); // the last run, at the end
    EXPECT_EQ(address, A("10.2.2.2"));
    EXPECT_EQ(mask, A("255.255.255.255"));
    EXPECT_FALSE(IpLocation::has_ip_mask("no address 1.2.3 here", address, mask));
    // A search without a hit keeps the result of the call before.
    EXPECT_EQ(address, A("10.2.2.2"));
}

TEST(IpLocationParse, FromString) {
    const std::pair<const char*, const char*> accepted[] = {
        {"10.0.0.0/24", "10.0.0.0 255.255.255.0"},
        {" 10.0.0.0/8 ", "10.0.0.0 255.0.0.0"},
        {"10.0.0.0/0", "10.0.0.0 0.0.0.0"},
        {"10.0.0.0/24abc", "10.0.0.0 255.255.255.0"},
        {"10.0.0.0/255.0.255.0", "10.0.0.0 255.0.255.0"}, // a dotted mask as written
        {"10.0.0.0/ 16", "10.0.0.0 255.255.0.0"},
    };
    for (const auto& [text, result] : accepted) {
        IpLocation location;
        EXPECT_TRUE(location.fromString(text)) << text;
        EXPECT_EQ(location.textForm(true), result) << text;
    }
    // A length must follow the slash, unlike in get_ip_mask, where an empty one means 0. A single
    // 0 is a valid length but 00 is refused.
    for (const char* text :
         {"10.0.0.0/00", "10.0.0.0/33", "10.0.0.0", "10.0.0.0/", "10.0.0/8", "10.0.0.0/-1"}) {
        IpLocation location = L("1.1.1.1/32");
        EXPECT_FALSE(location.fromString(text)) << text;
        EXPECT_EQ(location, L("1.1.1.1/32")) << text;
    }
}

TEST(IpWildcardValue, MatchAndText) {
    const IpWildcard any(A("10.1.1.0"), A("0.0.0.255").bitForm());
    EXPECT_TRUE(any.matchIP(A("10.1.1.77")));
    EXPECT_FALSE(any.matchIP(A("10.1.2.1")));
    EXPECT_EQ(any.genIPString(), "10.1.1.0/24");
    EXPECT_EQ(IpWildcard(A("10.1.1.0"), std::string("255.255.255.255")).genIPString(), "10.1.1.0/0");

    // A zero wildcard ignores nothing, so only the same address matches and the text has no
    // length. An unreadable wildcard text also gives 0 and so an exact match.
    const IpWildcard exact(A("10.1.1.7"), 0u);
    EXPECT_TRUE(exact.matchIP(A("10.1.1.7")));
    EXPECT_FALSE(exact.matchIP(A("10.1.1.6")));
    EXPECT_EQ(exact.genIPString(), "10.1.1.7");
    EXPECT_EQ(IpWildcard(A("10.1.1.7"), std::string("x")).getWildcard(), 0u);
}

TEST(IpNetMasksSet, IteratesLongestFirstThenZero) {
    IpNetMasks masks;
    EXPECT_EQ(masks.iter(), 0u);
    masks.add(A("255.255.255.0").bitForm());
    masks.add(A("255.255.0.0").bitForm());
    // Adding 0 only raises the zeroMask flag. The iteration gives 0 at its end anyway, so no
    // second 0 shows up, and the repeated /24 is also given once.
    masks.add(0);
    masks.add(A("255.255.255.0").bitForm());
    EXPECT_TRUE(masks.zeroMask());
    const std::vector<uint32_t> expected = {0xFFFFFF00u, 0xFFFF0000u, 0u, 0xFFFFFF00u, 0xFFFF0000u, 0u};
    std::vector<uint32_t> seen;
    // Two full rounds: after the closing 0 the next call starts again at the longest mask.
    for (std::size_t i = 0; i < expected.size(); ++i)
        seen.push_back(masks.iter());
    EXPECT_EQ(seen, expected);

    // One step is taken first, so that without the reset the next mask would be the /16.
    masks.iter();
    masks.resetIter();
    EXPECT_EQ(masks.iter(), 0xFFFFFF00u);

    // Lengths 32 and 1 are the outermost ones that can be stored as a bit of their own beside the
    // zero flag.
    IpNetMasks ends;
    ends.add(0xFFFFFFFFu);
    ends.add(0x80000000u);
    ends.add(0x0000FF00u); // only the lowest set bit counts: a /24
    EXPECT_FALSE(ends.zeroMask());
    EXPECT_EQ(ends.iter(), 0xFFFFFFFFu);
    EXPECT_EQ(ends.iter(), 0xFFFFFF00u);
    EXPECT_EQ(ends.iter(), 0x80000000u);
    EXPECT_EQ(ends.iter(), 0u);
}

} // namespace
