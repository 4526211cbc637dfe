/*
 * Checks what the device type tables answer: display names with plural marks, names turned back
 * into numbers, the families a number belongs to, and the fixed lists. The catalog behind these
 * lookups is shared through one factory instance, so the fixture empties it around its tests, and
 * a test that needs catalog types adds them itself. Without added types the answers come from the
 * fixed numbers; with them, a type answers through its main type. The last two tests use no
 * catalog and cover the text form of an internet WAN name and the texts of list and document
 * types.
 */
#include "core/catalog/device_factory.h"
#include "core/catalog/device_type.h"
#include "core/catalog/device_type_register.h"
#include "core/catalog/document_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Each test starts and ends with an empty catalog.
class CatalogDeviceType : public ::testing::Test {
protected:
    // The factory is reached through a static Instance(), so a type left by an earlier test would
    // change the names and numbers looked up in the next one.
    void SetUp() override { OVDeviceFactory::Destory(); }
    void TearDown() override { OVDeviceFactory::Destory(); }

    // Hands the new register to the factory, so callers keep no pointer to it. The return type has
    // to be void, as ASSERT_TRUE leaves the function with a bare return; a failed add therefore
    // ends this helper but not the test that called it.
    static void AddType(int id, const std::string& name, int mainType, int showOrder) {
        auto* reg = OVDeviceTypeRegister::CreateObject();
        reg->SetDeviceTypeID(id);
        reg->SetTypeName(name);
        // The category is the main type: the family predicates answer for the new id as they would
        // for this number.
        reg->SetCategory(mainType);
        reg->SetShowOrder(showOrder);
        reg->SetIsVisable(true);
        ASSERT_TRUE(OVDeviceFactory::Instance()->AddDeviceTypeRegister(reg));
    }
};

TEST_F(CatalogDeviceType, NamesWithPluralMarks) {
    const struct {
        // Numbers without a name of their own, such as 4711, -5 or 1037, fall back to
        // "Unclassified Device", which takes the plural forms like the other names.
        int type;
        // The rows use 1 for the bare name, 2 or 3 for the plural, and 0 or -1 for the name with
        // its mark. So 1001 gives "L3 Switch" for 1, "L3 Switches" for 2 and "L3 Switch(es)" for
        // 0.
        int plural;
        const char* name;
    } cases[] = {
        {1001, 0, "L3 Switch(es)"},
        {1001, 1, "L3 Switch"},
        {1001, 2, "L3 Switches"},
        {1000, 3, "Routers"},
        {1000, -1, "Router(s)"},
        {4711, 2, "Unclassified Devices"},
        {-5, 1, "Unclassified Device"},
        {1037, 1, "Unclassified Device"},
        {1036, 0, "Unclassified Device(s)"},
        {5000, 1, "Site"},
        {1024, 1, "MPLS Cloud"},
        {1048, 2, "WLCs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceType::Int2StrEx(c.type, c.plural), c.name) << c.type << " " << c.plural;
    // The bool forms know two cases only: true adds the mark, as a plural of 0 does, and false
    // gives the bare name.
    EXPECT_EQ(DeviceType::toString(1009, true), "LAN Switch(es)");
    EXPECT_EQ(DeviceType::Int2Str(5000, false), "Site");
    EXPECT_EQ(DeviceType::Int2Str(1002, true), "Firewall(s)");
}

// The way back is narrower than the way out: 5000 reads as "Site", but "Site" gives 1021, the
// answer for a name that is not found. The comparison minds case, so "router" is not found either.
TEST_F(CatalogDeviceType, NamesBackToNumbers) {
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"Router", 1000},
        {"L3 Switch", 1001},
        {"End System", 1004},
        {"LAN Segment", 1007},
        {"WAN Cloud", 1008},
        {"LAN Switch", 1009},
        {"Firewall", 1002},
        {"Load Balancer", 1030},
        {"Call Manager", 1028},
        {"IP Phone", 1027},
        {"VLAN", 1033},
        {"Link", 1034},
        {"DMVPN", 1010},
        {"WLC", 1048},
        {"WAP", 1047},
        // Not in the fixed list: only a catalog type of that name gives a number.
        {"Site", 1021},
        {"MPLS Cloud", 1021},
        {"Mute LAN", 1021},
        {"Unclassified Device", 1021},
        {"router", 1021},
        {"", 1021},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceType::Str2Int(c.name), c.type) << c.name;

    // The answer is the id of the added type and not its main type, so "Site" now gives 2500
    // rather than 5000.
    AddType(2500, "Site", 5000, 10);
    AddType(2600, "router", 1000, 11);
    EXPECT_EQ(DeviceType::Str2Int("Site"), 2500);
    EXPECT_EQ(DeviceType::Str2Int("router"), 2600);
    EXPECT_EQ(DeviceType::Str2Int("Router"), 1000); // the fixed list comes first
}

