/*
 * Checks SubnetListData in three areas: matching a route against entries, keeping entries unique,
 * and storing the list as XML. Entry and Route build the inputs from dotted text. The file tests
 * save a list and load it into a fresh object, so a value counts as stored only if it survives
 * both directions. Load and LoadHead fill different parts of the object, and the tests check each
 * part separately.
 */
#include "networkmodel/tables/subnet_list_data.h"
#include "networkmodel/tests/tables_test_support.h"

#include "core/base/ov_guid2.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

namespace {

using vexa::test::TableFixture;

// Fills only address, mask and match type; gateway and description keep the defaults of
// SubnetEntry. Address and mask are stored in bit form, so a test that wants text back has to go
// through IpAddress again.
SubnetEntry Entry(const char* address, const char* mask, int type) {
    SubnetEntry e;
    e.address = IpAddress(std::string(address)).bitForm();
    e.mask = IpAddress(std::string(mask)).bitForm();
    e.matchType = type;
    return e;
}

IpLocation Route(const char* address, const char* mask) {
    return IpLocation(IpAddress(std::string(address)), IpAddress(std::string(mask)));
}

TEST(SubnetListMatch, MatchTypes) {
    struct Case {
        const char* entry;
        const char* entryMask;
        const char* route;
        const char* routeMask;
        int type;
        bool match;
    };
    const Case cases[] = {
        {"10.0.0.0", "255.0.0.0", "10.1.0.0", "255.255.0.0", 0, false},
        {"10.0.0.0", "255.0.0.0", "10.1.0.0", "255.255.0.0", 1, true},
        {"10.0.0.0", "255.0.0.0", "10.1.0.0", "255.255.0.0", 2, false},
        {"10.0.0.0", "255.0.0.0", "10.1.0.0", "255.255.0.0", 3, false},
        {"10.1.0.0", "255.255.0.0", "10.0.0.0", "255.0.0.0", 1, false},
        {"10.1.0.0", "255.255.0.0", "10.0.0.0", "255.0.0.0", 2, true},
        {"10.1.0.0", "255.255.0.0", "10.0.0.0", "255.0.0.0", 3, true},
        {"10.1.0.0", "255.255.0.0", "10.1.0.0", "255.255.0.0", 0, true},
        {"10.1.0.0", "255.255.0.0", "10.1.0.0", "255.255.0.0", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.route + " type " + std::to_string(c.type));
        EXPECT_EQ(
            SubnetListData::FilterEntry(Entry(c.entry, c.entryMask, c.type), Route(c.route, c.routeMask)),
            c.match);
    }
    // An empty list matches no route.
    SubnetListData list;
    EXPECT_FALSE(SubnetListData::FilterEntryList(list, Route("10.0.0.0", "255.0.0.0")));
    list.AddSubnetEntry(Entry("10.1.0.0", "255.255.0.0", 7));
    list.AddSubnetEntry(Entry("10.0.0.0", "255.0.0.0", 1));
    EXPECT_TRUE(SubnetListData::FilterEntryList(list, Route("10.1.0.0", "255.255.0.0")));
}

TEST(SubnetListEntries, AddressAndMaskDecide) {
    SubnetListData list("L", nullptr);
    EXPECT_EQ(list.AddSubnetEntry(Entry("10.0.0.0", "255.0.0.0", 0)), 1);
    // Same address and mask with another type is a duplicate. The call returns 0 and the stored
    // entry keeps its type 0 instead of taking over 2.
    EXPECT_EQ(list.AddSubnetEntry(Entry("10.0.0.0", "255.0.0.0", 2)), 0);
    EXPECT_EQ(list.GetSubnetList().begin()->matchType, 0);
    EXPECT_EQ(list.FindSubnetEntry(Entry("10.0.0.0", "255.0.0.0", 3)), 1);
    EXPECT_EQ(list.GetCount(), 1);
    // Deleting ignores the type as well: the stored entry has type 0 and is removed by a key of
    // type 3. The second call finds nothing and returns 0.
    EXPECT_EQ(list.DelSubnetEntry(Entry("10.0.0.0", "255.0.0.0", 3)), 1);
    EXPECT_EQ(list.DelSubnetEntry(Entry("10.0.0.0", "255.0.0.0", 3)), 0);
    EXPECT_EQ(list.GetCount(), 0);

    SubnetListData copy(list);
    EXPECT_TRUE(copy == list);
    // The flag is part of equality. Setting it to the opposite of the original makes the check
    // independent of its default.
    copy.SetIsSystemCreate(!list.IsSystemCreate());
    EXPECT_FALSE(copy == list);
}

TEST(SubnetListFile, SaveAndLoad) {
    SubnetListData list("Servers", "Data centre");
    SubnetEntry gw = Entry("10.0.0.0", "255.0.0.0", 1);
    gw.gateway = IpAddress(std::string("192.168.1.1"));
    gw.description = "all <ten> & more";
    list.AddSubnetEntry(gw);
    list.AddSubnetEntry(Entry("10.1.0.0", "255.255.0.0", 2));
    const std::string path = vexa::test::TempPath("servers.xml");
    OVGuid2 id;
    ASSERT_TRUE(list.Save(path, id));
    const std::string xml = vexa::test::ReadFile(path);
    EXPECT_NE(xml.find("<gateway>-1062731519</gateway>"), std::string::npos);
    EXPECT_NE(xml.find("Version=\"110\""), std::string::npos);
    EXPECT_NE(xml.find("EntryNum=\"2\""), std::string::npos);

    SubnetListData back;
    ASSERT_TRUE(back.Load(path, id));
    EXPECT_EQ(back.GetName(), "Servers");
    EXPECT_EQ(back.GetCount(), 0); // Load does not touch the count
    ASSERT_EQ(back.GetSubnetList().size(), 2u);
    // This reference points into the list, so it is used up before the next Load refills that
    // list.
    const SubnetEntry& first = *back.GetSubnetList().begin();
    EXPECT_EQ(first.gateway.textForm(), "192.168.1.1");
    EXPECT_EQ(first.description, "all <ten> & more");
    ASSERT_TRUE(back.Load(path, id)); // loading again adds nothing
    EXPECT_EQ(back.GetSubnetList().size(), 2u);

    // LoadHead does the reverse of Load: it reports the two stored entries in the count but leaves
    // the list itself empty.
    SubnetListData head;
    ASSERT_TRUE(head.LoadHead(path, id));
    EXPECT_EQ(head.GetCount(), 2);
    EXPECT_TRUE(head.GetSubnetList().empty());
}

// Descriptions as they are typed: line breaks of either kind, blanks at the ends or alone, control
// characters and markup.
TEST(SubnetListFile, EveryTextComesBackByteForByte) {
    // Plain XML would not keep these. A parser turns a raw CR or CRLF into LF, XML 1.0 forbids
    // characters such as 0x01, and "]]>" ends a CDATA section. The literal "&amp;" must come back
    // as five characters, not as "&".
    const std::string texts[] = {"branch offices\r\nnorth and east\r\n",
                                 "a\rb",
                                 "\r",
                                 "\n",
                                 "  ",
                                 "\t x \t",
                                 std::string("\x01\x1f"),
                                 "a]]>b \"q\" &amp; <x>",
                                 ""};
    for (const std::string& text : texts) {
        // PrintToString escapes control characters, so a failing case can be told apart in the
        // output.
        SCOPED_TRACE(testing::PrintToString(text));
        // The same text is used for the name, the list description and the entry description, so
        // each of the three is checked. None of the texts holds a NUL, so c_str() passes them
        // uncut.
        SubnetListData list(text.c_str(), text.c_str());
        SubnetEntry entry = Entry("10.0.0.0", "255.0.0.0", 1);
        entry.description = text;
        list.AddSubnetEntry(entry);
        const std::string path = vexa::test::TempPath("texts.xml");
        OVGuid2 id;
        ASSERT_TRUE(list.Save(path, id));
        SubnetListData back;
        ASSERT_TRUE(back.Load(path, id));
        EXPECT_EQ(back.GetName(), text);
        EXPECT_EQ(back.GetDescription(), text);
        ASSERT_EQ(back.GetSubnetList().size(), 1u);
        EXPECT_EQ(back.GetSubnetList().begin()->description, text);
    }
}

TEST(SubnetListFile, FixturesAndOlderVersion) {
    OVGuid2 id;
    SubnetListData list;
    ASSERT_TRUE(list.Load(TableFixture("subnet_list.xml"), id));
    // The entry without "Ip" is skipped; the one without type, description and gateway starts fresh.
    ASSERT_EQ(list.GetSubnetList().size(), 3u);
    auto it = list.GetSubnetList().begin();
    EXPECT_EQ(it->gateway.textForm(), "192.168.1.1");
    ++it;
    EXPECT_EQ(it->matchType, 2);
    ++it;
    EXPECT_EQ(IpAddress(it->address).textForm(), "192.168.1.0");
    EXPECT_EQ(it->matchType, 0);
    EXPECT_TRUE(it->description.empty());
    EXPECT_TRUE(it->gateway.isNull());

    // From the version 100 file the entry keeps its match type, while description and gateway end
    // up empty.
    SubnetListData old;
    ASSERT_TRUE(old.Load(TableFixture("subnet_list_v100.xml"), id));
    ASSERT_EQ(old.GetSubnetList().size(), 1u);
    EXPECT_TRUE(old.GetSubnetList().begin()->description.empty());
    EXPECT_TRUE(old.GetSubnetList().begin()->gateway.isNull());
    EXPECT_EQ(old.GetSubnetList().begin()->matchType, 3);

    const std::string broken = vexa::test::TempPath("broken.xml");
    vexa::test::WriteFile(broken, "<SubnetList><SubnetEntry>");
    EXPECT_FALSE(old.Load(broken, id));
    EXPECT_FALSE(old.LoadHead(vexa::test::TempPath("missing.xml"), id));
    const std::string other = vexa::test::TempPath("other.xml");
    vexa::test::WriteFile(other, "<Other/>");
    SubnetListData none;
    // Well-formed XML with a different root still loads, so true from Load does not prove that any
    // entry was found.
    EXPECT_TRUE(none.Load(other, id));
    EXPECT_TRUE(none.GetSubnetList().empty());
}

} // namespace
