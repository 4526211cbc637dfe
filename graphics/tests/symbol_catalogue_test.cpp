// The catalogue across reloads, its image lists and icons, folder refresh and renames, and the request
// chains.

#include "core/catalog/device_type_register.h"
#include "graphics/symbol/image_operation.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_folders.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_harness.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <log4cpp/Category.hh>
#include <log4cpp/StringQueueAppender.hh>

#include <filesystem>

using namespace symbol_test;
namespace fs = std::filesystem;

// Load may run again while symbols are held: the catalogue keeps the same CSymbol objects, so a
// pointer found before a reload stays valid and the count does not grow.
TEST(SymbolCatalogue, ReloadKeepsSymbolsAndFallsBackToTheCategoryDefault) {
    Reset reset;
    ASSERT_TRUE(LoadFixtureCatalog());
    CSymbolManager* catalogue = CSymbolManager::Instance();
    EXPECT_EQ(catalogue->Load(), 1);
    CSymbol* router = catalogue->FindSymbol("Cisco Router");
    CSymbol* ghost = catalogue->FindSymbol(7u);
    ASSERT_NE(router, nullptr);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(catalogue->FindSymbol("No Symbol"), nullptr);
    size_t count = catalogue->GetSymbols().size();
    // Eight of the fixture's nine device types have a symbol, and eight more symbols come from the
    // folders that belong to no device type.
    EXPECT_EQ(count, 8u + 8u);
    catalogue->Load();
    EXPECT_EQ(catalogue->FindSymbol(1u), router);
    EXPECT_EQ(catalogue->GetSymbols().size(), count);

    // A type without images draws its category's default, and reports that name.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    vexa::ui::CDC dc(&image);
    std::string drawn;
    ghost->OnDraw(&dc, vexa::ui::CRect(0, 0, 40, 40), 1.0f, 1, false, drawn);
    EXPECT_EQ(drawn, "Cisco Router");
    EXPECT_NE(image.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);

    EXPECT_TRUE(CSymbolManager::IsUnDevice("SITE"));
    EXPECT_EQ(catalogue->FindSymbol("site"), nullptr);
    std::vector<std::string> folders;
    CSymbolManager::GetUnDeviceFolders(folders);
    // The vector is not emptied between the calls, so the second adds its eight folders to the
    // first eight and returns 16.
    EXPECT_EQ(CSymbolManager::GetUnDeviceFolders(folders), 16);
    std::vector<CSymbol*> all;
    catalogue->FindSymbolList(-1, all);
    EXPECT_EQ(all.size(), count);
    EXPECT_EQ(catalogue->FindASymbol(1001, nullptr)->GetName(), "L3 Switch");
}

// The image list holds one slot per catalog type, and each type finds its icon by slot index. A
// type without a symbol still takes a slot, with a blank image: 2003 has slot 3 and 2004 slot 4.
// Skipping it would shift later types onto a neighbour's icon.
TEST(SymbolCatalogue, ImageListIndicesStayRightPastAMissingSymbol) {
    Reset reset;
    ASSERT_TRUE(LoadFixtureCatalog());
    vexa::ui::testing::EnsureApplication();
    vexa::ui::CWinApp app("symbols");
    vexa::ui::CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(0));
    app.m_pMainWnd = &frame;
    CSymbolManager* catalogue = CSymbolManager::Instance();
    catalogue->Load();
    // One image per catalog type, the one without a symbol included.
    EXPECT_EQ(catalogue->GetImageListSize(), 9);
    int missing = catalogue->GetImageListIndex(2003);
    EXPECT_EQ(missing, 3);
    QImage blank = catalogue->GetDeviceImageList().GetImage(missing);
    QImage next = catalogue->GetDeviceImageList().GetImage(missing + 1);
    EXPECT_EQ(blank.pixel(8, 8) >> 24, 0u); // white keyed out
    EXPECT_NE(next.pixel(8, 8) >> 24, 0u);
    EXPECT_EQ(OVDeviceFactory::Instance()->GetRegister(2004)->GetImageIndex(), 4);
    EXPECT_EQ(catalogue->GetSymbolIDbyDevType(2060), 4);
    EXPECT_EQ(catalogue->GetImageListIndex(12345), -1);
    // The L3 switch family shows type 2001's icon, not its first sub-type's.
    EXPECT_EQ(catalogue->GetIconByDevMainType(1001).cacheKey(), catalogue->GetIconByDevType(2001).cacheKey());
    // Copies of one Qt image share a cacheKey, so this line shows that the two types have separate
    // icons and that the equality above is not trivial.
    EXPECT_NE(catalogue->GetIconByDevType(3001).cacheKey(), catalogue->GetIconByDevType(2001).cacheKey());
    EXPECT_EQ(catalogue->GetImageListIndexByMainType(1001), catalogue->GetImageListIndex(3001));
    // frame is declared after app and so is destroyed first; the pointer is cleared before app
    // could be left with the address of a dead window.
    app.m_pMainWnd = nullptr;
    vexa::ui::testing::PumpEvents();
}