// The predicates of each main type, one row per predicate.
TEST_F(CatalogDeviceType, FamiliesOfMainTypes) {
    // Every predicate is asked about each of these numbers. A number named in a members set but
    // absent here would never be checked, so a new main type has to be added to this list too.
    const std::vector<int> all{1000, 1001, 1002, 1004, 1007, 1008, 1009, 1010, 1021, 1024, 1026,
                               1027, 1028, 1030, 1033, 1034, 1036, 1037, 1047, 1048, 5000, 4711};
    const struct {
        const char* name;
        // A plain function pointer fits because the predicates are static and take just the
        // number.
        bool (*test)(int);
        // The numbers the predicate must accept; it must refuse the rest of the list above. The
        // sets build on each other: IsRealDevice is the network and end system sets plus 1021,
        // IsTopoDevice adds 1024 to that, and isValidDevice adds the three of IsWanOrLan.
        // IsValidForCollaboration is the odd one, as it accepts even the unknown 4711 and refuses
        // only 1007, 1008, 1026, 1033 and 1034.
        std::set<int> members;
    } families[] = {
        {"IsWanOrLan", DeviceType::IsWanOrLan, {1007, 1008, 1010}},
        {"isValidDevice",
         DeviceType::isValidDevice,
         {1000, 1001, 1002, 1004, 1007, 1008, 1009, 1010, 1021, 1024, 1027, 1028, 1030, 1047, 1048}},
        {"IsRealDevice",
         DeviceType::IsRealDevice,
         {1000, 1001, 1002, 1004, 1009, 1021, 1027, 1028, 1030, 1047, 1048}},
        {"IsTopoDevice",
         DeviceType::IsTopoDevice,
         {1000, 1001, 1002, 1004, 1009, 1021, 1024, 1027, 1028, 1030, 1047, 1048}},
        {"IsMediaDevice", DeviceType::IsMediaDevice, {1007, 1008, 1010, 1034}},
        {"IsNetworkDevice", DeviceType::IsNetworkDevice, {1000, 1001, 1002, 1009, 1030, 1047}},
        {"IsEndSystemDevice", DeviceType::IsEndSystemDevice, {1004, 1027, 1028, 1048}},
        {"IsMPLSCloud", DeviceType::IsMPLSCloud, {1024}},
        {"IsDeviceOnlyAddedManually", DeviceType::IsDeviceOnlyAddedManually, {1024, 1037}},
        {"IsRouterClassType", DeviceType::IsRouterClassType, {1000, 1001, 1002, 1009, 1030, 1047}},
        {"IsValidForCollaboration",
         DeviceType::IsValidForCollaboration,
         {1000, 1001, 1002, 1004, 1009, 1010, 1021, 1024, 1027, 1028, 1030, 1036, 1037, 1047, 1048, 5000,
          4711}},
    };
    // The catalog is empty here, so the answers rest on the numbers alone.
    for (const auto& f : families)
        for (int type : all)
            EXPECT_EQ(f.test(type), f.members.count(type) == 1) << f.name << " " << type;
}

