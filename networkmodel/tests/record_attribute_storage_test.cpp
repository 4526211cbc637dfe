/*
 * Runs attribute definitions, custom values and module records against the fixture's database and
 * checks both the stored rows and the notices sent. A definition is stored first, value rows then
 * point to it by its id, and the list functions join the two again when reading. The adaptor is
 * registered statically, so it affects the calls that follow until it is replaced; it records each
 * notice and can refuse saves and deletes. The boolean passed to saveToDB decides whether the
 * adaptor is involved, and the context string is handed through to its notices.
 */
#include "networkmodel/tests/record_db_fixture.h"

#include <string>

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class RecordAttributes : public vexa::test::RecordDb {};

TEST_F(RecordAttributes, DefinitionsSaveLookUpAndVeto) {
    std::string context = "c";
    // Passes export off and changeable on. For this key attribute both are stored the other way
    // round, and the empty alias is replaced by Hostname.
    PropertyAttribute key(1, "devicename", "", false, 1, true);
    ASSERT_TRUE(key.saveToDB(&m_db, false, context, ""));
    const PropertyAttribute storedKey = PropertyAttribute::getPropertyAttribute(&m_db, 1, "devicename");
    EXPECT_TRUE(storedKey.allowexport); // forced for a key attribute
    EXPECT_FALSE(storedKey.allowmodifyexport);
    EXPECT_EQ(storedKey.aliasname, "Hostname");
    // The lookup accepts the alias as well as the attribute name, but only within the given kind.
    // A miss is not an error: the returned definition just has an empty name.
    EXPECT_EQ(PropertyAttribute::getPropertyAttribute(&m_db, 1, "Hostname").id, storedKey.id);
    EXPECT_EQ(PropertyAttribute::getPropertyAttribute(&m_db, 2, "Hostname").attributename, "");

    // A fixed export flag cannot change.
    PropertyAttribute fixed(1, "colour", "Colour", true, 2, false);
    // The last constructor argument is false, which freezes the export flag at the value first
    // stored.
    ASSERT_TRUE(fixed.saveToDB(&m_db, false, context, ""));
    fixed.allowexport = false;
    EXPECT_FALSE(fixed.saveToDB(&m_db, false, context, ""));
    // Read from the database, this shows that the refused save left the stored flag alone. The
    // definition's other fields may still change, as the new alias does below.
    EXPECT_TRUE(PropertyAttribute::canBeExported(&m_db, 1, "colour"));
    fixed.allowexport = true;
    fixed.aliasname = "Farbe";
    EXPECT_TRUE(fixed.saveToDB(&m_db, false, context, ""));
    // Changing the alias updated the existing row: devicename and colour are the two definitions
    // so far.
    EXPECT_EQ(Rows("propertyattribute"), 2);
    EXPECT_FALSE(PropertyAttribute::canBeExported(&m_db, 1, "nothing"));

    // An id given to a new definition is kept; a stored one is updated without it.
    PropertyAttribute withId(5, "Region", "", true, 1, true);
    withId.id = 57;
    ASSERT_TRUE(withId.saveToDB(&m_db, false, context, ""));
    EXPECT_EQ(PropertyAttribute::getPropertyAttribute(&m_db, 5, "Region").id, 57);
    // The stored row is found by its definition and not by this id, so 99 neither creates a second
    // row nor replaces 57.
    withId.id = 99;
    ASSERT_TRUE(withId.saveToDB(&m_db, false, context, ""));
    EXPECT_EQ(PropertyAttribute::getPropertyAttribute(&m_db, 5, "Region").id, 57);

    // The adaptor is asked before the write and can stop it.
    PropertyAdaptor::setAdaptor(&m_adaptor);
    m_adaptor.allowAttributeSave = false;
    PropertyAttribute vetoed(1, "rack", "Rack", true, 2, true);
    EXPECT_FALSE(vetoed.saveToDB(&m_db, true, context, ""));
    // The refusal applies only to saves that involve the adaptor. With false it is not asked, so
    // the same definition is stored and only one call is recorded.
    EXPECT_TRUE(vetoed.saveToDB(&m_db, false, context, ""));
    EXPECT_EQ(m_adaptor.calls, std::vector<std::string>{"onPropertyAttributeSaved rack c"});
    // The result depends on the hook: false while the test adaptor is registered, true when there
    // is none.
    EXPECT_FALSE(PropertyAttribute::updatePropertyAttributeListFromServer());
    PropertyAdaptor::setAdaptor(nullptr);
    EXPECT_TRUE(PropertyAttribute::updatePropertyAttributeListFromServer());

    std::vector<std::string> columns;
    // Returns 0 when columns were found and -1 for a kind without definitions. Aliases are listed,
    // including the changed one; Region is missing because it belongs to kind 5.
    EXPECT_EQ(PropertyAttribute::getReportColums(columns, &m_db, 1, true), 0);
    EXPECT_EQ(columns, (std::vector<std::string>{"Hostname", "Farbe", "Rack"}));
    EXPECT_EQ(PropertyAttribute::getReportColums(columns, &m_db, 4, true), -1);
}

