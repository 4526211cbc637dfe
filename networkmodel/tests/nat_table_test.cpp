/*
 * Covers address translation rules and the ordered table that holds them. A rule has four address
 * lists, which select packets on one side and supply the replacement address on the other; the
 * table asks its rules in order and the first that applies rewrites the packet. The table also
 * numbers, filters and edits rules and stores them as a CSV file. Position and id are independent:
 * position decides which rule wins, while the id is the handle for editing.
 */
#include "networkmodel/address/l3_packet.h"
#include "networkmodel/tables/nat_table.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

namespace {

using vexa::test::Exists;
using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

// Empty lists put no condition on a packet and replace nothing. An id of 0 asks the table to
// choose one when the rule is appended.
NATEntry Rule(const char* insideLocal, const char* insideGlobal, const char* outsideLocal = "",
              const char* outsideGlobal = "", int flag = NATEntry::kManual, int id = 0) {
    NATEntry e;
    e.id = id;
    e.insideLocal = insideLocal;
    e.insideGlobal = insideGlobal;
    e.outsideLocal = outsideLocal;
    e.outsideGlobal = outsideGlobal;
    e.flag = flag;
    return e;
}

L3Packet Packet(const char* source, int sourcePort, const char* destination, int destinationPort) {
    L3Packet p(source, destination);
    p.SetSourcePort(sourcePort);
    p.SetDestinationPort(destinationPort);
    return p;
}

// Puts both ends of a packet into one string, so a check also catches a change on the side that
// should stay as it was.
std::string Text(const L3Packet& p) {
    return p.source.textForm() + ":" + std::to_string(p.sourcePort) + ">" + p.destination.textForm() + ":" +
           std::to_string(p.destinationPort);
}

TEST(NatEntry, AddressListsParseAndMatch) {
    struct Case {
        const char* list;
        const char* address;
        bool valid;
        bool match;
    };
    const Case cases[] = {
        {"10.0.0.0/8", "10.9.9.9", true, true},
        {"10.0.0.0/8", "11.0.0.1", true, false},
        {"~10.0.0.0/8", "11.0.0.1", true, true},
        {"~10.0.0.0/8", "10.0.0.1", true, false},
        {" 192.0.2.10-192.0.2.20 ; ", "192.0.2.15", true, true},
        {"192.0.2.10-192.0.2.20", "192.0.2.21", true, false},
        {"~192.0.2.10-192.0.2.20", "192.0.2.21", true, true},
        {"172.16.0.1;\t10.0.0.0/8\r\n", "10.1.1.1", true, true},
        {"10.0.0.1:80", "10.0.0.1", true, true}, // ports take no part in matching
        {"10.0.0.1-10.0.0.5-10.0.0.9", "10.0.0.2", false, false},
        {"10.0.0.1:0", "10.0.0.1", false, false},
        {"10.0.0.1;nonsense", "10.0.0.1", false, false},
        {";;", "10.0.0.1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(NATEntry::CheckIsValidIps(c.list), c.valid);
        EXPECT_EQ(NATEntry::IsMach(c.list, NetAddress(std::string(c.address)), false), c.match);
    }
    // The last argument is the answer for an empty list, so the caller decides whether empty means
    // any address or none.
    EXPECT_TRUE(NATEntry::IsMach("", NetAddress(std::string("1.2.3.4")), true));
    EXPECT_FALSE(NATEntry::IsMach("", NetAddress(std::string("1.2.3.4")), false));

    std::vector<NATEntry::AddressType> items;
    // With true, parsing stops after the first item, so the bad "x" at the end goes unnoticed and
    // the call succeeds.
    EXPECT_TRUE(NATEntry::ParseString("~1.1.1.1; 2.2.2.0/24-2.2.2.9 ; x", items, true));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].negated);
    EXPECT_FALSE(NATEntry::ParseString("1.1.1.1;2.2.2.0/24-2.2.2.9;x", items, false));
    // Parsing appends and does not clear the vector: the item from the first call is still at 0,
    // the two good items follow at 1 and 2, and "x" adds nothing although the call reports
    // failure. Callers that reuse a vector must clear it themselves.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[2].isRange);
    EXPECT_EQ(items[2].last.textFormByMaskLen(), "2.2.2.9");
}

