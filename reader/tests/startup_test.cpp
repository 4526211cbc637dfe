// Start-up on a package, on nothing and on the launcher's word; the failures start-up survives and the one
// it does not; shutdown.

#include "graphics/comp/component_page.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "platform/ui/app/doc_template.h"
#include "platform/ui/wnd/messages.h"
#include "reader/app/app_parts.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "reader/view/topology_view.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"
#include "update/engine/ov_ver_update_center_impl.h"
#include "update/hint/dlg_ver_update_hint.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using vexa::ui::WM_COMMAND;

namespace reader_test {
namespace {

using StartUpTest = ReaderTest;

// Captures what start-up writes to the standard output.
class StdoutCapture {
public:
    // Initialising m_old with the value rdbuf returns does two things at once: std::cout now
    // writes into m_buffer, and the buffer it had before is kept for the destructor.
    StdoutCapture() : m_old(std::cout.rdbuf(m_buffer.rdbuf())) {}
    // The old buffer must go back before m_buffer dies, or std::cout would be left writing into a
    // destroyed stream.
    ~StdoutCapture() { std::cout.rdbuf(m_old); }
    std::string Text() const { return m_buffer.str(); }

private:
    // Has to stay declared before m_old: members are initialised in declaration order, and the
    // initialiser of m_old already uses this stream's buffer.
    std::ostringstream m_buffer;
    // Not owned, only borrowed until the destructor hands it back to std::cout.
    std::streambuf* m_old;
};

// The expected names run against the alphabet, so tabs sorted by name instead of by page id would
// fail here.
TEST_F(StartUpTest, PackageOnTheCommandLineShowsItsPagesAsTabsInIdOrder) {
    const std::string package = WriteThreePagePackage(work);
    // A start that succeeds returns 1 (a failed one returns -1, as the icon profile test shows).
    // It is an ASSERT because everything below dereferences what the start created.
    ASSERT_EQ(Start({package}), 1);
    ASSERT_NE(Tabs(), nullptr);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
    // Control ids follow the tab position: 0xE901 for tab 0, 0xE902 for tab 1, 0xE903 for tab 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tabs()->PageViewAt(i)->GetDlgCtrlID(), 0xE901u + i) << i;
    EXPECT_EQ(Tabs()->GetTabCtrl()->GetCurSel(), 0);
    CNetMap* first = Tabs()->PageViewAt(0)->GetNetMap();
    EXPECT_EQ(Tabs()->GetActiveMap(), first);
    // The note window shows the first page's notes.
    CDlgMapNoteTab* notes = Tabs()->GetNoteWindow();
    ASSERT_NE(notes, nullptr);
    ASSERT_GT(notes->GetNoteCount(), 0);
    EXPECT_EQ(notes->GetNotePage(0)->GetNetMap(), first);
    // With a file to open the start page comes after start-up, behind the package's window.
    ASSERT_EQ(Frame()->GetChildFrames().size(), 2u);
    EXPECT_NE(Frame()->GetStartPageFrame(), nullptr);
    // So does the update engine's window.
    ASSERT_NE(OVVerUpdateCenterImpl::Instance()->GetHintWindow(), nullptr);
    EXPECT_FALSE(OVVerUpdateCenterImpl::Instance()->GetHintWindow()->IsWindowVisible());
    EXPECT_EQ(Frame()->GetActivePageView(), Tabs()->PageViewAt(0));
    EXPECT_EQ(Doc()->GetPathName(), package);
    EXPECT_TRUE(BoxTexts().empty());
}

// Runs on the sample in the source tree rather than on a generated package, so renaming or
// renumbering the sample's pages means changing the names expected here.
TEST_F(StartUpTest, ShippedSampleOpensWithItsPagesInIdOrder) {
    ASSERT_EQ(Start({vexa::test::SourcePath("samples/sample.vexa")}), 1);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Core", "Branch", "Access"}));
    EXPECT_EQ(Tabs()->PageViewAt(0)->GetDlgCtrlID(), 0xE901u);
    EXPECT_EQ(Frame()->GetActivePageView(), Tabs()->PageViewAt(0));
    EXPECT_GT(Tabs()->GetNoteWindow()->GetNoteCount(), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(StartUpTest, SwitchingTabsSwitchesThePageAndItsNotes) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    CExcelTabView* tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    // Only the page shown at start is brought up; the others are when they are first shown.
    EXPECT_TRUE(tabs->PageViewAt(0)->HadInitialUpdate());
    EXPECT_FALSE(tabs->PageViewAt(1)->HadInitialUpdate());
    EXPECT_FALSE(tabs->PageViewAt(2)->HadInitialUpdate());
    // The order covers both kinds of switch: 2 and 1 are shown for the first time, 0 was already
    // brought up by the start, and the last 2 returns to a page shown earlier in the loop.
    for (int index : {2, 1, 0, 2}) {
        SCOPED_TRACE(index);
        tabs->SetActiveMapIndex(index);
        CTopologyView* view = tabs->PageViewAt(index);
        EXPECT_TRUE(view->HadInitialUpdate());
        // The page's parent window, the tab control, the tab view and the frame each answer for
        // the current page, so all of them have to agree after one switch.
        EXPECT_EQ(component_page::GetParentWnd(*view->GetNetMap()), view);
        EXPECT_EQ(tabs->GetTabCtrl()->GetCurSel(), index);
        EXPECT_EQ(tabs->GetActiveView(), view);
        EXPECT_EQ(Frame()->GetActivePageView(), view);
        ASSERT_GT(tabs->GetNoteWindow()->GetNoteCount(), 0);
        EXPECT_EQ(tabs->GetNoteWindow()->GetNotePage(0)->GetNetMap(), view->GetNetMap());
    }
}

TEST_F(StartUpTest, ZoomByCommandAndWheelStaysInBoundsAndMovesTheZoomBar) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    CTopologyView* view = Frame()->GetActivePageView();
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    auto zoom = [map] { return component_page::GetActiveZoom(*map); };
    struct Step {
        const char* how;
        int times;
        bool in;
    };
    // The steps build on each other: each run of 40 starts at the zoom the previous one reached,
    // so zooming out begins at the maximum and the wheel begins where the commands stopped.
    for (const Step& step : {Step{"command in", 40, true}, Step{"command out", 40, false},
                             Step{"wheel in", 40, true}, Step{"wheel out", 40, false}}) {
        SCOPED_TRACE(step.how);
        for (int i = 0; i < step.times; ++i) {
            // A match found at position 0 means the text starts with "command"; the other two
            // steps take the wheel branch.
            if (std::string(step.how).rfind("command", 0) == 0) {
                Frame()->SendMessage(WM_COMMAND, step.in ? CTopologyView::ID_ZOOM_IN : CTopologyView::ID_ZOOM_OUT);
            } else {
                // The wheel message carries its signed delta in the high word. Going through
                // uint16_t keeps a negative delta inside 16 bits: -120 becomes 0xFF88 and the
                // parameter 0xFF880000, where a direct widening would set the bits above as well.
                const int16_t delta = step.in ? 120 : -120;
                view->SendMessage(vexa::ui::WM_MOUSEWHEEL,
                                  static_cast<vexa::ui::WPARAM>(static_cast<uint16_t>(delta)) << 16, 0);
            }
            // Checked after every single step, so a zoom that leaves the range and comes back
            // before the run ends is still caught. The 1e-9 allows for rounding in repeated
            // scaling.
            ASSERT_LE(zoom(), CTopologyView::kZoomMax + 1e-9);
            ASSERT_GE(zoom(), 0.05 - 1e-9);
            ASSERT_DOUBLE_EQ(view->GetZoomBar().GetZoom(), zoom());
        }
        // Zooming in has to end exactly on the maximum; for zooming out only a value below 1.0 is
        // required, besides the lower bound checked above.
        if (step.in)
            EXPECT_DOUBLE_EQ(zoom(), CTopologyView::kZoomMax);
        else
            EXPECT_LT(zoom(), 1.0);
    }
    // The last run ended below 1.0, so this command has a real change to make.
    Frame()->SendMessage(WM_COMMAND, CTopologyView::ID_ZOOM_100);
    EXPECT_DOUBLE_EQ(zoom(), 1.0);
    EXPECT_DOUBLE_EQ(view->GetZoomBar().GetZoom(), 1.0);
}

TEST_F(StartUpTest, CloseRunsTheShutdownAndLeavesNoWorkingFolderAndTheNextStartWorks) {
    const std::string package = WriteThreePagePackage(work);
    ASSERT_EQ(Start({package}), 1);
    // An open package keeps exactly one working folder; this count shows that the empty list after
    // closing is the work of the shutdown.
    EXPECT_EQ(TempFolders().size(), 1u);
    CloseMainFrame();
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_FALSE(Frame()->IsWindow());
    // Destroys the application object, so the second start in this process builds everything anew.
    app.reset();

    // What the shutdown tore down comes back with the next start.
    ASSERT_EQ(Start({package}), 1);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
}

TEST_F(StartUpTest, NoFileOrTheLaunchersWordGivesTheStartPageAlone) {
    const std::string package = WriteThreePagePackage(work);
    // No argument at all, then the launcher's word in two spellings: it must be recognised
    // whatever its case and not be taken for the name of a file to open.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"from_auto_check_update"},
                                                                   {"FROM_Auto_Check_Update"}}) {
        SCOPED_TRACE(args.empty() ? "nothing" : args[0]);
        ASSERT_EQ(Start(args), 1);
        ASSERT_EQ(Frame()->GetChildFrames().size(), 1u);
        EXPECT_EQ(Frame()->GetChildFrames()[0], Frame()->GetStartPageFrame());
        EXPECT_TRUE(app->GetMapTemplate()->GetDocuments().empty());
        EXPECT_TRUE(TempFolders().empty());
        // Each round ends with a full shutdown, so the next set of arguments meets a fresh
        // application and not the windows of the round before.
        CloseMainFrame();
        app.reset();
    }
}