TEST_F(RecordAttributes, DeletesTakeTheirValues) {
    std::string context;
    PropertyAttribute colour(1, "colour", "Colour", true, 2, true);
    ASSERT_TRUE(colour.saveToDB(&m_db, false, context, ""));
    const int id = PropertyAttribute::getPropertyAttribute(&m_db, 1, "colour").id;
    CustomMadeDeviceValue value(1, "r1", id, "red");
    ASSERT_TRUE(value.saveToDB(&m_db, false, context, ""));
    // Uses an id that no definition has, so the row must survive the deletion and shows that
    // values are removed by attribute id.
    CustomMadeDeviceValue other(1, "r2", id + 1, "kept");
    ASSERT_TRUE(other.saveToDB(&m_db, false, context, ""));

    PropertyAdaptor::setAdaptor(&m_adaptor);
    m_adaptor.allowAttributeDelete = false;
    // Deletion also works by alias. The adaptor is asked before anything is removed, so its
    // refusal leaves the row in place.
    EXPECT_FALSE(PropertyAttribute::deleteCustomMadeProperty(&m_db, 1, "Colour"));
    EXPECT_EQ(Rows("propertyattribute"), 1);
    m_adaptor.allowAttributeDelete = true;
    EXPECT_TRUE(PropertyAttribute::deleteCustomMadeProperty(&m_db, 1, "Colour"));
    // Two identical notices: the refused attempt was announced as well as the successful one.
    EXPECT_EQ(m_adaptor.calls,
              (std::vector<std::string>{"onCustomAttributeDeleted colour " + std::to_string(id),
                                        "onCustomAttributeDeleted colour " + std::to_string(id)}));
    EXPECT_EQ(Rows("propertyattribute"), 0);
    EXPECT_EQ(Column("select attributevalue from devicecustomizedinfo", "attributevalue"),
              std::vector<std::string>{"kept"});
    EXPECT_TRUE(PropertyAttribute::deleteCustomMadeProperty(&m_db, 1, "Colour")); // nothing stored

    // A failed removal of the values is reported.
    ASSERT_TRUE(colour.saveToDB(&m_db, false, context, ""));
    // With the value table gone the values cannot be removed. The adaptor still allows deletes, so
    // the false result comes from the database.
    m_db.DoSQL("drop table devicecustomizedinfo", 3);
    EXPECT_FALSE(colour.deleteFromDB(&m_db));
}

