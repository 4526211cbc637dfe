/*
 * Checks that BoundInterfaceTable keeps its entries unique without regard to case, looks them up
 * by exact device name, and survives a save and reload. The file test loads a fixture, saves it,
 * compares the exact text and reads that text back. It then overwrites the same path with a bad
 * title line to see how a failed load behaves.
 */
#include "networkmodel/tables/bound_interface_table.h"
#include "networkmodel/tests/tables_test_support.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

namespace {

using vexa::test::TableFixture;

BoundInterface Bound(const char* device, const char* interfaceName, const char* address) {
    BoundInterface b;
    b.deviceName = device;
    b.interfaceName = interfaceName;
    b.address = IpLocation(std::string(address));
    return b;
}

TEST(BoundInterfaceTable, UniqueIgnoringCaseFoundExactly) {
    BoundInterfaceTable table;
    EXPECT_TRUE(table.AddEntry(Bound("R1", "Fa0/0", "10.0.0.1/30")));
    EXPECT_FALSE(table.AddEntry(Bound("r1", "FA0/0", "10.0.0.1/30")));
    EXPECT_TRUE(table.AddEntry(Bound("r1", "Fa0/1", "10.0.0.5/30")));
    EXPECT_TRUE(table.AddEntry(Bound("R1", "Fa0/2", "10.0.0.9/30")));
    EXPECT_EQ(table.FindEntries("R1").size(), 1u); // stops at the r1 entry between them
    EXPECT_EQ(table.FindEntries("R1", "Fa0/0").size(), 1u);
    EXPECT_EQ(table.FindEntries("r1", "Fa0/1").size(), 1u);
    EXPECT_TRUE(table.IsEntryExist(Bound("R1", "fa0/0", "10.0.0.1/30")));
    // Deleting ignores case as adding does, so "fa0/0" removes the entry stored as Fa0/0, and a
    // second try finds nothing.
    EXPECT_TRUE(table.DeleteEntry(Bound("R1", "fa0/0", "10.0.0.1/30")));
    EXPECT_FALSE(table.DeleteEntry(Bound("R1", "fa0/0", "10.0.0.1/30")));
}

TEST(BoundInterfaceTable, FileRoundTrip) {
    BoundInterfaceTable table;
    ASSERT_TRUE(table.LoadFromFile(TableFixture("bound_interfaces.csv")));
    // The r1 line repeats R1's entry; the five- and seven-field lines are skipped.
    ASSERT_EQ(table.GetAllEntries().size(), 2u);
    const std::string path = vexa::test::TempPath("bound.csv");
    ASSERT_TRUE(table.SaveToFile(path));
    // Ids are not renumbered on saving: the second of the two entries is written with 3.
    EXPECT_EQ(vexa::test::ReadFile(path), "version:1.0,Internet Bound Interface\n"
                                          "Id,Device Name,Device Type,Interface,IP Address,Description\n"
                                          "1,R1,2,Fa0/0,10.0.0.1/30,uplink\n"
                                          "3,R2,2,Gi0/0,192.0.2.1/32,\n");
    BoundInterfaceTable back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.GetAllEntries().size(), 2u);

    // Only the first title differs, "ID" where "Id" is expected. Titles are compared with case, so
    // the load fails, and the two entries already held stay in place.
    vexa::test::WriteFile(path,
                          "version:1.0,x\nID,Device Name,Device Type,Interface,IP Address,Description\n");
    EXPECT_FALSE(back.LoadFromFile(path));
    EXPECT_EQ(back.GetAllEntries().size(), 2u);
    EXPECT_FALSE(back.LoadFromFile(vexa::test::TempPath("missing.csv")));
}

} // namespace
