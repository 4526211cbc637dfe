// The note editor's links: data-link decoding, the click that hands a data link to the main window, what a
// non-data link may open, the insert-hyperlink dialog, and links surviving a save.
#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/notes/data_link.h"
#include "mapviewer/notes/dlg_insert_url.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/linked_data_info.h"
#include "mapviewer/notes/note_link_opener.h"
#include "platform/os/process.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <QTextEdit>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace vexa::ui;

namespace {

// Runs a real note page with its editor in a host window and records what leaves it. A data link
// travels as a WM_SHOW_LINKED_DATA message to mainWnd and ends up in sent. A file given to a
// program passes through the process starter and ends up in started. Web addresses, message boxes,
// menus and dialogs go to the services of the base fixture, whose answers are queued before the
// action that needs them. Opening runs in workers, so a test waits for RunningWorkers() to reach 0
// before it reads the results.
class NoteLinkTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGraphics();
        root = vexa::test::TempPath("notelink");
        fs::remove_all(root);
        fs::create_directories(root + "/work/VexaMaps");
        map.SetFullName(root + "/work/VexaMaps/Core.vexa");
        // Built from the same map name the page gets, so it can be compared with decoded folders.
        // Cases append a folder name to it directly, with no separator in between.
        dataRoot = CVexaFileSystem(map.GetFullName(), false).GetMapDataFolder(true);
        app = std::make_unique<CWinApp>("Vexa Reader");
        ASSERT_TRUE(mainWnd.Create(nullptr, CRect(0, 0, 100, 100), 0, 0));
        // The record is copied out of the message, so sent stays usable after the sender's own
        // record is gone. A message with a different payload leaves sent unchanged, and a size
        // check would then fail.
        mainWnd.OnMessage(WM_SHOW_LINKED_DATA, [this](Message& m) -> LRESULT {
            if (const auto* info = m.Payload<LinkedDataInfo>())
                sent.push_back(*info);
            return 0;
        });
        // A plain pointer to a member of the fixture. TearDown clears it before the application
        // object goes.
        app->m_pMainWnd = &mainWnd;
        ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 600, 300), 0, 0));
        page.SetNetMap(&map);
        ASSERT_TRUE(page.CreateChild(&host));
        page.MoveWindow(CRect(0, 0, 600, 300));
        // Stands in for real process creation: it notes the argument list and reports success, so
        // no program runs during these tests. It captures the fixture, which is why TearDown has
        // to replace it.
        vexa::os::SetProcessStarter([this](const vexa::os::ProcessStart& s) {
            started.push_back(s.argv);
            return true;
        });
    }
    void TearDown() override {
        // A worker may still call the starter, which points into this fixture, so the workers must
        // be done before the starter is replaced.
        ASSERT_TRUE(vexa::ui::testing::PumpUntil([] { return NoteLinkOpener::RunningWorkers() == 0; }));
        // A finished worker may have left its result in the event queue. Pumping here delivers it
        // while the editor and the scripted services still exist.
        vexa::ui::testing::PumpEvents();
        vexa::os::SetProcessStarter({});
        app->m_pMainWnd = nullptr;
        app.reset();
        UiTest::TearDown();
    }
    CHyperLinkEdit& Editor() { return page.GetEditor(); }
    // A point inside the character's cell, in the editor's viewport.
    CPoint At(int32_t index) {
        // PosFromChar gives a corner of the cell; the offset moves the point inside it, so a click
        // does not fall on the border with the neighbouring character.
        const CPoint p = Editor().PosFromChar(index);
        return CPoint(p.x + 2, p.y + 5);
    }

    std::string root, dataRoot;
    CNetMap map;
    std::unique_ptr<CWinApp> app;
    CWnd mainWnd, host;
    CDlgMapNoteNew page;
    std::vector<LinkedDataInfo> sent;
    // One argument list for each start, with the program at index 0.
    std::vector<std::vector<std::string>> started;
};

