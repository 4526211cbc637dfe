/*
 * Exercises a device type register: its defaults, loading a type folder, saving it back and the
 * key=value text form. A folder holds main.xml, modified.xml or both, and values from modified.xml
 * are laid over those of main.xml. The fixture folders are only read; tests that save do so under
 * TempPath, on a copy or on files they write themselves. Registers are compared by turning each
 * into a plain value, so one equality check covers a whole round trip. A later Save with an empty
 * path depends on the folder an earlier Load or Save remembered, so the order of those calls
 * matters.
 */
#include "core/catalog/device_type_register.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using vexa::test::Exists;
using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// Gives the path without a trailing slash, so callers that want a file inside add "/main.xml"
// themselves.
std::string FixtureType(const char* id) {
    return std::string(VEXA_TEST_DATA_DIR) + "/catalog/root/" + id;
}

// A writable copy of one fixture type folder, ending in '/'.
std::string CopyOfType(const char* id) {
    // Here copy has no trailing slash; it is added on return because the callers append file names
    // directly.
    const std::string copy = TempPath(std::string("types/") + id);
    // The parent has to exist first, since a recursive copy creates the target folder itself but
    // not the folders above it.
    std::filesystem::create_directories(TempPath("types"));
    // No overwrite option is given, so this throws if a file of the same name already stands in
    // the target.
    std::filesystem::copy(FixtureType(id), copy, std::filesystem::copy_options::recursive);
    return copy + "/";
}

// Every field that files carry, for comparing registers.
struct Fields {
    // PRI, the image index and the description are left out, so a test that cares about one of
    // them has to check it separately.
    int id;
    int mainType;
    std::string name, vendor, icon, stencil, driver;
    bool visible;
    int showOrder, symbol;
    OVDeviceTypeRegister::ActionMap actions;
    // The defaulted comparison takes in a new member at once, but FieldsOf must then fill it too,
    // or both sides hold the same default and the check proves nothing.
    bool operator==(const Fields&) const = default;
};

// The braces fill Fields by position, so the getters must follow the order of its members.
// Swapping two strings, such as name and vendor, would still compile. The driver is compared by
// its text form.
Fields FieldsOf(OVDeviceTypeRegister& r) {
    return {r.GetDeviceType(),
            r.GetMainType(),
            r.GetTypeName(),
            r.GetVendor(),
            r.GetIconFile(),
            r.GetVisioStencilName(),
            r.GetDefaultDirverID().ToString(),
            r.IsVisible(),
            r.GetShowOrder(),
            r.GetSymbolID(),
            r.GetSupportedActions()};
}

// A main.xml with the given children of "DeviceType" (no actions unless given).
void WriteMain(const std::string& folder, const std::string& children) {
    // The folder must end in '/', because the name is appended as it is: "t/" gives "t/main.xml".
    // The children are not escaped, so they have to be well-formed XML already.
    WriteFile(folder + "main.xml", "<DeviceType>" + children + "</DeviceType>");
}

// These three elements stand in the order the reader expects. They are not enough for a successful
// Load, which also needs IsVisible.
const char* const kRequired = "<ID>10</ID><Name>N</Name><Category>1000</Category>";

TEST(CatalogTypeRegister, DefaultsAndStaticTables) {
    OVDeviceTypeRegister r;
    EXPECT_EQ(r.GetDeviceType(), -1);
    EXPECT_EQ(r.GetMainType(), 1021);
    EXPECT_EQ(r.GetShowOrder(), 9999);
    EXPECT_EQ(r.GetPRI(), 100);
    EXPECT_EQ(r.GetSymbolID(), 0);
    EXPECT_EQ(r.GetImageIndex(), -1);
    EXPECT_FALSE(r.IsVisible());
    EXPECT_FALSE(r.IsValid()); // id -1
    EXPECT_FALSE(r.GetDefaultDirverID().IsValid());

    // The pair pins the boundary: 10000 is the first id that counts as added by a user.
    EXPECT_FALSE(OVDeviceTypeRegister::IsUserAddedType(9999));
    EXPECT_TRUE(OVDeviceTypeRegister::IsUserAddedType(10000));

    // This overload fills two parallel lists, so names[2] belongs to ids[2], which is 8.
    std::vector<int> ids;
    std::vector<std::string> names;
    OVDeviceTypeRegister::GetAllActions(ids, names);
    // An assertion rather than an expectation, because the next line indexes the first three
    // entries and would read past a shorter list.
    ASSERT_EQ(ids.size(), 26u);
    EXPECT_EQ((std::vector<int>{ids[0], ids[1], ids[2]}), (std::vector<int>{7, 44, 8}));
    EXPECT_EQ(names[2], "Telnet/SSH");
    EXPECT_EQ(ids.back(), 22);

    // The map overload adds missing ids but leaves entries that are already there. Id 7 is one of
    // the 26, so the size ends at 26 and not 27, and "mine" survives.
    std::map<int, std::string> keys{{7, "mine"}};
    OVDeviceTypeRegister::GetAllActions(keys);
    // The size is checked before the lookups below, since operator[] would itself add a missing
    // key.
    EXPECT_EQ(keys.size(), 26u);
    EXPECT_EQ(keys[7], "mine");
    EXPECT_EQ(keys[17], "LiveAdvancedToolsIPAccounting");

    // A known id gives its display name, while an unknown one gives an empty string rather than an
    // error.
    EXPECT_EQ(OVDeviceTypeRegister::GetActionNameByID(30), "NDP Table (LLDP or CDP)");
    EXPECT_EQ(OVDeviceTypeRegister::GetActionNameByID(99), "");
}

