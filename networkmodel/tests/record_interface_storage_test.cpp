/*
 * Stores interface records in a test database and reads them back, checking what saves, lookups,
 * lists and deletes do to the rows. Port makes the records; the RecordDb fixture supplies the
 * database m_db, the row counter Rows and the recording m_adaptor; View turns a record into text
 * for a full comparison. Data goes from a record through its save call into the interfacesetting
 * table and returns through the static getters. The adaptor has to be registered before the saves
 * whose calls a test checks.
 */
#include "networkmodel/interface/interface_type_cfg.h"
#include "networkmodel/tests/record_db_fixture.h"
#include "networkmodel/tests/record_test_support.h"

#include <cstdio>
#include <string>

namespace {

using vexa::test::View;

class RecordInterfaceStorage : public vexa::test::RecordDb {
protected:
    InterfaceSetting Port(const std::string& device, const std::string& name, int sortId) {
        InterfaceSetting r;
        r.deviceName = device;
        r.interfaceName = name;
        r.sortId = sortId;
        r.macAddress = MacAddress(std::string("00:11:22:33:44:55"));
        r.interfaceIp = "10.0.0." + std::to_string(sortId);
        r.interfaceIpMask = "255.255.255.0";
        r.description = "port, \"" + name + "\"";
        r.mibIndex = 3;
        r.lastTimeStamp = "2024-01-01 00:00:00";
        return r;
    }
};

TEST_F(RecordInterfaceStorage, SaveReadUpdateDelete) {
    PropertyAdaptor::setAdaptor(&m_adaptor);
    std::string context = "c";
    // The quote in O'Hara would end a text literal in an SQL statement if it were pasted in
    // unescaped.
    InterfaceSetting r = Port("O'Hara", "Gi0/1", 2);
    ASSERT_TRUE(r.saveToDB(&m_db, true, context, ""));
    r.description = "changed";
    ASSERT_TRUE(r.saveToDB(&m_db, true, context, "2024-02-02 00:00:00")); // the refused insert updates
    EXPECT_EQ(Rows("interfacesetting"), 1);
    EXPECT_EQ(m_adaptor.calls, (std::vector<std::string>{"onInterfaceSettingSaved O'Hara/Gi0/1 c",
                                                         "onInterfaceSettingSaved O'Hara/Gi0/1 c"}));

    InterfaceSetting back;
    ASSERT_TRUE(InterfaceSetting::getInterfaceProperty(&m_db, "O'Hara", "Gi0/1", back, false));
    // The id comes from the stored row, and the stored time stamp is the one passed to the second
    // save, not the one Port set. Both go into r so that View can compare the remaining members.
    r.id = back.id;
    r.lastTimeStamp = "2024-02-02 00:00:00";
    EXPECT_EQ(View(back), View(r));

    InterfaceSetting missing = Port("x", "y", 1);
    const auto before = View(missing);
    // Finding no row still counts as success and leaves the record passed in untouched, so the
    // return value does not tell a caller whether the interface exists. An empty device name is
    // refused with false.
    EXPECT_TRUE(InterfaceSetting::getInterfaceProperty(&m_db, "O'Hara", "Gi0/2", missing, false));
    EXPECT_EQ(View(missing), before);
    EXPECT_FALSE(InterfaceSetting::getInterfaceProperty(&m_db, "", "Gi0/1", missing, false));

    // A MAC in another notation finds nothing: the stored text is compared as it stands.
    std::vector<InterfaceSetting> found;
    EXPECT_TRUE(InterfaceSetting::getInterfacePropertiyFromMac(&m_db, "00:11:22:33:44:55", found, false));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(InterfaceSetting::getInterfacePropertiyFromMac(&m_db, "0011.2233.4455", found, false));
    EXPECT_EQ(found.size(), 1u);

    // With an empty interface name the change goes by device alone, so Gi0/1 gets the module type
    // without being named.
    EXPECT_TRUE(InterfaceSetting::modifyModuleType(&m_db, "O'Hara", "", "WS-X"));
    EXPECT_EQ(InterfaceSetting::getInterfaceProperty(&m_db, "O'Hara", "Gi0/1", false).moduleType, "WS-X");
    EXPECT_EQ(InterfaceSetting::getNumberOfInterfaces(&m_db, "O'Hara"), 1);
    EXPECT_TRUE(back.deleteFromDB(&m_db));
    EXPECT_EQ(InterfaceSetting::getNumberOfInterfaces(&m_db, "O'Hara"), 0);
}

TEST_F(RecordInterfaceStorage, DeviceRowsInSortOrderAndDeletes) {
    std::string context;
    // Saved as 3, 1, 2 so that insertion order can't pass for sorted order. The first element
    // names std::tuple, and the braced ones after it take their type from it.
    for (auto [name, sort, stamp] : {std::tuple{"Gi0/3", 3, "T1"}, {"Gi0/1", 1, "T2"}, {"Gi0/2", 2, "T1"}}) {
        InterfaceSetting r = Port("r1", name, sort);
        ASSERT_TRUE(r.saveToDB(&m_db, false, context, stamp));
    }
    InterfaceSetting other = Port("r2", "Gi0/1", 1);
    ASSERT_TRUE(other.saveToDB(&m_db, false, context, ""));

    std::vector<InterfaceSetting> rows;
    ASSERT_TRUE(InterfaceSetting::getInterfaceProperties(&m_db, "r1", rows, false));
    // The second read appends its 3 rows to the 3 already in the vector, which makes 6. A caller
    // that wants a fresh list has to clear it first.
    ASSERT_TRUE(InterfaceSetting::getInterfaceProperties(&m_db, "r1", rows, false));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].interfaceName, "Gi0/1");
    EXPECT_EQ(rows[1].interfaceName, "Gi0/2");
    EXPECT_EQ(rows[2].interfaceName, "Gi0/3");
    std::vector<std::string> names;
    ASSERT_TRUE(InterfaceSetting::getInterfaceNames(&m_db, "r1", names));
    EXPECT_EQ(names.size(), 3u);
    EXPECT_FALSE(InterfaceSetting::getInterfaceNames(&m_db, "", names));

    // The time stamp keeps exactly its rows; an empty interface name takes the device's rows.
    EXPECT_TRUE(InterfaceSetting::deleteDeviceProperty(&m_db, "r1", "T1"));
    // Gi0/3 and Gi0/2 carry T1 and stay; Gi0/1 carries T2 and goes.
    EXPECT_EQ(InterfaceSetting::getNumberOfInterfaces(&m_db, "r1"), 2);
    EXPECT_TRUE(InterfaceSetting::deleteProperty(&m_db, "r1", ""));
    EXPECT_EQ(InterfaceSetting::getNumberOfInterfaces(&m_db, "r1"), 0);
    // The row of r2 has the same interface name as one of r1 and survives both deletes, which are
    // bound to their device.
    EXPECT_EQ(InterfaceSetting::getNumberOfInterfaces(&m_db, "r2"), 1);
}