TEST_F(RecordAttributes, OrderedNamesAndTables) {
    std::string context;
    // vendor is already one of the built-in names, so this definition changes its alias and export
    // flag and adds no further name.
    PropertyAttribute vendor(1, "vendor", "Maker", false, 1, true);
    PropertyAttribute colour(1, "colour", "Colour", true, 2, true);
    ASSERT_TRUE(vendor.saveToDB(&m_db, false, context, ""));
    ASSERT_TRUE(colour.saveToDB(&m_db, false, context, ""));
    const std::vector<std::string> names = PropertyAttribute::getAttributeNamesByOrder(1, true);
    // 23 built-in names fill positions 0 to 22, and the custom colour follows them as the 24th.
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "devicename");
    EXPECT_EQ(names[22], "lasttime");
    EXPECT_EQ(names.back(), "colour");
    const std::vector<std::string> aliases = PropertyAttribute::getAttributeAliasNameByOrder(1, true);
    // Without a stored definition the attribute name stands in for the alias; vendor, at position
    // 5, shows its stored alias.
    EXPECT_EQ(aliases[0], "devicename");
    EXPECT_EQ(aliases[5], "Maker");
    EXPECT_EQ(aliases.back(), "Colour");
    // Runs parallel to the name list, so one index serves both: position 5 is vendor, stored with
    // export off.
    const std::vector<int> exports = PropertyAttribute::getAttributeExportByOrder(1, true);
    EXPECT_EQ(exports[0], 1);
    EXPECT_EQ(exports[5], 0);
    EXPECT_TRUE(PropertyAttribute::getAttributeNamesByOrder(6, true).empty());
    EXPECT_TRUE(PropertyAttribute::getAttributeNamesByOrder(3, true).empty());
    // Only kind 1 has stored definitions here, so these counts are the built-in names of kinds 5,
    // 2 and 4.
    EXPECT_EQ(PropertyAttribute::getAttributeNamesByOrder(5, false).size(), 10u);
    EXPECT_EQ(PropertyAttribute::getAttributeNamesByOrder(2, false).size(), 12u);
    EXPECT_EQ(PropertyAttribute::getAttributeNamesByOrder(4, false).size(), 9u);

    struct Case {
        int kind;
        const char* table;
    };
    // Adding 1000 does not simply give the same table: 1 and 1001 share one, but modules use 4 and
    // 1003, while 3 and 1004 have none. Kinds without a table give an empty name.
    for (const Case& c : {Case{1, "devicecustomizedinfo"},
                          {1001, "devicecustomizedinfo"},
                          {2, "interfacecustomizedinfo"},
                          {1003, "modulecustomizedinfo"},
                          {4, "modulecustomizedinfo"},
                          {5, "sitecustomizedinfo"},
                          {1006, "linkcustomizedinfo"},
                          {3, ""},
                          {1004, ""},
                          {0, ""}})
        EXPECT_EQ(PropertyAttribute::getTableNameFromId(c.kind), c.table) << c.kind;
}

TEST_F(RecordAttributes, ValuesOfAnEntryAndNoticeOrder) {
    std::string context = "c";
    PropertyAttribute colour(1, "colour", "Colour", true, 2, true);
    PropertyAttribute rack(1, "rack", "Rack", true, 2, true);
    ASSERT_TRUE(colour.saveToDB(&m_db, false, context, ""));
    ASSERT_TRUE(rack.saveToDB(&m_db, false, context, ""));
    const int rackId = PropertyAttribute::getPropertyAttribute(&m_db, 1, "rack").id;

    PropertyAdaptor::setAdaptor(&m_adaptor);
    // Longer than the column allows: 255 characters are stored, while the notice below carries the
    // full 300.
    CustomMadeDeviceValue value(1, "r1", rackId, std::string(300, 'r'));
    ASSERT_TRUE(value.saveToDB(&m_db, true, context, ""));
    ASSERT_TRUE(value.saveToDB(&m_db, true, context, "")); // updates
    // Has a value but no definition. It is stored all the same, which lets the reads below show
    // which of them include it.
    CustomMadeDeviceValue orphan(1, "r1", rackId + 50, "no definition");
    ASSERT_TRUE(orphan.saveToDB(&m_db, false, context, ""));
    CustomMadePropertyValue site(5, 17, 3, "north");
    ASSERT_TRUE(site.saveToDB(&m_db, true, context, ""));
    // Kind 3 has no value table, so the save fails, and it must not send a notice.
    CustomMadePropertyValue noTable(3, 17, 3, "x");
    EXPECT_FALSE(noTable.saveToDB(&m_db, true, context, ""));
    CustomMadeModuleValue module(4, "r1", "1", 1, "m");
    ASSERT_TRUE(module.saveToDB(&m_db, true, context, ""));
    CustomMadeInterfaceValue port(2, std::string(70, 'd'), "Gi0/1", 1, "p");
    ASSERT_TRUE(port.saveToDB(&m_db, true, context, ""));
    const std::string r255(255, 'r');
    // The orphan, saved without the adaptor, and the failed kind 3 save are absent. The repeated
    // device save appears twice, as updates are announced like inserts.
    EXPECT_EQ(m_adaptor.calls,
              (std::vector<std::string>{"onCustomDeviceValueSaved " + std::string(300, 'r') + " c",
                                        "onCustomDeviceValueSaved " + std::string(300, 'r') + " c",
                                        "onCustomValueSaved north c", "onCustomModuleValueSaved m c",
                                        "onCustomInterfaceValueSaved p c"}));
    // One row for rack, inserted and then updated, and one for the orphan.
    EXPECT_EQ(Rows("devicecustomizedinfo"), 2);
    EXPECT_EQ(Column("select devicename from interfacecustomizedinfo", "devicename"),
              std::vector<std::string>{std::string(63, 'd')});

    std::vector<CustomMadeDeviceValue> values;
    // Yields one item per definition and not per stored row: colour has no value yet and comes
    // back empty with id -1, while the orphan is left out.
    ASSERT_TRUE(CustomMadeDeviceValue::getAllItemsOfAnEntry(&m_db, 1, "r1", values));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].attributename, "colour");
    EXPECT_EQ(values[0].attributevalue, "");
    EXPECT_EQ(values[0].id, -1);
    EXPECT_EQ(values[1].aliasname, "Rack");
    EXPECT_EQ(values[1].attributevalue, r255);

    // Many devices at once: by names (all rows for none), by ids (none when no id names a device).
    std::vector<CustomMadeDeviceValue> all;
    // Here the stored rows themselves are returned, so the orphan counts and colour does not.
    ASSERT_TRUE(CustomMadeDeviceValue::getAllItems(&m_db, 1, std::vector<std::string>(), all));
    EXPECT_EQ(all.size(), 2u);
    std::vector<CustomMadeDeviceValue> byIds;
    // Ids that match no device must not end up as an empty name list, since that would select the
    // rows of every device.
    ASSERT_TRUE(CustomMadeDeviceValue::getAllItems(&m_db, 1, std::vector<int>{41, 42}, byIds));
    EXPECT_TRUE(byIds.empty());
    // The value rows hold only the device name, so r1 needs a device record before an id can lead
    // to them.
    BasicDeviceProperty r1("r1");
    ASSERT_TRUE(r1.saveToDB(&m_db, false, context, ""));
    const int r1Id = BasicDeviceProperty::getDeviceProperty(&m_db, "r1", false, false).id;
    // Id 41 names no device and is passed over; r1's two rows are still found.
    ASSERT_TRUE(CustomMadeDeviceValue::getAllItems(&m_db, 1, std::vector<int>{41, r1Id}, byIds));
    EXPECT_EQ(byIds.size(), 2u);
}

