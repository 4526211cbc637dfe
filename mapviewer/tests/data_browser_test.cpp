// The device data browser and its pages: which tab, device and item a request shows, the stored texts
// and captions, the context kept across devices, find, and the box menus.

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_page.h"
#include "graphics/map/page_document.h"
#include "guitoolkit/dialogs/dialog_templates.h"
#include "mapviewer/data/dlg_map_inner_data.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapviewer/data/map_data_text.h"
#include "mapviewer/tests/data_test_support.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "platform/ui/app/excel_tab_ctrl.h"
#include "platform/ui/testing/input_script.h"
#include "testing/file_helpers.h"

#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace viewer_test {
namespace {

using vexa::ui::CDialog;

std::string Upper(std::string s) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

class DataBrowserTest : public MapDataTest {
protected:
    void SetUp() override {
        MapDataTest::SetUp();
        // The templates are registered before any test opens a dialog, and the package is opened
        // before its page files are looked up. A failed assertion here keeps the test body from
        // running.
        RegisterDialogTemplates();
        ASSERT_NE(OpenPackage(), nullptr);
        campus = PageFile("Campus");
        // The data folder f1 inside the opened page's working files; tests that write into it do
        // so before they run the browser.
        f1 = CVexaFileSystem(campus, true).GetMapDataFolder(false) + "f1";
    }

    // Builds a request for the Campus page. The tests use kind 3 for a configuration, 8 for a
    // route table, 12 for a show command and -1 for no particular item. The last argument is the
    // time of a show command's output, but for a route table it carries the qualifier, as in
    // "vrf1".
    MapInnerDataContext Request(int kind, const std::string& device, const std::string& folder = {},
                                const std::string& command = {}, const std::string& time = {}) const {
        MapInnerDataContext c;
        c.mediator = Host();
        c.mapFullName = campus;
        c.dataKind = kind;
        c.device = device;
        c.dataFolder = folder;
        c.showCommand = command;
        c.execTime = time;
        return c;
    }

    // Runs the browser for the request through the centre; inside, `then` works on the current page.
    BrowserShows Run(MapInnerDataContext request,
                     const std::function<void(CDlgTabMapData&, CDlgMapInnerData&)>& then = {}) {
        BrowserShows seen;
        // The script is queued first because the call below runs the dialog modally; the script
        // works inside it and has filled `seen` by the time the call returns.
        services->dialogs.scripts.push_back([&](CDialog& dlg) {
            // Casting to a reference throws if some other dialog opened, so a wrong window cannot
            // pass for an empty browser.
            auto& browser = dynamic_cast<CDlgTabMapData&>(dlg);
            // A browser without tabs gives -1, and `then` is skipped since there is no page to
            // hand it.
            const int current = browser.Tabs() ? browser.Tabs()->GetCurSel() : -1;
            if (then && current >= 0)
                then(browser, *browser.Pages()[size_t(current)]);
            // Read after `then`, so the result includes whatever that callback changed.
            seen = Shows(browser);
        });
        GuiMapViewerCenter::Instance()->ShowTabMapDataWnd(request, frame.get());
        return seen;
    }

    // Selects a data item by its text and shows it, as a click does.
    static void ShowItem(CDlgMapInnerData& page, const std::string& text) {
        vexa::ui::CTreeCtrl& tree = page.DataTree();
        // Walks the tree in display order and takes the first item whose whole text matches:
        // "<route table>" does not stop at "<route table>::vrf1".
        for (QTreeWidgetItemIterator it(static_cast<QTreeWidget*>(tree.GetWidget())); *it; ++it)
            if ((*it)->text(0).toStdString() == text) {
                // The tree's item handle is the Qt item pointer in another type, so the item found
                // can be passed on directly.
                tree.SelectItem(reinterpret_cast<vexa::ui::HTREEITEM>(*it));
                page.ShowSelectedItem();
                return;
            }
        // This failure does not end the test; the page keeps showing the item it had.
        ADD_FAILURE() << "no item " << text;
    }

