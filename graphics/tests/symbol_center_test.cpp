/*
 * Brings the graphics module up over a staged installation tree and checks what Init accepts,
 * which map version the run model selects, and which objects the module takes over from its
 * caller. Tests that touch the tree or the run model begin with a Reset, which clears the shared
 * singletons when it is made and again when it goes. The map version and the blink colour are
 * globals that Reset leaves alone, so the tests that change them on purpose put them back
 * themselves.
 */
#include "graphics/drawtool/global_color.h"
#include "graphics/map/page_version.h"
#include "graphics/module/graphics_center.h"
#include "graphics/storage/map_version.h"
#include "graphics/symbol/symbol.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace symbol_test;

TEST(SymbolCenter, InitFailsWithoutTheIconProfileAndLeavesTheVersions) {
    Reset reset;
    // Planted before both failing calls, so the last check shows that neither of them wrote the
    // global.
    gNewPageMapVersion = 14;
    OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(OVVersion_Enterprise);
    std::string profile = SymbolRoot() + "Icon/IconProfile.xml";
    ASSERT_TRUE(std::filesystem::remove(profile));
    EXPECT_FALSE(GraphicsCenter::Instance().Init("", false));
    // This time the file exists and is well formed, but its root is not the Icons element that a
    // usable profile has, so Init must fail on content as well as on absence.
    vexa::test::WriteFile(profile, "<Other><Icon Type=\"0\"/></Other>");
    EXPECT_FALSE(GraphicsCenter::Instance().Init("", false));
    EXPECT_EQ(gNewPageMapVersion, 14);
}

TEST(SymbolCenter, InitOnTheStagedTreeGivesEveryCatalogTypeASymbolWithImages) {
    Reset reset;
    ASSERT_TRUE(LoadFixtureCatalog());
    ASSERT_TRUE(GraphicsCenter::Instance().Init("", false));
    CSymbolManager* catalogue = CSymbolManager::Instance();
    std::vector<int> types, symbols;
    OVDeviceFactory::Instance()->GetAllSymbols(types, symbols, true);
    ASSERT_EQ(types.size(), 9u);
    for (size_t i = 0; i < types.size(); ++i) {
        // A type may come back with -1 for its symbol. There is nothing to look up for it, and the
        // cast to unsigned below would turn -1 into a huge id.
        if (symbols[i] == -1)
            continue;
        SCOPED_TRACE(types[i]);
        CSymbol* symbol = catalogue->FindSymbol(unsigned(symbols[i]));
        ASSERT_NE(symbol, nullptr);
        SymbolImageSet set;
        std::string name;
        // A type without images of its own falls back to its category's default image.
        EXPECT_TRUE(catalogue->GetCurrentImages(symbols[i], set, name));
        EXPECT_FALSE(set.empty());
        // The name reports the image that was used, not the one asked for, so Ghost Device answers
        // with Cisco Router.
        EXPECT_EQ(name, symbol->GetName() == "Ghost Device" ? "Cisco Router" : symbol->GetName());
    }
    // The eight special symbols and both shared overlays ship with the tree.
    for (const char* special : {"p2p", "p2mp", "mp2mp", "CustomMonitor", "Application", "Cluster", "Site",
                                "External Network"}) {
        SymbolImageSet set;
        EXPECT_TRUE(catalogue->GetImages(special, set)) << special;
    }
    EXPECT_EQ(catalogue->CommonImages().size(), 2u);
    EXPECT_NE(CIconManage::Instance()->GetIconImageObject(0), nullptr);
}

TEST(SymbolCenter, MapVersionFollowsTheRunModel) {
    struct Case {
        int runModel;
        bool flag;
        int version;
    } cases[] = {{7, false, 14}, {0, false, 21}, {0, true, 20}, {5, false, 21}, {2, true, 20},
                 {3, false, 19}, {-1, false, 14}, {9, true, 14}};
    // The flag counts only for some run models: 0 gives 21 without it and 20 with it, while 9
    // gives 14 even when it is set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runModel);
        // Made anew for each case, and before SetRunModel, because Reset puts the reader model
        // back and would undo the case's own.
        Reset reset;
        OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(enumOVVersionType(c.runModel));
        ASSERT_TRUE(GraphicsCenter::Instance().Init("", c.flag));
        EXPECT_EQ(gNewPageMapVersion, c.version);
        EXPECT_EQ(GetCurrentMapVersion(), c.version);
    }
    OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(OVVersion_Reader);
    gNewPageMapVersion = 14;
    SetCurrentMapVersion(14);
}

namespace {
struct CountedAssistant : NetMapAssistantBase {
    explicit CountedAssistant(int& n) : deleted(n) {}
    ~CountedAssistant() override { ++deleted; }
    int& deleted;
};
struct CountedHelper : IHighlightHelper {
    // The counter is held by reference, so it outlives the helper and can be read after the
    // deletion it records.
    explicit CountedHelper(int& n) : deleted(n) {}
    ~CountedHelper() override { ++deleted; }
    int& deleted;
};
} // namespace

TEST(SymbolCenter, HooksOwnTheirHelperAndAssistantAndKeysAreEmptyWithoutAMediator) {
    GraphicsCenter& centre = GraphicsCenter::Instance();
    int helpers = 0, assistants = 0;
    centre.SetHighlightHelper(new CountedHelper(helpers));
    // Replacing a helper deletes the one before it, which makes the count 1; setting null below
    // deletes the second and makes it 2.
    centre.SetHighlightHelper(new CountedHelper(helpers));
    EXPECT_EQ(helpers, 1);
    centre.SetHighlightHelper(nullptr);
    EXPECT_EQ(helpers, 2);
    centre.SetNetMapAssistant(new CountedAssistant(assistants));
    centre.SetNetMapAssistant(nullptr);
    EXPECT_EQ(assistants, 1);
    EXPECT_EQ(centre.GetDeviceVendorModuleKey("a"), "");
    EXPECT_EQ(centre.GetDeviceVendorModuleKey("a", "b"), "");

    EXPECT_EQ(GlobalColor().blinkColor, 0u);
    UseBlinkColor(1);
    EXPECT_EQ(GlobalColor().blinkColor, 0x00DC3200u);
    UseBlinkColor(2);
    EXPECT_EQ(GlobalColor().blinkColor, 0x003200DCu);
    // The test expects to find 0 at its start, so the global goes back to 0 for whatever runs next
    // in this process.
    GlobalColor().blinkColor = 0;
}
