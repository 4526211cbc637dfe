#include "core/catalog/device_factory.h"
#include "core/catalog/device_type.h"
#include "core/catalog/device_type_register.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vexa::test::TempPath;

namespace {

// The fixture catalog: type folders 1000 (with modified.xml), 0100, 0, 12a, 2001, 2060, 3000 (claims
// id 1000), 4000 (modified.xml only), 6000 (no definition) and a file named 2000.
std::string FixtureRoot() {
    return std::string(VEXA_TEST_DATA_DIR) + "/catalog/root/";
}

std::string SecondRoot() {
    return std::string(VEXA_TEST_DATA_DIR) + "/catalog/root2/";
}

// A writable copy of the fixture catalog.
std::string CopyOfFixture() {
    const std::string copy = TempPath("catalog/");
    std::filesystem::copy(FixtureRoot(), copy, std::filesystem::copy_options::recursive);
    return copy;
}

std::vector<int> IdsOf(const std::vector<OVDeviceTypeRegister*>& regs) {
    std::vector<int> ids;
    for (OVDeviceTypeRegister* reg : regs)
        ids.push_back(reg->GetDeviceType());
    return ids;
}

std::vector<int> LoadedIds(OVDeviceFactory* f) {
    std::vector<int> types;
    std::vector<int> symbols;
    f->GetAllSymbols(types, symbols, false);
    return types;
}

class CatalogDeviceFactory : public ::testing::Test {
protected:
    void SetUp() override { OVDeviceFactory::Destory(); }
    void TearDown() override { OVDeviceFactory::Destory(); }
    OVDeviceFactory* Loaded() {
        OVDeviceFactory* f = OVDeviceFactory::Instance();
        EXPECT_TRUE(f->ReloadDeviceTypes(FixtureRoot(), false));
        return f;
    }
};

TEST_F(CatalogDeviceFactory, FreshFactoryAnswersAsEmpty) {
    OVDeviceFactory* f = OVDeviceFactory::Instance();
    EXPECT_EQ(f->GetTypeCount(), 0);
    EXPECT_EQ(f->GetDeviceTypeBySymbolID(11), -1);
    EXPECT_EQ(f->GetMainType(4711), 4711);
    EXPECT_EQ(f->GetSymbolIDByDeviceType(1000), -1);
    EXPECT_EQ(f->GetSubTypeName(1000), "");
    EXPECT_EQ(f->GetIndexOfDeviceSubType(1000), -1);
    EXPECT_EQ(f->GetDeviceType("Router"), -1);
    EXPECT_FALSE(f->GetDefaultDriverIDOfDeviceType(1000).IsValid());
    EXPECT_EQ(f->GetRegister(1000), nullptr);
    EXPECT_EQ(f->GetRootPathOfDeviceTypes(), "");
    EXPECT_TRUE(f->IsValidAction(1000, -1));
    EXPECT_FALSE(f->IsValidAction(1000, 7));
    EXPECT_EQ(f->GetFirstSubTypeOfMainType(1000), -1);
    EXPECT_TRUE(f->GetRegisters(-1, true).empty());
    EXPECT_EQ(OVDeviceFactory::Instance(), f);
}

TEST_F(CatalogDeviceFactory, LoadsNumberedFoldersOnly) {
    OVDeviceFactory* f = Loaded();
    // 0 and 12a are skipped, 2000 is a file, 3000's main.xml claims the taken id 1000.
    EXPECT_EQ(LoadedIds(f), (std::vector<int>{100, 1000, 2001, 2060, 4000, 6000}));
    EXPECT_EQ(f->GetRootPathOfDeviceTypes(), FixtureRoot());
    EXPECT_EQ(f->GetSubTypeName(1000), "Core Router"); // not the impostor of folder 3000
    EXPECT_EQ(f->GetSubTypeName(100), "Hub");          // "0100" gives its number without an ID element
    EXPECT_EQ(f->GetDeviceType("impostor"), -1);

    // modified.xml wins for the fields it carries.
    OVDeviceTypeRegister* router = f->GetRegister(1000);
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(router->GetIconFile(), "router_blue.png");
    EXPECT_TRUE(router->IsCiscoDevice());

    // A folder without a usable definition still gives a register with its number and the defaults.
    OVDeviceTypeRegister* bare = f->GetRegister(6000);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetTypeName(), "");
    EXPECT_EQ(bare->GetMainType(), 1021);
    EXPECT_FALSE(bare->IsVisible());
    EXPECT_EQ(bare->GetShowOrder(), 9999);

