// The single-instance channel: two channels in one process, each test with its own runtime folder.
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "reader/shell/instance_channel.h"
#include "reader/shell/tests/scoped_env.h"
#include "testing/file_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using vexa::reader::CInstanceChannel;

namespace {

// Points the channel at a runtime folder made for the test and collects the delivered commands in
// received, which only the main thread touches, so it needs no lock.
class InstanceChannel : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        runtime = vexa::test::TempPath("run");
        // Must exist before Listen: EnsurePrivateFolder makes only the orvant level below it, as
        // mkdir does not create parents.
        fs::create_directories(runtime);
        env.Set("XDG_RUNTIME_DIR", runtime);
    }

    CInstanceChannel::Handler Record() {
        return [this](const std::string& command) { received.push_back(command); };
    }

    shell_test::ScopedEnv env;
    std::string runtime;
    std::vector<std::string> received;
};

TEST_F(InstanceChannel, ASecondStartHandsItsCommandToTheListenerOnTheMainThread) {
    CInstanceChannel running;
    ASSERT_TRUE(running.Listen(Record()));
    // rfind with position 0 is a prefix test: it yields 0 only when the path starts with this
    // text.
    EXPECT_EQ(CInstanceChannel::SocketPath().rfind(runtime + "/orvant/", 0), 0u)
        << CInstanceChannel::SocketPath();
    struct stat st {};
    ASSERT_EQ(::stat((runtime + "/orvant").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the socket's folder is private";

    const std::string open = "[open(\"/home/u/My maps/Campus \xe5\x9c\xb0\xe5\x9b\xbe.vexa\")]";
    // The main thread blocks here until the answer comes; this works because the worker thread
    // accepts and answers without the event loop.
    EXPECT_TRUE(CInstanceChannel::SendToRunning(open));
    EXPECT_TRUE(CInstanceChannel::SendToRunning("[open(\"/b.l2map\")]"));
    EXPECT_TRUE(received.empty()) << "delivered through the event queue, not on the channel's thread";
    vexa::ui::testing::PumpEvents();
    EXPECT_THAT(received, ElementsAre(open, "[open(\"/b.l2map\")]"));

    CInstanceChannel second;
    // The bind finds the name taken and the probe is answered, so the file counts as live and
    // stays.
    EXPECT_FALSE(second.Listen(Record())) << "one listener per user";
    EXPECT_FALSE(running.Listen(Record())) << "already listening";
    EXPECT_TRUE(CInstanceChannel::SendToRunning("still")) << "the refused listener took nothing away";
}

TEST_F(InstanceChannel, CommandsOf520BytesOrMoreAreRefused) {
    CInstanceChannel running;
    ASSERT_TRUE(running.Listen(Record()));
    const struct {
        size_t size;
        // With 0 bytes the first recv already sees the end, which makes a complete, empty command.
        // With 300000, Take stops reading at 775 bytes at the latest (519 + one buffer of 256),
        // and the refusal does not depend on the rest being sent.
        bool taken;
    } cases[] = {{0, true}, {519, true}, {520, false}, {521, false}, {300000, false}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        const std::string command(c.size, 'x');
        EXPECT_EQ(CInstanceChannel::SendToRunning(command), c.taken) << c.size;
        if (c.taken)
            expected.push_back(command);
    }
    vexa::ui::testing::PumpEvents();
    EXPECT_EQ(received, expected);
}

TEST_F(InstanceChannel, NoListenerClosedListenerAndStaleSocket) {
    EXPECT_FALSE(CInstanceChannel::SendToRunning("[open(\"/a.vexa\")]")) << "nobody listens";

    {
        CInstanceChannel running;
        ASSERT_TRUE(running.Listen(Record()));
        ASSERT_TRUE(CInstanceChannel::SendToRunning("late"));
        // Close runs before the events are pumped, so the delivery is still queued and finds its
        // handler gone.
        running.Close();
        EXPECT_FALSE(vexa::test::Exists(CInstanceChannel::SocketPath())) << "the socket file goes with it";
        EXPECT_FALSE(CInstanceChannel::SendToRunning("after close"));
    }
    vexa::ui::testing::PumpEvents();
    EXPECT_TRUE(received.empty()) << "a command queued before Close is dropped";

    // What a viewer that crashed leaves: a socket file nobody accepts on.
    fs::create_directories(runtime + "/orvant");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = CInstanceChannel::SocketPath();
    // One byte less than the field, so the zero from the initialiser ends the path.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // bind makes the file and close leaves it there; with no socket listening behind it, a connect
    // gets ECONNREFUSED, the mark of a stale socket.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(vexa::test::Exists(path));

    CInstanceChannel restarted;
    ASSERT_TRUE(restarted.Listen(Record()));
    EXPECT_TRUE(CInstanceChannel::SendToRunning("again"));
    vexa::ui::testing::PumpEvents();
    EXPECT_THAT(received, ElementsAre("again"));
}

TEST_F(InstanceChannel, ASocketFolderThatIsNotOursPrivateFolderIsRefused) {
    // A link planted where the folder goes could lead the socket elsewhere.
    const std::string elsewhere = vexa::test::TempPath("elsewhere");
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, runtime + "/orvant");
    CInstanceChannel channel;
    // mkdir reports EEXIST and lstat sees the link itself, not a folder, so Listen gives up before
    // bind could create anything in elsewhere.
    EXPECT_FALSE(channel.Listen(Record()));
    EXPECT_TRUE(fs::is_empty(elsewhere));

    // An existing folder open to others is closed before use.
    fs::remove(runtime + "/orvant");
    fs::create_directories(runtime + "/orvant");
    fs::permissions(runtime + "/orvant", fs::perms::all);
    // The failed Listen left no listener, so the same channel may try again; 0777 & 077 is not 0,
    // so the folder is set to 0700.
    ASSERT_TRUE(channel.Listen(Record()));
    EXPECT_EQ(fs::status(runtime + "/orvant").permissions() & fs::perms::all, fs::perms::owner_all);
}

} // namespace
