// A session without a runtime folder (ssh, cron, CI): the viewer started as main starts it, a package opened
// and the viewer closed leave nothing in TMPDIR, and nothing in the temporary root but the user's private
// runtime folder, which holds the second-start channel while the viewer runs.

#include "reader/shell/instance_channel.h"
#include "reader/shell/runtime_folder.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace reader_test {
namespace {

class RuntimeFolderUseTest : public ReaderTest {};

TEST_F(RuntimeFolderUseTest, WithoutTheSessionsFolderNothingIsLeftInTmpdirOrOutsideAPrivateFolder) {
    const std::string roots = vexa::test::TempPath("roots");
    const std::string system = roots + "/run/user", tmpRoot = roots + "/tmp";
    fs::create_directories(system);
    fs::create_directories(tmpRoot);
    unsetenv("XDG_RUNTIME_DIR");
    // What main does before the toolkit starts, with the test's roots for /run/user and /tmp.
    ASSERT_TRUE(vexa::reader::UseRuntimeFolder(system, tmpRoot));
    const std::string uid = std::to_string(geteuid());
    const std::string runtime = tmpRoot + "/runtime-" + uid;

    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    ASSERT_EQ(TabNames().size(), 3u);
    // The toolkit's runtime files go there too, not into a folder of its own in TMPDIR.
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString(), runtime);
    const std::string socket = vexa::reader::CInstanceChannel::SocketPath();
    EXPECT_EQ(socket, runtime + "/orvant/vexareader-" + uid + ".sock");
    struct stat st {};
    ASSERT_EQ(::lstat(socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_FALSE(TempFolders().empty()) << "the package unpacks into TMPDIR while open";

    CloseMainFrame();
    app.reset();
    vexa::ui::testing::PumpEvents();

    EXPECT_TRUE(vexa::test::FolderNames(tmp).empty()) << "TMPDIR is left empty";
    EXPECT_EQ(vexa::test::FolderNames(tmpRoot), std::vector<std::string>{"runtime-" + uid});
    for (const std::string& folder : {runtime, runtime + "/orvant"}) {
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(socket))) << "the channel's socket goes with the viewer";
    EXPECT_TRUE(vexa::test::FolderNames(system).empty());
}

} // namespace
} // namespace reader_test