TEST_F(RecordAttributes, ModulesBySlot) {
    PropertyAdaptor::setAdaptor(&m_adaptor);
    std::string context = "c";
    std::vector<ModuleProperty> modules;
    // Saved in neither numeric nor text order, so the sorted result below cannot come from the
    // order of insertion.
    for (const char* slot : {"2", "10", "1"}) {
        ModuleProperty m;
        m.deviceName = "r1";
        m.slot = slot;
        m.cardType = std::string("card") + slot;
        modules.push_back(m);
    }
    // A batch is announced once with its size, while the single save after it sends a notice of
    // its own.
    ASSERT_TRUE(ModuleProperty::saveAllModulesOfDeviceToDB("r1", modules, &m_db, true, context, "T"));
    modules[0].cardType = "changed";
    ASSERT_TRUE(modules[0].saveToDB(&m_db, true, context, "")); // counted, then updated
    EXPECT_EQ(Rows("moduleproperty"), 3);
    EXPECT_EQ(m_adaptor.calls,
              (std::vector<std::string>{"onDeviceModulesSaved 3 c", "onModulePropertySaved 1 2 c"}));

    std::vector<ModuleProperty> back;
    ASSERT_TRUE(ModuleProperty::getModuleProperties(&m_db, "r1", back));
    ASSERT_EQ(back.size(), 3u);
    // Slots are compared as text, which puts \"10\" before \"2\".
    EXPECT_EQ(back[0].slot, "1");
    EXPECT_EQ(back[1].slot, "10");
    EXPECT_EQ(back[2].slot, "2");
    EXPECT_EQ(back[2].cardType, "changed");
    EXPECT_EQ(back[2].lastTimeStamp, "T"); // an empty time stamp leaves it

    ModuleProperty one = ModuleProperty::getModuleProperty(&m_db, "r1", "10");
    EXPECT_EQ(one.cardType, "card10");
    ModuleProperty fresh;
    one.init();
    EXPECT_EQ(one.id, fresh.id);
    EXPECT_EQ(one.cardType, "");

    // Saved to the database given.
    CAdoSqlEx other;
    // Points the current baseline at another database for the moment. The save must go to the m_db
    // it is given, or the changed card type would not be found there.
    GetCurrBaselineInfo()->m_pAdoDB = &other;
    modules[1].cardType = "given";
    EXPECT_TRUE(ModuleProperty::saveModuleProperties(&m_db, "r1", modules));
    // Restored before the read. The pointer must also not outlive other, which is local to this
    // test.
    GetCurrBaselineInfo()->m_pAdoDB = &m_db;
    EXPECT_EQ(ModuleProperty::getModuleProperty(&m_db, "r1", "10").cardType, "given");

    // The list given replaces the device's modules, so an empty one removes them and still counts
    // as success.
    std::vector<ModuleProperty> none;
    EXPECT_TRUE(ModuleProperty::saveAllModulesOfDeviceToDB("r1", none, &m_db, false, context, ""));
    EXPECT_EQ(Rows("moduleproperty"), 0);
    // Finding no modules is a success too, but the output vector is left as it was: the three
    // items come from the earlier read. A caller who reuses a vector has to clear it first.
    EXPECT_TRUE(ModuleProperty::getModuleProperties(&m_db, "r1", back));
    EXPECT_EQ(back.size(), 3u);
}

