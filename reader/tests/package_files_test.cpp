// Which file a document stands for: a package named on the command line is the same package however it
// is spelled, and saving a single page as a package writes only where the user agreed to, and lists in the
// recent files only a package that was written.

#include "mapviewer/notes/dlg_map_note_name.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/recent_file_list.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/wnd/messages.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vexa::ui;

namespace reader_test {
namespace {

class PackageFilesTest : public ReaderTest {
protected:
    void TearDown() override {
        if (!m_cwd.empty())
            fs::current_path(m_cwd);
        ReaderTest::TearDown();
    }
    void EnterWork() {
        if (m_cwd.empty())
            m_cwd = fs::current_path().string();
        fs::current_path(work);
    }
    std::vector<std::string> Recent() const {
        const CRecentFileList* list = app->GetRecentFileList();
        return list ? list->Entries() : std::vector<std::string>{};
    }
    size_t OpenDocuments() const { return app->GetMapTemplate()->GetDocuments().size(); }
    // File > Close on the modified page, Yes to saving it, and the file dialog answered with chosen.
    void CloseSavingAs(const std::string& chosen, std::vector<int> answers = {}) {
        services->messageBox.asked.clear();
        services->messageBox.answers = {IDYES};
        services->messageBox.answers.insert(services->messageBox.answers.end(), answers.begin(), answers.end());
        services->fileDialog.answers.push_back({IDOK, {chosen}});
        Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        vexa::ui::testing::PumpEvents();
    }

private:
    std::string m_cwd;
};

// A package named relative to the folder the viewer started in is the package of its full path: opening it
// again by that path brings the open document forward, and the recent files name it by its full path.
TEST_F(PackageFilesTest, APackageNamedRelativelyOnTheCommandLineIsTheSamePackageByItsFullPath) {
    const std::string package = WriteThreePagePackage(work);
    for (const std::string& spelling : {std::string("three.vexa"), std::string("./three.vexa")}) {
        SCOPED_TRACE(spelling);
        EnterWork();
        ASSERT_EQ(Start({spelling}), 1);
        ASSERT_EQ(OpenDocuments(), 1u);
        app->OpenExistingFile(package);
        vexa::ui::testing::PumpEvents();
        EXPECT_EQ(OpenDocuments(), 1u) << "opened twice";
        for (const std::string& entry : Recent())
            EXPECT_EQ(entry.front(), '/') << entry;
        CloseMainFrame();
        app.reset();
        vexa::ui::testing::PumpEvents();
        EXPECT_TRUE(TempFolders().empty());
    }
}

// A single page saved as a package: a file the dialog never asked about is not replaced unasked, and a
// package that could not be written does not join the recent files.
TEST_F(PackageFilesTest, SavingAPageAsAPackageWritesOnlyWhereAskedAndListsOnlyWhatWasWritten) {
    const std::string page = work + "/core.l2map";
    WritePage(page, 10);

    ASSERT_EQ(Start({page}), 1);
    ASSERT_NE(Doc(), nullptr);
    AddNote("Site visit");
    // Where the package would go stands a folder: the save fails.
    const std::string blocked = work + "/blocked.vexa";
    fs::create_directories(blocked + "/in-the-way");
    CloseSavingAs(blocked, {IDOK});
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(std::find(BoxTexts().begin(), BoxTexts().end(), "The system failed to save the Vexa file.") !=
                BoxTexts().end());
    for (const std::string& entry : Recent())
        EXPECT_NE(entry, blocked) << "a package that was never written";

    // The user typed a name with a dot of its own: the package extension is added after the dialog, which
    // asked about no existing file, so replacing one is asked here.
    const std::string existing = work + "/site.2024.vexa";
    vexa::test::WriteFile(existing, "the user's other package");
    CloseSavingAs(work + "/site.2024", {IDNO});
    EXPECT_TRUE(vexa::test::ReadFile(existing) == "the user's other package") << "replaced unasked";
    EXPECT_EQ(services->messageBox.asked.size(), 2u) << "the save question and the replace question";

    // A package that is written is listed.
    const std::string saved = work + "/saved.vexa";
    CloseSavingAs(saved);
    EXPECT_EQ(Doc(), nullptr);
    ASSERT_FALSE(Recent().empty());
    EXPECT_EQ(Recent().front(), saved);
}

} // namespace
} // namespace reader_test
