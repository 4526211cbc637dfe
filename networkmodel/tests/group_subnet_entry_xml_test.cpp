/*
 * Checks how a subnet entry is written to XML and read back. Saving adds one element per entry
 * under a given node, and loading fills an entry from such an element. The first test fixes the
 * exact text and then reads an element back; the second loads a sparse element over an entry that
 * already holds values, to see which of them stay.
 */
#include "networkmodel/tables/subnet_entry_serialize.h"
#include "networkmodel/tables/subnet_list_data.h"

#include <gtest/gtest.h>

namespace {

// Address and mask are stored as numbers, the gateway as an IpAddress, so the checks wrap only the
// first two before comparing text.
SubnetEntry Subnet(const char* address, const char* mask, int type, const char* gateway) {
    SubnetEntry e;
    e.address = IpAddress(std::string(address)).bitForm();
    e.mask = IpAddress(std::string(mask)).bitForm();
    e.matchType = type;
    e.gateway = IpAddress(std::string(gateway));
    e.description = "lab";
    return e;
}

TEST(GroupSubnetEntryXml, WritesSignedNumbersAndReadsBack) {
    CXXmlHelper xml;
    ASSERT_TRUE(xml.LoadXml("<list/>"));
    CXXmlHelper::Node root = xml.GetNode(CXXmlHelper::Node(), "list", false);
    ASSERT_TRUE(
        SubnetEntrySerialize::save(xml, root, Subnet("10.1.2.0", "255.255.255.0", 2, "10.1.2.1"), ""));
    ASSERT_TRUE(
        SubnetEntrySerialize::save(xml, root, Subnet("192.168.1.0", "255.255.255.0", 1, "0.0.0.0"), "Net"));
    EXPECT_EQ(xml.str(nullptr), "<list><SubnetEntry><ip>167838208</ip><mask>-256</mask><type>2</type>"
                                "<gateway>10.1.2.1</gateway><description>lab</description></SubnetEntry>"
                                "<Net><ip>-1062731520</ip><mask>-256</mask><type>1</type>"
                                "<gateway>0.0.0.0</gateway><description>lab</description></Net></list>");

    SubnetEntry back;
    ASSERT_TRUE(SubnetEntrySerialize::load(xml, xml.GetNode(root, "SubnetEntry", false), back));
    EXPECT_EQ(IpAddress(back.address).textForm(), "10.1.2.0");
    EXPECT_EQ(IpAddress(back.mask).textForm(), "255.255.255.0");
    EXPECT_EQ(back.matchType, 2);
    EXPECT_EQ(back.gateway.textForm(), "10.1.2.1");
    EXPECT_EQ(back.description, "lab");
}

// Missing children keep their fields, but a missing gateway reads as 0.0.0.0.
TEST(GroupSubnetEntryXml, MissingChildren) {
    CXXmlHelper xml;
    ASSERT_TRUE(xml.LoadXml("<SubnetEntry><ip>0x0A000000</ip><type>x</type></SubnetEntry>"));
    // These starting values differ from what the XML holds, so a kept field can be told from a
    // loaded one. The type "x" is no number and leaves the 3 in place.
    SubnetEntry e = Subnet("1.2.3.4", "255.0.0.0", 3, "9.9.9.9");
    ASSERT_TRUE(SubnetEntrySerialize::load(xml, xml.GetNode(CXXmlHelper::Node(), "SubnetEntry", false), e));
    EXPECT_EQ(IpAddress(e.address).textForm(), "10.0.0.0");
    EXPECT_EQ(IpAddress(e.mask).textForm(), "255.0.0.0");
    EXPECT_EQ(e.matchType, 3);
    EXPECT_TRUE(e.gateway.isNull());
    EXPECT_EQ(e.description, "lab");
}

} // namespace