// Outward, the source is checked against inside local and replaced from inside global, and the
// destination likewise from outside local to outside global. Both sides must match before either
// is changed. Back in, the destination goes from inside global to inside local.
TEST(NatEntry, Translation) {
    struct Case {
        const char* what;
        NATEntry rule;
        bool outward;
        L3Packet packet;
        bool applied;
        const char* result;
    };
    const Case cases[] = {
        {"inside host to its global address", Rule("10.0.0.0/8", "192.0.2.1"), true,
         Packet("10.1.2.3", 1000, "8.8.8.8", 53), true, "192.0.2.1:1000>8.8.8.8:53"},
        {"host outside the inside list", Rule("10.0.0.0/8", "192.0.2.1"), true,
         Packet("172.16.0.1", 1000, "8.8.8.8", 53), false, "172.16.0.1:1000>8.8.8.8:53"},
        {"a subnet's network address gives its first host", Rule("10.0.0.0/8", "192.0.2.0/24"), true,
         Packet("10.1.2.3", 1, "8.8.8.8", 2), true, "192.0.2.1:1>8.8.8.8:2"},
        {"a host inside a subnet stays as written", Rule("10.0.0.0/8", "192.0.2.7/24"), true,
         Packet("10.1.2.3", 1, "8.8.8.8", 2), true, "192.0.2.7:1>8.8.8.8:2"},
        {"a range gives its first address", Rule("10.0.0.0/8", "192.0.2.10-192.0.2.20"), true,
         Packet("10.1.2.3", 1, "8.8.8.8", 2), true, "192.0.2.10:1>8.8.8.8:2"},
        {"a port replaces the packet's", Rule("10.0.0.0/8", "192.0.2.1:8080", "", "203.0.113.5"), true,
         Packet("10.1.2.3", 1, "8.8.8.8", 2), true, "192.0.2.1:8080>203.0.113.5:2"},
        {"outside local must match the destination", Rule("", "192.0.2.1", "8.8.4.4"), true,
         Packet("10.1.2.3", 1, "8.8.8.8", 2), false, "10.1.2.3:1>8.8.8.8:2"},
        {"a malformed match list never applies", Rule("10.0.0.0/33", "192.0.2.1"), true,
         Packet("10.1.2.3", 1, "8.8.8.8", 2), false, "10.1.2.3:1>8.8.8.8:2"},
        {"a malformed target leaves that side", Rule("10.0.0.0/8", "bad;192.0.2.1"), true,
         Packet("10.1.2.3", 1, "8.8.8.8", 2), true, "10.1.2.3:1>8.8.8.8:2"},
        {"back in: global destination to local", Rule("10.1.2.3", "192.0.2.1"), false,
         Packet("8.8.8.8", 53, "192.0.2.1", 1000), true, "8.8.8.8:53>10.1.2.3:1000"},
        {"back in: another destination", Rule("10.1.2.3", "192.0.2.1"), false,
         Packet("8.8.8.8", 53, "192.0.2.2", 1000), false, "8.8.8.8:53>192.0.2.2:1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Translation rewrites the packet in place, so each case works on a copy.
        L3Packet p = c.packet;
        EXPECT_EQ(c.outward ? c.rule.LocalToGlobal(p) : c.rule.GlobalToLocal(p), c.applied);
        EXPECT_EQ(Text(p), c.result);
    }
}

// Unknown values have a fallback in both directions: 7 becomes "Undefined", and a text that does
// not match exactly, case included, becomes -1.
TEST(NatEntry, FlagTexts) {
    EXPECT_EQ(NATEntry::FlagToString(0), "Manual");
    EXPECT_EQ(NATEntry::FlagToString(2), "Dynamic");
    EXPECT_EQ(NATEntry::FlagToString(7), "Undefined");
    EXPECT_EQ(NATEntry::StringToFlag("Static"), 1);
    EXPECT_EQ(NATEntry::StringToFlag("static"), -1);
}

// Lists the ids by position in the table, so one comparison checks both order and content.
std::vector<int> Ids(const NATTable& t) {
    std::vector<int> ids;
    for (const auto& e : t.GetAllEntries())
        ids.push_back(e->id);
    return ids;
}

// Appending puts a rule at the end. An id of 0 is replaced by the highest id plus one: after 1 and
// the given 10, the third rule gets 11. An id that is already set is kept.
TEST(NatTable, NumberingAndOrder) {
    NATTable t;
    NATEntry a = Rule("1.1.1.1", "", "", "", NATEntry::kManual);
    t.AppendEntry(&a);
    EXPECT_EQ(a.id, 1); // written back into the caller's entry
    NATEntry s = Rule("2.2.2.2", "", "", "", NATEntry::kStatic, 10);
    t.AppendEntry(&s);
    NATEntry d = Rule("3.3.3.3", "", "", "", NATEntry::kDynamic);
    t.AppendEntry(&d);
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 10, 11}));
    EXPECT_EQ(t.GetMaxId(), 11);
    // A null entry is ignored; the order checked below shows no trace of it.
    t.AppendEntry(nullptr);

    // Inserted after the last entry of its flag; into dynamic entries only, at the front.
    NATEntry s2 = Rule("4.4.4.4", "", "", "", NATEntry::kStatic, 20);
    // Grouped insertion keeps manual, static and dynamic rules together: 20 goes behind the static
    // 10, and 21 behind the manual 1, ahead of all static rules.
    t.AddNATEntry(&s2);
    NATEntry m2 = Rule("5.5.5.5", "", "", "", NATEntry::kManual, 21);
    t.AddNATEntry(&m2);
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 21, 10, 20, 11}));
    // Inserting this way does not raise the highest id, although 20 and 21 are now in use. Only
    // the appended rules have counted so far.
    EXPECT_EQ(t.GetMaxId(), 11);
    NATTable dynamicOnly;
    // The rule d already carries the 11 it was given above, so the second table keeps that id.
    dynamicOnly.AppendEntry(&d);
    dynamicOnly.AddNATEntry(&s2);
    EXPECT_EQ(Ids(dynamicOnly), (std::vector<int>{20, 11}));

    // Editing reaches manual entries only.
    NATEntry edit = Rule("9.9.9.9", "", "", "", NATEntry::kManual, 1);
    // The rule to change is found by id, and the rest of its content is taken from the entry
    // passed in.
    t.ModifyEntry(&edit);
    EXPECT_EQ(t.GetAllEntries()[0]->insideLocal, "9.9.9.9");
    NATEntry editStatic = Rule("9.9.9.9", "", "", "", NATEntry::kStatic, 10);
    t.ModifyEntry(&editStatic);
    EXPECT_EQ(t.GetAllEntries()[2]->insideLocal, "2.2.2.2");
    // Two manual rules trade places. The next call names the static rule 10 and so changes
    // nothing.
    t.ChangePosition(1, 21);
    EXPECT_EQ(Ids(t), (std::vector<int>{21, 1, 10, 20, 11}));
    t.ChangePosition(1, 10);
    EXPECT_EQ(Ids(t), (std::vector<int>{21, 1, 10, 20, 11}));
    // Only the manual rule 1 goes; the static 10 and the dynamic 11 stay even though their ids are
    // in the list.
    t.DeleteNATEntry({1, 10, 11});
    EXPECT_EQ(Ids(t), (std::vector<int>{21, 10, 20, 11}));
}

