/*
 * Compares pairs of small routing tables and checks the records that RoutingTableCmp produces for
 * their differences. Table builds the tables, and the fixture's Compare hangs them on src and dst,
 * runs cmp and returns the records as sorted tuples of result, source index and destination index.
 * Indices count from 1 in the order the routes were added, and 0 means that side has no partner. A
 * comparison replaces the record list of the one before, while the count of equal routes keeps
 * growing.
 */
#include "networkmodel/route/routing_table_cmp.h"
#include "networkmodel/tables/subnet_list_data.h"
#include "networkmodel/tests/route_test_support.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using vexa::test::Ip;
using vexa::test::Route;
using Record = std::tuple<uint32_t, uint32_t, uint32_t>;

RoutingTable Table(std::initializer_list<RoutingTableEntry> routes) {
    RoutingTable table;
    for (const RoutingTableEntry& e : routes)
        table.AddRoute(&e);
    return table;
}

class RouteCmp : public ::testing::Test {
protected:
    // Runs CompareRTEx when key items are given and CompareRT otherwise. The tables are held by
    // pointer, so they have to outlive the use of cmp. It expects success, so tests of refused
    // comparisons call cmp directly.
    std::vector<Record> Compare(RoutingTable& source, RoutingTable& destination, bool keep,
                                SubnetListData* subnets = nullptr,
                                const std::vector<CompareItem>* items = nullptr) {
        src.table = &source;
        dst.table = &destination;
        EXPECT_TRUE(items ? cmp.CompareRTEx(keep, subnets, *items) : cmp.CompareRT(keep, subnets));
        return Records();
    }
    // The records, which come ascending by result; records of equal results in index order.
    std::vector<Record> Records() const {
        const auto& list = cmp.GetCmpEntryList();
        // The ascending order is checked on the list as delivered, before the sort below could
        // hide a wrong one. That sort only settles the order of records with equal results, so
        // that expectations can be written as fixed lists.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        std::vector<Record> records;
        for (const RTCmpEntry& r : list)
            records.emplace_back(r.result, r.srcIndex, r.dstIndex);
        std::sort(records.begin(), records.end());
        return records;
    }

    RTCmpElement src, dst;
    // Keeps the addresses of src and dst, so a table or entry set assigned to them later takes
    // effect in the next comparison.
    RoutingTableCmp cmp{&src, &dst};
};

TEST_F(RouteCmp, IdenticalTables) {
    RoutingTable a =
        Table({Route("10.1.0.0/16", "10.0.0.1", "Se0"), Route("10.2.0.0/16", "10.0.0.1", "Se0")});
    RoutingTable b(a);
    // Without keep, equal pairs leave no record but are still counted.
    EXPECT_TRUE(Compare(a, b, false).empty());
    EXPECT_EQ(cmp.GetEqualCount(), 2u);
    EXPECT_EQ(Compare(a, b, true), (std::vector<Record>{{0, 1, 1}, {0, 2, 2}}));
    EXPECT_EQ(cmp.GetEqualCount(), 4u); // counts on over comparisons
}

TEST_F(RouteCmp, OneSidedAndCoveredRoutes) {
    RoutingTable source = Table({Route("10.1.1.0/24", "10.0.0.1", "Se0", OV_RA_OSPF, 110, 20)});
    RoutingTable destination = Table({Route("10.1.0.0/16", "10.0.0.1", "Se0", OV_RA_EIGRP, 90, 20),
                                      Route("10.5.0.0/16", "10.0.0.1", "Se0")});
    EXPECT_EQ(
        Compare(source, destination, false),
        (std::vector<Record>{{0x4000, 0, 1}, {0x4000, 0, 2}, {0x8000 | 0x0008 | 0x0800 | 0x0400, 1, 1}}));

    RoutingTable elsewhere = Table({Route("10.1.0.0/16", "10.0.0.9", "Se0")});
    EXPECT_EQ(Compare(source, elsewhere, false), (std::vector<Record>{{0x4000, 0, 1}, {0x8000, 1, 0}}));
}