TEST(CatalogTypeRegister, CopiesAndCreatesNoDevice) {
    OVDeviceTypeRegister r;
    ASSERT_TRUE(r.Load(FixtureType("1000")));
    // The image index does not come from the files, so it is set by hand and compared on its own
    // after the copy.
    r.SetImageIndex(6);
    OVDeviceTypeRegister copy(r);
    EXPECT_EQ(FieldsOf(copy), FieldsOf(r));
    EXPECT_EQ(copy.GetImageIndex(), 6);
    OVDeviceTypeRegister assigned;
    assigned = r;
    // Assigning through this reference makes the next line a self-assignment, which must leave the
    // values as they were.
    OVDeviceTypeRegister& alias = assigned;
    assigned = alias;
    EXPECT_EQ(FieldsOf(assigned), FieldsOf(r));
    EXPECT_EQ(r.CreateDevice(), nullptr);
}

TEST(CatalogTypeRegister, LoadsMainWithModifiedOnTop) {
    OVDeviceTypeRegister r;
    // An empty path and a missing folder both make Load return false, and the same object can
    // still load a real folder afterwards.
    EXPECT_FALSE(r.Load(""));
    EXPECT_FALSE(r.Load(TempPath("missing")));
    ASSERT_TRUE(r.Load(FixtureType("1000")));
    EXPECT_EQ(r.GetDeviceType(), 1000);
    EXPECT_EQ(r.GetTypeName(), "Core Router");
    EXPECT_EQ(r.GetMainType(), 1000);
    EXPECT_EQ(r.GetVendor(), "Cisco");
    EXPECT_EQ(r.GetVisioStencilName(), "Routers");
    EXPECT_EQ(r.GetShowOrder(), 1);
    EXPECT_EQ(r.GetSymbolID(), 11);
    EXPECT_EQ(r.GetIconFile(), "router_blue.png"); // from modified.xml
    EXPECT_EQ(r.GetDefaultDirverID().ToString(), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_TRUE(r.IsVisible());
    // IsValidAction reports the stored flag, not whether the id is present: 44 gives false below
    // although the map holds 26 entries.
    EXPECT_TRUE(r.IsValidAction(7));
    EXPECT_TRUE(r.IsValidAction(55));
    EXPECT_FALSE(r.IsValidAction(44));
    EXPECT_EQ(r.GetSupportedActions().size(), 26u); // main.xml sets every action

    std::string text;
    // An empty folder argument means the folder this register was loaded from. The text is
    // expected to match main.xml byte for byte, without the changes of modified.xml.
    ASSERT_TRUE(r.GetFileContentFromMainXMLFile(text, ""));
    EXPECT_EQ(text, ReadFile(FixtureType("1000") + "/main.xml"));
    // A given folder takes precedence, so the register can fetch the text of another type while it
    // still holds type 1000.
    ASSERT_TRUE(r.GetFileContentFromMainXMLFile(text, FixtureType("2001")));
    EXPECT_NE(text.find("IOS Switch"), std::string::npos);
    // With nothing loaded there is no folder to fall back on, so the empty argument fails.
    OVDeviceTypeRegister empty;
    EXPECT_FALSE(empty.GetFileContentFromMainXMLFile(text, ""));
}

TEST(CatalogTypeRegister, ReadersFollowTheElementOrder) {
    // One folder serves the three cases below; each later step overwrites main.xml or adds
    // modified.xml beside it.
    const std::string dir = TempPath("t/");
    // No IsVisible: the read fails after ID, name, category and driver were taken, and modified.xml
    // is tried as a whole definition.
    WriteMain(dir, std::string(kRequired) + "<DefaultDriverID>{6B29FC40-CA47-1067-B31D-00DD010662DA}"
                                            "</DefaultDriverID><ShowOrder>5</ShowOrder>");
    OVDeviceTypeRegister partial;
    // A failed Load does not roll back: what was read before the gap stays in the register, so it
    // cannot be treated as unchanged.
    EXPECT_FALSE(partial.Load(dir));
    EXPECT_EQ(partial.GetDeviceType(), 10);
    EXPECT_EQ(partial.GetTypeName(), "N");
    EXPECT_EQ(partial.GetMainType(), 1000);
    EXPECT_TRUE(partial.GetDefaultDirverID().IsValid());
    // ShowOrder stands after the missing element, so its 5 was never reached and the default
    // remains.
    EXPECT_EQ(partial.GetShowOrder(), 9999);

    // Vendor right after ID is passed over: its turn comes after the element found last.
    WriteMain(dir, "<ID>10</ID><Vendor>Early</Vendor><Name>N</Name><Category>1000</Category>"
                   "<IsVisible>1</IsVisible><Actions><SNMP>1</SNMP></Actions>");
    OVDeviceTypeRegister early;
    ASSERT_TRUE(early.Load(dir));
    EXPECT_EQ(early.GetVendor(), "");
    // Both lookups below give a plain bool, so only the count in the map tells an absent action
    // from one stored as false.
    EXPECT_TRUE(early.IsValidAction(7));
    EXPECT_FALSE(early.IsValidAction(55)); // missing from Actions: false, in the map
    EXPECT_EQ(early.GetSupportedActions().count(55), 1u);

    // modified.xml with the action flag but without NetFlow leaves it out of the map.
    WriteFile(
        dir + "modified.xml",
        "<DeviceType><ModifiedFlag>16</ModifiedFlag><Actions><Telnet>5</Telnet></Actions></DeviceType>");
    OVDeviceTypeRegister modified;
    ASSERT_TRUE(modified.Load(dir));
    // The action map of modified.xml replaces the one from main.xml instead of merging with it: 7
    // was true there and is now gone. Telnet's 5 counts as true because it is not 0.
    EXPECT_EQ(modified.GetSupportedActions(), (OVDeviceTypeRegister::ActionMap{{8, true}}));
    EXPECT_FALSE(modified.IsValidAction(55));
    EXPECT_FALSE(modified.IsValidAction(7));
}

TEST(CatalogTypeRegister, FileNamesResolveWithoutCase) {
    const std::string dir = TempPath("Upper/");
    WriteFile(dir + "MAIN.XML", ReadFile(FixtureType("2001") + "/main.xml"));
    WriteFile(dir + "Modified.Xml",
              "<DeviceType><ModifiedFlag>8</ModifiedFlag><DefaultIcon>u.png</DefaultIcon>"
              "</DeviceType>");
    OVDeviceTypeRegister r;
    // The folder name differs in case too, "upper" against "Upper", and comes without the trailing
    // slash.
    ASSERT_TRUE(r.Load(TempPath("upper")));
    EXPECT_EQ(r.GetTypeName(), "IOS Switch");
    EXPECT_EQ(r.GetIconFile(), "u.png");

    // Saving finds the same files: nothing differs once the icon is back, so modified.xml goes.
    r.SetDefaultIcon("switch.png");
    // Save compares against the main.xml values, so the icon from that file must be set again
    // before the two are equal.
    ASSERT_TRUE(r.Save("", true));
    // A second file named main.xml here would mean that Save had not matched the existing name.
    EXPECT_EQ(vexa::test::FolderNames(dir), (std::vector<std::string>{"MAIN.XML"}));
}

TEST(CatalogTypeRegister, FolderWithOnlyModifiedIsNotRemembered) {
    OVDeviceTypeRegister r;
    // A folder without main.xml still loads, with modified.xml read as the whole definition.
    ASSERT_TRUE(r.Load(FixtureType("4000")));
    EXPECT_EQ(r.GetTypeName(), "User Box");
    EXPECT_FALSE(r.IsVisible());
    // Both modes of Save fail here, so a register loaded this way needs an explicit folder to be
    // written.
    EXPECT_FALSE(r.Save("", true)); // no remembered folder
    EXPECT_FALSE(r.Save("", false));
}

TEST(CatalogTypeRegister, SaveWholeDefinitionRoundTrips) {
    OVDeviceTypeRegister r;
    ASSERT_TRUE(r.Load(FixtureType("1000")));
    // This replaces the whole map, so r now holds 3 of the 26 actions.
    r.SetSupporttedActions({{7, true}, {44, false}, {55, true}});
    // Angle brackets, an ampersand and quotes have meaning in XML, so the name survives only if
    // the writer escapes it and the reader undoes that.
    r.SetVisioStencilName("a <b> & \"c\"");
    const std::string dir = TempPath("1000");
    // With false as the second argument the full definition goes into main.xml, including the icon
    // that r had taken from modified.xml.
    ASSERT_TRUE(r.Save(dir, false)); // the folder is made one level deep
    EXPECT_FALSE(Exists(dir + "/modified.xml"));

    OVDeviceTypeRegister back;
    ASSERT_TRUE(back.Load(dir));
    // The file comes back with 26 actions while r has 3, so the loop adds the other 23 as false
    // before comparing.
    Fields expected = FieldsOf(r);
    // The writer writes every action; those not in the map as 0.
    for (int id : {8, 18, 24, 25, 30, 51, 26, 28, 52, 13, 17, 11, 43, 48, 14, 15, 16, 4, 5, 6, 21, 54, 22})
        expected.actions[id] = false;
    EXPECT_EQ(FieldsOf(back), expected);

    // An empty folder argument writes back to the remembered folder.
    r.SetShowOrder(42);
    // After the Save above, the remembered folder is dir and no longer the fixture r was loaded
    // from. Otherwise back would not see 42 below.
    ASSERT_TRUE(r.Save("", false));
    ASSERT_TRUE(back.Load(dir));
    EXPECT_EQ(back.GetShowOrder(), 42);

    EXPECT_FALSE(r.Save(TempPath("deep/er/1000"), false)); // only one level is made
}

TEST(CatalogTypeRegister, SaveChangesKeepsShippedDefinition) {
    // Save writes into the folder it is given, so the test works on a copy and leaves the fixture
    // as it is.
    const std::string dir = CopyOfType("2001");
    OVDeviceTypeRegister r;
    ASSERT_TRUE(r.Load(dir));
    const std::string shipped = ReadFile(dir + "main.xml");

    // Nothing differs: modified.xml goes (a missing one is no error).
    WriteFile(dir + "modified.xml", "<DeviceType><ModifiedFlag>8</ModifiedFlag></DeviceType>");
    // r was loaded before modified.xml was written, so it still equals main.xml and there is no
    // difference to keep.
    ASSERT_TRUE(r.Save(dir, true));
    EXPECT_FALSE(Exists(dir + "modified.xml"));
    ASSERT_TRUE(r.Save(dir, true));

    // Only the icon differs: flag 8 with the icon.
    r.SetDefaultIcon("mine.png");
    // With true as the second argument Save compares r with main.xml and writes just the differing
    // fields to modified.xml.
    ASSERT_TRUE(r.Save(dir, true));
    EXPECT_EQ(ReadFile(dir + "main.xml"), shipped);
    OVDeviceTypeRegister onlyModified;
    ASSERT_TRUE(onlyModified.Load(dir));
    EXPECT_EQ(FieldsOf(onlyModified), FieldsOf(r));
    const std::string modified = ReadFile(dir + "modified.xml");
    EXPECT_NE(modified.find("<ModifiedFlag>8</ModifiedFlag>"), std::string::npos);
    EXPECT_NE(modified.find("<DefaultIcon>mine.png</DefaultIcon>"), std::string::npos);
    // Fields equal to main.xml are left out, so a later change to that file still shows through.
    EXPECT_EQ(modified.find("IsVisible"), std::string::npos);

    // Driver, actions and visibility join the flags.
    r.SetDefaultDriver(OV128Guid(std::string("{00000000-0000-0000-0000-0000000000AB}")));
    // auto makes a copy of the map here, so the edit takes effect only once it is set again.
    auto actions = r.GetSupportedActions();
    actions[55] = true;
    r.SetSupporttedActions(actions);
    r.SetIsVisable(false);
    ASSERT_TRUE(r.Save(dir, true));
    // The flags add up as bits: 8 for the icon and 16 for the actions give 24, and the driver and
    // visibility bring the remaining 36 as 4 and 32, for 60 in all.
    EXPECT_NE(ReadFile(dir + "modified.xml").find("<ModifiedFlag>60</ModifiedFlag>"), std::string::npos);
    OVDeviceTypeRegister all;
    ASSERT_TRUE(all.Load(dir));
    EXPECT_EQ(FieldsOf(all), FieldsOf(r));

    // A new name rewrites main.xml with the file's other values; name changes never reach modified.xml.
    r.SetTypeName("Access Switch");
    r.SetShowOrder(77); // not a field of modified.xml: stays unsaved
    ASSERT_TRUE(r.Save(dir, true));
    OVDeviceTypeRegister fromMain;
    ASSERT_TRUE(fromMain.Load(dir));
    EXPECT_EQ(fromMain.GetTypeName(), "Access Switch");
    // The 77 exists only in r, so the folder still yields the value r had before SetShowOrder.
    EXPECT_EQ(fromMain.GetShowOrder(), 9999);
    EXPECT_EQ(fromMain.GetIconFile(), "mine.png");
    EXPECT_EQ(ReadFile(dir + "modified.xml").find("Access Switch"), std::string::npos);

    // Without a main.xml the whole definition goes to modified.xml.
    const std::string bare = TempPath("bare/");
    std::filesystem::create_directories(bare);
    // There is nothing to compare with in this folder, so no reduced form is possible.
    ASSERT_TRUE(r.Save(bare, true));
    EXPECT_FALSE(Exists(bare + "main.xml"));
    OVDeviceTypeRegister whole;
    ASSERT_TRUE(whole.Load(bare));
    EXPECT_EQ(whole.GetTypeName(), "Access Switch");
    // The 77 that was left unsaved above is written now, because a whole definition does carry the
    // show order.
    EXPECT_EQ(whole.GetShowOrder(), 77);
}

TEST(CatalogTypeRegister, TextFormSetsOnlyGivenKeys) {
    OVDeviceTypeRegister r;
    // Telnet (8) will be overwritten by the text below, and 44, which the text does not mention,
    // must keep its value.
    r.SetSupporttedActions({{8, true}, {44, true}});
    // Action values are read as numbers, with anything other than 0 meaning true: "abc" and 0 give
    // false, 2 gives true. The keys after NetFlow have no check of their own, but they must not
    // make the parse fail.
    ASSERT_TRUE(r.ParserConf("DeviceType=3001\nMainType=1009\nTypeName=Lab Switch\nVendor=Acme\n"
                             "Description=bench unit\nDefaulSymbolID=42\nIconFile=lab.png\nShowOrder=12\n"
                             "VisioStencilName=Switches\nSNMP=abc\nTelnet=0\nNetFlow=2\nShowTreePos=3\n"
                             "DeviceTypeKey-1=x\nEnableTypes=1\n"));
    EXPECT_EQ(r.GetDeviceType(), 3001);
    EXPECT_EQ(r.GetMainType(), 1009);
    EXPECT_EQ(r.GetTypeName(), "Lab Switch");
    EXPECT_EQ(r.GetVendor(), "Acme");
    EXPECT_EQ(r.GetDescription(), "bench unit");
    EXPECT_EQ(r.GetSymbolID(), 42);
    EXPECT_EQ(r.GetIconFile(), "lab.png");
    EXPECT_EQ(r.GetShowOrder(), 12);
    EXPECT_EQ(r.GetVisioStencilName(), "Switches");
    EXPECT_EQ(r.GetSupportedActions(),
              (OVDeviceTypeRegister::ActionMap{{7, false}, {8, false}, {44, true}, {55, true}}));
    EXPECT_TRUE(r.IsValid());
    // An action value beyond the int range is still a value other than 0.
    ASSERT_TRUE(r.ParserConf("SNMP=4294967296"));
    EXPECT_TRUE(r.IsValidAction(7));
    ASSERT_TRUE(r.ParserConf("PRI=-5"));
    EXPECT_EQ(r.GetPRI(), -5);
    // The id is still 3001, so it is the negative PRI that makes the register invalid.
    EXPECT_FALSE(r.IsValid());
    EXPECT_EQ(r.GetTypeName(), "Lab Switch");
}

} // namespace
