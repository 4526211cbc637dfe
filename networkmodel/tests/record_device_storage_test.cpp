/*
 * Checks how a device record travels to its table row and back: what a save cuts, rewrites or
 * leaves out, what a read returns for a missing row, and when the name cache answers in place of
 * the database. Most tests save a record, read it again by name or id and compare fields, or count
 * rows to see whether a save inserted or updated. In the reads by name, the last two flags ask for
 * custom values and for the cache. Reads that must show the stored row therefore pass false for
 * the cache.
 */
#include "networkmodel/tests/record_db_fixture.h"
#include "networkmodel/tests/record_test_support.h"

#include <string>

namespace {

using vexa::test::FilledDeviceRecord;
using vexa::test::View;

class RecordDeviceStorage : public vexa::test::RecordDb {};

TEST_F(RecordDeviceStorage, SaveReadUpdateDelete) {
    // The adaptor has to be set before the save, which reports to it when its second argument is
    // true.
    PropertyAdaptor::setAdaptor(&m_adaptor);
    BasicDeviceProperty r = FilledDeviceRecord();
    // The save drops the bracketed suffix and changes the record itself, so r.deviceName reads
    // "core-1" afterwards and the row is found under that name.
    r.deviceName = "core-1 (backup)";
    r.location = "  rack 1  ";
    // 300 characters exceed the 255 kept for a text column, so 45 are lost. The extra data has the
    // same length and comes back whole.
    r.vendor = std::string(300, 'v');
    r.extraData.setExtraData(std::string(300, 'x'));
    std::string context = "ctx";
    ASSERT_TRUE(r.saveToDB(&m_db, true, context, "2024-05-06 07:08:09"));
    EXPECT_EQ(r.deviceName, "core-1");
    EXPECT_EQ(m_adaptor.calls, std::vector<std::string>{"onDevicePropertySaved core-1 ctx"});
    EXPECT_EQ(Rows("deviceproperty"), 1);

    BasicDeviceProperty byName;
    ASSERT_TRUE(BasicDeviceProperty::getDeviceProperty(&m_db, "core-1", byName, false, false));
    EXPECT_EQ(byName.vendor, std::string(255, 'v'));
    EXPECT_EQ(byName.extraData.getExtraData(), std::string(300, 'x'));
    EXPECT_EQ(byName.location, "rack 1"); // blanks trimmed on reading
    EXPECT_EQ(byName.lastTimeStamp, "2024-05-06 07:08:09");
    EXPECT_EQ(byName.configFileTime, r.configFileTime);
    EXPECT_EQ(byName.model, r.model);
    EXPECT_EQ(byName.description, r.description);
    EXPECT_EQ(byName.contact, r.contact);
    EXPECT_EQ(byName.deviceId, 0); // never written
    EXPECT_GT(byName.id, 0);

    const BasicDeviceProperty byId = BasicDeviceProperty::getDeviceProperty(&m_db, byName.id);
    EXPECT_EQ(View(byId), View(byName));
    // A missing id gives no error, only a record whose device type is -1, so callers have to test
    // that value.
    EXPECT_EQ(BasicDeviceProperty::getDeviceProperty(&m_db, byName.id + 1).deviceType, -1);

    // An update with empty time stamps leaves the stored ones alone.
    byName.vendor = "Acme";
    byName.configFileTime.clear();
    // Without a database pointer the call falls back to the current baseline's database. The name
    // already has a row, so this save updates it and the count stays at 1.
    ASSERT_TRUE(byName.saveToDB(nullptr, false, context, ""));
    EXPECT_EQ(Rows("deviceproperty"), 1);
    BasicDeviceProperty updated = BasicDeviceProperty::getDeviceProperty(nullptr, "core-1", false, false);
    EXPECT_EQ(updated.vendor, "Acme");
    EXPECT_EQ(updated.lastTimeStamp, "2024-05-06 07:08:09");
    EXPECT_EQ(updated.configFileTime, r.configFileTime);
    EXPECT_EQ(m_adaptor.calls.size(), 1u); // not asked to notify

    EXPECT_TRUE(updated.deleteFromDB(&m_db) && Rows("deviceproperty") == 0);
    // Deleting a name that has no row counts as success.
    EXPECT_TRUE(BasicDeviceProperty::deleteProperty(&m_db, "nobody"));
}

// The 255 cut of a text column ends before a character it would split, so what is stored stays UTF-8.
TEST_F(RecordDeviceStorage, LongTextsOutsideAsciiAreCutBetweenCharacters) {
    // Each accent takes two bytes, so byte 255 would fall inside the 128th one and the cut comes
    // at 127 * 2 = 254. The leading "a" shifts the three-byte characters: 1 + 84 * 3 = 253 fits,
    // while one more would need 256. Without the "a", 85 characters would fill 255 exactly and no
    // character would be split.
    std::string accents, cjk = "a";
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9"; // e acute
    for (int i = 0; i < 100; ++i)
        cjk += "\xE6\x97\xA5"; // a three-byte character
    BasicDeviceProperty r("r1");
    r.vendor = accents;
    r.location = cjk;
    std::string context;
    ASSERT_TRUE(r.saveToDB(&m_db, false, context, ""));
    const BasicDeviceProperty back = BasicDeviceProperty::getDeviceProperty(&m_db, "r1", false, false);
    EXPECT_EQ(back.vendor, accents.substr(0, 254));
    EXPECT_EQ(back.location, cjk.substr(0, 253));

    // Interface records follow the same rule for their description.
    InterfaceSetting port;
    port.deviceName = "r1";
    port.interfaceName = "Gi0/1";
    port.description = cjk;
    ASSERT_TRUE(port.saveToDB(&m_db, false, context, ""));
    EXPECT_EQ(InterfaceSetting::getInterfaceProperty(&m_db, "r1", "Gi0/1", false).description,
              cjk.substr(0, 253));

    // The save's 64 cut of the device name as well.
    BasicDeviceProperty named(cjk.substr(1, 90));
    // The name is 30 characters of three bytes, 90 bytes in all. 21 of them make 63, and a 22nd
    // would pass 64. The shortened name is also written back to the record, and reads have to use
    // it.
    ASSERT_TRUE(named.saveToDB(&m_db, false, context, ""));
    EXPECT_EQ(named.deviceName, cjk.substr(1, 63));
    EXPECT_EQ(BasicDeviceProperty::getDeviceProperty(&m_db, cjk.substr(1, 63), false, false).deviceName,
              cjk.substr(1, 63));
}

TEST_F(RecordDeviceStorage, QuotesInNamesAndMissingRows) {
    BasicDeviceProperty r("O'Hara");
    r.vendor = "it's";
    std::string context;
    ASSERT_TRUE(r.saveToDB(&m_db, false, context, ""));
    BasicDeviceProperty back;
    ASSERT_TRUE(BasicDeviceProperty::getDeviceProperty(&m_db, "O'Hara", back, false, false));
    EXPECT_EQ(back.vendor, "it's");

    // Filled beforehand so that any field the read touched would show. A missing name returns true
    // and leaves the record alone, so true does not mean that a row was found.
    BasicDeviceProperty untouched = FilledDeviceRecord();
    const auto before = View(untouched);
    EXPECT_TRUE(BasicDeviceProperty::getDeviceProperty(&m_db, "x' or '1'='1", untouched, false, true));
    EXPECT_EQ(View(untouched), before);
    // Taken as SQL, this name would match every row and the delete would empty the table. Taken as
    // text it matches none, and the row stays.
    EXPECT_TRUE(BasicDeviceProperty::deleteProperty(&m_db, "x' or '1'='1"));
    EXPECT_EQ(Rows("deviceproperty"), 1);

    // Removes the database that a null pointer falls back to, so save, read and delete all have to
    // fail.
    GetCurrBaselineInfo()->m_pAdoDB = nullptr;
    EXPECT_FALSE(r.saveToDB(nullptr, false, context, ""));
    EXPECT_FALSE(BasicDeviceProperty::getDeviceProperty(nullptr, "O'Hara", back, false, false));
    EXPECT_FALSE(BasicDeviceProperty::deleteProperty(nullptr, "O'Hara"));
}

TEST_F(RecordDeviceStorage, BaselineSaveInsertsThenUpdates) {
    BasicDeviceProperty r("r1");
    r.deviceType = 2001;
    r.managementIp = "10.0.0.1";
    EXPECT_TRUE(r.saveBaselineInfoToDB(&m_db, "2024-01-01 00:00:00", false));
    // The second save finds the row by name and updates it. Both fields change here so that the
    // checks can tell the written one, the type, from the one left at its first value, the
    // address.
    r.deviceType = 2002;
    r.managementIp = "10.0.0.2"; // not written by the update
    EXPECT_TRUE(r.saveBaselineInfoToDB(&m_db, "", false));
    EXPECT_EQ(Rows("deviceproperty"), 1);
    EXPECT_EQ(Column("select devicetype from deviceproperty", "devicetype"),
              std::vector<std::string>{"2002"});
    EXPECT_EQ(Column("select managementip from deviceproperty", "managementip"),
              std::vector<std::string>{"10.0.0.1"});
    // With the table gone the statement cannot run, and the save has to report that.
    m_db.DoSQL("drop table deviceproperty", 3);
    EXPECT_FALSE(r.saveBaselineInfoToDB(&m_db, "", false));
}

TEST_F(RecordDeviceStorage, CacheKeepsTheMostRecentlyUsedNames) {
    std::string context;
    // Two more devices than the 200 names the cache holds, so that a further read forces an
    // eviction.
    for (int i = 0; i < 202; ++i) {
        BasicDeviceProperty r("d" + std::to_string(i));
        r.vendor = "v" + std::to_string(i);
        ASSERT_TRUE(r.saveToDB(&m_db, false, context, ""));
    }
    auto cachedVendor = [&](const std::string& name) {
        // A cached name answers even after its row changed behind the cache's back.
        BasicDeviceProperty r;
        BasicDeviceProperty::getDeviceProperty(&m_db, name, r, false, true);
        return r.vendor;
    };
    // Fills the cache with d0 to d199, leaving d0 the least recently used.
    for (int i = 0; i < 200; ++i)
        BasicDeviceProperty::getDeviceProperty(&m_db, "d" + std::to_string(i), false, true);
    // Changes the rows directly, without a save that would drop the names from the cache. From
    // here on "v" plus a number means a cached answer and "changed" a read from the table.
    m_db.DoSQL("update deviceproperty set vendor = 'changed'", 3);
    EXPECT_EQ(cachedVendor("d0"), "v0");        // a hit, which makes d0 the most recent
    EXPECT_EQ(cachedVendor("d200"), "changed"); // the 201st evicts d1, the least recently used
    EXPECT_EQ(cachedVendor("d0"), "v0");
    EXPECT_EQ(cachedVendor("d2"), "v2");
    // d1 was the entry dropped for d200, so it is read afresh. The checks depend on their order,
    // because each lookup also changes which name is the oldest.
    EXPECT_EQ(cachedVendor("d1"), "changed");

    // A save or delete of a name drops it; so does clearing.
    BasicDeviceProperty d2("d2");
    d2.vendor = "saved";
    ASSERT_TRUE(d2.saveToDB(&m_db, false, context, ""));
    // The cached copy said "v2"; seeing "saved" means that the save removed it.
    EXPECT_EQ(cachedVendor("d2"), "saved");
    BasicDeviceProperty::clearCachedData();
    // This read also puts d0 back into the emptied cache, which the loop below relies on for its
    // hit.
    EXPECT_EQ(cachedVendor("d0"), "changed");

    // Custom values are read on a hit as well, after the cached copy replaced the record; on a miss
    // they are appended to what the record held.
    PropertyAttribute colour(1, "colour", "Colour", true, 2, true);
    ASSERT_TRUE(colour.saveToDB(&m_db, false, context, ""));
    // d0 is a hit: the cached copy replaces the record and its one blank value, then colour is
    // added, giving 1. d3 has not been read since the clearing, so it is a miss: the blank value
    // stays and colour follows, giving 2.
    for (const auto& [name, count] : {std::pair{"d0", 1u}, {"d3", 2u}}) {
        BasicDeviceProperty withValues;
        withValues.customValues.emplace_back();
        ASSERT_TRUE(BasicDeviceProperty::getDeviceProperty(&m_db, name, withValues, true, true));
        ASSERT_EQ(withValues.customValues.size(), count) << name;
        EXPECT_EQ(withValues.customValues.back().attributename, "colour");
    }
}

} // namespace