TEST_F(StartUpTest, RejectedOrMissingLogConfigurationIsReportedAndStartUpGoesOn) {
    const std::string conf = vexa::test::RootDir() + "/conf/fix_log.property";
    struct Case {
        const char* name;
        const char* content; // null: no file
    };
    for (const Case& c : {Case{"missing", nullptr},
                          Case{"rejected", "log4cpp.rootCategory=NOSUCHLEVEL, nowhere\n"
                                           "log4cpp.appender.nowhere=NoSuchAppender\n"}}) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier round may have left; removing a file that does not exist is no
        // error, so the "missing" case needs no check of its own.
        fs::remove(conf);
        if (c.content)
            vexa::test::WriteFile(conf, c.content);
        // Created before the start and once per case, so each case sees only its own output.
        StdoutCapture out;
        ASSERT_EQ(Start({}), 1);
        // Position 0 demands that the report is the very first thing written, not merely present
        // somewhere in the output.
        EXPECT_EQ(out.Text().rfind("Configure Problem ", 0), 0u) << out.Text();
        CloseMainFrame();
        app.reset();
    }
    // The rejected configuration must not stay behind for later starts that use the same root
    // folder.
    fs::remove(conf);
}

TEST_F(StartUpTest, ProductIdAndProductString) {
    const std::string ini = vexa::test::RootDir() + "/conf/updateParams.ini";
    fs::remove(ini);
    // With the ini file removed the built-in number is returned.
    EXPECT_EQ(CVexaReaderApp::GetCurProductID(), 114387);
    const std::string product = CVexaReaderApp::GetProductString();
    EXPECT_EQ(product.rfind("OVD", 0), 0u) << product;
    EXPECT_EQ(product.find_first_of(" ."), std::string::npos) << product;
    EXPECT_EQ(product.substr(product.size() - 7), "-114387") << product;

    // The file appears after the first calls, so the 42 expected below also shows that the number
    // is read again and not kept from before.
    vexa::test::WriteFile(ini, "[versionManager]\nCurProductID=42\n");
    EXPECT_EQ(CVexaReaderApp::GetCurProductID(), 42);
    fs::remove(ini);
}

