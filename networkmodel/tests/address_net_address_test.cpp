/*
 * Checks an address with mask and port as text and as a value, the names of the network catalog,
 * and the header of a layer 3 packet. NetAddress writes two text forms, but only the one with a
 * mask length can be read back. Equality looks at the port and ordering does not, which matters
 * wherever these values are keys. The packet tests fix which values mean unset and how large port
 * numbers are stored.
 */
#include "networkmodel/address/l3_packet.h"
#include "networkmodel/address/net_address.h"
#include "networkmodel/address/network_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(NetAddressText, ReadsAndWritesBothForms) {
    struct Case {
        const char* text;
        const char* address;
        const char* mask;
        int port;
        const char* byLength;
        const char* dotted;
    };
    // A /32 mask and a zero port are left out of both written forms. An empty length after the
    // slash is mask 0, which getNetmask gives as an empty text while the written forms show it as
    // 0 or 0.0.0.0. The port is read up to the first character that is no digit, so 80x is 80.
    const Case cases[] = {
        {"10.1.1.1", "10.1.1.1", "255.255.255.255", 0, "10.1.1.1", "10.1.1.1"},
        {"10.1.0.0/16:8080", "10.1.0.0", "255.255.0.0", 8080, "10.1.0.0/16:8080",
         "10.1.0.0/255.255.0.0:8080"},
        {"10.1.1.1:80x", "10.1.1.1", "255.255.255.255", 80, "10.1.1.1:80", "10.1.1.1:80"},
        {"10.1.1.1/", "10.1.1.1", "", 0, "10.1.1.1/0", "10.1.1.1/0.0.0.0"},
        {" 10.1.0.0 / 24 : 22", "10.1.0.0", "255.255.255.0", 22, "10.1.0.0/24:22",
         "10.1.0.0/255.255.255.0:22"},
        {"10.1.1.1/32:-5", "10.1.1.1", "255.255.255.255", -5, "10.1.1.1:-5", "10.1.1.1:-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NetAddress parsed;
        // The checks below read the parsed value, so a refusal has to end the test here.
        ASSERT_TRUE(NetAddress::fromString(c.text, parsed));
        EXPECT_EQ(parsed.getIpAddress(), c.address);
        EXPECT_EQ(parsed.getNetmask(), c.mask);
        EXPECT_EQ(parsed.getPort(), c.port);
        EXPECT_EQ(parsed.textFormByMaskLen(), c.byLength);
        EXPECT_EQ(parsed.toString(), c.dotted);
        EXPECT_EQ(NetAddress(std::string(c.text)), parsed);
        NetAddress again;
        // The round trip uses the length form because fromString refuses a dotted mask.
        ASSERT_TRUE(NetAddress::fromString(parsed.textFormByMaskLen(), again));
        EXPECT_EQ(again, parsed);
    }
}

TEST(NetAddressText, RefusesAndLeavesTheTargetAlone) {
    // Port 0 is refused in text because 0 is the value for no port. A colon must therefore be
    // followed by a number other than zero.
    for (const char* text : {"10.1.0.0/255.255.0.0", "10.1.1.1:0", "10.1.1.1:abc", "10.1.1.1:", "abc", "",
                             "10.1.1.1/33", "10.1.1/8:80", ":80"}) {
        // The target has a mask and a port of its own, so that a partial write would show in any
        // of the three parts.
        NetAddress target(std::string("192.168.0.0/16:9"));
        EXPECT_FALSE(NetAddress::fromString(text, target)) << text;
        EXPECT_EQ(target.textFormByMaskLen(), "192.168.0.0/16:9") << text;
        // The constructor cannot report a refusal, so a null address is the only sign of it.
        EXPECT_TRUE(NetAddress(std::string(text)).isNull()) << text;
    }
}

TEST(NetAddressValue, ConstructorsAndAccessors) {
    const NetAddress empty;
    EXPECT_TRUE(empty.isNull());
    // For a null address the single getters give empty texts, while the combined form spells out
    // the zeros.
    EXPECT_EQ(empty.getIpAddress(), "");
    EXPECT_EQ(empty.getNetmask(), "");
    EXPECT_EQ(empty.getPort(), 0);
    EXPECT_EQ(empty.textFormByMaskLen(), "0.0.0.0/0");

    NetAddress byParts("10.2.0.0", "255.255.0.0", 443);
    EXPECT_EQ(byParts.toString(), "10.2.0.0/255.255.0.0:443");
    EXPECT_EQ(byParts.getMaskLength(), 16);
    EXPECT_EQ(byParts.unmaskedAddress(), IpAddress(std::string("10.2.0.0")));
    EXPECT_EQ(NetAddress("bad", "255.255.0.0").getIpAddress(), "");

    // Each setter changes its own part and leaves the others. Setting port 0 removes the port from
    // the text.
    byParts.setIpAddress("10.3.0.1");
    byParts.setNetmask("255.0.255.0");
    byParts.setPort(0);
    EXPECT_EQ(byParts.toString(), "10.3.0.1/255.0.255.0");
    // For the same mask IpLocation::getMaskLen gives 24, so the two lengths are not
    // interchangeable.
    EXPECT_EQ(byParts.getMaskLength(), -1); // not a mask of contiguous ones

    const IpLocation location(IpAddress(std::string("10.4.0.0")), 24);
    EXPECT_EQ(NetAddress(location).getIpLocaltion(), location);
    EXPECT_EQ(NetAddress(location).getPort(), 0);
}

