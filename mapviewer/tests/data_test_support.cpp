/*
 * Writes a package of three pages with stored device data, packs it, opens it in the viewer and
 * reads back what the data dialogs display. SetUp chooses the folder that OpenPackage fills and
 * zips, so it has to run first. PageFile searches the pages of the opened host and therefore finds
 * nothing before the package is open. The two Shows functions copy a dialog's state into plain
 * records that tests can compare; the one for the browser uses the one for a page on the current
 * tab.
 */
#include "mapviewer/tests/data_test_support.h"

#include "core/base/pathname.h"
#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/map/page_document.h"
#include "mapviewer/data/dlg_map_inner_data.h"
#include "mapviewer/data/dlg_tab_map_data.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "platform/ui/app/excel_tab_ctrl.h"
#include "testing/file_helpers.h"

#include <QPlainTextEdit>

#include <filesystem>

namespace fs = std::filesystem;
using vexa::test::WriteFile;

namespace viewer_test {

namespace {

// The table item carries the key of the output: device, command and time. A failed assertion
// leaves only this helper, and the caller goes on writing.
void WriteShowCommand(OVDataFolder& folder, const std::string& host, const std::string& command,
                      const std::string& time, const std::string& text) {
    CTableItem item;
    item.m_strDevice = host;
    item.m_strName = command;
    item.m_strQualifier = time;
    ASSERT_TRUE(folder.SetShowCommand_Orgl(item, text));
}

// A table in both forms: the listed table file and the captured text shown for it.
void WriteRouteTable(OVDataFolder& folder, const std::string& host, const std::string& qualifier,
                     const std::string& text) {
    // The last argument chooses between the two files. The listed one may stay empty, since its
    // presence is enough for the tree.
    WriteFile(folder.GetRouteTableFilePath(host, qualifier, "", false, false), "");
    WriteFile(folder.GetRouteTableFilePath(host, qualifier, "", false, true), text);
}

} // namespace

// The base class goes first because root is built from its work folder.
void MapDataTest::SetUp() {
    ViewerTest::SetUp();
    root = work + "/pkg";
}

// Compares names with their case, which keeps "Campus" and "campus" apart. Without a host or a
// matching page the result is an empty string.
std::string MapDataTest::PageFile(const std::string& pageName) const {
    for (size_t i = 0; Host() && i < Host()->PageCount(); ++i)
        if (PageDocument(*Host()->Page(i)).GetName() == pageName)
            return PageDocument(*Host()->Page(i)).GetFullName();
    return {};
}

PageTabHost* MapDataTest::OpenPackage() {
    const std::string campus = root + "/VexaMaps/Campus.vexa";
    // The last argument is the number of devices, so 3 gives R0 to R2. The next page's file name
    // differs only in case, so the fixture needs a file system that distinguishes case.
    WritePage(campus, 1, {1000, 500}, 3);
    WritePage(root + "/VexaMaps/campus.vexa", 2, {1000, 500}, 1);
    WritePage(root + "/VexaMaps/Bare.vexa", 3, {1000, 500}, 0);

    for (const auto& [page, host] :
         {std::pair{campus, "R0"}, {campus, "R2"}, {root + "/VexaMaps/campus.vexa", "R0"}}) {
        const std::string config = CVexaFileSystem(page, true).GetSub_ConfigFolder(true);
        // The text is made of page and device, "Campus R0" or "campus R0", so a test can tell
        // which page's file was read. R1 gets no page configuration.
        WriteFile(config + CHostName::TransformHostName(host) + ".config",
                  fs::path(page).stem().string() + " " + host);
    }

    const std::string data = CVexaFileSystem(campus, true).GetMapDataFolder(true);
    WriteFile(data + "stray.txt", "not a folder");
    OVDataFolder f1(data + "f1");
    EXPECT_TRUE(f1.SetConfigFile("R0", "R0 config f1"));
    WriteRouteTable(f1, "R0", "", "R0 routes");
    WriteRouteTable(f1, "R0", "vrf1", kRouteVrf1Text);
    WriteFile(f1.GetArpTableFilePath("R0", "vrf1", "", false, false), "");
    WriteFile(f1.GetArpTableFilePath("R0", "vrf1", "", false, true), "R0 arp vrf1");
    // For MAC and CDP tables only the text file is written, and that is enough for the tree to
    // list them.
    WriteFile(f1.GetMacTableFilePath("R0", "", false, true), "R0 mac");
    WriteFile(f1.GetCdpTableFilePath("R0", "", false, true), "R0 cdp");
    WriteShowCommand(f1, "R0", "show version", "2012-01-02 03:04:05", kShowVersion2012);
    WriteShowCommand(f1, "R0", "show version", "2013-01-01 00:00:00", kShowVersion2013);
    WriteShowCommand(f1, "R0", "show clock", "2013-01-01 00:00:00", "R0 clock");
    WriteRouteTable(f1, "R1", "vrf1", "R1 routes vrf1");
    WriteShowCommand(f1, "R1", "show version", "2014-01-01 00:00:00", "R1 version 2014");
    // The name contains a colon and is therefore encoded before it becomes a folder name.
    OVDataFolder core(data + Pathname::transToFileName("core:2"));
    EXPECT_TRUE(core.SetConfigFile("R1", "R1 config core"));

    const std::string docs = CVexaFileSystem(campus, true).GetSub_ExtDocFolder(true);
    WriteFile(docs + "README.NET", "net file");
    WriteFile(docs + "notes.txt", "notes");
    WriteFile(docs + "run.sh", "#!/bin/sh\n");
    fs::create_directories(docs + "inner");
    WriteFile(docs + "inner/deep.txt", "deep");

    CMapPath paths;
    // The archive is written beside root, not inside it, so it does not become part of what is
    // being packed.
    paths.SetZipPath(work + "/Data.vexa");
    paths.SetUnZipPath(root + "/");
    // The function returns a value, so the fatal ASSERT macros cannot be used here. A failure is
    // recorded and the null result below tells the caller.
    EXPECT_TRUE(CSaveAsXMap::ZipVexa(paths, false, nullptr, false));
    if (!Open(work + "/Data.vexa"))
        return nullptr;
    // A link out of the working folder and an execute bit, made after the unpacking: packages carry
    // neither.
    const std::string outside = work + "/outside.txt";
    WriteFile(outside, "outside");
    // Asks the opened page for its folder, because the viewer works on the unpacked copy and
    // changes under root would no longer reach it.
    const std::string openedDocs = CVexaFileSystem(PageFile("Campus"), true).GetSub_ExtDocFolder(false);
    if (!openedDocs.empty()) {
        fs::create_symlink(outside, openedDocs + "outside.txt");
        // The add option keeps the existing permissions; without it the file would be left with
        // the execute bit alone.
        fs::permissions(openedDocs + "run.sh", fs::perms::owner_exec, fs::perm_options::add);
    }
    return Host();
}

void PrintTo(const PageShows& s, std::ostream* os) {
    *os << "{device \"" << s.device << "\", item \"" << s.item << "\", content \"" << s.content
        << "\", note \"" << s.note << "\", caption \"" << s.caption << "\", note caption \"" << s.noteCaption
        << "\"}";
}

// Without a selected row or tree item the matching fields stay empty, so a test can also check
// that nothing is selected.
PageShows Shows(CDlgMapInnerData& page) {
    PageShows s;
    vexa::ui::POSITION pos = page.DeviceList().GetFirstSelectedItemPosition();
    if (pos)
        s.device = page.DeviceList().GetItemText(page.DeviceList().GetNextSelectedItem(pos), 0);
    if (vexa::ui::HTREEITEM item = page.DataTree().GetSelectedItem())
        s.item = page.DataTree().GetItemText(item);
    s.content = page.ContentBox().GetWindowText();
    s.note = page.NoteBox().GetWindowText();
    s.caption = page.GetDlgItemText(CDlgMapInnerData::kContentCaptionId);
    s.noteCaption = page.GetDlgItemText(CDlgMapInnerData::kNoteCaptionId);
    return s;
}

BrowserShows Shows(CDlgTabMapData& browser) {
    BrowserShows s;
    vexa::ui::CExcelTabCtrl* tabs = browser.Tabs();
    if (!tabs)
        return s;
    for (int i = 0; i < tabs->GetItemCount(); ++i)
        s.tabs.push_back(tabs->GetItemText(i));
    s.current = tabs->GetCurSel();
    // The sign is checked before the cast, because -1 would turn into a huge index. The tab number
    // serves as index into the pages, so both have to be in the same order.
    if (s.current >= 0 && static_cast<size_t>(s.current) < browser.Pages().size())
        s.page = Shows(*browser.Pages()[static_cast<size_t>(s.current)]);
    return s;
}

} // namespace viewer_test
