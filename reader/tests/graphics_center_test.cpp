// The viewer's graphics centre: the main frame's symbol refresh right after the graphics library's start
// keeps what the start loaded; any other refresh reads the symbol folders again.

#include "core/storage/ov_file_system.h"
#include "graphics/symbol/symbol_file_system.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "reader/center/ov_graphics_center_impl.h"
#include "reader/tests/reader_test_support.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace reader_test {
namespace {

using GraphicsCenterTest = ReaderTest;

TEST_F(GraphicsCenterTest, OnlyTheFirstRefreshAfterTheStartLoadKeepsTheLoadedSymbols) {
    ASSERT_EQ(Start({}), 1);
    const std::string folder = SymbolFileSystem::GetDeviceFolder();
    ASSERT_EQ(folder, OVFileSystem::GetSystemResourceFolder() + "SymbolImage/Vectorgraph/");
    const CSymbolManager* symbols = CSymbolManager::Instance();
    // A symbol whose images the start loaded from a folder of its own.
    unsigned symbolId = 0;
    std::string typeFolder;
    for (const auto& symbol : symbols->GetSymbols())
        if (CImageController* controller = symbol->GetImageController())
            if (const std::string f = controller->GetImageFolder(); !f.empty() && fs::is_directory(f)) {
                symbolId = symbol->GetObjectID();
                typeFolder = f;
                break;
            }
    ASSERT_FALSE(typeFolder.empty());
    std::string image;
    for (const auto& e : fs::recursive_directory_iterator(OVFileSystem::GetSystemResourceFolder() + "SymbolImage/"))
        if (e.path().extension() == ".emf")
            image = e.path().string();
    ASSERT_FALSE(image.empty());
    // A new image of the type appears in its folder: only a refresh that reads the folder finds it.
    const std::string added = typeFolder + "Fresh.emf";
    auto found = [&] {
        const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(symbolId);
        CImageController* controller = symbol ? symbol->GetImageController() : nullptr;
        return controller && controller->FindImageSet("Fresh") != nullptr;
    };
    OVGraphicsCenterImpl* center = OVGraphicsCenterImpl::Instance();

    struct Case {
        const char* name;
        bool noteStart;
        std::string from;
        bool reads;
    };
    const std::string elsewhere = work + "/symbols/";
    fs::create_directories(elsewhere);
    const Case cases[] = {
        {"first refresh from the symbol folder after the start", true, folder, false},
        {"another refresh of the same folder", false, folder, true},
        {"first refresh after the start, from another folder", true, elsewhere, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(added);
        CSymbolManager::Destroy();
        CSymbolManager::Instance()->Load();
        ASSERT_FALSE(found());
        fs::copy_file(image, added);
        if (c.noteStart)
            center->NoteStartLoad();
        EXPECT_TRUE(center->Refresh(c.from, false));
        EXPECT_EQ(found(), c.reads);
    }
}

} // namespace
} // namespace reader_test
