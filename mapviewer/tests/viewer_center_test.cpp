// The viewer centre: its registration, default names of new maps and the open dialog.

#include "core/settings/conf.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/panzoom/pan_zoom_bar.h"
#include "mapviewer/tests/viewer_test_support.h"
#include "platform/ui/app/doc_template.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace viewer_test {
namespace {

// Builds its own CConf on each call, so the setting is asked for again after each dialog instead
// of being remembered from before it. The buffer starts zeroed, so a read that writes nothing
// gives an empty string.
std::string CurrentFilePath() {
    CConf conf("Graphics.ini");
    char buffer[261] = {};
    conf.GetStringValue("FilePath", "CurrentFilePath", buffer, sizeof buffer, nullptr);
    return buffer;
}

class ViewerCenterTest : public ViewerTest {};

// The fixture's SetUp has already called InitGuiMapViewer, so this is a repeated call, and the
// locator must still answer with the same centre. The cast to the base type lets both pointers be
// compared as one type.
TEST_F(ViewerCenterTest, InitRegistersTheCentreWithTheLocator) {
    InitGuiMapViewer();
    EXPECT_EQ(GuiMapViewerCenter::Instance(),
              static_cast<GuiMapViewerCenter*>(GuiMapViewerCenterImpl::Instance()));
    CPanZoomBar* bar = GuiMapViewerCenterImpl::Instance()->GetPanZoomBar();
    EXPECT_EQ(GuiMapViewerCenter::Instance()->GetPanZoomBarWnd(), bar);
}

// The next number is one above the highest in use, not the first free one: Vexa3 and vexa10b give
// 10 + 1 = 11, although 1 and 2 are unused. The file vexa10b shows that case is ignored and that
// reading stops at the first non-digit. A name without a number adds nothing, and kind 7 is named
// like kind 2.
TEST_F(ViewerCenterTest, DefaultNamesCountPastTheOpenDocumentsOfTheirPrefix) {
    GuiMapViewerCenter* center = GuiMapViewerCenter::Instance();
    EXPECT_EQ(center->GetNewMapDefaultName(1), "Vexa1");
    EXPECT_EQ(center->GetNewMapDefaultName(2), "L2 Map1");
    EXPECT_EQ(center->GetNewMapDefaultName(7), "L2 Map1");

    for (const char* name : {"Vexa3.map", "vexa10b.map", "Vexa.map", "L2 Map4.map"}) {
        WritePage(work + "/" + name, 1);
        ASSERT_NE(Open(work + "/" + name), nullptr) << name;
    }
    EXPECT_EQ(tpl->GetDocuments().size(), 4u);
    EXPECT_EQ(center->GetNewMapDefaultName(1), "Vexa11");
    EXPECT_EQ(center->GetNewMapDefaultName(2), "L2 Map5");
}

// Documents stay open from one round to the next, so each expected name must hold with the earlier
// files open too. The negative number in the last case does not pull the count below its start, so
// the next name is still number 1.
TEST_F(ViewerCenterTest, DefaultNamesCountPastTheHighestNumberAnIntHolds) {
    GuiMapViewerCenter* center = GuiMapViewerCenter::Instance();
    struct Case {
        const char* opened;
        int kind;
        const char* next;
    };
    // Numbers past the int range read as its end, as atoi's reading keeps them; the next one goes beyond.
    for (const Case& c :
         {Case{"Vexa2147483647.map", 1, "Vexa2147483648"}, Case{"Vexa99999999999.map", 1, "Vexa2147483648"},
          Case{"L2 Map-5.map", 2, "L2 Map1"}}) {
        SCOPED_TRACE(c.opened);
        WritePage(work + "/" + c.opened, 1);
        ASSERT_NE(Open(work + "/" + c.opened), nullptr);
        EXPECT_EQ(center->GetNewMapDefaultName(c.kind), c.next);
    }
}

TEST_F(ViewerCenterTest, OpenDialogStoresTheChosenFolderAndNeverMovesTheProcess) {
    const fs::path cwd = fs::current_path();
    const std::string stored = CurrentFilePath();

    // A default-made answer stands for a dialog that chose nothing: stored folder, process folder
    // and document list must all stay as they were.
    services->fileDialog.answers.push_back({});
    GuiMapViewerCenter::Instance()->SelectOpenMap();
    EXPECT_EQ(CurrentFilePath(), stored);
    EXPECT_EQ(fs::current_path(), cwd);
    EXPECT_TRUE(tpl->GetDocuments().empty());

    const std::string page = work + "/picked/Chosen.map";
    WritePage(page, 1);
    vexa::ui::FileDialogResult chosen;
    chosen.code = vexa::ui::IDOK;
    chosen.paths = {page};
    services->fileDialog.answers.push_back(chosen);
    GuiMapViewerCenter::Instance()->SelectOpenMap();
    // Both dialogs are counted, so the second request is at index 1; the assertion must stop the
    // test before that index is read from a shorter list.
    ASSERT_EQ(services->fileDialog.asked.size(), 2u);
    EXPECT_EQ(services->fileDialog.asked[1].filter,
              "Vexa Files (*.vexa;*.map; *.l2map; *.vsd)|*.vexa;*.map;*.l2map;*.vsd||");
    EXPECT_EQ(CurrentFilePath(), work + "/picked");
    EXPECT_EQ(fs::current_path(), cwd);
    // Doc() answers null unless exactly one document is open, so this also checks that the
    // cancelled round opened none.
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetZipPath(), page);
}

} // namespace
} // namespace viewer_test