// A foreign folder's subfolders are named by symbol id, and their pictures are copied into the
// folder of the type that owns the id: 7 is Ghost Device, while 99 belongs to no symbol and does
// not make the refresh fail.
TEST(SymbolCatalogue, RefreshCopiesForeignFoldersByIdAndOwnOnesNot) {
    Reset reset;
    ASSERT_TRUE(LoadFixtureCatalog());
    CSymbolManager* catalogue = CSymbolManager::Instance();
    catalogue->Load();
    std::string source = vexa::test::TempPath("foreign");
    Put("red30.emf", source + "/7/Extra.emf");
    Put("red30.emf", source + "/99/Lost.emf");
    EXPECT_TRUE(catalogue->Refresh(source));
    EXPECT_TRUE(fs::exists(TypeFolder("Ghost Device") + "Extra.emf"));
    EXPECT_TRUE(catalogue->GetImageControllerByType("Ghost Device")->HasImage("Extra"));

    // A folder whose number is beyond a symbol id names no symbol, not the id it wraps to (7 here).
    std::string wide = vexa::test::TempPath("wide");
    // These are 2^32 + 7, -2^32 + 7 and 2^64 + 7: cut to 32 bits, each becomes 7, the id of Ghost
    // Device.
    for (const char* id : {"4294967303", "-4294967289", "18446744073709551623"})
        Put("blue30.emf", wide + "/" + id + "/Wrapped" + id + ".emf");
    Put("blue30.emf", wide + "/007/Padded.emf");
    EXPECT_TRUE(catalogue->Refresh(wide));
    for (const char* id : {"4294967303", "-4294967289", "18446744073709551623"})
        EXPECT_FALSE(fs::exists(TypeFolder("Ghost Device") + "Wrapped" + id + ".emf")) << id;
    EXPECT_TRUE(fs::exists(TypeFolder("Ghost Device") + "Padded.emf"));

    std::string own = vexa::test::RootDir() + "/Resource/SymbolImage/Vectorgraph";
    // The catalogue's own folder must be recognised however its end is written: with no slash,
    // one, two or a backslash.
    for (const std::string& form : {own, own + "/", own + "//", own + "\\"}) {
        EXPECT_TRUE(catalogue->Refresh(form)) << form;
        EXPECT_FALSE(fs::exists(TypeFolder("1"))) << form;
    }
    std::vector<std::string> subs;
    ListSubFolders(subs, vexa::test::TempPath("foreign\\"));
    EXPECT_EQ(subs, (std::vector<std::string>{source + "/7", source + "/99"}));
}