TEST_F(CatalogDeviceType, CatalogTypeAnswersLikeItsMainType) {
    // Each added type stands for a different family: a network device, a cloud, the fallback
    // number 1021 and a LAN segment.
    AddType(2001, "IOS Switch", 1009, 20);
    AddType(2100, "Lab Cloud", 1024, 21);
    AddType(2200, "Odd Box", 1021, 22);
    AddType(2300, "Segment", 1007, 23);

    EXPECT_EQ(DeviceType::Int2StrEx(2001, 0), "IOS Switch"); // no plural mark on a catalog name
    EXPECT_EQ(DeviceType::Int2StrEx(2001, 2), "IOS Switch");
    EXPECT_TRUE(DeviceType::IsRealDevice(2001));
    EXPECT_TRUE(DeviceType::IsNetworkDevice(2001));
    EXPECT_TRUE(DeviceType::isValidDevice(2001));
    EXPECT_FALSE(DeviceType::IsWanOrLan(2001));
    EXPECT_TRUE(DeviceType::IsWanOrLan(2300));
    EXPECT_TRUE(DeviceType::isValidDevice(2300));
    EXPECT_FALSE(DeviceType::IsRealDevice(2300));

    // Router class through the register's main type only.
    EXPECT_TRUE(DeviceType::IsRouterClassType(2100));
    // 2200 has main type 1021 and counts as router class, while the bare number 1021 below does
    // not, since no register with that id is in the catalog. The same holds for 2100 and 1024.
    EXPECT_TRUE(DeviceType::IsRouterClassType(2200));
    EXPECT_FALSE(DeviceType::IsRouterClassType(1024));
    EXPECT_FALSE(DeviceType::IsRouterClassType(1021));
    EXPECT_TRUE(DeviceType::IsMPLSCloud(2100));
    // Collaboration never asks the catalog.
    EXPECT_TRUE(DeviceType::IsValidForCollaboration(2300));

    // A catalog type without a name keeps the display name of its number.
    AddType(1000, "", 1000, 24);
    // The plural mark applies again too, unlike for "IOS Switch", which stays the same for 2.
    EXPECT_EQ(DeviceType::Int2StrEx(1000, 2), "Routers");
}

TEST_F(CatalogDeviceType, Lists) {
    // The list calls append, so the 7 has to survive in front. The order that follows is that of
    // the list and not numeric: 1009 comes before 1002.
    std::vector<int> ids{7};
    DeviceType::GetMainTypesOfNetworkDevices(ids);
    EXPECT_EQ(ids, (std::vector<int>{7, 1000, 1001, 1009, 1002, 1030, 1047}));
    // The set form adds to what is there, and the 1000 already present merges with the one added.
    std::set<int> set{1000};
    DeviceType::GetMainTypesOfNetworkDevices(set);
    EXPECT_EQ(set, (std::set<int>{1000, 1001, 1002, 1009, 1030, 1047}));
    ids.clear();
    DeviceType::GetMainTypesOfTopoDevices(ids);
    EXPECT_EQ(ids,
              (std::vector<int>{1000, 1001, 1009, 1002, 1030, 1047, 1021, 1024, 1004, 1028, 1027, 1048}));
    ids.clear();
    DeviceType::GetMainTypesOfEndSystemDevices(ids);
    EXPECT_EQ(ids, (std::vector<int>{1004, 1027, 1028, 1048}));

    std::vector<std::string> names{"kept"};
    ids.clear();
    DeviceType::GetMainDevTypes(ids, names);
    EXPECT_EQ(ids,
              (std::vector<int>{1000, 1001, 1009, 1002, 1030, 1048, 1047, 1028, 1027, 1004, 1021, 1024}));
    // Twelve names join the one already there, which shifts them by one against ids: names[6]
    // belongs to ids[5], which is 1048, and names[12] to ids[11], which is 1024.
    EXPECT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0], "kept");
    EXPECT_EQ(names[6], "WLC");
    EXPECT_EQ(names[12], "MPLS Cloud");

    ids.clear();
    names.clear();
    DeviceType::GetAllTypes(ids, names);
    EXPECT_EQ(ids, (std::vector<int>{1021, 1000, 1001, 1002, 1004, 1007, 1008, 1009, 1024, 1026, 1030, 1028,
                                     1027, 1033, 1034, 1048, 1047}));
    // Has to stop the test on a mismatch, as the loop below indexes names by the size of ids.
    ASSERT_EQ(names.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(names[i], DeviceType::Int2StrEx(ids[i], 1));

    // These numbers are answered with an empty catalog, so they do not depend on a type having
    // been added.
    EXPECT_EQ(DeviceType::GetLWAPType(), 3034);
    EXPECT_TRUE(DeviceType::IsLWAP(3034));
    EXPECT_TRUE(DeviceType::IsCiscoIPPhone(DeviceType::GetCiscoIPPhoneType()));
    EXPECT_EQ(DeviceType::GetCatalystSwitchType(), 2060);
    EXPECT_EQ(DeviceType::GetIOSSwitchType(), 2001);
}

