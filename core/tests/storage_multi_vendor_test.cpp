/*
 * Exercises the search for vendor, product and model folders on a real directory tree. Each test
 * starts without a tree, makes the folders it needs and asks MultiVendorFileSystem for paths. The
 * search runs from the most specific level to the Default folder below the root, and a miss gives
 * the root path or an empty text depending on the method. Searches by device type number take
 * vendor and product from the device catalog, so the type has to be registered first.
 */
#include "core/catalog/device_factory.h"
#include "core/catalog/device_type_register.h"
#include "core/storage/multi_vendor_file_system.h"
#include "core/storage/ov_file_system.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

namespace fs = std::filesystem;

using MV = MultiVendorFileSystem;

class StorageMultiVendor : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalog and the tree on disk both outlive a single test, so they are reset here
        // before anything is made.
        OVDeviceFactory::Destory();
        fs::remove_all(root);
    }
    void TearDown() override { OVDeviceFactory::Destory(); }

    // Makes folders below the tree's root.
    void Make(std::initializer_list<const char*> folders) {
        for (const char* f : folders)
            fs::create_directories(root + f);
    }

    // Ends in a slash, so folder names can be appended directly. As a member initializer it is set
    // before SetUp runs, which already needs it.
    const std::string root = OVFileSystem::GetSystemResourceFolder() + "MultiVendorData/";
};

TEST_F(StorageMultiVendor, FunctionFolderFallsBackLevelByLevel) {
    // Cisco/Router/Default exists but holds no Design Reader folder. It shows that a level without
    // the function's folder is passed over and does not end the search.
    Make({"Cisco/Router/2600/Design Reader", "Default/Design Reader", "Cisco/Router/Default"});
    const char* dr = "Design Reader";
    EXPECT_EQ(MV::GetDeviceFuncFolder("Cisco", "Router", "2600", dr, nullptr),
              root + "Cisco/Router/2600/Design Reader");
    // No 3600 folder: product, vendor and default levels are asked in turn.
    EXPECT_EQ(MV::GetDeviceFuncFolder("Cisco", "Router", "3600", dr, nullptr),
              root + "Default/Design Reader");
    // Names the system looks up resolve without case; the function's own name does not.
    EXPECT_EQ(MV::GetDeviceFuncFolder("cisco", "ROUTER", "2600", dr, ""),
              root + "Cisco/Router/2600/Design Reader");
    // A miss gives the root path, not an empty text, so a caller cannot recognise it by testing
    // for empty.
    EXPECT_EQ(MV::GetDeviceFuncFolder("Cisco", "Router", "2600", "design reader", ""), root);

    // An empty or Default model skips the model level; the product's Default folder answers next.
    Make({"Cisco/Router/Default/Design Reader"});
    for (const char* model : {"", "Default"})
        EXPECT_EQ(MV::GetDeviceFuncFolder("Cisco", "Router", model, dr, nullptr),
                  root + "Cisco/Router/Default/Design Reader")
            << model;
    // Null names act like empty ones, which leaves just the Default folder below the root to
    // answer.
    EXPECT_EQ(MV::GetDeviceFuncFolder(nullptr, nullptr, nullptr, dr, nullptr),
              root + "Default/Design Reader");
    EXPECT_EQ(MV::GetDeviceFuncFolder("Cisco", "Router", "2600", "Other", nullptr), root);
}