TEST_F(NoteLinkTest, DataLinksDecodeByTheirForm) {
    // The long form starts with MapFolder and two backslashes, then a folder, and optionally a
    // device, a keyword and a command. The short form starts with the two backslashes and needs
    // exactly folder, device and keyword: two parts or four give no link. Blanks around parts are
    // trimmed, keywords ignore case, and a part after CONFIGFILE is ignored.
    const struct {
        const char* text;
        // 0 is a configuration file, 1 a routing table, 2 a show command, and -1 no data link. A
        // long link that stops at the folder or the device also gets 2.
        int kind;
        const char* folder; // under the page's data folder; null: empty
        const char* device;
        // The last opening parenthesis splits command from time, so "show ip((x))" gives "show
        // ip(" and "x". A parenthesis at the very start splits nothing: "(only one)" is all
        // command and the time stays empty.
        const char* command;
        const char* time;
    } cases[] = {
        {R"(MapFolder\\Core\R1\ShowCommand\show version(2012-01-01 10:00:00))", 2, "Core", "R1",
         "show version", "2012-01-01 10:00:00"},
        {R"(MapFolder\\Core\R1)", 2, "Core", "R1", "", ""},
        {R"(MapFolder\\Core)", 2, "Core", "", "", ""},
        {R"(MapFolder\\Core\R1\routingtable)", 1, "Core", "R1", "", ""},
        {R"(MapFolder\\Core\R1\ShowCommand)", 2, "Core", "R1", "", ""},
        {R"(MapFolder\\Core\R1\ShowCommand\(only one))", 2, "Core", "R1", "(only one)", ""},
        {R"(MapFolder\\Core\R1\ShowCommand\show ip((x)))", 2, "Core", "R1", "show ip(", "x"},
        {R"(MapFolder\\ Core \ R1 \ CONFIGFILE \ ignored)", 0, "Core", "R1", "", ""},
        {R"(\\Core\R1\ConfigFile)", 0, "Core", "R1", "", ""},
        {R"(\\Core\R1\ShowCommand)", 2, "Core", "R1", "", ""},
        {R"(\\Core\R1)", -1, nullptr, "", "", ""},
        {R"(\\a\b\c\d)", -1, nullptr, "", "", ""},
        {R"(MapFolder\\Core\R1\Other)", -1, nullptr, "", "", ""},
        {R"(MapFolder\Core\R1)", -1, nullptr, "", "", ""},
        {R"(MapFolder\\)", -1, nullptr, "", "", ""},
        {"MapFolder", -1, nullptr, "", "", ""},
        {"http://www.example.com/", -1, nullptr, "", "", ""},
    };
    for (const auto& c : cases) {
        // A fresh record for each row, so a rejected link cannot pass or fail on values left by
        // the row before it.
        LinkedDataInfo info;
        ParseDataLink(c.text, &page, info);
        EXPECT_EQ(info.linkKind, c.kind) << c.text;
        // A null folder expects an entirely empty path, not the bare data folder.
        EXPECT_EQ(info.dataFolder, c.folder ? dataRoot + c.folder : "") << c.text;
        EXPECT_EQ(info.device, c.device) << c.text;
        EXPECT_EQ(info.showCommand, c.command) << c.text;
        EXPECT_EQ(info.execTime, c.time) << c.text;
    }
}

// Folder and device parts never leave the data folder: they are taken in file-name form.
TEST_F(NoteLinkTest, DataLinkPartsStayInsideTheDataFolder) {
    LinkedDataInfo info;
    // Only backslashes separate parts here, so "a/b:c" reaches the device as one part. The folder
    // ".." is converted too, and therefore does not climb to the parent.
    ParseDataLink(R"(MapFolder\\..\a/b:c)", &page, info);
    EXPECT_EQ(info.linkKind, 2);
    EXPECT_EQ(info.dataFolder, dataRoot + Pathname::transToFileName(".."));
    // The next check uses the same conversion on both sides and would hold even if that conversion
    // kept the slash. This one pins down that the slash is really gone.
    EXPECT_EQ(info.device.find('/'), std::string::npos);
    EXPECT_EQ(info.device, Pathname::transToFileName("a/b:c"));
}

