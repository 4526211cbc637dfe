// Registration of the file types in a temporary XDG tree; tool starts are recorded, never made.
#include "platform/markup/markup.h"
#include "platform/os/ini_file.h"
#include "platform/os/process_recorder.h"
#include "reader/shell/shell_registration.h"
#include "reader/shell/tests/scoped_env.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using vexa::reader::RegisterShellTypes;
using vexa::test::ReadFile;
using vexa::test::WriteFile;

namespace {

// Gives each test an install tree and user folders of its own. SetUp points the XDG variables
// there, Started turns a recorder's starts into comparable lines, and RecordDefaults stands in for
// the tool that is never really run.
class ShellRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        // The blank in the folder name is deliberate: it makes the Exec checks prove that the
        // program path is quoted.
        root = vexa::test::TempPath("install root");
        data = vexa::test::TempPath("data");
        config = vexa::test::TempPath("config");
        fs::create_directories(root);
        // A copy, so that a test can delete shipped files without touching the source tree.
        fs::copy(vexa::test::SourcePath("runtime/share"), root + "/share", fs::copy_options::recursive);
        env.Set("XDG_DATA_HOME", data);
        env.Set("XDG_CONFIG_HOME", config);
    }

    // The programs started, each as its argument vector joined by blanks.
    static std::vector<std::string> Started(const vexa::os::ProcessRecorder& recorder) {
        std::vector<std::string> out;
        for (const auto& start : recorder.starts) {
            // Checked here for each recorded start, so every test that lists the starts also
            // proves that registration waits for none of them.
            EXPECT_FALSE(start.wait) << start.argv.at(0) << " runs detached";
            std::string line;
            for (const std::string& arg : start.argv)
                line += (line.empty() ? "" : " ") + arg;
            out.push_back(line);
        }
        return out;
    }
    // What xdg-mime default leaves behind.
    void RecordDefaults() {
        // The recorder keeps xdg-mime from running, so nothing else creates this folder or the
        // list in it.
        fs::create_directories(config);
        for (const auto& type : vexa::reader::kShellFileTypes)
            ASSERT_TRUE(vexa::os::ini::WriteValue(config + "/mimeapps.list", "Default Applications",
                                                  type.mimeType,
                                                  std::string(vexa::reader::kDesktopFileId) + ";"));
    }

    std::string Desktop() const { return data + "/applications/orvant-vexareader.desktop"; }
    std::string Mime() const { return data + "/mime/packages/orvant-vexareader.xml"; }

    // A fresh fixture is made for each test, so the variables set in SetUp are put back when that
    // test ends.
    shell_test::ScopedEnv env;
    std::string root, data, config;
};

TEST_F(ShellRegistration, FirstStartWritesTheFilesRunsTheToolsAndClaimsBothTypes) {
    vexa::os::ProcessRecorder recorder;
    ASSERT_TRUE(RegisterShellTypes(root));

    const std::string desktop = Desktop();
    // The fallback text makes an absent key fail with a readable value instead of throwing on an
    // empty optional.
    auto key = [&](const char* name) {
        return vexa::os::ini::GetValue(desktop, "Desktop Entry", name).value_or("<missing>");
    };
    EXPECT_EQ(key("Type"), "Application");
    EXPECT_EQ(key("Exec"), "\"" + root + "/bin/vexastart\" %f");
    EXPECT_EQ(key("MimeType"), "application/x-orvant-vexa;application/x-orvant-l2map;");
    EXPECT_EQ(key("Icon"), "orvant-vexareader");
    EXPECT_EQ(ReadFile(desktop).find('@'), std::string::npos) << "no placeholder left";
    for (const char* icon : {"apps/orvant-vexareader.svg", "mimetypes/application-x-orvant-vexa.svg",
                             "mimetypes/application-x-orvant-l2map.svg"})
        EXPECT_TRUE(vexa::test::Exists(data + "/icons/hicolor/scalable/" + icon)) << icon;

    CMarkup mime(ReadFile(Mime()));
    ASSERT_TRUE(mime.IsWellFormed());
    ASSERT_TRUE(mime.FindElem("mime-info"));
    mime.IntoElem();
    std::vector<std::string> types;
    // Collects one line per type, its name followed by each glob pattern. IntoElem and OutOfElem
    // must pair up, or the search for the next mime-type would go on among the globs of this one.
    while (mime.FindElem("mime-type")) {
        std::string type = mime.GetAttrib("type");
        mime.IntoElem();
        while (mime.FindElem("glob"))
            type += " " + mime.GetAttrib("pattern");
        mime.OutOfElem();
        types.push_back(type);
    }
    EXPECT_THAT(types, ElementsAre("application/x-orvant-vexa *.vexa", "application/x-orvant-l2map *.l2map"));

    // ElementsAre also fixes the order: both databases are refreshed before the defaults are set,
    // and a single xdg-mime call claims both types.
    EXPECT_THAT(Started(recorder),
                ElementsAre("update-mime-database " + data + "/mime",
                            "update-desktop-database " + data + "/applications",
                            "xdg-mime default orvant-vexareader.desktop application/x-orvant-vexa "
                            "application/x-orvant-l2map"));
    for (const std::string& line : Started(recorder))
        EXPECT_EQ(line.find("vsd"), std::string::npos) << line;
}