TEST(NetAddressValue, ComparesWithPortsOrdersWithout) {
    const NetAddress p80(std::string("10.0.0.1:80"));
    const NetAddress p81(std::string("10.0.0.1:81"));
    EXPECT_NE(p80, p81);
    EXPECT_FALSE(p80.equals(p81));
    EXPECT_FALSE(p80 < p81);
    EXPECT_FALSE(p81 < p80);
    // The set looks only at the ordering, where both ports are equivalent. The second address is
    // dropped although operator== tells them apart.
    EXPECT_EQ(std::set<NetAddress>({p80, p81}).size(), 1u);

    EXPECT_LT(NetAddress(std::string("10.0.0.1/32")), NetAddress(std::string("10.0.0.2/0")));
    EXPECT_LT(NetAddress(std::string("10.0.0.1/24")), NetAddress(std::string("10.0.0.1/32")));

    const NetAddress subnet(std::string("10.1.0.0/16:80"));
    EXPECT_TRUE(subnet.matchTo(NetAddress(std::string("10.1.7.7:22"))));
    EXPECT_FALSE(subnet.matchTo(NetAddress(std::string("10.2.7.7"))));
    EXPECT_FALSE(NetAddress(std::string("10.1.7.7")).matchTo(subnet)); // this mask decides
}

TEST(NetworkCatalogNames, Table) {
    // The numbers run from 1 to 6 and from 10 to 18. The gap between them and values below 1 share
    // the one unknown name.
    const std::pair<int, const char*> names[] = {
        {1, "ROUTING_OV"},
        {2, "OSPF_OV"},
        {3, "EIGRP_OV"},
        {4, "IGRP_OV"},
        {5, "RIP_OV"},
        {6, "BGP_OV"},
        {10, "REDISTRIBUTION_OV"},
        {11, "MULTICASTING_OV"},
        {12, "MPLS_OV"},
        {13, "ISDN_OV"},
        {14, "FRAME_RELAY_OV"},
        {15, "ATM_OV"},
        {16, "VOIP_OV"},
        {17, "QOS_OV"},
        {18, "NAT_OV"},
        {7, "UNKNOWN_OV"},
        {8, "UNKNOWN_OV"},
        {9, "UNKNOWN_OV"},
        {0, "UNKNOWN_OV"},
        {-1, "UNKNOWN_OV"},
    };
    for (const auto& [value, name] : names)
        EXPECT_EQ(NetworkCatalog::toString(value), name) << value;
    EXPECT_EQ(NetworkCatalog::frameRelay, 14);
}

TEST(L3PacketHeader, DefaultsReverseAndPorts) {
    const L3Packet empty;
    EXPECT_EQ(empty, L3Packet());
    // Unset protocol and ports are -1, not 0.
    EXPECT_EQ(empty.protocol, -1);
    EXPECT_EQ(empty.sourcePort, -1);
    EXPECT_EQ(empty.destinationPort, -1);
    EXPECT_TRUE(empty.source.isNull());

    // The reverse swaps the addresses and the ports and keeps the protocol, so reversing twice
    // gives the first packet again.
    const L3Packet out("10.0.0.1", "10.0.0.2", 6, 1025, 80);
    const L3Packet back = out.getReverse();
    EXPECT_EQ(back, L3Packet("10.0.0.2", "10.0.0.1", 6, 80, 1025));
    EXPECT_EQ(back.getReverse(), out);
    EXPECT_FALSE(back == out);

    L3Packet ports;
    // Ports end up in the signed 16-bit range: 65535 becomes -1, which equals the unset value,
    // 70000 becomes 70000 - 65536 = 4464, and 40000 becomes -25536. Code that compares ports has
    // to expect these values.
    ports.SetDestinationPort(65535);
    EXPECT_EQ(ports.destinationPort, -1);
    ports.SetDestinationPort(70000);
    EXPECT_EQ(ports.destinationPort, 4464);
    ports.SetSourcePort(40000);
    EXPECT_EQ(ports.sourcePort, 40000 - 65536);
    EXPECT_EQ(L3Packet("1.1.1.1", "1.1.1.1", 17, 5, 65535).destinationPort, -1);

    // A host name is not looked up and leaves a null address.
    const L3Packet named("10.0.0.1", "gateway");
    EXPECT_EQ(named.source, IpAddress(std::string("10.0.0.1")));
    EXPECT_TRUE(named.destination.isNull());
    L3Packet set;
    set.SetSourceIP("1.2.3.4");
    // The trailing blank alone makes the address unreadable.
    set.SetDestinationIP("1.2.3.4 ");
    set.SetProtocol(17);
    EXPECT_EQ(set.source.textForm(), "1.2.3.4");
    EXPECT_TRUE(set.destination.isNull()); // the strict parse
    EXPECT_EQ(set.protocol, 17);
}

} // namespace