TEST_F(RecordInterfaceStorage, DeviceListsGoInGroupsOf101) {
    std::string context;
    std::vector<std::string> devices;
    // Counting down lists the devices in descending order, so ascending rows within a group can't
    // come from the order of the list. Three digits make text order agree with number order.
    for (int i = 249; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "n%03d", i);
        devices.push_back(name);
        InterfaceSetting r = Port(name, "Gi0/1", 1);
        ASSERT_TRUE(r.saveToDB(&m_db, false, context, ""));
    }
    // This device has no row: 251 names split into groups of 101, 101 and 49 but return 250 rows.
    // Its quote tests the escaping inside a list of names.
    devices.push_back("it's");
    std::vector<InterfaceSetting> rows;
    ASSERT_TRUE(InterfaceSetting::getInterfaceSettingPropertyList(&m_db, devices, rows));
    ASSERT_EQ(rows.size(), 250u);
    // Each statement sorts its own group: n149..n249, then n048..n148, then n000..n047.
    EXPECT_EQ(rows[0].deviceName, "n149");
    EXPECT_EQ(rows[100].deviceName, "n249");
    EXPECT_EQ(rows[101].deviceName, "n048");
    EXPECT_EQ(rows[201].deviceName, "n148");
    EXPECT_EQ(rows[202].deviceName, "n000");
    EXPECT_EQ(rows[249].deviceName, "n047");

    EXPECT_FALSE(InterfaceSetting::getInterfaceSettingPropertyList(&m_db, {}, rows));
    EXPECT_TRUE(InterfaceSetting::deleteInterfaceSettingPropertyList(&m_db, devices));
    EXPECT_EQ(Rows("interfacesetting"), 0);
}