    // A type kept only in modified.xml loads whole.
    OVDeviceTypeRegister* user = f->GetRegister(4000);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetTypeName(), "User Box");
    EXPECT_TRUE(user->IsValidAction(8));
}

TEST_F(CatalogDeviceFactory, EarlierFolderKeepsADuplicateId) {
    const std::string root = CopyOfFixture();
    // "0900" sorts before "1000", so its claim on id 1000 wins whatever order the disk keeps.
    std::filesystem::copy(root + "3000", root + "0900", std::filesystem::copy_options::recursive);
    OVDeviceFactory* f = OVDeviceFactory::Instance();
    ASSERT_TRUE(f->ReloadDeviceTypes(root, false));
    EXPECT_EQ(f->GetSubTypeName(1000), "Impostor");
    EXPECT_EQ(f->GetRegister(900), nullptr);
}

TEST_F(CatalogDeviceFactory, FolderNumbersBeyondTheIntRangeStopAtItsEnd) {
    const std::string root = TempPath("huge/");
    const char* const definition =
        "<DeviceType><Name>%s</Name><Category>1000</Category><IsVisible>1</IsVisible></DeviceType>";
    for (const auto& [folder, name] : {std::pair{"2147483648", "Big"}, std::pair{"4294968296", "Wrapped"}}) {
        std::string text = definition;
        text.replace(text.find("%s"), 2, name);
        vexa::test::WriteFile(root + folder + "/main.xml", text);
    }
    OVDeviceFactory* f = OVDeviceFactory::Instance();
    ASSERT_TRUE(f->ReloadDeviceTypes(root, false));
    // Neither wraps round to a small id: both are held at the largest, which the first keeps.
    EXPECT_EQ(LoadedIds(f), (std::vector<int>{2147483647}));
    EXPECT_EQ(f->GetSubTypeName(2147483647), "Big");
    EXPECT_EQ(f->GetRegister(1000), nullptr);
}