TEST_F(StorageMultiVendor, RootFolderOfADevice) {
    EXPECT_EQ(MV::GetDeviceFuncRootFolder("Cisco", "Router", "2600", nullptr), ""); // no tree
    Make({"Default", "Acme/Default", "Cisco/Router/2600", "Cisco/Router/Default"});
    // These results end in a slash, unlike the function folders above. A missing model leads to
    // the product's Default, a missing product to the vendor's Default, and if that is absent too,
    // to the one below the root.
    const struct {
        const char* vendor;
        const char* product;
        const char* model;
        std::string expected;
    } cases[] = {
        {"Cisco", "Router", "2600", root + "Cisco/Router/2600/"},
        {"Cisco", "Router", "3600", root + "Cisco/Router/Default/"},
        {"Cisco", "Router", "", root + "Cisco/Router/Default/"},
        {"Cisco", "Switch", "2600", root + "Default/"},  // no Cisco/Default: the root's
        {"Acme", "Switch", "9", root + "Acme/Default/"}, // a vendor without the product folder
        {"Acme", nullptr, nullptr, root + "Acme/Default/"},
        {"Nobody", "Router", "2600", root + "Default/"},
        {nullptr, nullptr, nullptr, root + "Default/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MV::GetDeviceFuncRootFolder(c.vendor, c.product, c.model, "ignored"), c.expected)
            << (c.vendor ? c.vendor : "null") << "/" << (c.product ? c.product : "null");

    // With the last fallback gone, the two methods report a miss differently: this one with an
    // empty text, the function folder search with the root path.
    fs::remove_all(root + "Default");
    EXPECT_EQ(MV::GetDeviceFuncRootFolder("Nobody", "Router", "2600", nullptr), "");
    // A level without a root folder ends the search with the fallback.
    EXPECT_EQ(MV::GetDeviceFuncFolder("Nobody", "", "", "Design Reader", nullptr), root);
}

TEST_F(StorageMultiVendor, FuncFolderComparesExactly) {
    // Two names that differ only in case need a file system that tells case apart.
    Make({"Cisco/design reader", "Cisco/Design Reader"});
    // The folder may be given with or without its final slash; the result has a single slash
    // either way.
    EXPECT_EQ(MV::GetFuncFolder((root + "Cisco").c_str(), "Design Reader"), root + "Cisco/Design Reader");
    EXPECT_EQ(MV::GetFuncFolder((root + "Cisco/").c_str(), "design reader"), root + "Cisco/design reader");
    // A miss here is an empty text, as it is for a missing or null parent folder. The fallback to
    // the root path belongs to GetDeviceFuncFolder.
    EXPECT_EQ(MV::GetFuncFolder((root + "Cisco/").c_str(), "DESIGN READER"), "");
    EXPECT_EQ(MV::GetFuncFolder((root + "Missing/").c_str(), "Design Reader"), "");
    EXPECT_EQ(MV::GetFuncFolder(nullptr, "Design Reader"), "");
}

TEST_F(StorageMultiVendor, MissingTreeGivesTheRootText) {
    EXPECT_EQ(MV::GetDeviceFuncFolder("Cisco", "Router", "2600", "Design Reader", nullptr), root);
    // The file name is joined to whatever the folder search returns, so without a tree the result
    // names a file directly below the root, whether or not it exists.
    EXPECT_EQ(MV::GetDesignFilterniFile(), root + "fix_DesignFilter.ini");
    EXPECT_EQ(MV::GetDesignReaderIniFile(1000, "2600", nullptr), root + "fix_designreader.ini");
    EXPECT_EQ(MV::GetCiscoDefaultDesignReaderFolder(), "");
    // None of the lookups above may create the folder, which is what sets them apart from
    // GetMultiVendorRootFolder below.
    EXPECT_FALSE(vexa::test::Exists(root));

    EXPECT_EQ(MV::GetMultiVendorRootFolder(), root); // made when missing
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_EQ(MV::GetMultiVendorRootFolder(), root);
}

TEST_F(StorageMultiVendor, DeviceTypeNamesVendorAndProduct) {
    Make({"Cisco/IOS Switch/C3750/Design Reader", "Cisco/Default/Design Reader", "Default/Design Reader"});
    // The start values make an untouched result visible. A caller who passes an unknown type gets
    // its own texts back and needs sensible ones in them.
    std::string vendor = "v", product = "p";
    MV::GetVendorAndProduct(2001, vendor, product);
    EXPECT_EQ(vendor + product, "vp"); // no such type: unchanged

    auto* reg = OVDeviceTypeRegister::CreateObject();
    reg->SetDeviceTypeID(2001);
    // The type name doubles as the product name, so it has to match the product folder "IOS
    // Switch".
    reg->SetTypeName("IOS Switch");
    reg->SetVendor("Cisco");
    ASSERT_TRUE(OVDeviceFactory::Instance()->AddDeviceTypeRegister(reg));
    MV::GetVendorAndProduct(2001, vendor, product);
    EXPECT_EQ(vendor, "Cisco");
    EXPECT_EQ(product, "IOS Switch");

    EXPECT_EQ(MV::GetDeviceFuncFolder(2001, "C3750", "Design Reader", nullptr),
              root + "Cisco/IOS Switch/C3750/Design Reader");
    EXPECT_EQ(MV::GetDesignReaderIniFile(2001, "C3750", nullptr),
              root + "Cisco/IOS Switch/C3750/Design Reader/fix_designreader.ini");
    // No folder exists for C2950 and the product has no Default, so the search goes up to the
    // vendor's Default before it would reach the root's.
    EXPECT_EQ(MV::GetDesignReaderIniFile(2001, "C2950", nullptr),
              root + "Cisco/Default/Design Reader/fix_designreader.ini");
    // A type the catalog does not know searches with empty vendor and product.
    EXPECT_EQ(MV::GetDeviceFuncFolder(4711, "C3750", "Design Reader", nullptr),
              root + "Default/Design Reader");
    // Takes no device, so it is answered by the Default folder below the root even though Cisco
    // has its own.
    EXPECT_EQ(MV::GetDesignFilterniFile(), root + "Default/Design Reader/fix_DesignFilter.ini");
    EXPECT_EQ(MV::GetCiscoDefaultDesignReaderFolder(), root + "Cisco/Default/Design Reader");
}

} // namespace