// The interface and module value tables keep 63 characters of the device name; a device with a longer
// name still finds, updates and lists its values.
TEST_F(RecordAttributes, LongDeviceNamesKeepTheirInterfaceAndModuleValues) {
    std::string context;
    PropertyAttribute owner(2, "owner", "Owner", true, 2, true);
    PropertyAttribute asset(4, "asset", "Asset", true, 2, true);
    ASSERT_TRUE(owner.saveToDB(&m_db, false, context, ""));
    ASSERT_TRUE(asset.saveToDB(&m_db, false, context, ""));
    const int ownerId = PropertyAttribute::getPropertyAttribute(&m_db, 2, "owner").id;
    const int assetId = PropertyAttribute::getPropertyAttribute(&m_db, 4, "asset").id;
    // 66 characters long; cutting at 63 drops the final \"com\", so the stored name differs from
    // the one the calls below pass in.
    const std::string device = "core-switch-01.datacenter-frankfurt.region-europe.corp.example.com";
    ASSERT_GT(device.size(), 63u);

    // The second pass must find the row that the first stored under the shortened name. Comparing
    // with the full name would miss it, and alice's row would not be updated to bob.
    for (const char* text : {"alice", "bob"}) {
        CustomMadeInterfaceValue port(2, device, "Gi0/1", ownerId, text);
        EXPECT_TRUE(port.saveToDB(&m_db, false, context, "")) << text;
        CustomMadeModuleValue card(4, device, "1", assetId, text);
        EXPECT_TRUE(card.saveToDB(&m_db, false, context, "")) << text;
    }
    EXPECT_EQ(Rows("interfacecustomizedinfo"), 1);
    EXPECT_EQ(Rows("modulecustomizedinfo"), 1);

    std::vector<CustomMadeInterfaceValue> portValues;
    ASSERT_TRUE(CustomMadeInterfaceValue::getAllItemsOfAnEntry(&m_db, 2, device, "Gi0/1", portValues));
    ASSERT_EQ(portValues.size(), 1u);
    EXPECT_EQ(portValues[0].attributevalue, "bob");
    std::vector<CustomMadeModuleValue> cardValues;
    ASSERT_TRUE(CustomMadeModuleValue::getAllItemsOfAnEntry(&m_db, 4, device, "1", cardValues));
    ASSERT_EQ(cardValues.size(), 1u);
    EXPECT_EQ(cardValues[0].attributevalue, "bob");

    // The interface itself has to be stored before it can be listed. Its custom values are then
    // attached by device name, so this path has to allow for the shortened name as well.
    InterfaceSetting port;
    port.deviceName = device;
    port.interfaceName = "Gi0/1";
    ASSERT_TRUE(port.saveToDB(&m_db, false, context, ""));
    std::vector<InterfaceSetting> ports;
    ASSERT_TRUE(InterfaceSetting::getInterfaceProperties(&m_db, device, ports, true));
    ASSERT_EQ(ports.size(), 1u);
    ASSERT_EQ(ports[0].customValues.size(), 1u);
    EXPECT_EQ(ports[0].customValues[0].attributevalue, "bob");

    // The same check for modules, whose custom values are attached when the device's modules are
    // read.
    ModuleProperty card;
    card.deviceName = device;
    card.slot = "1";
    ASSERT_TRUE(card.saveToDB(&m_db, false, context, ""));
    std::vector<ModuleProperty> cards;
    ASSERT_TRUE(ModuleProperty::getModuleProperties(&m_db, device, cards));
    ASSERT_EQ(cards.size(), 1u);
    ASSERT_EQ(cards[0].customValues.size(), 1u);
    EXPECT_EQ(cards[0].customValues[0].attributevalue, "bob");
}

} // namespace