TEST_F(RouteCmp, MetricsAndUnknownDistances) {
    RoutingTable source = Table({Route("10.1.0.0/16", "10.0.0.1", "Se0", OV_RA_OSPF, 110, 20)});
    RoutingTable destination = Table({Route("10.1.0.0/16", "10.0.0.1", "Se0", OV_RA_OSPF, 110, 30)});
    EXPECT_EQ(Compare(source, destination, false), (std::vector<Record>{{0x0200, 1, 1}}));
    cmp.setFlag(RoutingTableCmp::kIgnoreMetric);
    EXPECT_TRUE(Compare(source, destination, false).empty());
    // Setting another flag takes the place of kIgnoreMetric, so the difference of 20 and 30 is
    // reported again.
    cmp.setFlag(2);
    EXPECT_EQ(Compare(source, destination, false), (std::vector<Record>{{0x0200, 1, 1}}));

    // 0xFFFF marks an unknown distance. CompareRT doesn't report it against 110, but CompareRTEx
    // with explicit key items does, as 0x0400.
    RoutingTable unknown = Table({Route("10.1.0.0/16", "10.0.0.1", "Se0", OV_RA_OSPF, 0xFFFF, 20)});
    RoutingTableCmp plain(&src, &dst);
    src.table = &source;
    dst.table = &unknown;
    ASSERT_TRUE(plain.CompareRT(false, nullptr));
    EXPECT_TRUE(plain.GetCmpEntryList().empty());
    const std::vector<CompareItem> prefix{CI_DEST_IP, CI_DEST_MASK};
    ASSERT_TRUE(plain.CompareRTEx(false, nullptr, prefix));
    ASSERT_EQ(plain.GetCmpEntryList().size(), 1u);
    EXPECT_EQ(plain.GetCmpEntryList()[0].result, 0x0400u);
}

TEST_F(RouteCmp, LoadBalancedGroups) {
    const auto A = Route("10.1.0.0/16", "10.0.0.1", "Se0");
    const auto B = Route("10.1.0.0/16", "10.0.0.2", "Se1");
    const auto C = Route("10.1.0.0/16", "10.0.0.3", "Se2");
    RoutingTable ab = Table({A, B}), ac = Table({A, C}), ba = Table({B, A});
    // Routes to one prefix are judged as a group: A is in both tables, yet its pair is reported
    // too because the other members differ. B and C, left without a match, are paired with each
    // other.
    EXPECT_EQ(Compare(ab, ac, false), (std::vector<Record>{{0x0100, 1, 1}, {0x0100, 2, 2}}));
    EXPECT_TRUE(Compare(ab, ba, false).empty());
    // The order inside a group doesn't matter. The 2 comes from this comparison alone, as the
    // differing groups before it added nothing to the count.
    EXPECT_EQ(cmp.GetEqualCount(), 2u);
    EXPECT_EQ(Compare(ab, ba, true), (std::vector<Record>{{0, 1, 2}, {0, 2, 1}}));

    RoutingTable abc = Table({A, B, C}), single = Table({C});
    // C finds its match at destination index 1, while A and B have nothing left to pair with and
    // get 0. All three are reported because the groups differ in size.
    EXPECT_EQ(Compare(abc, single, false),
              (std::vector<Record>{{0x0100, 1, 0}, {0x0100, 2, 0}, {0x0100, 3, 1}}));
}