TEST_F(CatalogDeviceFactory, Queries) {
    OVDeviceFactory* f = Loaded();
    EXPECT_EQ(f->GetTypeCount(), 6);
    EXPECT_EQ(f->GetMainType(2001), 1009);
    EXPECT_EQ(f->GetMainType(4711), 4711);
    EXPECT_EQ(f->GetSymbolIDByDeviceType(1000), 11);
    EXPECT_EQ(f->GetSymbolIDByDeviceType(4711), -1);
    EXPECT_EQ(f->GetDeviceTypeBySymbolID(16), 2001);
    EXPECT_EQ(f->GetDeviceTypeBySymbolID(0), 6000);
    EXPECT_EQ(f->GetDeviceTypeBySymbolID(99), -1);
    EXPECT_EQ(f->GetDeviceType("ios SWITCH"), 2001);
    EXPECT_EQ(f->GetDeviceType(nullptr), 6000); // the nameless type matches the empty name
    EXPECT_EQ(f->GetRegister(std::string("IOS Switch")), nullptr);
    EXPECT_EQ(f->CreateDevice(1000), nullptr); // base registers create no devices
    EXPECT_EQ(f->CreateDevice(std::string("IOS Switch")), nullptr);

    const OV128Guid driver(std::string("{6B29FC40-CA47-1067-B31D-00DD010662DA}"));
    EXPECT_EQ(f->GetDefaultDriverIDOfDeviceType(1000), driver);
    EXPECT_TRUE(f->DriverIsUsed(driver));
    EXPECT_FALSE(f->DriverIsUsed(OV128Guid(true)));

    // Actions: -1 and -2 ask the families, others the register.
    EXPECT_TRUE(f->IsValidAction(2001, -1));
    EXPECT_FALSE(f->IsValidAction(100, -1));
    EXPECT_FALSE(f->IsValidAction(4711, -1));
    EXPECT_TRUE(f->IsValidAction(1024, -2));
    EXPECT_TRUE(f->IsValidAction(1000, 7));
    EXPECT_FALSE(f->IsValidAction(2060, 55));
    EXPECT_FALSE(f->IsValidAction(4711, 7));

    // Image indexes: the unclassified type's register stands in for a type without one.
    f->GetRegister(2001)->SetImageIndex(4);
    EXPECT_EQ(f->GetDeviceTypeByIndex(4), 2001);
    EXPECT_EQ(f->GetSymbolIDByIndex(4), 16);
    EXPECT_EQ(f->GetDeviceTypeByIndex(5), -1);
    EXPECT_EQ(f->GetSymbolIDByIndex(5), -1);
    EXPECT_EQ(f->GetIndexOfDeviceSubType(4711), -1);
    auto* unknown = OVDeviceTypeRegister::CreateObject();
    unknown->SetDeviceTypeID(1021);
    unknown->SetTypeName("Unclassified");
    unknown->SetImageIndex(3);
    ASSERT_TRUE(f->AddDeviceTypeRegister(unknown));
    EXPECT_EQ(f->GetIndexOfDeviceSubType(4711), 3);
    EXPECT_EQ(f->GetIndexOfDeviceSubType(2001), 4);
}

TEST_F(CatalogDeviceFactory, ListsKeepOnePerShowOrder) {
    OVDeviceFactory* f = Loaded();
    // 2001 and 2060 share show order 9999: only the lower id is listed.
    EXPECT_EQ(IdsOf(f->GetRegisters(-1, false)), (std::vector<int>{1000, 100, 2001}));
    EXPECT_EQ(IdsOf(f->GetRegisters(-1, true)), (std::vector<int>{1000, 100, 4000, 2001}));
    EXPECT_EQ(IdsOf(f->GetRegisters(1009, false)), (std::vector<int>{2001}));
    EXPECT_TRUE(f->GetRegisters(1024, true).empty());

    std::vector<int> ids{2001, 7};
    f->GetSubTypes(ids, -1, true);
    EXPECT_EQ(ids, (std::vector<int>{2001, 7, 1000, 100, 4000}));
    EXPECT_EQ(f->GetFirstSubTypeOfMainType(1009), 2001);
    EXPECT_EQ(f->GetFirstSubTypeOfMainType(1021), 4000);
    EXPECT_EQ(f->GetFirstSubTypeOfMainType(0), -1);
    EXPECT_EQ(f->GetFirstSubTypeOfMainType(1024), -1);

    std::vector<std::string> names{"stale"};
    ids = {1};
    EXPECT_EQ(f->GetAllDeviceTypes(ids, names, -1, false), 4); // hidden ones too
    EXPECT_EQ(ids, (std::vector<int>{1000, 100, 4000, 2001}));
    EXPECT_EQ(names, (std::vector<std::string>{"Core Router", "Hub", "User Box", "IOS Switch"}));

    std::vector<int> symbols;
    EXPECT_EQ(f->GetAllSymbols(ids, symbols, false), 6); // all registers, no show-order filter
    EXPECT_EQ(symbols, (std::vector<int>{12, 11, 16, 17, 18, 0}));

    EXPECT_EQ(f->GetTypesSupportAction(7, false), (std::vector<int>{1000, 100, 2001}));
    EXPECT_EQ(f->GetTypesSupportAction(28, false), (std::vector<int>{2001}));
    EXPECT_EQ(f->GetTypesSupportAction(8, true), (std::vector<int>{1000, 2001})); // 4000 is hidden
    EXPECT_EQ(f->GetTypesSupportAction(-1, true), (std::vector<int>{1000, 4000, 2001}));
    EXPECT_EQ(f->GetTypesSupportAction(-2, false), (std::vector<int>{1000, 2001}));

    // Router class: network devices and catalog types of main type 1021 or 1024.
    EXPECT_EQ(f->GetTypesCanAsGateWay(true), (std::vector<int>{1000, 4000, 2001}));
    EXPECT_EQ(f->GetTypesCanAsGateWay(false), (std::vector<int>{1000, 2001}));
    // A hidden type of equal show order and lower id hides a visible one.
    f->GetRegister(2001)->SetIsVisable(false);
    EXPECT_EQ(f->GetTypesCanAsGateWay(false), (std::vector<int>{1000}));
}

