/*
 * Checks starting child processes and handing files and links to the desktop's opener. The process
 * tests run real programs such as sh and judge them by the files they write and the status they
 * return. The ShellOpen tests create a ProcessRecorder before the call and then read the argument
 * lists it gathered. Two tests change the working folder, which the whole process shares, so they
 * put it back before they end.
 */
#include "platform/os/process.h"
#include "platform/os/process_recorder.h"
#include "platform/os/shell_open.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace vexa::os;
using vexa::test::TempPath;

namespace {

// Gives "" when getcwd fails, which includes a path that does not fit the buffer with its
// terminator.
std::string CurrentFolder() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

TEST(OsProcess, SplitArgumentsAtBlanksWithQuotesGrouping) {
    // Quotes group text without ending an argument, so x"y z"w becomes the single argument "xy
    // zw". An empty pair of quotes still yields one empty argument, while empty text yields none.
    // An unclosed quote runs to the end, and ';' is an ordinary character because no shell is
    // involved.
    const struct {
        const char* text;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"/c \"a b\" d", {"/c", "a b", "d"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\"", {""}},
        {"\"open", {"open"}},
        {"a;rm -rf x", {"a;rm", "-rf", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitArguments(c.text), c.args) << c.text;
}

TEST(OsProcess, ChildRunsInItsFolderAndOursStays) {
    const std::string before = CurrentFolder();
    const std::string work = TempPath("work");
    ::mkdir(work.c_str(), 0777);
    ProcessStart start;
    start.argv = {"sh", "-c", "pwd > here.txt"};
    start.workingFolder = work;
    // Waiting for the child's end ensures here.txt is complete before it is read below.
    start.wait = true;
    start.timeoutMs = kWaitForever;
    ASSERT_TRUE(StartProcess(start));
    EXPECT_EQ(vexa::test::ReadFile(work + "/here.txt"), work + "\n");
    EXPECT_EQ(CurrentFolder(), before);

    // A missing program must show as a failed start, not as a started child with an error status.
    start.argv = {"no-such-program-here"};
    EXPECT_FALSE(StartProcess(start));
    // This program ran-able by name leaves the missing folder as the one reason for the start to
    // fail.
    start.argv = {"true"};
    start.workingFolder = TempPath("missing");
    EXPECT_FALSE(StartProcess(start)) << "a folder that cannot be entered fails the start";
}

TEST(OsProcess, InputReachesTheChildAndItsStatusComesBack) {
    const std::string out = TempPath("read.txt");
    // 99 matches none of the expected results, so a status that was not stored would show.
    int code = 99;
    ProcessStart start;
    // With sh -c the first argument after the script becomes $0, so the path reaches the script
    // without being pasted into its text.
    start.argv = {"sh", "-c", "cat > \"$0\"; exit 3", out};
    start.input = std::string("line one\nsecret two\n");
    start.wait = true;
    start.timeoutMs = kWaitForever;
    start.exitCode = &code;
    ASSERT_TRUE(StartProcess(start));
    EXPECT_EQ(vexa::test::ReadFile(out), "line one\nsecret two\n");
    EXPECT_EQ(code, 3);

    // A child that ends without reading: the rest of the input is dropped, this process goes on.
    start.argv = {"true"};
    // 1 << 20 is 1,048,576 bytes, more than the 65,536 a Linux pipe holds by default, so a pipe
    // could not simply absorb it all.
    start.input = std::string(1 << 20, 'x');
    ASSERT_TRUE(StartProcess(start));
    EXPECT_EQ(code, 0);

    // Not started, or not waited for: -1.
    start.argv = {"no-such-program-here"};
    EXPECT_FALSE(StartProcess(start));
    EXPECT_EQ(code, -1);
    start.argv = {"true"};
    start.wait = false;
    ASSERT_TRUE(StartProcess(start));
    EXPECT_EQ(code, -1);
}

TEST(OsProcess, NoWaitReturnsWhileTheChildRuns) {
    ProcessStart start;
    // The one-second sleep leaves time for the check below; the redirection silences touch if the
    // folder has gone by then.
    start.argv = {"sh", "-c", "sleep 1; touch done 2>/dev/null"};
    start.workingFolder = vexa::test::TempDir();
    start.wait = true;
    // Waiting with a limit of 0 still reports success, although the child has not finished.
    start.timeoutMs = 0;
    ASSERT_TRUE(StartProcess(start));
    EXPECT_FALSE(vexa::test::Exists(TempPath("done")));
}

TEST(OsShellOpen, UrlsGoToTheOpenerAsOneArgument) {
    ProcessRecorder recorder;
    // The blank, ';' and "$(id)" would be split or expanded by a shell; finding them unchanged in
    // one argument shows that none took part.
    for (const char* url : {"http://x/a b?c;d", "https://x/$(id)", "mailto:x@y"}) {
        // As with ShellExecute on Windows, a result above 32 means success.
        EXPECT_GT(ShellOpen(url), 32) << url;
        ASSERT_FALSE(recorder.starts.empty());
        EXPECT_EQ(recorder.starts.back().argv, (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST(OsShellOpen, OpensPlainFilesAndRefusesTheRest) {
    const std::string doc = vexa::test::Touch(TempPath("doc.pdf"));
    const std::string dash = vexa::test::Touch(TempPath("-x.txt"));
    const std::string tool = vexa::test::Touch(TempPath("tool.sh"), "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0755);
    // The extension is in mixed case, and the file is also reached through a link with a harmless
    // .txt name. Both are refused below, so neither the spelling nor the link's own name hides
    // what it is.
    const std::string launcher = vexa::test::Touch(TempPath("app.Desktop"));
    ::symlink(launcher.c_str(), TempPath("innocent.txt").c_str());
    ::mkdir(TempPath("folder").c_str(), 0777);

    ProcessRecorder recorder;
    EXPECT_GT(ShellOpen(doc), 32);
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].argv, (std::vector<std::string>{"xdg-open", doc}));

    for (const std::string& refused : {tool, launcher, TempPath("innocent.txt"), TempPath("missing.pdf"),
                                       TempPath("folder"), std::string("HTTP://x"), std::string()})
        EXPECT_LE(ShellOpen(refused), 32) << refused;
    EXPECT_EQ(recorder.starts.size(), 1u) << "nothing refused reaches the opener";

    const std::string before = CurrentFolder();
    // From inside the folder the file can be named without a leading path, so the name itself
    // starts with '-'.
    ASSERT_EQ(::chdir(vexa::test::TempDir().c_str()), 0);
    EXPECT_GT(ShellOpen("-x.txt"), 32);
    EXPECT_EQ(recorder.starts.back().argv[1], "./-x.txt") << "never read as an option";
    ASSERT_EQ(::chdir(before.c_str()), 0);
    (void)dash;
}

TEST(OsShellOpen, RelativeFileNamesReachTheOpenerAsPaths) {
    // Files whose relative names read as links of another scheme: the opener must get them as paths.
    const std::string before = CurrentFolder();
    ASSERT_EQ(::chdir(vexa::test::TempDir().c_str()), 0);
    ProcessRecorder recorder;
    // "https:/host/page.txt" has a single slash and is a real file in a folder called "https:".
    // The leading "./" keeps the opener from reading a scheme in it.
    for (const char* name : {"https:/host/page.txt", "smb:share.txt", "file:notes.txt", "doc.txt"}) {
        vexa::test::Touch(vexa::test::TempDir() + "/" + name);
        EXPECT_GT(ShellOpen(name), 32) << name;
        ASSERT_FALSE(recorder.starts.empty());
        EXPECT_EQ(recorder.starts.back().argv,
                  (std::vector<std::string>{"xdg-open", std::string("./") + name}));
    }
    ASSERT_EQ(::chdir(before.c_str()), 0);
}

TEST(OsShellOpen, NoApplication) {
    // The link is of a kind accepted above, so the recorder's false argument is what changes the
    // result.
    ProcessRecorder recorder(false);
    EXPECT_EQ(ShellOpen("https://x"), kShellOpenNoApplication);
}

} // namespace