TEST_F(StartUpTest, MissingIconProfileShowsWhatFailedAndEndsWithMinusOne) {
    const std::string profile = vexa::test::RootDir() + "/Resource/SymbolImage/Icon/IconProfile.xml";
    ASSERT_TRUE(fs::exists(profile));
    // Moved aside instead of deleted, and moved back before the first check on the result, so a
    // failing expectation cannot leave the other tests without the profile.
    fs::rename(profile, profile + ".away");
    const int result = Start({});
    fs::rename(profile + ".away", profile);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Frame(), nullptr);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("graphics library"), std::string::npos) << BoxTexts()[0];
    // Hide serves as a probe here: a true result would mean that a splash was still there to act
    // on.
    EXPECT_FALSE(vexa::reader::Splash(vexa::reader::SplashStep::Hide)) << "the failed start left its splash";
}

TEST_F(StartUpTest, TheSplashShowsOnlyWhenTheCommandLineAllowsIt) {
    using vexa::reader::Splash;
    using vexa::reader::SplashStep;
    // Refused first, while no splash exists, then allowed, then destroyed so that none is left for
    // the next test.
    EXPECT_FALSE(Splash(SplashStep::Show, false));
    EXPECT_TRUE(Splash(SplashStep::Show, true));
    EXPECT_FALSE(Splash(SplashStep::Destroy));
}

TEST_F(StartUpTest, GarbledGraphicsSettingsGiveTheDefaults) {
    const std::string ini = vexa::test::RootDir() + "/conf/Graphics.ini";
    const std::string saved = vexa::test::ReadFile(ini);
    vexa::test::WriteFile(ini, std::string("\x01\xff[MapNote\nShowTimer=\x02zz\n=\n[[[\n", 22));
    // The result is only stored here and asserted after the settings are written back; an ASSERT
    // at this point would return early and leave the garbled file in place.
    const int started = Start({WriteThreePagePackage(work)});
    vexa::test::WriteFile(ini, saved);
    ASSERT_EQ(started, 1);
    EXPECT_EQ(TabNames().size(), 3u);
    // The note timer runs with its default time.
    auto* child = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    // 799 + 1 = 800 pins the default from both sides: the timer is still set one unit before and
    // cleared at 800.
    clock->Advance(799);
    EXPECT_NE(child->GetNoteTimer(), 0u);
    clock->Advance(1);
    EXPECT_EQ(child->GetNoteTimer(), 0u);
}

} // namespace
} // namespace reader_test