// Pictures carry their type's name, so a rename moves the folder and then has to rename the files
// in it as well. Old.emf becomes New.emf, while a file whose new name is already taken keeps its
// old one, so no picture is lost.
TEST(SymbolCatalogue, ChangedTypeNameRenamesTheFolderWithoutOverwriting) {
    Reset reset;
    Put("red30.emf", TypeFolder("Old") + "Old.emf");
    Put("red30.emf", TypeFolder("Old") + "Old_Down.emf");
    Put("blue30.emf", TypeFolder("Old") + "New_Down.emf");
    CSymbolManager* catalogue = CSymbolManager::Instance();
    EXPECT_FALSE(catalogue->ChangedTypeName("", "New"));
    EXPECT_FALSE(catalogue->ChangedTypeName("Missing", "New"));
    EXPECT_TRUE(catalogue->ChangedTypeName("Old", "New"));
    EXPECT_FALSE(fs::exists(TypeFolder("Old")));
    EXPECT_TRUE(fs::exists(TypeFolder("New") + "New.emf"));
    EXPECT_TRUE(fs::exists(TypeFolder("New") + "Old_Down.emf")); // New_Down.emf was there already
    EXPECT_EQ(vexa::test::ReadFile(TypeFolder("New") + "New_Down.emf"),
              vexa::test::ReadFile(Data("pictures/blue30.emf")));

    // A folder that cannot move is logged and left where it was.
    log4cpp::Category& category = log4cpp::Category::getInstance("ChangeIcon");
    log4cpp::StringQueueAppender log("changeicon-test");
    category.addAppender(log); // borrowed
    // The slashes make the target a path whose parent folders do not exist, so the move fails.
    EXPECT_FALSE(catalogue->ChangedTypeName("New", "No/Such/Folder"));
    // The category belongs to log4cpp and lives on, while log is a local, so it has to be detached
    // before it goes out of scope.
    category.removeAppender(&log);
    ASSERT_EQ(log.queueSize(), 1u);
    EXPECT_NE(log.popMessage().find("Error:" + TypeFolder("New").substr(0, TypeFolder("New").size() - 1)),
              std::string::npos);
    EXPECT_TRUE(fs::exists(TypeFolder("New") + "New.emf"));
}

namespace {
// A strategy that does no work: it gives one fixed answer to every request and counts the
// DeleteImages and AddImage calls. The counter belongs to the caller, so several links can share
// it, and it must outlive them.
struct Answer : ImageOperationStrategy {
    explicit Answer(bool a, int* calls) : answer(a), calls(calls) {}
    bool DeleteImages(const std::vector<std::string>& names, const std::string&, ImageTransmitInfo&) override {
        ++*calls;
        lastNames = names;
        return answer;
    }
    bool Reserved(const std::string&, ImageTransmitInfo&) override { return answer; }
    bool AddImage(const std::string&, const std::string&, std::map<int, std::string>&,
                  ImageTransmitInfo&) override {
        ++*calls;
        return answer;
    }
    bool ModifyImage(const std::string&, const std::string&, std::map<int, std::string>&,
                     ImageTransmitInfo&) override {
        return answer;
    }
    bool ChangeImage(const std::string&, const std::string&, const std::string&, ImageTransmitInfo&,
                     bool) override {
        return answer;
    }
    bool answer;
    int* calls;
    std::vector<std::string> lastNames;
};
} // namespace

// AddImage passes through every link of the chain, also after one has answered false, and the last
// link's answer is the result. A chain without strategies answers true.
TEST(SymbolCatalogue, RequestChainsAnswerWithTheirLastLink) {
    Reset reset;
    ImageTransmitInfo info;
    std::map<int, std::string> files;
    int calls = 0;
    EXPECT_TRUE(ImageOperation(nullptr, new ImageOperation(nullptr, nullptr)).AddImage("t", "i", files, info));
    EXPECT_TRUE(ImageOperation(new Answer(false, &calls), new ImageOperation(new Answer(true, &calls), nullptr))
                    .AddImage("t", "i", files, info));
    EXPECT_FALSE(ImageOperation(new Answer(true, &calls), new ImageOperation(new Answer(false, &calls), nullptr))
                     .AddImage("t", "i", files, info));
    // The two chains with strategies have two links each, which makes 4 calls.
    EXPECT_EQ(calls, 4);
    // An empty list of names succeeds although the strategy would say false.
    EXPECT_TRUE(ImageOperation(new Answer(false, &calls), nullptr).DeleteImages({}, "i", info));

    calls = 0;
    // An unknown type name fails before the strategy is asked, which would have said true.
    EXPECT_FALSE(ImageOperation(new Answer(true, &calls), nullptr).DeleteImage("Nobody", "i", info));
    EXPECT_EQ(calls, 0);

    // Outside a shared workspace the catalogue's chain has one link, without a strategy.
    ImageOperation* chain = CSymbolManager::Instance()->GetImageOperation();
    EXPECT_EQ(chain, CSymbolManager::Instance()->GetImageOperation());
    EXPECT_TRUE(chain->AddImage("t", "i", files, info));
    CSymbolManager::Instance()->CleanImageOperation();
}