TEST(NatTable, NumberingPastTheHighestIdOfAFile) {
    // A file may hold the highest id there is; a new rule then takes the lowest id no rule holds, so
    // editing by id still reaches it alone.
    const std::string path = TempPath("nat-top-id.csv");
    // The first id is the largest a 32-bit int can hold, so "highest plus one" would overflow.
    // With that id and 1 taken, the two new rules get 2 and 3, and the highest id stays as it was.
    WriteFile(path,
              "1.0\nID,InInterface,OutInterface,InsideLocal,InsideGlobal,OutsideLocal,OutsideGlobal,Flag\n"
              "2147483647,,,10.0.0.0/8,,,,0\n"
              "1,,,10.1.0.0/16,,,,0\n");
    NATTable t;
    ASSERT_TRUE(t.LoadFromFile(path));
    EXPECT_EQ(t.GetMaxId(), 2147483647);
    NATEntry a = Rule("1.1.1.1", "");
    t.AppendEntry(&a);
    NATEntry b = Rule("2.2.2.2", "");
    t.AppendEntry(&b);
    EXPECT_EQ(Ids(t), (std::vector<int>{2147483647, 1, 2, 3}));
    EXPECT_EQ(a.id, 2);
    EXPECT_EQ(t.GetMaxId(), 2147483647);
    NATEntry edit = Rule("9.9.9.9", "", "", "", NATEntry::kManual, 3);
    t.ModifyEntry(&edit);
    EXPECT_EQ(t.GetAllEntries()[3]->insideLocal, "9.9.9.9");
    EXPECT_EQ(t.GetAllEntries()[0]->insideLocal, "10.0.0.0/8");
}