TEST_F(ShellRegistration, TheMimePackageIsAcceptedByTheDesktopsOwnTool) {
    {
        // Registration's own detached tool run would write the same folder as the run below.
        vexa::os::ProcessRecorder recorder;
        ASSERT_TRUE(RegisterShellTypes(root));
    }
    // "command -v" is built into the shell, hence the detour through sh. The test is skipped, not
    // failed, on machines without the tool.
    if (vexa::test::RunTool({"sh", "-c", "command -v update-mime-database"}) != 0)
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_EQ(vexa::test::RunTool({"update-mime-database", data + "/mime"}), 0);
    // The tool writes globs2 with a weight before each type and pattern, so the checks look for
    // the rest of the line only.
    const std::string globs = ReadFile(data + "/mime/globs2");
    EXPECT_NE(globs.find("application/x-orvant-vexa:*.vexa"), std::string::npos) << globs;
    EXPECT_NE(globs.find("application/x-orvant-l2map:*.l2map"), std::string::npos) << globs;
}

TEST_F(ShellRegistration, LaterStartsReplaceStaleCopiesAndLeaveCurrentOnesAlone) {
    {
        vexa::os::ProcessRecorder first;
        ASSERT_TRUE(RegisterShellTypes(root));
    }
    // Without these entries the second registration would still have defaults to claim, and the
    // check for no starts could not hold.
    RecordDefaults();
    // A day back, so that any rewrite shows as a changed time even where file times are coarse.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::string& f : {Desktop(), Mime()})
        fs::last_write_time(f, old);

    {
        vexa::os::ProcessRecorder unchanged;
        ASSERT_TRUE(RegisterShellTypes(root));
        EXPECT_TRUE(unchanged.starts.empty()) << "nothing changed, nothing to tell the desktop";
        EXPECT_EQ(fs::last_write_time(Desktop()), old);
        EXPECT_EQ(fs::last_write_time(Mime()), old);
    }

    // An earlier installation's copies and another program made default.
    WriteFile(Desktop(), "[Desktop Entry]\nExec=/old/place/vexareader %f\n");
    WriteFile(Mime(), "<mime-info/>");
    // Our entry stays in the list but second, so the expected xdg-mime start shows that being
    // listed is not enough: it must come first.
    ASSERT_TRUE(vexa::os::ini::WriteValue(config + "/mimeapps.list", "Default Applications",
                                          "application/x-orvant-l2map",
                                          "other.desktop;orvant-vexareader.desktop;"));
    vexa::os::ProcessRecorder stale;
    ASSERT_TRUE(RegisterShellTypes(root));
    // The stale package must end up identical to the shipped one, not merged with it.
    EXPECT_EQ(ReadFile(Mime()), ReadFile(root + "/share/mime/packages/orvant-vexareader.xml"));
    EXPECT_EQ(vexa::os::ini::GetValue(Desktop(), "Desktop Entry", "Exec"),
              "\"" + root + "/bin/vexastart\" %f");
    EXPECT_EQ(Started(stale).size(), 3u) << "both databases and the defaults";
    EXPECT_THAT(vexa::test::FolderNames(data + "/mime/packages"), ElementsAre("orvant-vexareader.xml"))
        << "no temporary file left";
}

