// Temporary paths never outlive the process that made them: each case runs a child process that claims
// paths, then ends it the way the case names and looks at what is left.

#include "platform/os/owned_paths.h"
#include "platform/os/whole_file.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A child process that runs its set-up, reports it is ready and then waits for the test to end it.
class Child {
public:
    explicit Child(const std::function<void()>& setUp) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(m_release[1]);
            setUp();
            const char b = 1;
            if (::write(ready[1], &b, 1) != 1)
                ::_exit(3);
            char c;
            while (::read(m_release[0], &c, 1) < 0) {
            }
            std::exit(0); // a normal exit, as the process ends when released
        }
        ::close(ready[1]);
        ::close(m_release[0]);
        char b = 0;
        m_ready = ::read(ready[0], &b, 1) == 1;
        ::close(ready[0]);
    }
    ~Child() {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
        ::close(m_release[1]);
    }

    bool Ready() const { return m_ready; }
    // Lets the child return from its wait and exit normally.
    void Release() { ::close(std::exchange(m_release[1], -1)); }
    void Signal(int signo) { ::kill(m_pid, signo); }
    int Wait() {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_release[2] = {-1, -1};
    bool m_ready = false;
    bool m_reaped = false;
};

class OwnedPaths : public ::testing::Test {
protected:
    void SetUp() override {
        root = vexa::test::TempDir();
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_oldRuntime = old ? std::optional<std::string>(old) : std::nullopt;
        fs::create_directories(root + "/run");
        ::setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    }
    void TearDown() override {
        if (m_oldRuntime)
            ::setenv("XDG_RUNTIME_DIR", m_oldRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    // A working folder with a file and a link out of it; the link's target must survive the removal.
    std::string MakeWorkFolder(const std::string& name) {
        const std::string folder = root + "/" + name;
        fs::create_directories(folder + "/VexaMaps");
        std::ofstream(folder + "/VexaMaps/page.vexa") << "page";
        fs::create_directory_symlink(root + "/outside", folder + "/link");
        return folder;
    }

    std::size_t Records() const {
        std::size_t n = 0;
        std::error_code ec;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(vexa::os::OwnedPathRecordFolder(), ec))
            ++n;
        return n;
    }

    std::string root;

private:
    std::optional<std::string> m_oldRuntime;
};

TEST_F(OwnedPaths, TerminationSignalsRemoveTheWorkingFolderAndEndTheProcessBySignal) {
    fs::create_directories(root + "/outside");
    std::ofstream(root + "/outside/keep.txt") << "keep";
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signo));
        const std::string folder = MakeWorkFolder("work-" + std::to_string(signo));
        Child child([&] {
            vexa::os::InstallTerminationCleanup();
            vexa::os::ClaimFolder(folder + "/");
        });
        ASSERT_TRUE(child.Ready());
        child.Signal(signo);
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signo);
        EXPECT_FALSE(Exists(folder));
        EXPECT_EQ(Records(), 0u);
    }
    EXPECT_TRUE(Exists(root + "/outside/keep.txt"));
}

TEST_F(OwnedPaths, AnIgnoredHangUpStaysIgnored) {
    const std::string folder = MakeWorkFolder("work");
    Child child([&] {
        std::signal(SIGHUP, SIG_IGN);
        vexa::os::InstallTerminationCleanup();
        vexa::os::ClaimFolder(folder);
        ::raise(SIGHUP);
    });
    ASSERT_TRUE(child.Ready());
    EXPECT_TRUE(Exists(folder));
    child.Release();
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_FALSE(Exists(folder)); // the normal exit removed it
}

TEST_F(OwnedPaths, TheNextStartRemovesWhatADeadProcessLeftAndNothingOfALiveOne) {
    const std::string dead = MakeWorkFolder("dead");
    const std::string live = MakeWorkFolder("live");
    const std::string released = MakeWorkFolder("released");
    const std::string target = root + "/package.vexa";
    std::ofstream(target) << "old package";
    std::string savingTemp;
    // A save killed before its rename: the temporary file stays, claimed by the dead process.
    Child killed([&] {
        vexa::os::ClaimFolder(dead);
        vexa::os::ClaimFolder(released);
        vexa::os::ReleaseClaim(released);
        auto* saving = new vexa::os::ReplacingFile(target);
        if (::write(saving->Fd(), "half", 4) != 4)
            ::_exit(4);
    });
    ASSERT_TRUE(killed.Ready());
    Child running([&] { vexa::os::ClaimFolder(live); });
    ASSERT_TRUE(running.Ready());
    killed.Signal(SIGKILL);
    killed.Wait();
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            savingTemp = e.path().string();
    ASSERT_FALSE(savingTemp.empty());
    EXPECT_EQ(Records(), 2u);

    vexa::os::RemoveStaleClaims();
    EXPECT_FALSE(Exists(dead));
    EXPECT_FALSE(Exists(savingTemp));
    EXPECT_TRUE(Exists(live));
    EXPECT_TRUE(Exists(released)); // no longer claimed when the process died
    EXPECT_EQ(Records(), 1u);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old package");

    running.Release();
    running.Wait();
    EXPECT_FALSE(Exists(live));
    EXPECT_EQ(Records(), 0u);
}

TEST_F(OwnedPaths, OnlyWhatWasClaimedIsRemoved) {
    // Each claimed path is replaced by something else before the sweep finds it.
    fs::create_directories(root + "/victim");
    std::ofstream(root + "/victim/data.txt") << "data";
    const std::string folderNowLink = root + "/was-folder";
    const std::string fileNowFolder = root + "/.x.tmp-0011223344556677";
    const std::string plainFile = root + "/notes.txt";
    std::ofstream(plainFile) << "notes";
    Child killed([&] {
        vexa::os::ClaimFolder(folderNowLink);
        vexa::os::ClaimFile(fileNowFolder);
        vexa::os::ClaimFile(plainFile); // not a name a replaced file gets
        vexa::os::ClaimFolder(root + "/victim/../victim");
    });
    ASSERT_TRUE(killed.Ready());
    killed.Signal(SIGKILL);
    killed.Wait();
    fs::create_directory_symlink(root + "/victim", folderNowLink);
    fs::create_directories(fileNowFolder + "/inside");

    vexa::os::RemoveStaleClaims();
    EXPECT_TRUE(Exists(folderNowLink));
    EXPECT_TRUE(Exists(root + "/victim/data.txt"));
    EXPECT_TRUE(Exists(fileNowFolder + "/inside"));
    EXPECT_TRUE(Exists(plainFile));
    EXPECT_EQ(Records(), 0u);
}

} // namespace