TEST_F(NoteLinkTest, TheOwnerDecidesWhereTheFolderIs) {
    // One record serves all three calls, so the second must overwrite the -1 left by the first.
    // The kind follows from the text as soon as there is an owner; the folder also needs the owner
    // to be a note page.
    LinkedDataInfo info;
    ParseDataLink(R"(MapFolder\\Core\R1)", nullptr, info);
    EXPECT_EQ(info.linkKind, -1) << "no owner, no data link";
    ParseDataLink(R"(MapFolder\\Core\R1)", &host, info);
    EXPECT_EQ(info.linkKind, 2);
    EXPECT_EQ(info.dataFolder, "") << "an owner that is no note page gives no folder";
    ParseDataLink(R"(MapFolder\\.\R1)", &page, info);
    EXPECT_EQ(info.dataFolder, "") << "the current dataset's folder, empty here";
}

// A left press on a data link sends its record to the main window; a right press on it does nothing but
// show the note menu.
TEST_F(NoteLinkTest, DataLinkClickReachesTheMainWindow) {
    // InsertHyperlink puts a space behind the anchor. "R1 version" takes indexes 0 to 9 and the
    // space is index 10, the last character, which the final click of this test aims at.
    Editor().InsertHyperlink("R1 version",
                             R"(MapFolder\\Core\R1\ShowCommand\show version(2012-01-01 10:00:00))");
    EXPECT_EQ(Editor().GetWindowText(), "R1 version ");

    // Queued before the press because the menu takes its answer while it is being shown. The 0
    // chooses no command.
    services->popupMenu.answers.push_back(0);
    vexa::ui::testing::InputScript(Editor().Editor()->viewport())
        .RightPress(At(2))
        .Release(At(2), Qt::RightButton)
        .Run();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(services->popupMenu.asked.size(), 1u);
    // A data link must not reach the opener for ordinary links either, so neither a URL nor a
    // process may appear.
    EXPECT_TRUE(services->urlOpen.opened.empty());
    EXPECT_TRUE(started.empty());

    vexa::ui::testing::InputScript(Editor().Editor()->viewport()).Click(At(2)).Run();
    // An assertion rather than an expectation, since the lines below index sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].linkKind, 2);
    EXPECT_EQ(sent[0].device, "R1");
    EXPECT_EQ(sent[0].showCommand, "show version");
    EXPECT_EQ(sent[0].execTime, "2012-01-01 10:00:00");
    EXPECT_EQ(sent[0].dataFolder, dataRoot + "Core");

    vexa::ui::testing::InputScript(Editor().Editor()->viewport())
        .Click(At(Editor().GetTextLength() - 1))
        .Run();
    EXPECT_EQ(sent.size(), 1u) << "the space after the link is no link";
}

// Braces and backslashes in anchor and target go through the file and back.
TEST_F(NoteLinkTest, LinksWithBracesSurviveSaveAndReload) {
    // Braces delimit groups in RTF and a backslash starts a control word. Written without
    // escaping, the unbalanced braces of this anchor would close or open groups and damage the
    // rest of the note.
    const std::string anchor = R"(a{b}c\d} {)";
    const std::string url = R"(\\Core\R{1}\ConfigFile)";
    Editor().SetWindowText("before ");
    // "before " is 7 characters long, so the caret goes to its end. The link is inserted there,
    // and "after" then follows the space that InsertHyperlink adds.
    Editor().SetSel(7, 7);
    Editor().InsertHyperlink(anchor, url);
    Editor().ReplaceSel("after");
    const std::string file = root + "/note.rtf";
    ASSERT_TRUE(Editor().OpenNoteFile(file) == false); // nothing there yet; the path is remembered
    ASSERT_TRUE(Editor().SaveNoteFile());

    // A second page reads the file, so what is checked comes from disk and not from the state of
    // the first editor.
    CDlgMapNoteNew again;
    again.SetNetMap(&map);
    ASSERT_TRUE(again.CreateChild(&host));
    ASSERT_TRUE(again.GetEditor().OpenNoteFile(file));
    EXPECT_EQ(again.GetEditor().GetWindowText(), "before " + anchor + " after");
    CHARRANGE range;
    std::string target;
    ASSERT_TRUE(again.GetEditor().LinkAt(8, range, target));
    EXPECT_EQ(target, url);
    // cpMax is exclusive. The anchor has 10 characters and starts at 7, so the range is 7 to 17,
    // and index 17 is already the space.
    EXPECT_EQ(range.cpMin, 7);
    EXPECT_EQ(range.cpMax, 7 + static_cast<int32_t>(anchor.size()));
    EXPECT_FALSE(again.GetEditor().LinkAt(range.cpMax, range, target)) << "the space after it";
}

