/*
 * Checks the queries that list devices: one group returns ids sorted by an attribute, the other
 * turns ids or names into filled records. Devices are saved first, then the attributes that sort
 * keys refer to, because a key is looked up among the saved attributes. The id queries append to
 * the caller's vector, so the tests clear it between calls wherever they compare a whole result.
 * The record queries are checked through their results and through the SQL statements they write
 * to the log.
 */
#include "networkmodel/tests/log_lines.h"
#include "networkmodel/tests/record_db_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

class RecordDeviceQueries : public vexa::test::RecordDb {
protected:
    // Devices d000.. with the given vendors and types, saved in that order (ids 1, 2, ...).
    void SaveDevices(const std::vector<std::pair<std::string, int>>& vendorsAndTypes) {
        // The ASSERT below returns from this helper only, so after a failed save the calling test
        // still runs on with fewer devices.
        std::string context;
        int i = 0;
        for (const auto& [vendor, type] : vendorsAndTypes) {
            char name[16];
            // Three digits keep name order equal to number order: d009 sorts before d010, where d9
            // would sort after d10. The counter starts at 0 and ids at 1, so device dN has id N +
            // 1.
            std::snprintf(name, sizeof name, "d%03d", i++);
            BasicDeviceProperty r(name);
            r.vendor = vendor;
            r.deviceType = type;
            ASSERT_TRUE(r.saveToDB(&m_db, false, context, ""));
        }
    }
};

TEST_F(RecordDeviceQueries, IdListsSortedByAColumnOrAValue) {
    // Id 2 has type 1024, which the expected lists sorted by vendor leave out. The vendors come in
    // the order c, a, b, a, so sorting by vendor cannot be mistaken for sorting by id: a is id 4,
    // b is id 3 and c is id 1.
    SaveDevices({{"c", 2001}, {"a", 1024}, {"b", 2001}, {"a", 2002}});
    std::string context;
    PropertyAttribute vendor(1, "vendor", "Vendor", true, 1, true);
    ASSERT_TRUE(vendor.saveToDB(&m_db, false, context, ""));

    std::vector<int> ids;
    ASSERT_TRUE(BasicDeviceProperty::getDevicePropertyIdlist(&m_db, ids, "Vendor", -1));
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 1})); // no MPLS cloud; by vendor
    // The key works in either spelling, "Vendor" or "vendor". Type 2001 drops id 4, whose type is
    // 2002, so 3 and 1 join the three ids already there.
    ASSERT_TRUE(BasicDeviceProperty::getDevicePropertyIdlist(&m_db, ids, "vendor", 2001));
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 1, 3, 1})); // appended
    ids.clear();
    // An unknown key still lists the two devices of type 2001. Only their number is checked, so
    // the order is left open.
    ASSERT_TRUE(BasicDeviceProperty::getDevicePropertyIdlist(&m_db, ids, "no such key", 2001));
    EXPECT_EQ(ids.size(), 2u);
    ids.clear();
    // With -1 the query by main type gives the same list as the plain one.
    ASSERT_TRUE(BasicDeviceProperty::getDevicePropertyIdlistByMainType(&m_db, ids, "vendor", -1));
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 1}));

    // A sort key that is no column of the table runs no query.
    PropertyAttribute odd(1, "id; drop table deviceproperty", "Odd", true, 1, true);
    ASSERT_TRUE(odd.saveToDB(&m_db, false, context, ""));
    // Here the key does match a saved attribute, but the attribute's name is no column, so the
    // call fails, unlike the unknown key above. The four rows counted next show that the text
    // never reached the database as SQL.
    EXPECT_FALSE(BasicDeviceProperty::getDevicePropertyIdlist(&m_db, ids, "Odd", -1));
    EXPECT_EQ(Rows("deviceproperty"), 4);

    // A user-defined attribute: devices with a value in value order, then the rest by id.
    PropertyAttribute colour(1, "colour", "Colour", true, 2, true);
    ASSERT_TRUE(colour.saveToDB(&m_db, false, context, ""));
    const int colourId = PropertyAttribute::getPropertyAttribute(&m_db, 1, "colour").id;
    // The values are saved in the reverse of their sorted order, blue before amber, so insertion
    // order cannot pass for value order.
    for (const auto& [device, text] : {std::pair{"d003", "blue"}, {"d001", "amber"}}) {
        CustomMadeDeviceValue v(1, device, colourId, text);
        ASSERT_TRUE(v.saveToDB(&m_db, false, context, ""));
    }
    ids.clear();
    ASSERT_TRUE(BasicDeviceProperty::getDevicePropertyIdlist(&m_db, ids, "Colour", 2001));
    // amber belongs to d001, which is id 2, and blue to d003, which is id 4; ids 1 and 3 have no
    // value and follow. All four ids appear although 2001 was passed, so the type does not narrow
    // this list.
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 1, 3}));

    PropertyAttribute other(1, "other", "Other", true, 3, true);
    ASSERT_TRUE(other.saveToDB(&m_db, false, context, ""));
    // Unlike Colour, this attribute has 3 as its fifth argument and no stored value, and the call
    // reports failure.
    EXPECT_FALSE(BasicDeviceProperty::getDevicePropertyIdlist(&m_db, ids, "Other", -1));
}