TEST_F(RouteCmp, KeyFieldsAndSelections) {
    RoutingTable source =
        Table({Route("10.1.0.0/16", "10.0.0.1", "Se0"), Route("10.2.0.0/16", "10.0.0.1", "Se1")});
    RoutingTable destination =
        Table({Route("10.1.0.0/24", "10.0.0.1", "Se0"), Route("10.2.0.0/16", "10.0.0.1", "Se1")});
    // Matched by next hop and interface alone, the prefixes differ.
    const std::vector<CompareItem> hop{CI_NEXT_HOP, CI_OUT_IF};
    EXPECT_EQ(Compare(source, destination, false, nullptr, &hop), (std::vector<Record>{{0x10000, 1, 1}}));

    // Only source route 2 takes part, and it equals destination route 2. The destination isn't
    // limited, so its route 1 is left over. The set is taken off again so that the next comparison
    // sees the whole source.
    std::set<uint32_t> onlySecond{2};
    src.entrySet = &onlySecond;
    EXPECT_EQ(Compare(source, destination, false), (std::vector<Record>{{0x4000, 0, 1}}));
    src.entrySet = nullptr;

    SubnetListData nowhere("none");
    SubnetEntry far;
    far.address = Ip("192.168.1.0");
    far.mask = Ip("255.255.255.0");
    nowhere.AddSubnetEntry(far);
    EXPECT_TRUE(Compare(source, destination, false, &nowhere).empty());

    dst.table = nullptr;
    // A missing table makes the comparison fail and leaves an empty list, as does a comparison
    // built without a destination.
    EXPECT_FALSE(cmp.CompareRT(true, nullptr));
    EXPECT_TRUE(cmp.GetCmpEntryList().empty());
    RoutingTableCmp oneSided(&src);
    EXPECT_FALSE(oneSided.CompareRT(true, nullptr));
}

TEST_F(RouteCmp, ResultFile) {
    RoutingTable source =
        Table({Route("10.1.0.0/16", "10.0.0.1", "Se0"), Route("10.3.0.0/16", "10.0.0.1", "Se0")});
    RoutingTable destination =
        Table({Route("10.1.0.0/16", "10.0.0.2", "Se0"), Route("10.3.0.0/16", "10.0.0.1", "Se0")});
    const std::vector<Record> records = Compare(source, destination, true);
    const std::string path = vexa::test::TempPath("cmp.bin");
    ASSERT_TRUE(cmp.SaveRTCmpData(path.c_str()));
    const std::string bytes = vexa::test::ReadFile(path);
    // The length is passed explicitly because the header contains zero bytes, which would
    // otherwise end the string early. The size check then allows 7 bytes of header and 13 per
    // record, so 2 records would take 33.
    EXPECT_EQ(bytes.substr(0, 7), std::string("\x80\x01\x40\x01\x00\x00\x00", 7));
    EXPECT_EQ(bytes.size(), 7u + 13u * records.size());

    RoutingTableCmp back;
    ASSERT_TRUE(back.ReadRTCmpData(path.c_str()));
    EXPECT_TRUE(back.GetKeepEqual());
    EXPECT_EQ(back.GetEqualCount(), 1u);
    ASSERT_EQ(back.GetCmpEntryList().size(), cmp.GetCmpEntryList().size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RTCmpEntry& r = back.GetCmpEntryList()[i];
        const RTCmpEntry& w = cmp.GetCmpEntryList()[i];
        // Compared in list order without sorting, since the file has to preserve the order too.
        EXPECT_EQ(Record(r.result, r.srcIndex, r.dstIndex), Record(w.result, w.srcIndex, w.dstIndex));
    }

    std::string refused = bytes;
    // A wrong first byte makes the read fail, and the records from the earlier successful read are
    // dropped as well.
    refused[0] = '\x7F';
    vexa::test::WriteFile(path, refused);
    EXPECT_FALSE(back.ReadRTCmpData(path.c_str()));
    EXPECT_TRUE(back.GetCmpEntryList().empty());
    // Cutting 3 of the last 13 bytes costs just that record; the whole ones before it are kept and
    // the read still succeeds.
    vexa::test::WriteFile(path, bytes.substr(0, bytes.size() - 3)); // the last record cut short
    ASSERT_TRUE(back.ReadRTCmpData(path.c_str()));
    EXPECT_EQ(back.GetCmpEntryList().size(), records.size() - 1);
    EXPECT_FALSE(back.ReadRTCmpData(vexa::test::TempPath("missing.bin").c_str()));
}

} // namespace