TEST_F(CatalogDeviceFactory, ReloadFlagCases) {
    OVDeviceFactory* f = OVDeviceFactory::Instance();
    EXPECT_FALSE(f->ReloadDeviceTypes("", false));
    EXPECT_FALSE(f->ReloadDeviceTypes(TempPath("missing/"), false));
    EXPECT_EQ(f->GetTypeCount(), 0);

    ASSERT_TRUE(f->ReloadDeviceTypes(FixtureRoot(), false));
    f->GetRegister(1000)->SetTypeName("Renamed");
    EXPECT_TRUE(f->ReloadDeviceTypes(FixtureRoot(), false)); // same root: nothing reloaded
    EXPECT_EQ(f->GetSubTypeName(1000), "Renamed");
    EXPECT_FALSE(f->ReloadDeviceTypes(FixtureRoot(), true)); // same root, other flag
    EXPECT_EQ(f->GetSubTypeName(1000), "Renamed");

    // Loaded with false and asked with false for another root: the loaded catalog stays.
    EXPECT_TRUE(f->ReloadDeviceTypes(SecondRoot(), false));
    EXPECT_EQ(f->GetRootPathOfDeviceTypes(), FixtureRoot());
    EXPECT_EQ(f->GetRegister(1500), nullptr);

    // With true it is replaced.
    EXPECT_TRUE(f->ReloadDeviceTypes(SecondRoot(), true));
    EXPECT_EQ(LoadedIds(f), (std::vector<int>{1500}));
    EXPECT_EQ(f->GetRootPathOfDeviceTypes(), SecondRoot());
    EXPECT_TRUE(f->ReloadDeviceTypes(SecondRoot(), true));

    // A catalog loaded with true gives way to a request with false.
    EXPECT_TRUE(f->ReloadDeviceTypes(FixtureRoot(), false));
    EXPECT_EQ(f->GetTypeCount(), 6);

    // The root is kept with its separator, so the same folder without one is another root.
    std::string bare = SecondRoot();
    bare.pop_back();
    EXPECT_TRUE(f->ReloadDeviceTypes(bare, false));
    EXPECT_EQ(f->GetRootPathOfDeviceTypes(), FixtureRoot());

    OVDeviceFactory::Destory();
    EXPECT_EQ(OVDeviceFactory::Instance()->GetTypeCount(), 0);
}

// A root that names something other than a searchable folder loads nothing, says so and keeps no
// root, so the same root loads once it can be searched.
TEST_F(CatalogDeviceFactory, RootThatCannotBeSearchedFails) {
    const std::string root = TempPath("DeviceType");
    vexa::test::WriteFile(root, "not a folder");
    OVDeviceFactory* f = OVDeviceFactory::Instance();
    EXPECT_FALSE(f->ReloadDeviceTypes(root, false));
    EXPECT_EQ(f->GetRootPathOfDeviceTypes(), "");
    EXPECT_EQ(f->GetTypeCount(), 0);

    std::filesystem::remove(root);
    std::filesystem::copy(FixtureRoot(), root, std::filesystem::copy_options::recursive);
    EXPECT_TRUE(f->ReloadDeviceTypes(root, false));
    EXPECT_EQ(f->GetTypeCount(), 6);
}