// The setting is in seconds and the result in milliseconds: 30 gives 30000. Low values are raised,
// so 5, 0 and -3 all give 10000, and a missing setting gives 20000. One info object serves all
// cases, which shows that it keeps no earlier value.
TEST(SymbolCatalogue, TimeoutReadsTheSettingEachTime) {
    std::string ini = vexa::test::RootDir() + "/conf/fix_Graphics.ini";
    ImageTransmitInfo info;
    EXPECT_EQ(info.GetRetryCount(), 3);
    struct Case {
        const char* value;
        int ms;
    } cases[] = {{nullptr, 20000}, {"5", 10000}, {"0", 10000}, {"-3", 10000}, {"30", 30000}};
    std::string original = vexa::test::ReadFile(ini);
    for (const Case& c : cases) {
        // Each case starts from the original text, so sections added by earlier cases do not pile
        // up.
        std::string text = original;
        if (c.value)
            text += std::string("\n[ESGriphicsCall]\nTimeOut=") + c.value + "\n";
        vexa::test::WriteFile(ini, text);
        EXPECT_EQ(info.GetTimeout(), c.ms) << (c.value ? c.value : "unset");
    }
}

TEST(SymbolCatalogue, ATypeReadsItsFolderOnlyWhenFirstAskedAndAReloadDropsIt) {
    Reset reset;
    ASSERT_TRUE(LoadFixtureCatalog());
    CSymbolManager* catalogue = CSymbolManager::Instance();
    catalogue->Load();
    CSymbol* router = catalogue->FindSymbol("Cisco Router");
    CSymbol* ghost = catalogue->FindSymbol("Ghost Device");
    ASSERT_TRUE(router && ghost);
    // Fetching a controller does not read its folder, so the pointers can be taken before the
    // checks on IsLoaded.
    CImageController* routerImages = router->GetImageController();
    CImageController* ghostImages = ghost->GetImageController();
    // Every symbol is there, none has read its folder.
    for (const auto& symbol : catalogue->GetSymbols())
        EXPECT_FALSE(symbol->GetImageController()->IsLoaded()) << symbol->GetName();
    // Reading a type's folder leaves a Setting.xml in it, so its absence confirms that this one is
    // unread.
    EXPECT_FALSE(fs::exists(TypeFolder("Ghost Device") + "Setting.xml"));

    // The size comes from the images once asked for, reading that type alone.
    const short width = router->GetOriginWidth(), height = router->GetOriginHeight();
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_TRUE(routerImages->IsLoaded());
    EXPECT_FALSE(ghostImages->IsLoaded());
    EXPECT_TRUE(fs::exists(TypeFolder("Cisco Router") + "Setting.xml"));

    // Lookups by image name over the whole catalogue answer as before.
    EXPECT_EQ(catalogue->GetTypeNameByImageName("Cisco Router"), "Cisco Router");
    EXPECT_EQ(catalogue->GetImageControllerByImage("Cisco Router"), routerImages);
    // This lookup has to come after the check that Ghost Device is unread, because a name found
    // nowhere makes the search read the remaining folders.
    EXPECT_EQ(catalogue->GetSymbolIDbyByImage("No Such Image"), -1);
    EXPECT_TRUE(ghostImages->IsLoaded()) << "a missing name asks every type";

    // A reload drops what was read; a size set by hand holds.
    catalogue->Load();
    // The controller object itself survives the reload, so the old pointer can still be asked.
    EXPECT_FALSE(routerImages->IsLoaded());
    router->SetOriginWidth(7);
    EXPECT_EQ(router->GetOriginWidth(), 7);
    EXPECT_GT(router->GetOriginHeight(), 0);
    // Emptied before first use, a type answers as emptied, its size as read before the emptying.
    catalogue->Load();
    catalogue->CleanupData();
    SymbolImageSet set;
    EXPECT_FALSE(routerImages->GetImages("Cisco Router", set));
    // The width of 7 set by hand does not outlast the second reload: the size is again the one
    // first read from the images.
    EXPECT_EQ(router->GetOriginWidth(), width);
    EXPECT_EQ(router->GetOriginHeight(), height);
}