    std::string campus;
    std::string f1;
};

TEST_F(DataBrowserTest, RequestsOpenTheirTabDeviceAndItem) {
    const std::string configR0 = "Campus R0";
    struct Case {
        const char* name;
        MapInnerDataContext request;
        int tab;
        PageShows shows;
    };
    // The upper-cased path is no page's exact name, so it reaches tab 0 only if names are also
    // compared without regard to case. The request for "campus" further down must still get its
    // own tab and not the first one that matches loosely.
    MapInnerDataContext otherCase = Request(12, "R0", "f1", "show version");
    otherCase.mapFullName = Upper(campus);
    MapInnerDataContext noDevice = Request(3, "");
    MapInnerDataContext secondPage = Request(3, "R0");
    secondPage.mapFullName = PageFile("campus");
    MapInnerDataContext noPage = Request(3, "R0");
    // No page has this path; it serves the check after the loop.
    noPage.mapFullName = campus + ".gone";
    // The two show command requests use the same command and folder: without a time the 2012
    // output comes up, with "2013-01-01 00:00:00" the 2013 one. The content caption names the
    // folder, while the note caption leaves it out.
    const Case cases[] = {
        {"first item",
         Request(-1, ""),
         0,
         {"R0", "Configuration File", configR0, "", "R0 | config file", "Note:(R0 | config file)"}},
        {"a show command of a page named in other case: its first output in the folder",
         otherCase,
         0,
         {"R0", "show version(2012-01-02 03:04:05)", kShowVersion2012, "", "R0 | show version | f1",
          "Note:(R0 | show version)"}},
        {"exact: the output of that time",
         Request(12, "R0", "f1", "show version", "2013-01-01 00:00:00"),
         0,
         {"R0", "show version(2013-01-01 00:00:00)", kShowVersion2013, "", "R0 | show version | f1",
          "Note:(R0 | show version)"}},
        {"a configuration without a device: the first device's",
         noDevice,
         0,
         {"R0", "Configuration File", configR0, "", "R0 | config file", "Note:(R0 | config file)"}},
        {"a qualified route table",
         Request(8, "R0", "f1", "", "vrf1"),
         0,
         {"R0", "<route table>::vrf1", kRouteVrf1Text, "", "R0 | route table vrf1 | f1",
          "Note:(R0 | route table vrf1)"}},
        {"the second page of the same name in other case",
         secondPage,
         1,
         {"R0", "Configuration File", "campus R0", "", "R0 | config file", "Note:(R0 | config file)"}},
        // An unknown device: the first row is selected, the tree is the unknown device's (no data).
        {"an unknown device",
         Request(3, "R9"),
         0,
         {"R0", "core:2", "", "", "View selected device data here:", "View notes of this device data:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrowserShows seen = Run(c.request);
        // The tabs are the same for every request, including "Bare", which none of them asks for;
        // a request only chooses the current one.
        EXPECT_EQ(seen.tabs, (std::vector<std::string>{"Campus", "campus", "Bare"}));
        EXPECT_EQ(seen.current, c.tab);
        EXPECT_EQ(seen.page, c.shows);
    }

    // A page the document no longer has: the tabs come, nothing is applied.
    const BrowserShows gone = Run(noPage);
    EXPECT_EQ(gone.tabs.size(), 3u);
}

TEST_F(DataBrowserTest, RequestWithoutAPageHostKeepsTheWindowsHost) {
    // Built directly and not through the centre, so that the window's host can be set apart from
    // the host in the request.
    CDlgTabMapData browser(frame.get());
    browser.SetMediator(Host());
    MapInnerDataContext request = Request(3, "R2");
    request.mediator = nullptr;
    browser.SetContext(request);
    // A null host in the request does not replace the window's own, yet the stored context keeps
    // the null as it was given.
    EXPECT_EQ(browser.GetMediator(), Host());
    EXPECT_EQ(browser.GetContext().mediator, nullptr);
    EXPECT_EQ(browser.GetContext().device, "R2");

    // Stays empty if the script never ran, so the assertion after DoModal catches a dialog that
    // did not open.
    std::optional<BrowserShows> seen;
    services->dialogs.scripts.push_back(
        [&](CDialog& dlg) { seen = Shows(dynamic_cast<CDlgTabMapData&>(dlg)); });
    browser.DoModal();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->tabs.size(), 3u);
    // The tabs and the device come from the window's host, although the request itself brought
    // none.
    EXPECT_EQ(seen->page.device, "R2");

    // With no host at all the window opens empty.
    const BrowserShows empty = [&] {
        MapInnerDataContext none;
        none.dataKind = 3;
        return Run(none);
    }();
    EXPECT_TRUE(empty.tabs.empty());
}

TEST_F(DataBrowserTest, TheQualifierIsKeptAcrossDevices) {
    const BrowserShows seen =
        Run(Request(8, "R0", "f1", "", "vrf1"), [&](CDlgTabMapData&, CDlgMapInnerData& page) {
            ShowItem(page, "<route table>");
            // Showing the plain table leaves the qualifier in the context alone, and this is what
            // makes the next device open at its own vrf1 table.
            EXPECT_EQ(page.Context().execTime, "vrf1");
            EXPECT_EQ(Shows(page).content, "R0 routes");
            // Another device: its route table with the kept qualifier.
            page.DeviceList().SetItemState(0, 0, vexa::ui::LVIS_SELECTED);
            page.DeviceList().SetItemState(1, vexa::ui::LVIS_SELECTED, vexa::ui::LVIS_SELECTED);
        });
    EXPECT_EQ(seen.page.device, "R1");
    EXPECT_EQ(seen.page.item, "<route table>::vrf1");
    EXPECT_EQ(seen.page.content, "R1 routes vrf1");
}

TEST_F(DataBrowserTest, DevicesWhoseNamesDifferOnlyInCaseKeepTheirOwnData) {
    // R1 renamed "r0": a device beside R0 whose name differs only in case, with its own page configuration.
    CNetMap* page = nullptr;
    for (size_t i = 0; i < Host()->PageCount(); ++i)
        if (PageDocument(*Host()->Page(i)).GetFullName() == campus)
            page = Host()->Page(i);
    ASSERT_TRUE(page);
    // The rename is made on the open page before the browser runs, so the device list is built
    // with "r0" and "R0" side by side.
    component_page::FindDevice(*page, "R1")->SetDevNmgrID("r0");
    // A file of its own with its own text: if the lookup mixed up the two names, both cases below
    // would show the same content.
    vexa::test::WriteFile(CVexaFileSystem(campus, true).GetSub_ConfigFolder(false) + "r0.config",
                          "Campus r0");

    const struct {
        const char* device;
        PageShows shows;
    } cases[] = {
        {"r0", {"r0", "Configuration File", "Campus r0", "", "r0 | config file", "Note:(r0 | config file)"}},
        {"R0", {"R0", "Configuration File", "Campus R0", "", "R0 | config file", "Note:(R0 | config file)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(Run(Request(3, c.device)).page, c.shows);
    }
}

TEST_F(DataBrowserTest, APageConfigurationStoredInOtherCaseIsFound) {
    // Written on Windows after the device was renamed in case only: "r2.config" for the device R2.
    const std::string config = CVexaFileSystem(campus, true).GetSub_ConfigFolder(false);
    // The original file has to be gone, or the exact name would be found first and the lookup in
    // other case would never be tried.
    ASSERT_TRUE(fs::remove(config + "R2.config"));
    vexa::test::WriteFile(config + "r2.config", "Campus r2 file");
    EXPECT_EQ(Run(Request(3, "R2")).page, (PageShows{"R2", "Configuration File", "Campus r2 file", "",
                                                     "R2 | config file", "Note:(R2 | config file)"}));
}

TEST_F(DataBrowserTest, AFolderNameThatIsNoEncodedNameShowsItsOwnData) {
    // Beside the encoded "x%cy", one named "x:y" on disk: both read "x:y" in the tree.
    const std::string data = CVexaFileSystem(campus, true).GetMapDataFolder(false);
    // Each folder gets a different text, the only way to tell the two apart once they carry the
    // same label.
    ASSERT_TRUE(OVDataFolder(data + "x%cy").SetConfigFile("R0", "R0 config encoded"));
    ASSERT_TRUE(OVDataFolder(data + "x:y").SetConfigFile("R0", "R0 config literal"));

    std::vector<std::string> contents;
    Run(Request(3, "R0"), [&](CDlgTabMapData&, CDlgMapInnerData& page) {
        vexa::ui::CTreeCtrl& tree = page.DataTree();
        for (QTreeWidgetItemIterator it(static_cast<QTreeWidget*>(tree.GetWidget())); *it; ++it) {
            // The parent is tested for null before its text is read, because top-level items have
            // none; the check on its text keeps configurations of other folders out.
            if ((*it)->text(0).toStdString() != "<config file>" || !(*it)->parent() ||
                (*it)->parent()->text(0).toStdString() != "x:y")
                continue;
            tree.SelectItem(reinterpret_cast<vexa::ui::HTREEITEM>(*it));
            page.ShowSelectedItem();
            // Read inside the loop, as showing the next item replaces the content.
            contents.push_back(Shows(page).content);
        }
    });
    // Both texts are expected, the encoded folder first. A page that went back from the label
    // "x:y" to a folder name would end in the same folder twice and repeat one text.
    EXPECT_EQ(contents, (std::vector<std::string>{"R0 config encoded", "R0 config literal"}));
}

TEST_F(DataBrowserTest, AClickBelowTheRowsSelectsTheLastDevice) {
    // The request names no device and would open at R0, so R2 below can only come from the click.
    const BrowserShows seen = Run(Request(-1, ""), [&](CDlgTabMapData&, CDlgMapInnerData& page) {
        QWidget* viewport = static_cast<QTreeWidget*>(page.DeviceList().GetWidget())->viewport();
        // Three pixels above the lower edge is past the last row of this short list, so no row
        // lies under the pointer.
        vexa::ui::testing::InputScript(viewport).Click({10, viewport->height() - 3}).Run();
    });
    EXPECT_EQ(seen.page.device, "R2");
    EXPECT_EQ(seen.page.item, "Configuration File");
    EXPECT_EQ(seen.page.content, "Campus R2");
}

TEST_F(DataBrowserTest, StoredTextsShowWithTheirLineEndsNotesAndRichCompanions) {
    // Written into the opened working folder: the page reads the files each time an item is shown.
    OVDataFolder folder(f1);
    // Writes the bytes exactly as given to the path the folder assigns to this command, so line
    // ends and encoding reach the page unchanged. The path is returned for the companion file.
    auto showCommand = [&](const std::string& command, const std::string& bytes) {
        CTableItem item;
        item.m_strDevice = "R2";
        item.m_strName = command;
        item.m_strQualifier = "2015-01-01 00:00:00";
        const std::string path = folder.GetShowCommandFilePath(item, false);
        vexa::test::WriteFile(path, bytes);
        return path;
    };
    const std::string sep(map_data::kNoteSeparator);
    // Covers a lone line feed, a doubled carriage return and a lone carriage return; each is
    // expected to show as one CR LF, so "2\r\r3" has no empty line between 2 and 3.
    showCommand("show lines", std::string("1\n2\r\r3\r4"));
    // Only the first separator divides content from note; the second stays inside the note as
    // text.
    showCommand("show note", "data" + sep + "first note" + sep + "second");
    const std::string rich = showCommand("show rich", "plain data" + sep + "rich note");
    // The companion is named by adding ".rtf" to the full path. Its text replaces the plain
    // content, while the note still comes from the plain file.
    vexa::test::WriteFile(rich + ".rtf", "{\\rtf1\\ansi {\\b Bold} rich text\\par}");
    // The bytes F6 and DF are not valid UTF-8 here and are expected to be read as single-byte
    // characters and shown as UTF-8. The literal is split because the "e" would otherwise count as
    // another digit of the hex escape.
    showCommand("show legacy", "Gr\xF6\xDF"
                               "e");

    const struct {
        const char* command;
        std::string content;
        std::string note;
    } cases[] = {
        {"show lines", "1\r\n2\r\n3\r\n4", ""},
        {"show note", "data", "first note" + sep + "second"},
        {"show rich", "Bold rich text", "rich note"},
        {"show legacy",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const BrowserShows seen = Run(Request(12, "R2", "f1", c.command));
        EXPECT_EQ(seen.page.item, std::string(c.command) + "(2015-01-01 00:00:00)");
        std::string content = seen.page.content;
        // Line ends at the close of the text are dropped before comparing, so only those between
        // lines count.
        while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
            content.pop_back();
        EXPECT_EQ(content, c.content);
        // The note box shows lines without carriage returns.
        std::string note = c.note;
        // Stripped from both sides, so the comparison holds whether or not the separator contains
        // carriage returns.
        note.erase(std::remove(note.begin(), note.end(), '\r'), note.end());
        std::string shownNote = seen.page.note;
        shownNote.erase(std::remove(shownNote.begin(), shownNote.end(), '\r'), shownNote.end());
        EXPECT_EQ(shownNote, note);
    }
}

TEST_F(DataBrowserTest, FindSelectsIgnoringCaseAndF3Continues) {
    OVDataFolder folder(f1);
    CTableItem item;
    item.m_strDevice = "R2";
    item.m_strName = "show log";
    item.m_strQualifier = "2015-01-01 00:00:00";
    // The word occurs as "Beta" and as "beta" on two lines, so a search for "BETA" finds both only
    // if case is ignored.
    vexa::test::WriteFile(folder.GetShowCommandFilePath(item, false), "alpha Beta\r\nbeta gamma");

    Run(Request(12, "R2", "f1", "show log"), [&](CDlgTabMapData&, CDlgMapInnerData& page) {
        auto selection = [&page] {
            int32_t start = 0;
            int32_t end = 0;
            page.ContentBox().GetSel(start, end);
            return std::pair{start, end};
        };
        // Queued before Ctrl+F is pressed, because the key press does not return until the input
        // dialog has been answered.
        services->dialogs.scripts.push_back([](CDialog& input) {
            input.SetDlgItemText(IDC_INPUT_EDIT, "BETA");
            input.PressButton(vexa::ui::IDOK);
        });
        QWidget* editor = page.ContentBox().GetWidget();
        vexa::ui::testing::InputScript(editor).Modifiers(Qt::ControlModifier).Key(Qt::Key_F).Run();
        ASSERT_EQ(services->dialogs.shown.back(), 1188u);
        // "alpha " takes six positions, so "Beta" is 6 to 10. The line end counts as one position
        // in the box, which puts "beta" at 11 to 15.
        EXPECT_EQ(selection(), (std::pair{6, 10}));
        // Ctrl is released again first, so the box sees a plain F3.
        vexa::ui::testing::InputScript(editor).Modifiers(Qt::NoModifier).Key(Qt::Key_F3).Run();
        EXPECT_EQ(selection(), (std::pair{11, 15}));
        // No further match: the search ends, and F3 then does nothing.
        page.FindNext();
        EXPECT_EQ(page.SearchStart(), -1);
        EXPECT_TRUE(page.SearchText().empty());
        const auto before = selection();
        vexa::ui::testing::InputScript(editor).Key(Qt::Key_F3).Run();
        EXPECT_EQ(selection(), before);
    });
}

TEST_F(DataBrowserTest, BoxMenusGreyCopyOnAnEmptySelection) {
    Run(Request(3, "R0"), [&](CDlgTabMapData&, CDlgMapInnerData& page) {
        QWidget* content = page.ContentBox().Editor()->viewport();
        // The answer is queued before the press, since the menu asks for it while the press is
        // being handled.
        services->popupMenu.answers.push_back(CDlgMapInnerData::kSelectAllCommand);
        vexa::ui::testing::InputScript(content).RightPress({20, 20}).Run();
        ASSERT_EQ(services->popupMenu.asked.size(), 1u);
        // Refers into the list of asked menus, which the second press lengthens, so it is read
        // only before that press.
        const vexa::ui::CMenu& first = services->popupMenu.asked[0].menu;
        // The separator counts as an item, so Copy is at 0 and Select All at 2.
        ASSERT_EQ(first.GetMenuItemCount(), 3);
        ASSERT_NE(first.FindItem(CDlgMapInnerData::kCopyCommand), nullptr);
        EXPECT_TRUE(first.FindItem(CDlgMapInnerData::kCopyCommand)->grayed);
        EXPECT_EQ(first.GetMenuString(0, vexa::ui::MF_BYPOSITION), "Copy");
        EXPECT_TRUE(first.Items()[1].separator);
        EXPECT_EQ(first.GetMenuString(2, vexa::ui::MF_BYPOSITION), "Select All");

        // After Select All, Copy is offered and copies the whole text.
        services->popupMenu.answers.push_back(CDlgMapInnerData::kCopyCommand);
        vexa::ui::testing::InputScript(content).RightPress({20, 20}).Run();
        ASSERT_EQ(services->popupMenu.asked.size(), 2u);
        // Select All, the answer to the first menu, has left a selection behind, and that is what
        // turns Copy on in the second menu.
        EXPECT_FALSE(services->popupMenu.asked[1].menu.FindItem(CDlgMapInnerData::kCopyCommand)->grayed);
        EXPECT_EQ(services->clipboard.text, "Campus R0");
    });
}

} // namespace
} // namespace viewer_test