TEST_F(RecordDeviceQueries, RecordListsGoInBatches) {
    std::vector<std::pair<std::string, int>> devices(250, {"v", 2001});
    SaveDevices(devices);
    std::string context;
    PropertyAttribute colour(1, "colour", "Colour", true, 2, true);
    ASSERT_TRUE(colour.saveToDB(&m_db, false, context, ""));
    const int colourId = PropertyAttribute::getPropertyAttribute(&m_db, 1, "colour").id;
    CustomMadeDeviceValue v(1, "d005", colourId, "red");
    ASSERT_TRUE(v.saveToDB(&m_db, false, context, ""));

    std::vector<int> ids;
    // Ids are asked for in falling order so that name order within a batch differs from request
    // order. The 251 ids split into 250 to 150 (101 ids), 149 to 49 (101 ids) and 48 to 1 followed
    // by 999 (49 ids).
    for (int id = 250; id >= 1; --id)
        ids.push_back(id);
    ids.push_back(999); // no such row: one entry stays unfilled
    std::vector<BasicDeviceProperty> records;
    // Declared after the saves, so that the count below covers only the list query.
    vexa::test::LogLines log("brell");
    ASSERT_TRUE(BasicDeviceProperty::getDevicePropertyList(&m_db, ids, records));
    std::vector<std::string> statements;
    for (const std::string& line : log.lines)
        if (line.find("Begin to exe sql ") != std::string::npos)
            statements.push_back(line);
    // One statement runs for each batch; reading the custom values adds no line with this text.
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_NE(statements[0].find("where id in (250,249,"), std::string::npos);
    EXPECT_NE(statements[2].find(",1,999) order by devicename"), std::string::npos);
    // 100 commas separate 101 ids, the size of a full batch.
    EXPECT_EQ(std::count(statements[1].begin(), statements[1].end(), ','), 100);

    ASSERT_EQ(records.size(), 251u);
    // Each batch in name order: ids 150..250 first.
    EXPECT_EQ(records[0].deviceName, "d149");
    // The second batch starts at index 101, and its lowest id, 49, is d048.
    EXPECT_EQ(records[101].deviceName, "d048");
    // The third batch starts at index 202 and finds 48 rows, d000 to d047, so d047 lands at 249
    // and the unfilled entry comes last.
    EXPECT_EQ(records[249].deviceName, "d047");
    EXPECT_EQ(records[250].deviceName, ""); // unfilled
    const auto d005 = std::find_if(records.begin(), records.end(),
                                   [](const BasicDeviceProperty& r) { return r.deviceName == "d005"; });
    ASSERT_NE(d005, records.end());
    ASSERT_EQ(d005->customValues.size(), 1u);
    EXPECT_EQ(d005->customValues[0].attributevalue, "red");
    // A device without a stored value still gets an entry for the attribute, with its name and an
    // empty value.
    EXPECT_EQ(records[0].customValues.at(0).attributevalue, "");
    EXPECT_EQ(records[0].customValues.at(0).attributename, "colour");

    std::vector<BasicDeviceProperty> byName;
    ASSERT_TRUE(
        BasicDeviceProperty::getDevicePropertyList(&m_db, std::vector<std::string>{"d007", "x'y"}, byName));
    // The unknown name keeps its entry too, so the result is as long as the request. Its quote
    // must not end the SQL string early, or the whole query would fail.
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName[0].deviceName, "d007");
    // An empty request is a failure, not an empty success. The vector's type is spelled out
    // because the call is overloaded for ids and names.
    EXPECT_FALSE(BasicDeviceProperty::getDevicePropertyList(&m_db, std::vector<int>(), records));
}

} // namespace