TEST_F(RecordInterfaceStorage, CustomValuesAndTheSavesOfADevice) {
    std::string context;
    PropertyAttribute speed(2, "uplink", "Uplink", true, 2, true);
    PropertyAttribute owner(2, "owner", "Owner", true, 2, true);
    ASSERT_TRUE(speed.saveToDB(&m_db, false, context, ""));
    ASSERT_TRUE(owner.saveToDB(&m_db, false, context, ""));
    // Read back for the id of the stored attribute, which ties the value below to it.
    const PropertyAttribute stored = PropertyAttribute::getPropertyAttribute(&m_db, 2, "Owner");
    CustomMadeInterfaceValue value(2, "r1", "Gi0/2", stored.id, "alice");
    ASSERT_TRUE(value.saveToDB(&m_db, false, context, ""));
    value.attributevalue = "bob";
    ASSERT_TRUE(value.saveToDB(&m_db, false, context, "")); // the refused insert updates
    EXPECT_EQ(Rows("interfacecustomizedinfo"), 1);

    // Saved to the database given, not the current one.
    CAdoSqlEx other;
    // The current database points at another object during the save, so rows written there would
    // be missing from m_db below. It has to be set back before other goes out of scope, or the
    // pointer would dangle.
    GetCurrBaselineInfo()->m_pAdoDB = &other;
    std::vector<InterfaceSetting> ports{Port("r1", "Gi0/1", 1), Port("r1", "Gi0/2", 2)};
    PropertyAdaptor::setAdaptor(&m_adaptor);
    EXPECT_TRUE(InterfaceSetting::saveInterfaceProperties(&m_db, "r1", ports));
    GetCurrBaselineInfo()->m_pAdoDB = &m_db;
    // Saving the list reports once for the device, not once for each of its two ports.
    EXPECT_EQ(m_adaptor.calls, std::vector<std::string>{"onInterfacePropertiesSaved r1 1 4"});

    std::vector<InterfaceSetting> rows;
    ASSERT_TRUE(InterfaceSetting::getInterfaceProperties(&m_db, "r1", rows, true));
    ASSERT_EQ(rows.size(), 2u);
    // A row read with custom values gets an entry for both attributes, whether or not a value is
    // stored. Gi0/1 has no owner, so its text is empty; Gi0/2 has bob, saved before its interface
    // row existed.
    ASSERT_EQ(rows[0].customValues.size(), 2u);
    EXPECT_EQ(rows[0].customValues[0].attributename, "uplink");
    EXPECT_EQ(rows[0].customValues[1].attributevalue, "");
    EXPECT_EQ(rows[1].customValues[1].attributevalue, "bob");
    EXPECT_EQ(rows[1].customValues[1].interfacename, "Gi0/2");

    std::map<std::string, InterfaceSetting> byName;
    ASSERT_TRUE(InterfaceSetting::getInterfaceProperties(&m_db, "r1", byName, false));
    EXPECT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at("Gi0/2").sortId, 2);
}

TEST_F(RecordInterfaceStorage, BaselineColumns) {
    InterfaceSetting r = Port("r1", "Gi0/1", 4);
    r.bandwidth = 100;
    // The last argument chooses between insert (true) and update (false). Unlike saveToDB, a
    // refused insert is not turned into an update here, so the caller has to know whether the row
    // exists.
    EXPECT_TRUE(r.saveBaselineInfoToDB(&m_db, "", false, true));
    EXPECT_FALSE(r.saveBaselineInfoToDB(&m_db, "", false, true)); // the unique key refuses a second row
    r.bandwidth = 7;
    r.vlan = "20";
    EXPECT_TRUE(r.saveBaselineInfoToDB(&m_db, "", false, false));
    const InterfaceSetting back = InterfaceSetting::getInterfaceProperty(&m_db, "r1", "Gi0/1", false);
    EXPECT_EQ(back.bandwidth, 100); // an update leaves it
    EXPECT_EQ(back.vlan, "20");
    EXPECT_EQ(back.interfaceIpMask, "255.255.255.0");
}

TEST_F(RecordInterfaceStorage, InterfaceTypeTableAsksTheRecords) {
    std::string context;
    InterfaceSetting r = Port("R8", "GigabitEthernet0/1", 1);
    ASSERT_TRUE(r.saveToDB(&m_db, false, context, ""));
    InterfaceTypeCfg* table = InterfaceTypeCfg::Instance();
    table->loadInterfaceNames("R8");
    EXPECT_EQ(table->getBknIfName("R8", "gi0/1", false), "GigabitEthernet0/1");
    table->unloadInterfaceNames("R8");
    // The table is a shared instance, so its names are unloaded and it is destroyed to keep them
    // out of later tests. The check above is an EXPECT, so a mismatch doesn't skip this step.
    InterfaceTypeCfg::Destroy();
}

} // namespace