TEST_F(NoteLinkTest, AFailedSaveKeepsTheOldNote) {
    // SaveNoteFile takes no path: it writes to the one given to the last OpenNoteFile, and there
    // has been none so far.
    EXPECT_FALSE(Editor().SaveNoteFile()) << "no path yet";
    const std::string folder = root + "/locked";
    const std::string file = vexa::test::Touch(folder + "/kept.rtf", "{\\rtf1 old}");
    ASSERT_TRUE(Editor().OpenNoteFile(file));
    EXPECT_EQ(Editor().GetWindowText(), "old");
    Editor().SetWindowText("new");
    ::chmod(folder.c_str(), 0555);
    // Mode 0555 on a folder forbids new entries in it but not writing into a file that already
    // exists. The refusal expected below therefore holds only while saving needs to create
    // something in the folder; overwriting the note in place would succeed and could lose the old
    // text.
    const bool canWrite = ::access(folder.c_str(), W_OK) == 0; // a privileged user writes anyway
    if (!canWrite) {
        EXPECT_FALSE(Editor().SaveNoteFile());
        EXPECT_EQ(vexa::test::ReadFile(file), "{\\rtf1 old}");
    }
    ::chmod(folder.c_str(), 0755);
    // The same editor saves once the folder is writable again, so a failed attempt must leave both
    // its text and its path in place.
    ASSERT_TRUE(Editor().SaveNoteFile());
    EXPECT_NE(vexa::test::ReadFile(file).find("new"), std::string::npos);
}

TEST_F(NoteLinkTest, InsertDialogNormalisesTheUrl) {
    const struct {
        const char* url;
        const char* anchor;
        const char* linkText; // what the editor shows
        const char* target;   // the link's target; null: the dialog stays open
    } cases[] = {
        {"www.example.com", "ex", "ex", "http://www.example.com"},
        {"WWWxexample", "ex", "ex", "http://WWWxexample"},
        {"FTP://host/x", "", "FTP://host/x", "FTP://host/x"},
        {"  https://a.b/c  ", "a", "a", "https://a.b/c"},
        {"   ", "blank", "blank", ""},
        // Text outside ASCII in either field stays what was typed.
        {"file:///srv/r\xC3\xA9seau/\xE7\xBD\x91.txt",
         "Caf\xC3\xA9 \xE7\xBD\x91\xE7\xBB\x9C \xF0\x9F\x98\x80",
         "Caf\xC3\xA9 \xE7\xBD\x91\xE7\xBB\x9C \xF0\x9F\x98\x80",
         "file:///srv/r\xC3\xA9seau/\xE7\xBD\x91.txt"},
        {"", "x", "", nullptr},
    };
    for (const auto& c : cases) {
        Editor().SetWindowText("");
        services->messageBox.asked.clear();
        if (!c.target)
            services->messageBox.answers.push_back(IDOK);
        // The script holds a reference to the row, which is fine because SendMessage runs the
        // dialog to its end within this iteration. OK is pressed once, so in the row without a URL
        // the dialog ends with nothing inserted.
        services->dialogs.scripts.push_back([&c](CDialog& d) {
            d.SetDlgItemText(CDlgInsertUrl::IDC_URL, c.url);
            d.SetDlgItemText(CDlgInsertUrl::IDC_ANCHOR, c.anchor);
            d.PressButton(IDOK);
        });
        page.SendMessage(WM_COMMAND, CDlgMapNoteNew::ID_NOTE_INSERT_HYPERLINK);
        if (!c.target) {
            ASSERT_EQ(services->messageBox.asked.size(), 1u) << c.url;
            EXPECT_EQ(services->messageBox.asked[0].text, "Please enter the URL for the HYPERLINK.");
            EXPECT_EQ(Editor().GetWindowText(), "");
            continue;
        }
        EXPECT_TRUE(services->messageBox.asked.empty()) << c.url;
        EXPECT_EQ(Editor().GetWindowText(), std::string(c.linkText) + " ") << c.url;
        CHARRANGE range;
        std::string target;
        const bool link = Editor().LinkAt(0, range, target);
        // An empty target means text without a link, so LinkAt must find nothing at index 0
        // although the anchor is there.
        EXPECT_EQ(link, std::string(c.target) != "") << c.url;
        if (link) {
            EXPECT_EQ(target, c.target) << c.url;
        }
    }
}

