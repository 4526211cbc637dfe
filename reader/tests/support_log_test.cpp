// The technical support archive: what it holds, the checker, the failures it reports, and the frame's
// command around it.

#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/wnd/messages.h"
#include "platform/zip/zip_reader.h"
#include "reader/frame/main_frame.h"
#include "reader/frame/support_log.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace reader_test {
namespace {

using SupportLogTest = ReaderTest;

// Names come in the order the archive stores them, unsorted, so comparing the list checks the
// order too. An archive that cannot be opened gives an empty list.
std::vector<std::string> EntryNames(const std::string& archive) {
    vexa::zip::ZipReader zip;
    std::vector<std::string> names;
    if (!zip.Open(archive))
        return names;
    for (size_t i = 0; i < zip.GetCount(); ++i)
        names.push_back(zip.GetEntry(i).name);
    return names;
}

// One marker stands for an unreadable archive, an absent entry and a failed extraction, which
// keeps all three apart from an entry that is there but empty. The checks run left to right, so
// extraction never gets a negative index.
std::string EntryText(const std::string& archive, const std::string& name) {
    vexa::zip::ZipReader zip;
    std::vector<std::uint8_t> data;
    if (!zip.Open(archive) || zip.FindEntry(name) < 0 || !zip.ExtractToMemory(zip.FindEntry(name), data))
        return "<missing>";
    return std::string(data.begin(), data.end());
}

void WriteChecker(const std::string& bin, const std::string& body) {
    fs::create_directories(bin);
    vexa::test::WriteFile(bin + "/OrvantChecker", "#!/bin/sh\n" + body + "\n");
    // The script needs the execute permission to be started as a program, and writing a file does
    // not normally grant it.
    fs::permissions(bin + "/OrvantChecker", fs::perms::owner_all);
}

TEST_F(SupportLogTest, ArchiveHoldsTheLogFolderUnderTheChosenNameWithoutLinks) {
    const std::string logs = work + "/log";
    fs::create_directories(logs + "/sub/deeper");
    vexa::test::WriteFile(logs + "/b.log", "second");
    // Written after b.log although it is expected first, so the archive's order cannot simply be
    // the order of creation.
    vexa::test::WriteFile(logs + "/a.log", "first");
    vexa::test::WriteFile(logs + "/sub/c.log", "third");
    vexa::test::WriteFile(work + "/outside.txt", "not for the archive");
    fs::create_symlink(work + "/outside.txt", logs + "/link.txt");
    // This link points at the folder that contains the log folder itself; following it would walk
    // round in circles.
    fs::create_directory_symlink(work, logs + "/loop");
    const std::string target = work + "/Support.zip";
    // An existing file under the chosen name has to be replaced, not added to or refused.
    vexa::test::WriteFile(target, "an older archive");

    // The first folder does not exist, so there is no checker to run, and that must not count as a
    // checker failure.
    const vexa::reader::SupportLogResult result =
        vexa::reader::MakeSupportLogArchive(work + "/no-bin", logs, target);
    EXPECT_TRUE(result.archived) << result.error;
    EXPECT_FALSE(result.checkerFailed);
    // The top folder is the target's name without its extension. Folders have entries of their own
    // ending in a slash, ahead of their contents, so even the empty "deeper" is kept.
    EXPECT_EQ(EntryNames(target), (std::vector<std::string>{"Support/a.log", "Support/b.log", "Support/sub/",
                                                            "Support/sub/c.log", "Support/sub/deeper/"}));
    EXPECT_EQ(EntryText(target, "Support/sub/c.log"), "third");
    // The private temporary folder is gone, and nothing was left beside the target.
    EXPECT_TRUE(TempFolders().empty());
    std::vector<std::string> besides;
    for (const auto& e : fs::directory_iterator(work))
        besides.push_back(e.path().filename().string());
    // Directory iteration has no defined order. The sort compares bytes, which puts the capital S
    // of "Support.zip" before "log".
    std::sort(besides.begin(), besides.end());
    EXPECT_EQ(besides, (std::vector<std::string>{"Support.zip", "log", "outside.txt"}));
}

TEST_F(SupportLogTest, CheckerRunsOnlyWhenPresentAndItsFailureIsReported) {
    struct Case {
        const char* name;
        std::string checker; // empty: none
        bool failed;
        std::string logText;
    };
    // The script prints its argument count, so "args:0" shows that the checker is started without
    // arguments. The failing one exits with 3 after some output, and that output must still reach
    // the archive.
    const Case cases[] = {
        {"no checker", "", false, "<missing>"},
        {"checker succeeds", "echo checked; echo \"args:$#\"", false, "checked\nargs:0\n"},
        {"checker fails", "echo partial; exit 3", true, "partial\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names contain spaces and become folder names, so the checker's own path has a
        // space in it and must not be split when it is started.
        const std::string root = work + "/" + c.name;
        if (!c.checker.empty())
            WriteChecker(root + "/bin", c.checker);
        const std::string target = work + "/" + c.name + ".zip";
        // The log folder does not exist yet: the checker's output makes it.
        const auto result = vexa::reader::MakeSupportLogArchive(root + "/bin", root + "/log", target);
        EXPECT_TRUE(result.archived) << result.error;
        EXPECT_EQ(result.checkerFailed, c.failed);
        EXPECT_EQ(EntryText(target, std::string(c.name) + "/OrvantChecker.log"), c.logText);
    }
}

TEST_F(SupportLogTest, TargetThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    const std::string logs = work + "/log";
    fs::create_directories(logs);
    vexa::test::WriteFile(logs + "/a.log", "first");
    // The target's parent folder does not exist. The call must report that and not create the
    // folder, which the check on "/missing" below confirms.
    const auto result = vexa::reader::MakeSupportLogArchive(work, logs, work + "/missing/Support.zip");
    EXPECT_FALSE(result.archived);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(fs::exists(work + "/missing"));
    EXPECT_TRUE(TempFolders().empty());
}

TEST_F(SupportLogTest, CommandChecksTheChosenNameAndReportsTheResult) {
    ASSERT_EQ(Start({}), 1);
    // A folder that already bears the chosen name, for the case where the old target cannot be
    // removed.
    fs::create_directories(work + "/folder.zip");
    struct Case {
        const char* name;
        std::string path; // empty: the dialog is cancelled
        std::vector<std::string> boxes;
        bool archived;
    };
    // ".zip" has nothing before its extension and so no name for the top folder, while "Tech.ZIP"
    // shows that the extension is accepted in capitals. Cancelling must pass without any message.
    const Case cases[] = {
        {"cancelled", "", {}, false},
        {"not a zip", work + "/log.txt", {"The file should be a ZIP file."}, false},
        {"no name", work + "/.zip", {"The name is invalid"}, false},
        {"a folder in the way", work + "/folder.zip", {"The system failed to delete the file."}, false},
        {"written", work + "/Tech.ZIP", {"The Tech Support Log file has been created successfully."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the messages of the case before, since the whole list is compared below.
        services->messageBox.asked.clear();
        // Left as constructed, without IDOK or a path, the answer stands for a cancelled dialog.
        vexa::ui::FileDialogResult answer;
        if (!c.path.empty()) {
            answer.code = vexa::ui::IDOK;
            answer.paths = {c.path};
        }
        services->fileDialog.answers.push_back(answer);
        Frame()->SendMessage(vexa::ui::WM_COMMAND, 33598);
        ASSERT_FALSE(services->fileDialog.asked.empty());
        EXPECT_EQ(services->fileDialog.asked.back().defaultExt, ".zip");
        EXPECT_EQ(BoxTexts(), c.boxes);
        if (c.archived) {
            vexa::zip::ZipReader written;
            EXPECT_TRUE(written.Open(c.path));
        }
    }
    // The start had no package to unpack, so a folder found here could only come from making the
    // archive.
    EXPECT_TRUE(TempFolders().empty());
}

} // namespace
} // namespace reader_test