TEST_F(ShellRegistration, MissingToolsAreNoErrorButMissingOrUnwritableFilesAre) {
    {
        vexa::os::ProcessRecorder noTools(false);
        EXPECT_TRUE(RegisterShellTypes(root));
    }
    vexa::os::ProcessRecorder recorder;
    // The first call has already put a copy in the data folder, so this also shows that an
    // installed copy does not make up for a missing source.
    fs::remove(root + "/share/mime/packages/orvant-vexareader.xml");
    EXPECT_FALSE(RegisterShellTypes(root)) << "a broken installation";
    EXPECT_FALSE(RegisterShellTypes(root + "/nowhere"));

    // The rest of the share tree is still there, and without overwrite_existing the copy would
    // throw at the first file it meets.
    fs::copy(vexa::test::SourcePath("runtime/share"), root + "/share",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // A plain file in the folder's place makes creating anything beneath it fail, even for root,
    // whom permission bits would not stop.
    fs::remove_all(data);
    WriteFile(data, "a file where the folder goes");
    EXPECT_FALSE(RegisterShellTypes(root));
}

// Two layers of escaping are expected. A backslash goes before each quote, dollar, backquote or
// backslash, then every backslash is doubled for the desktop file: a\b becomes a\\b and then
// a\\\\b. A percent sign is doubled because a single one starts a field code such as %f.
TEST(DesktopExecLine, QuotesThePathAsOneArgument) {
    const struct {
        const char* program;
        const char* line;
    } cases[] = {
        {"/opt/vexa/bin/vexareader", R"("/opt/vexa/bin/vexareader" %f)"},
        {"/home/a b/bin/vexareader", R"("/home/a b/bin/vexareader" %f)"},
        {"/x/\"q\"/v", R"("/x/\\"q\\"/v" %f)"},
        {"/x/$HOME/`id`/v", R"("/x/\\$HOME/\\`id\\`/v" %f)"},
        {"/x/a\\b/v", R"("/x/a\\\\b/v" %f)"},
        {"/x/100%/v", R"("/x/100%%/v" %f)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vexa::reader::DesktopExecLine(c.program), c.line) << c.program;
}

TEST_F(ShellRegistration, AProgramPathWithALineBreakIsRefused) {
    // A line break would end the Exec line early and let the rest of the path be read as a line of
    // its own.
    const std::string odd = vexa::test::TempPath("a\nb");
    fs::create_directories(odd);
    // The share tree is complete here, so the refusal can only come from the path.
    fs::copy(root + "/share", odd + "/share", fs::copy_options::recursive);
    vexa::os::ProcessRecorder recorder;
    EXPECT_FALSE(RegisterShellTypes(odd));
    EXPECT_FALSE(vexa::test::Exists(Desktop()));
}

} // namespace

// Without a usable home the user's folders are unknown: nothing is written (neither at the root of the file
// system nor under the working folder) and no desktop tool runs.
TEST_F(ShellRegistration, WithoutAnAbsoluteHomeNothingIsRegistered) {
    const std::string work = vexa::test::TempPath("working folder");
    fs::create_directories(work);
    const fs::path previous = fs::current_path();
    // A relative home would resolve against the working folder, so an empty folder is made current
    // and any stray write shows up in it.
    fs::current_path(work);
    for (const char* home : {"relative/home", ""}) {
        // Made anew in each round; its end restores the fixture's values before the next home is
        // tried.
        shell_test::ScopedEnv noHome;
        noHome.Set("HOME", home);
        // Empty values hide the folders set in SetUp, leaving only HOME to go by.
        noHome.Set("XDG_DATA_HOME", "");
        noHome.Set("XDG_CONFIG_HOME", "");
        vexa::os::ProcessRecorder recorder;
        EXPECT_FALSE(RegisterShellTypes(root)) << home;
        EXPECT_THAT(Started(recorder), ElementsAre()) << home;
        EXPECT_THAT(vexa::test::FolderNames(work), ElementsAre()) << home;
    }
    // The working folder belongs to the whole process, so later tests would inherit this one.
    fs::current_path(previous);
}