// What a link that is no data link may open, with the questions it asks and the refusals it shows.
TEST_F(NoteLinkTest, NonDataLinksOpenOnlyWhatIsSafe) {
    const std::string work = root + "/work";
    // The file exists, so its refusal comes from where it lies and not from its absence.
    const std::string outside = vexa::test::Touch(root + "/outside.txt");
    const std::string doc = vexa::test::Touch(work + "/Dosc/readme.txt");
    const std::string tool = vexa::test::Touch(work + "/Dosc/tool.sh");
    ::chmod(tool.c_str(), 0755);
    // Gets no execute bit, unlike the tool above, so its refusal cannot rest on file permissions.
    const std::string launcher = vexa::test::Touch(work + "/Dosc/run.desktop");
    const std::string netFile = vexa::test::Touch(work + "/Dosc/route.NET");
    fs::create_symlink(outside, work + "/Dosc/escape.txt");
    // Programs without an execute bit, under names of documents: their content gives them away.
    const std::string elf = work + "/Dosc/manual.pdf";
    fs::copy_file("/bin/true", elf);
    // copy_file also copies the permissions of the source. They are replaced by read and write for
    // the owner, which leaves the content as the only sign of a program.
    fs::permissions(elf, fs::perms::owner_read | fs::perms::owner_write);
    const std::string script = vexa::test::Touch(work + "/Dosc/notes.txt", "#!/bin/sh\nrm -rf ~\n");
    const std::string page = vexa::test::Touch(work + "/Dosc/page.txt", "<html><script>x()</script></html>");
    // The opener passes on the resolved path. The temporary folder may itself lie behind a
    // symbolic link, so the expectation is resolved as well.
    const std::string url = "file://" + fs::canonical(doc).string();
    // File paths are judged after resolving: "/Dosc/../../outside.txt" under root/work becomes
    // root/outside.txt, and the link escape.txt leads to the same file, so both are refused.
    // Backslashes count as separators, so both spellings of readme.txt open the same URL. A .NET
    // file goes to the plain text editor instead of the URL opener.
    const struct {
        std::string text;
        int confirm; // 0: no question; else the answer
        std::string opened;
        bool process;
        bool refused;
    } cases[] = {
        {"http://www.example.com/a?b=1", 0, "http://www.example.com/a?b=1", false, false},
        {"www.example.com", 0, "http://www.example.com", false, false},
        {"mailto:me@example.com", 0, "mailto:me@example.com", false, false},
        {"ftp://files.example.com/x", 0, "", false, true},
        {"RTSP://media.example.com", 0, "", false, true},
        {doc, IDYES, url, false, false},
        {work + "\\Dosc\\readme.txt", IDYES, url, false, false},
        {doc, IDNO, "", false, false},
        {netFile, IDYES, "", true, false},
        {outside, 0, "", false, true},
        {work + "/Dosc/../../outside.txt", 0, "", false, true},
        {work + "/Dosc/escape.txt", 0, "", false, true},
        {tool, 0, "", false, true},
        {launcher, 0, "", false, true},
        {elf, 0, "", false, true},
        {script, 0, "", false, true},
        {page, 0, "", false, true},
        {work + "/Dosc/none.txt", 0, "", false, true},
        {"javascript:alert(1)", 0, "", false, true},
    };
    for (const auto& c : cases) {
        services->messageBox.asked.clear();
        services->urlOpen.opened.clear();
        started.clear();
        // A refused row queues no answer to a question, because the refusal has to come before the
        // user is asked anything.
        if (c.confirm)
            services->messageBox.answers.push_back(c.confirm);
        if (c.refused)
            services->messageBox.answers.push_back(IDOK);
        NoteLinkOpener::Open(c.text, work, &Editor());
        // Open returns before its worker is done. First the worker has to finish, then the pump
        // below delivers what it sent back; checking earlier could miss an opening or a refusal
        // box.
        ASSERT_TRUE(vexa::ui::testing::PumpUntil([] { return NoteLinkOpener::RunningWorkers() == 0; }));
        vexa::ui::testing::PumpEvents();
        EXPECT_EQ(services->urlOpen.opened,
                  c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
            << c.text;
        EXPECT_EQ(!started.empty(), c.process) << c.text;
        if (c.process && !started.empty()) {
            EXPECT_EQ(started[0], (std::vector<std::string>{NoteLinkOpener::PlainTextEditor(),
                                                            fs::canonical(netFile).string()}));
        }
        // The question is a Yes/No box, a refusal a plain one.
        std::vector<uint32_t> boxes, expected;
        if (c.confirm)
            expected.push_back(MB_YESNO);
        if (c.refused)
            expected.push_back(MB_OK);
        for (const auto& box : services->messageBox.asked) {
            boxes.push_back(box.Buttons());
            EXPECT_EQ(box.caption, "Vexa Reader") << c.text;
        }
        // Compares the whole sequence, so a box too many fails the row just as a missing one does.
        EXPECT_EQ(boxes, expected) << c.text;
    }
}

// A document link names a file of the working folder; the worker's failure comes back as a box.
TEST_F(NoteLinkTest, FailedOpeningIsReportedBackOnTheMainThread) {
    const std::string netFile = vexa::test::Touch(root + "/work/Dosc/r.net");
    // Takes the place of the fixture's starter and reports failure. TearDown resets it, so other
    // tests are not affected.
    vexa::os::SetProcessStarter([](const vexa::os::ProcessStart&) { return false; });
    // Yes answers the question before opening; OK closes the box that reports the failure.
    services->messageBox.answers = {IDYES, IDOK};
    NoteLinkOpener::Open(netFile, root + "/work", &Editor());
    // Waits for the second box and not for the worker count, since the worker can be finished
    // before its message has been shown.
    ASSERT_TRUE(vexa::ui::testing::PumpUntil([this] { return services->messageBox.asked.size() == 2; }));
    EXPECT_EQ(services->messageBox.asked[1].caption, "Vexa Reader");
    EXPECT_NE(services->messageBox.asked[1].text.find("r.net"), std::string::npos);
}

TEST_F(NoteLinkTest, WebAddressPattern) {
    // The scheme is optional and ignores case, and a port or a user name in front of the host is
    // accepted. An unlisted scheme such as gopher, a blank inside the host, or a scheme with
    // nothing after it gives false.
    const struct {
        const char* text;
        bool web;
    } cases[] = {
        {"http://example.com", true}, {"example.com", true},           {"HTTPS://EXAMPLE.COM/A/B/", true},
        {"10.1.2.3:8080/x", true},    {"user@mail.example.org", true}, {"mms://a.bc", true},
        {"http://", false},           {"/etc/passwd", false},          {"C:\\x.txt", false},
        {"http://a b.com", false},    {"gopher://example.com", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoteLinkOpener::IsWebAddress(c.text), c.web) << c.text;
    EXPECT_FALSE(NoteLinkOpener::IsWebAddress("http://" + std::string(100000, 'a') + ".com"));
}

} // namespace
