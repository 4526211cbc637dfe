// The user's runtime folder without a session's: the system's private one, else one private folder in the
// temporary root, never a folder another user could have prepared.
#include "reader/shell/instance_channel.h"
#include "reader/shell/runtime_folder.h"
#include "reader/shell/tests/scoped_env.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using vexa::reader::RuntimeFolder;

namespace {

// Builds two roots below a temporary one to stand for /run/user and /tmp, with XDG_RUNTIME_DIR
// absent, so that what a test puts there decides which folder is found.
class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = vexa::test::TempPath("roots");
        fs::remove_all(root);
        system = root + "/run/user";
        tmp = root + "/tmp";
        fs::create_directories(system);
        fs::create_directories(tmp);
        uid = std::to_string(geteuid());
        env.Set("XDG_RUNTIME_DIR", "");
        unsetenv("XDG_RUNTIME_DIR");
    }
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        // lstat gives a link's own mode, not its target's. A missing path gives 0.
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

public:
    // Read by the cases' preparations.
    shell_test::ScopedEnv env;
    // Public because the preparations are lambdas in a class derived from this one, where C++
    // refuses protected members through a reference to the base.
    std::string root, system, tmp, uid;
};

TEST_F(RuntimeFolderTest, WithoutTheSessionsFolderThePrivateSystemFolderElseOneOfItsOwnInTmp) {
    struct Case {
        const char* name;
        std::function<void(RuntimeFolderTest&)> prepare;
        std::string expected; // relative to root; empty: none
        unsigned mode;        // of the folder in tmp afterwards, 0 when there is none
    };
    const Case cases[] = {
        {"the system's folder, private",
         [](RuntimeFolderTest& t) {
             fs::create_directory(t.system + "/" + t.uid);
             fs::permissions(t.system + "/" + t.uid, fs::perms(0700));
         },
         "/run/user/UID", 0},
        {"the system's folder open to others: one in tmp",
         [](RuntimeFolderTest& t) {
             fs::create_directory(t.system + "/" + t.uid);
             // 0755 & 077 is 055, so the folder is not private; it is passed over and left as it
             // is, while one in tmp gets tightened.
             fs::permissions(t.system + "/" + t.uid, fs::perms(0755));
         },
         "/tmp/runtime-UID", 0700},
        {"no system folder: made in tmp", [](RuntimeFolderTest&) {}, "/tmp/runtime-UID", 0700},
        {"one in tmp open to others is closed",
         [](RuntimeFolderTest& t) {
             fs::create_directory(t.tmp + "/runtime-" + t.uid);
             fs::permissions(t.tmp + "/runtime-" + t.uid, fs::perms(0777));
         },
         "/tmp/runtime-UID", 0700},
        {"a link in its place is refused",
         [](RuntimeFolderTest& t) {
             fs::create_directory(t.root + "/elsewhere");
             // mkdir gives EEXIST and lstat sees a link, so the result is empty although the link
             // leads to a real folder of this user.
             fs::create_directory_symlink(t.root + "/elsewhere", t.tmp + "/runtime-" + t.uid);
         },
         "", 0777},
        {"a file in its place is refused",
         [](RuntimeFolderTest& t) { vexa::test::WriteFile(t.tmp + "/runtime-" + t.uid, "x"); }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both roots start empty for each case, or a runtime folder from one case would decide the
        // next.
        fs::remove_all(system);
        fs::remove_all(tmp);
        fs::create_directories(system);
        fs::create_directories(tmp);
        c.prepare(*this);
        std::string expected = c.expected;
        // With uid 1000, /tmp/runtime-UID becomes root + /tmp/runtime-1000. A refused case has no
        // UID to find and keeps the empty string.
        if (const size_t at = expected.find("UID"); at != std::string::npos)
            expected = root + expected.replace(at, 3, uid);
        EXPECT_EQ(RuntimeFolder(system, tmp), expected);
        // Only a result inside tmp has its mode compared; the system's folder and the refusals are
        // skipped.
        if (!expected.empty() && expected.rfind(tmp, 0) == 0)
            EXPECT_EQ(Mode(expected), c.mode);
        // Nothing else is made in either root.
        EXPECT_LE(vexa::test::FolderNames(tmp).size(), 1u);
    }
}

TEST_F(RuntimeFolderTest, TheSessionsFolderWinsAndIsWhatTheViewerHandsOn) {
    env.Set("XDG_RUNTIME_DIR", root + "/session");
    // This test never creates the session folder: an absolute value is returned as it is, without
    // a look at the disk.
    EXPECT_EQ(RuntimeFolder(system, tmp), root + "/session");
    EXPECT_TRUE(vexa::reader::UseRuntimeFolder(system, tmp));
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), root + "/session");
    EXPECT_TRUE(vexa::test::FolderNames(tmp).empty());

    // A relative value is no runtime folder: it is replaced by the user's own.
    env.Set("XDG_RUNTIME_DIR", "relative");
    // system holds no folder for the uid here, so the search ends in tmp, and setenv overwrites
    // the relative value.
    EXPECT_TRUE(vexa::reader::UseRuntimeFolder(system, tmp));
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), tmp + "/runtime-" + uid);
    // SocketPath calls RuntimeFolder with its default roots; it lands in the test's tmp only
    // through the variable just set.
    EXPECT_EQ(vexa::reader::CInstanceChannel::SocketPath(),
              tmp + "/runtime-" + uid + "/orvant/vexareader-" + uid + ".sock");

    // None to be had: no value, and no channel.
    unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(tmp + "/runtime-" + uid);
    vexa::test::WriteFile(tmp + "/runtime-" + uid, "taken");
    // The file makes mkdir report EEXIST and then fails the folder test, so setenv is not reached.
    EXPECT_FALSE(vexa::reader::UseRuntimeFolder(system, tmp));
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);
}

} // namespace
