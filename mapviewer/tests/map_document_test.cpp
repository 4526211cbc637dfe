// Opening map packages and single pages through the viewer centre, the failures of an open, and closing.

#include "core/base/pathname.h"
#include "graphics/map/net_map.h"
#include "mapviewer/tests/viewer_test_support.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/package_password.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/ui/app/doc_template.h"
#include "platform/zip/zip_writer.h"
#include "testing/file_helpers.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace viewer_test {
namespace {

// Opens packages and single pages through the viewer fixture and then looks at the document, its
// page host, the temporary folders and the message boxes shown. The tests write their own
// packages, mostly by zipping a folder of small page files. An open puts the pages into a new
// working folder under tmp and loads them from there; saving packs that folder into a package and
// closing removes it. File dialogs and message boxes take their answers from queues, which must be
// filled before the call that shows them.
constexpr const char* kAllPagesFailed =
    "The system failed to open the Vexa , please check if the Vexa format is valid.";

// Packs every file below root with its relative name.
void ZipFolder(const std::string& root, const std::string& package, vexa::zip::HeaderForm form,
               const std::string& password) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and fails again at its open.
    vexa::zip::ZipWriter zip;
    ASSERT_TRUE(zip.Create(package, form));
    // The password is set before the first entry is added, so it applies to all of them.
    zip.SetPassword(password);
    std::vector<std::string> files;
    // Folders get no entry of their own, so an empty folder would not reach the package.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files.push_back(e.path().string());
    // Directory iteration has no defined order; sorting gives the package the same entry order on
    // every run.
    std::sort(files.begin(), files.end());
    // Root must come without a trailing slash, as one more character is cut for it: with root
    // /w/pkg, the file /w/pkg/VexaMaps/a.vexa is stored as VexaMaps/a.vexa.
    for (const std::string& f : files)
        ASSERT_TRUE(zip.AddFile(f, f.substr(root.size() + 1)));
    ASSERT_TRUE(zip.Close());
}

// The names come in the host's page order, so comparing the whole list checks sorting as well as
// presence.
std::vector<std::string> PageNames(PageTabHost& host) {
    std::vector<std::string> names;
    for (size_t i = 0; i < host.PageCount(); ++i)
        names.push_back(host.Page(i)->GetName());
    return names;
}

class MapDocumentTest : public ViewerTest {
protected:
    // A working folder with pages written in name order, ids out of that order, two pages sharing an id.
    std::string MakeWorkFolder() {
        const std::string root = work + "/pkg";
        // The last argument is the page id. Sorted by id the pages are b-second (10), d-fourth
        // (10), c-third (20) and a-first (30); the two that share 10 stay in name order.
        WritePage(root + "/VexaMaps/a-first.vexa", 30);
        WritePage(root + "/VexaMaps/b-second.vexa", 10);
        WritePage(root + "/VexaMaps/c-third.l2map", 20);
        WritePage(root + "/VexaMaps/d-fourth.vexa", 10);
        return root;
    }
    // The open left nothing behind: no document, no view, no working folder.
    void ExpectNothingLeft() {
        EXPECT_TRUE(tpl->GetDocuments().empty());
        EXPECT_TRUE(TempFolders().empty());
    }
};

TEST_F(MapDocumentTest, PackagesOfBothHeaderFormsShowTheirPagesSortedById) {
    const std::string root = MakeWorkFolder();
    CMapPath ov;
    ov.SetZipPath(work + "/ov.vexa");
    // This path ends in a slash, unlike the root that ZipFolder takes.
    ov.SetUnZipPath(root + "/");
    // This package comes from the program's own packer, the next one from ZipFolder with standard
    // headers; both hold the same pages and must open alike.
    ASSERT_TRUE(CSaveAsXMap::ZipVexa(ov, false, nullptr, false));
    ZipFolder(root, work + "/standard.vexa", vexa::zip::HeaderForm::Standard, CPackagePassword::Get());

    for (const char* name : {"ov.vexa", "standard.vexa"}) {
        SCOPED_TRACE(name);
        const std::string package = work + "/" + name;
        vexa::ui::CView* view = Open(package);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(Host(), nullptr);
        EXPECT_EQ(PageNames(*Host()),
                  (std::vector<std::string>{"b-second", "d-fourth", "c-third", "a-first"}));
        // The view returned by an open is that of the first page after sorting, not of the first
        // file in the package.
        EXPECT_EQ(view, Host()->PageView(0));
        EXPECT_EQ(Doc()->GetZipPath(), package);
        EXPECT_EQ(Doc()->GetPathName(), package);
        const std::string folder = Doc()->GetUnZipPath();
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(folder.back(), '/');
        // The first parent_path only drops the trailing slash and the second one climbs: from
        // tmp/x/ to tmp/x, then to tmp.
        EXPECT_EQ(fs::path(folder).parent_path().parent_path(), fs::path(tmp));
        EXPECT_EQ(Doc()->GetTitle(), fs::path(name).stem().string());
        EXPECT_TRUE(BoxTexts().empty());
        // Closing within the loop lets the check for leftovers run for each package and gives the
        // next one a clean start.
        Doc()->OnCloseDocument();
        ExpectNothingLeft();
    }
}