TEST_F(CatalogDeviceFactory, AddRefusesTakenIdsAndNames) {
    OVDeviceFactory* f = Loaded();
    const struct {
        int id;
        const char* name;
    } refused[] = {{0, "New"}, {-3, "New"}, {1000, "New"}, {7000, "Hub"}};
    for (const auto& r : refused) {
        std::unique_ptr<OVDeviceTypeRegister> reg(OVDeviceTypeRegister::CreateObject());
        reg->SetDeviceTypeID(r.id);
        reg->SetTypeName(r.name);
        EXPECT_FALSE(f->AddDeviceTypeRegister(reg.get())) << r.id << " " << r.name; // the caller keeps it
    }
    EXPECT_FALSE(f->AddDeviceTypeRegister(nullptr));
    auto* fresh = OVDeviceTypeRegister::CreateObject();
    fresh->SetDeviceTypeID(7000);
    fresh->SetTypeName("hub"); // names compare exactly here
    EXPECT_TRUE(f->AddDeviceTypeRegister(fresh));
    EXPECT_EQ(f->GetRegister(7000), fresh);
}

// A type whose main.xml names no id (the folder gives it) keeps its id when a change of name is
// written into main.xml, and so loads under it again.
TEST_F(CatalogDeviceFactory, RenamedTypeWithoutIdElementKeepsItsId) {
    const std::string root = CopyOfFixture();
    OVDeviceFactory* f = OVDeviceFactory::Instance();
    ASSERT_TRUE(f->ReloadDeviceTypes(root, false));
    OVDeviceTypeRegister* hub = f->GetRegister(100); // folder 0100, no ID element
    ASSERT_NE(hub, nullptr);
    hub->SetTypeName("Repeater");
    ASSERT_TRUE(hub->Save("", true));

    OVDeviceFactory::Destory();
    f = OVDeviceFactory::Instance();
    ASSERT_TRUE(f->ReloadDeviceTypes(root, false));
    EXPECT_EQ(LoadedIds(f), (std::vector<int>{100, 1000, 2001, 2060, 4000, 6000}));
    EXPECT_EQ(f->GetSubTypeName(100), "Repeater");
}

TEST_F(CatalogDeviceFactory, DeleteAndSaveAll) {
    const std::string root = CopyOfFixture();
    OVDeviceFactory* f = OVDeviceFactory::Instance();
    ASSERT_TRUE(f->ReloadDeviceTypes(root, false));

    f->DeleteDeviceType(2060);
    EXPECT_EQ(f->GetRegister(2060), nullptr);
    EXPECT_FALSE(vexa::test::Exists(root + "2060"));
    f->DeleteDeviceType(4711); // nothing to delete
    EXPECT_EQ(f->GetTypeCount(), 5);

    EXPECT_FALSE(f->SaveAllDeviceTypes(""));
    EXPECT_FALSE(f->SaveAllDeviceTypes(TempPath("nowhere/")));
    const std::string saved = TempPath("saved");
    std::filesystem::create_directories(saved);
    ASSERT_TRUE(f->SaveAllDeviceTypes(saved));
    EXPECT_EQ(vexa::test::FolderNames(saved),
              (std::vector<std::string>{"100", "1000", "2001", "4000", "6000"}));

    // The saved catalog loads back to the same registers.
    OVDeviceFactory::Destory();
    f = OVDeviceFactory::Instance();
    ASSERT_TRUE(f->ReloadDeviceTypes(saved, false));
    EXPECT_EQ(LoadedIds(f), (std::vector<int>{100, 1000, 2001, 4000, 6000}));
    EXPECT_EQ(f->GetRegister(1000)->GetIconFile(), "router_blue.png");
    EXPECT_EQ(f->GetSubTypeName(4000), "User Box");
}

} // namespace