// The name is built as a::b(c). In the first part "%" is written as "%%" and ":" as "%a", so that
// part can never contain the "::" that ends it.
TEST(CatalogInternetWanName, RoundTripAndSplit) {
    const struct {
        const char* a;
        const char* b;
        const char* c;
    } cases[] = {{"gw:1", "eth0", "10.0.0.1"}, {"a%b::c", "Gi0/1", ""}, {"", "", "x"}, {"%a", "se 0", "1.2"}};
    // The rows aim at the escapes: "a%b::c" travels as "a%%b%a%ac", and "%a" as "%%a", which must
    // come back as "%a" and not as a colon.
    for (const auto& c : cases) {
        const std::string name = DeviceType::GetInternetWanNameFromDevInfo(c.a, c.b, c.c);
        std::string a, b, cc;
        ASSERT_TRUE(DeviceType::GetDevInfoFromInternetWanName(name, a, b, cc)) << name;
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cc, c.c);
    }
    EXPECT_EQ(DeviceType::GetInternetWanNameFromDevInfo("gw:1%", "eth0", "10.0.0.1"),
              "gw%a1%%::eth0(10.0.0.1)");

    // The marks show which outputs a call has written.
    std::string a = "?", b = "?", c = "?";
    EXPECT_TRUE(DeviceType::GetDevInfoFromInternetWanName("gw%a1::eth0(10.0.0.1)", a, b, c));
    EXPECT_EQ(a, "gw:1");
    EXPECT_EQ(b, "eth0");
    EXPECT_EQ(c, "10.0.0.1");
    // The last "(" splits; a missing ")" leaves c whole.
    EXPECT_TRUE(DeviceType::GetDevInfoFromInternetWanName("x::p(q)(r", a, b, c));
    EXPECT_EQ(b, "p(q)");
    EXPECT_EQ(c, "r");

    // Marked afresh, because a failed call may still write some of its outputs. Without "::" none
    // is touched.
    a = b = c = "?";
    EXPECT_FALSE(DeviceType::GetDevInfoFromInternetWanName("no separator(1)", a, b, c));
    EXPECT_EQ(a, "?");
    EXPECT_FALSE(DeviceType::GetDevInfoFromInternetWanName("gw::eth0", a, b, c));
    EXPECT_EQ(a, "gw"); // set before the missing "(" was found
    EXPECT_EQ(b, "?");
}

TEST(CatalogListAndDocumentTypes, Texts) {
    const struct {
        int type;
        const char* description;
        const char* folder;
    } lists[] = {{0, "User Defined", ""},
                 {1, "Physical Island", "IpCluster"},
                 {2, "Routing Protocol Cluster", "RoutingCluster"},
                 {3, "MPLS Cluster", "MplsCluster"},
                 {4, "SNMP Configuration Files Cluster", "SNMPConfig"},
                 {9, "Unknown Type", ""},
                 {-1, "Unknown Type", ""}};
    // An unknown number, below or above the range, gives "Unknown Type" and an empty folder. Type
    // 0 has a description but no folder, so an empty folder alone does not mean an unknown type.
    for (const auto& l : lists) {
        EXPECT_EQ(DeviceListType::GetDesciption(l.type), l.description) << l.type;
        EXPECT_EQ(DeviceListType::GetFolderName(l.type), l.folder) << l.type;
    }

    const struct {
        int type;
        const char* description;
        const char* extension;
        const char* folder;
    } docs[] = {
        {1, "Device Group", "devList", "DeviceList"},
        {3, "Vexa", "map", "Vexa"},
        {8, "unknown document", "Pellin", "Pellin"},
        {9, "Protect Config Set", "pcs", "ProtectedConfigSet"},
        {10, "Device Mirel", "Mirel", "DeviceAnnotation"},
        {11, "OV Implement console", "OVImp", "ImplementConsole"},
        {12, "unknown document", "txt", ""},
        {13, "Maskel", "txt", "Maskel"},
        {14, "Pindle", "txt", "Pindle"},
        {15, "unknown document", "swGroup", "SwitchGroup"},
        {17, "Link Group", "linkGroup", "LinkGroup"},
        {0, "unknown document", "txt", ""},
        {18, "unknown document", "txt", ""},
    };
    // Each of the three lookups falls back on its own, to "unknown document", "txt" and an empty
    // folder. Type 8 has no description yet has an extension and a folder, while 12 lies inside
    // the range and gets all three fallbacks.
    for (const auto& d : docs) {
        EXPECT_EQ(DocumentType::GetDocTypeDescription(d.type), d.description) << d.type;
        EXPECT_EQ(DocumentType::GetDocumentExtensionName(d.type), d.extension) << d.type;
        EXPECT_EQ(DocumentType::GetDocumentFolderName(d.type), d.folder) << d.type;
    }
}

} // namespace