TEST_F(MapDocumentTest, SinglePageOpensFromACopyInANewWorkingFolder) {
    const std::string page = work + "/Lone.map";
    WritePage(page, 5);
    // The bytes are kept from before the open, to show at the end that the user's own file was
    // left alone.
    const std::string before = vexa::test::ReadFile(page);

    ASSERT_NE(Open(page), nullptr);
    ASSERT_EQ(Host()->loadedFiles.size(), 1u);
    const fs::path copy = Host()->loadedFiles[0];
    EXPECT_EQ(copy.filename(), "Lone.map");
    EXPECT_EQ(copy.parent_path().filename(), "VexaMaps");
    // The copy lies at tmp, then the new folder, then VexaMaps, then Lone.map, so three parents
    // lead back to tmp.
    EXPECT_EQ(copy.parent_path().parent_path().parent_path(), fs::path(tmp));
    EXPECT_EQ(Doc()->GetZipPath(), page);
    // For a single page the zip path is the page file itself, while the unzip path is the new
    // folder above VexaMaps.
    EXPECT_EQ(Doc()->GetUnZipPath(), copy.parent_path().parent_path().string() + "/");
    EXPECT_EQ(PageNames(*Host()), std::vector<std::string>{"Lone"});
    EXPECT_EQ(vexa::test::ReadFile(page), before) << "the opened file is never written";
}