TEST(NatTable, FiltersAndFirstMatchTranslates) {
    NATTable t;
    NATEntry a = Rule("10.0.0.0/8", "192.0.2.1");
    a.inInterface = "Gi0/0";
    a.outInterface = "Gi0/1";
    NATEntry b = Rule("10.1.0.0/16", "192.0.2.2", "", "198.51.100.0/24");
    b.inInterface = "Gi0/0";
    t.AppendEntry(&a);
    t.AppendEntry(&b);

    EXPECT_EQ(t.FilterByAddress(NetAddress(std::string("10.1.1.1"))).size(), 2u);
    EXPECT_EQ(t.FilterByAddress(NetAddress(std::string("198.51.100.9"))).size(), 1u);
    EXPECT_TRUE(t.FilterByAddress(NetAddress(std::string("8.8.8.8"))).empty());
    EXPECT_EQ(t.FilterByInterface("Gi0/0", "").size(), 2u);
    // An empty filter argument accepts any interface, but a given one must be equal, so rule b
    // with no out interface drops out.
    EXPECT_EQ(t.FilterByInterface("Gi0/0", "Gi0/1").size(), 1u);
    EXPECT_EQ(t.FilterByInterface("", "").size(), 2u);

    L3Packet p = Packet("10.1.1.1", 5, "8.8.8.8", 6);
    EXPECT_EQ(t.LocalToGlobal(p), t.GetAllEntries()[0].get());
    EXPECT_EQ(Text(p), "192.0.2.1:5>8.8.8.8:6");
    L3Packet back = Packet("8.8.8.8", 6, "172.16.0.1", 5);
    // When no rule applies the result is null and the packet is unchanged.
    EXPECT_EQ(t.GlobalToLocal(back), nullptr);
    EXPECT_EQ(Text(back), "8.8.8.8:6>172.16.0.1:5");
}

TEST(NatTable, File) {
    const std::string path = TempPath("nat.csv");
    NATTable t;
    NATEntry a = Rule("10.0.0.0/8", "192.0.2.1", "", "", NATEntry::kStatic, 4);
    a.inInterface = "Gi0/0, inside";
    a.outInterface = "say \"out\"";
    t.AppendEntry(&a);
    NATEntry b = Rule("10.1.0.0/16", "192.0.2.0/24", "8.8.8.8", "", NATEntry::kManual, 2);
    t.AppendEntry(&b);
    ASSERT_TRUE(t.SaveToFile(path));
    // The version row and the title row come first, then the rules in table order, so id 4 stays
    // ahead of 2. Fields with a comma or a quote are quoted and inner quotes doubled; the flag is
    // stored as its number.
    EXPECT_EQ(ReadFile(path),
              "1.0\n"
              "ID,InInterface,OutInterface,InsideLocal,InsideGlobal,OutsideLocal,OutsideGlobal,Flag\n"
              "4,\"Gi0/0, inside\",\"say \"\"out\"\"\",10.0.0.0/8,192.0.2.1,,,1\n"
              "2,,,10.1.0.0/16,192.0.2.0/24,8.8.8.8,,0\n");
    NATTable back;
    ASSERT_TRUE(back.LoadFromFile(path));
    ASSERT_EQ(back.GetSize(), 2u);
    EXPECT_EQ(back.GetAllEntries()[0]->inInterface, "Gi0/0, inside");
    EXPECT_EQ(back.GetAllEntries()[0]->outInterface, "say \"out\"");
    EXPECT_EQ(back.GetAllEntries()[1]->outsideLocal, "8.8.8.8");
    // The highest id is taken from the loaded rows, so numbering continues from there.
    EXPECT_EQ(back.GetMaxId(), 4);

    const std::string head =
        "1.0\nID,InInterface,OutInterface,InsideLocal,InsideGlobal,OutsideLocal,OutsideGlobal,Flag\n";
    struct Case {
        const char* what;
        std::string text;
        bool loads;
        std::size_t entries;
    };
    // The titles must match exactly in number and case, and the version must be 1.0; otherwise
    // nothing is loaded. substr(4) cuts off "1.0" and its line end, so that another version can be
    // put in front. A row with too few fields is dropped without failing the load, but a file
    // without any rule rows counts as not loaded.
    const Case cases[] = {
        {"header rows only", head, false, 0},
        {"a short row is skipped", head + "7,a,b,1.1.1.1\n8,a,b,1.1.1.1,,,,2\n", true, 1},
        {"wrong version", "1.1\n" + head.substr(4) + "1,,,,,,,0\n", false, 0},
        {"title case differs",
         "1.0\nid,InInterface,OutInterface,InsideLocal,InsideGlobal,OutsideLocal,OutsideGlobal,Flag\n"
         "1,,,,,,,0\n",
         false, 0},
        {"a ninth title",
         "1.0\nID,InInterface,OutInterface,InsideLocal,InsideGlobal,OutsideLocal,OutsideGlobal,Flag,X\n"
         "1,,,,,,,0\n",
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.text);
        // The same table is loaded again and again, and a failed load leaves it empty. The first
        // case proves this, as two rules from the earlier load were still in it.
        EXPECT_EQ(back.LoadFromFile(path), c.loads);
        EXPECT_EQ(back.GetSize(), c.entries);
    }
    EXPECT_FALSE(back.LoadFromFile(TempPath("none.csv")));

    NATTable empty;
    // Saving an empty table deletes the file instead of writing bare header rows, which would not
    // load. Saving again with no file left to delete still succeeds.
    ASSERT_TRUE(empty.SaveToFile(path));
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(empty.SaveToFile(path));
}

} // namespace