// A page file is known by its content, whatever its name ends in; the package saved from it lists its page
// by a map extension, so the package opens again with that page.
TEST_F(MapDocumentTest, APackageSavedFromASinglePageOpensAgainWithThatPage) {
    // A known map extension is kept in lower case, and any other or none becomes .vexa: Edge.L2Map
    // gives Edge.l2map, and both site.xml and plan get .vexa.
    struct Case {
        const char* file;
        const char* copy; // the name of the page file in the working folder
    } cases[] = {
        {"Core.VEXA", "Core.vexa"}, {"Edge.L2Map", "Edge.l2map"}, {"Lone.map", "Lone.map"},
        {"site.xml", "site.vexa"},  {"plan", "plan.vexa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string page = work + "/" + c.file;
        WritePage(page, 5);
        ASSERT_NE(Open(page), nullptr);
        ASSERT_EQ(Host()->loadedFiles.size(), 1u);
        EXPECT_EQ(fs::path(Host()->loadedFiles[0]).filename(), c.copy);
        // The prefix keeps the package apart from the page file it was made from, which lies in
        // the same folder.
        const std::string package = work + "/saved-" + c.copy + ".vexa";
        vexa::ui::FileDialogResult chosen;
        chosen.code = vexa::ui::IDOK;
        chosen.paths = {package};
        // The answer must be queued before SaveAs, which takes its target path from the file
        // dialog.
        services->fileDialog.answers.push_back(chosen);
        EXPECT_TRUE(Doc()->SaveAs());
        Doc()->OnCloseDocument();

        ASSERT_NE(Open(package), nullptr) << "the saved package opens";
        // The expected page name is the copy's name without its extension, so site.vexa is shown
        // as site.
        EXPECT_EQ(PageNames(*Host()), std::vector<std::string>{Pathname(c.copy).fileHead()});
        Doc()->OnCloseDocument();
        EXPECT_TRUE(services->messageBox.asked.empty());
    }
}

TEST_F(MapDocumentTest, OlderLayoutPackageIsConvertedBeforeItsPagesAreListed) {
    // The older layout: the page at the top with its companion folder beside it.
    const std::string root = work + "/old";
    // The page lies at the top of the package here, not under VexaMaps as in the other tests.
    WritePage(root + "/Core.vexa", 2);
    vexa::test::WriteFile(root + "/Core_Folders/Notes/n.rtf", "{\\rtf1 note}");
    ZipFolder(root, work + "/old.vexa", vexa::zip::HeaderForm::Standard, CPackagePassword::Get());

    ASSERT_NE(Open(work + "/old.vexa"), nullptr);
    EXPECT_EQ(PageNames(*Host()), std::vector<std::string>{"Core"});
    ASSERT_EQ(Host()->loadedFiles.size(), 1u);
    const fs::path page = Host()->loadedFiles[0];
    EXPECT_EQ(page.parent_path().filename(), "VexaMaps");
    // The companion folder must move together with the page, since it is looked for beside it.
    EXPECT_TRUE(fs::exists(page.parent_path() / "Core_Folders/Notes/n.rtf"));
}

TEST_F(MapDocumentTest, TitleShowsStarExactlyWhileAPageIsModified) {
    const std::string root = MakeWorkFolder();
    ZipFolder(root, work + "/Campus.vexa", vexa::zip::HeaderForm::Standard, CPackagePassword::Get());
    ASSERT_NE(Open(work + "/Campus.vexa"), nullptr);
    TestMapDoc* doc = Doc();
    EXPECT_EQ(doc->GetTitle(), "Campus");

    // Page 2 is not the active page, so the star must come from looking at more than the page in
    // front.
    Host()->Page(2)->SetModified(true);
    // The title is checked only after SetWndTitle has worked it out anew from the pages' flags.
    doc->SetWndTitle();
    EXPECT_EQ(doc->GetTitle(), "Campus*");
    Host()->Page(2)->SetModified(false);
    doc->SetWndTitle();
    EXPECT_EQ(doc->GetTitle(), "Campus");

    // The document's own flag goes to the active page.
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(Host()->Page(0)->IsModified());
    doc->SetWndTitle();
    EXPECT_EQ(doc->GetTitle(), "Campus*");

    // Without a host there is no title at all.
    INetMapMediator* host = doc->GetNetMapMediator();
    doc->SetNetMapMediator(nullptr);
    doc->SetWndTitle();
    EXPECT_EQ(doc->GetTitle(), "");
    doc->SetNetMapMediator(host);
}

TEST_F(MapDocumentTest, EachFailedOpenShowsItsMessageAndLeavesNothing) {
    const std::string root = MakeWorkFolder();
    const std::string good = work + "/good.vexa";
    ZipFolder(root, good, vexa::zip::HeaderForm::Standard, CPackagePassword::Get());
    // The content is the same as in the good package; only the password differs, so the failure
    // comes from that.
    ZipFolder(root, work + "/locked.vexa", vexa::zip::HeaderForm::Standard, "not the package password");
    {
        const std::string bytes = vexa::test::ReadFile(good);
        // A zip file keeps its directory at the end, so cutting the last third takes it away: of
        // 900 bytes the first 600 remain.
        vexa::test::WriteFile(work + "/truncated.vexa", bytes.substr(0, bytes.size() * 2 / 3));
    }
    {
        vexa::zip::ZipWriter zip;
        ASSERT_TRUE(zip.Create(work + "/escape.vexa"));
        zip.SetPassword(CPackagePassword::Get());
        const std::string page = vexa::test::ReadFile(root + "/VexaMaps/a-first.vexa");
        // A proper page goes in beside the entry that climbs out of the folder, to show that one
        // bad name fails the whole open rather than being skipped.
        ASSERT_TRUE(zip.AddData("VexaMaps/a.vexa", page.data(), page.size()));
        ASSERT_TRUE(zip.AddData("../outside.vexa", page.data(), page.size()));
        ASSERT_TRUE(zip.Close());
    }
    const std::string broken = work + "/broken";
    // This package unpacks well and its one page fails to load, so the failure comes later than in
    // the cases before and has another message.
    vexa::test::WriteFile(broken + "/VexaMaps/x.vexa", "<not a page");
    ZipFolder(broken, work + "/broken.vexa", vexa::zip::HeaderForm::Standard, CPackagePassword::Get());
    const std::string empty = work + "/empty";
    // A package without any page file also fails to open, but with no message box.
    vexa::test::WriteFile(empty + "/VexaMaps/readme.txt", "no pages here");
    ZipFolder(empty, work + "/empty.vexa", vexa::zip::HeaderForm::Standard, CPackagePassword::Get());

    struct Case {
        std::string path;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {work + "/missing.vexa", {work + "/missing.vexa was not found."}},
        {work + "/locked.vexa", {"The system failed to open locked.vexa."}},
        {work + "/truncated.vexa", {"The system failed to open truncated.vexa."}},
        {work + "/escape.vexa", {"The system failed to open escape.vexa."}},
        {work + "/broken.vexa", {kAllPagesFailed}},
        {work + "/empty.vexa", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        services->messageBox.asked.clear();
        // One OK is queued for each expected box, so the number of answers matches the number of
        // messages.
        services->messageBox.answers.assign(c.boxes.size(), vexa::ui::IDOK);
        EXPECT_EQ(Open(c.path), nullptr);
        EXPECT_EQ(BoxTexts(), c.boxes);
        for (const auto& box : services->messageBox.asked)
            EXPECT_NE(box.Icon(), 0u) << "every failure box carries an icon";
        // The check runs after every case, so a failure late in the open must also take away the
        // folder that was already unpacked.
        ExpectNothingLeft();
    }
    EXPECT_FALSE(fs::exists(tmp + "/../outside.vexa"));
    EXPECT_EQ(services->messageBox.asked.size(), 0u);
}

// Names as other zip tools store them: "./" in front (with an entry for "./" itself), or one name twice,
// the later entry taking the place of the earlier as it does when unpacked over a folder.
TEST_F(MapDocumentTest, PackagesWithDotOrRepeatedEntryNamesShowTheirPages) {
    const std::string root = MakeWorkFolder();
    // The two pages were written with different ids, so their bytes differ and tell which entry
    // ended up on disk.
    const std::string first = vexa::test::ReadFile(root + "/VexaMaps/a-first.vexa");
    const std::string second = vexa::test::ReadFile(root + "/VexaMaps/b-second.vexa");
    struct Entry {
        const char* name;
        const std::string* page; // null for a folder entry
    };
    struct Case {
        const char* package;
        std::vector<Entry> entries;
        std::string page;           // the one page shown
        // This points at one of the two strings read above, which must outlive the cases.
        const std::string* content; // what its file holds
    };
    const Case cases[] = {
        {"dot.vexa",
         {{"./", nullptr}, {"./VexaMaps/", nullptr}, {"./VexaMaps/a-first.vexa", &first}},
         "a-first",
         &first},
        {"twice.vexa", {{"VexaMaps/p.vexa", &first}, {"VexaMaps/p.vexa", &second}}, "p", &second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        const std::string package = work + "/" + c.package;
        {
            vexa::zip::ZipWriter zip;
            ASSERT_TRUE(zip.Create(package));
            zip.SetPassword(CPackagePassword::Get());
            // An entry without a page is stored as a folder, which is how "./" and "./VexaMaps/"
            // get entries of their own.
            for (const Entry& e : c.entries)
                ASSERT_TRUE(e.page ? zip.AddData(e.name, e.page->data(), e.page->size())
                                   : zip.AddDirectory(e.name));
            ASSERT_TRUE(zip.Close());
        }
        ASSERT_NE(Open(package), nullptr);
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(PageNames(*Host()), std::vector<std::string>{c.page});
        ASSERT_EQ(Host()->loadedFiles.size(), 1u);
        // For the repeated name the page list alone would look right with either entry; only the
        // bytes show that the later one won.
        EXPECT_EQ(vexa::test::ReadFile(Host()->loadedFiles[0]), *c.content);
        Doc()->OnCloseDocument();
        ExpectNothingLeft();
    }
}

TEST_F(MapDocumentTest, ClosingRemovesTheFolderThenEmptiesNothingMoreAndDetaches) {
    const std::string root = MakeWorkFolder();
    ZipFolder(root, work + "/Close.vexa", vexa::zip::HeaderForm::Standard, CPackagePassword::Get());
    ASSERT_NE(Open(work + "/Close.vexa"), nullptr);
    // The host is kept in a local because it is read after the close, when the document can no
    // longer be asked for it.
    PageTabHost* host = Host();
    TestMapDoc* doc = Doc();
    // Every page is set monitoring, so the close meets pages that are still at work.
    for (size_t i = 0; i < host->PageCount(); ++i)
        host->Page(i)->SetMonitoring(true);
    std::string folder = doc->GetUnZipPath();
    // The trailing slash is dropped so that the path names the folder itself and /link can be
    // added to it.
    folder.pop_back();
    // The host looks at this folder at the moment it is detached, which is how the order of the
    // closing steps becomes visible.
    host->watchFolder = folder;
    ASSERT_TRUE(fs::is_directory(folder));

    // A link inside the working folder is removed, not followed.
    const std::string outside = work + "/keep";
    vexa::test::WriteFile(outside + "/precious.txt", "x");
    fs::create_directory_symlink(outside, folder + "/link");

    doc->OnCloseDocument();
    // The single event shows that the folder was removed and the pages emptied before the document
    // let go of its host.
    EXPECT_EQ(host->events, std::vector<std::string>{"detach: folder gone, pages emptied"});
    EXPECT_TRUE(tpl->GetDocuments().empty());
    EXPECT_FALSE(fs::exists(folder));
    // The file behind the link must survive: a removal that followed the link would have deleted
    // it.
    EXPECT_TRUE(fs::exists(outside + "/precious.txt"));
}

// Saving writes the modified pages and packs the working folder into the chosen package; a package that
// cannot be written is reported, the document stays modified and keeps its old package path.
TEST_F(MapDocumentTest, SavingWritesThePackageOrSaysNothingWasWritten) {
    const std::string root = MakeWorkFolder();
    ZipFolder(root, work + "/Save.vexa", vexa::zip::HeaderForm::Standard, CPackagePassword::Get());
    ASSERT_NE(Open(work + "/Save.vexa"), nullptr);
    TestMapDoc* doc = Doc();
    PageTabHost* host = Host();
    host->saveResult = false; // the host's answer is not what decides
    CNetMap* page = host->Page(0);
    // An unusual size marks this page, so reading it back from the saved package proves that the
    // change was written and not just the old file packed.
    page->SetNetMapSize({1234, 567});
    page->SetModified(true);
    auto choose = [this](const std::string& path) {
        vexa::ui::FileDialogResult chosen;
        chosen.code = vexa::ui::IDOK;
        chosen.paths = {path};
        services->fileDialog.answers.push_back(chosen);
    };

    choose(work + "/Saved.VEXA");
    EXPECT_TRUE(doc->SaveAs());
    EXPECT_FALSE(doc->IsModified());
    // Both flags must be cleared: the document's answer and that of the page which was changed.
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(doc->GetZipPath(), work + "/Saved.VEXA") << "a .vexa name in capitals stays as chosen";
    CMapPath saved;
    // The saved package is unpacked into a folder of its own, so it can be compared with the
    // working folder file by file.
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa((work + "/Saved.VEXA").c_str(), saved, true, false, nullptr, false));
    std::string folder = doc->GetUnZipPath();
    EXPECT_EQ(vexa::test::Snapshot(saved.GetUnZipPath()), vexa::test::Snapshot(folder));
    CNetMap reread;
    // The page is read again by the file name it has in the working folder, as packing keeps
    // names.
    reread.SetFullName(saved.GetUnZipPath() + "VexaMaps/" +
                       fs::path(page->GetFullName()).filename().string());
    ASSERT_TRUE(reread.LoadHead());
    EXPECT_EQ(reread.GetNetMapSize().cx, 1234);
    EXPECT_TRUE(services->messageBox.asked.empty());

    // A folder where the package should go: nothing written, and the document says so and stays modified.
    fs::create_directories(work + "/Blocked.vexa/inside");
    // The base class is called by name to set the document's own flag; the plain call would hand
    // the flag on to the active page.
    doc->vexa::ui::CDocument::SetModifiedFlag(true);
    choose(work + "/Blocked.vexa");
    services->messageBox.answers.push_back(vexa::ui::IDOK);
    EXPECT_FALSE(doc->Save());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The system failed to save the Vexa file."});
    EXPECT_TRUE(doc->IsModified());
    // Both paths still name the last good package, so the failed target is not taken over.
    EXPECT_EQ(doc->GetZipPath(), work + "/Saved.VEXA");
    EXPECT_EQ(doc->GetPathName(), work + "/Saved.VEXA");
    EXPECT_TRUE(fs::is_directory(work + "/Blocked.vexa/inside"));

    // A cancelled dialog saves nothing.
    host->events.clear();
    // A result left at its defaults stands for a dialog that was cancelled.
    services->fileDialog.answers.push_back({});
    EXPECT_FALSE(doc->Save());
    EXPECT_TRUE(host->events.empty());
    // After one good, one failed and one cancelled save, no half-written temporary file may remain
    // beside the packages.
    for (const auto& e : fs::directory_iterator(work))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(MapDocumentTest, NewDocumentFailsWithoutAWorkingFolder) {
    // This document is made directly and nothing has been opened in it, so it has no working
    // folder to start from.
    TestMapDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
}

} // namespace
} // namespace viewer_test
