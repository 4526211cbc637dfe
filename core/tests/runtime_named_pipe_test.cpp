/*
 * Runs CNamedPipe over real FIFOs in a runtime folder of the test's own. The other end is either a
 * second CNamedPipe or a raw descriptor, which lets a test choose how the bytes are grouped and
 * split. Received text comes back through Inbox: the listener calls Receive, which stores the
 * message under a lock and wakes WaitFor. The server must be initialized before a client; it reads
 * the FIFO ending in _IN and writes the one ending in _OUT.
 */
#include "core/runtime/named_pipe.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// What one side's listener received.
struct Inbox {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> messages;

    // Static so that it fits a plain callback pointer; self carries the Inbox handed to
    // Initialize, which must outlive the listener.
    static void Receive(void* self, std::string message) {
        auto* inbox = static_cast<Inbox*>(self);
        std::lock_guard guard(inbox->lock);
        inbox->messages.push_back(std::move(message));
        inbox->changed.notify_all();
    }
    // Waits (bounded) until n messages are in.
    std::vector<std::string> WaitFor(size_t n) {
        std::unique_lock guard(lock);
        changed.wait_for(guard, std::chrono::seconds(5), [&] { return messages.size() >= n; });
        // Copied while the lock is held. After a timeout it holds just what has arrived, so the
        // caller's comparison fails instead of the test hanging.
        return messages;
    }
};

class NamedPipe : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test its own runtime folder, so the FIFOs never meet another test's.
        folder = vexa::test::TempPath("run");
        std::filesystem::create_directories(folder);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    std::string Fifo(const char* suffix) const { return folder + "/OVPIPE" + suffix; }
    // Writes raw bytes into a FIFO as another writer would.
    void WriteRaw(const char* suffix, const std::string& bytes) const {
        // A blocking open for writing waits until the FIFO has a reader, so the server must be
        // initialized before this call.
        const int fd = ::open(Fifo(suffix).c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }
    std::string folder;
};

TEST_F(NamedPipe, ServerAndClientTalkBothWays) {
    Inbox atServer, atClient;
    CNamedPipe server, client;
    ASSERT_TRUE(server.Initialize(true, "quit", &atServer, &Inbox::Receive));
    EXPECT_FALSE(server.Send("too early")); // no client reads yet
    ASSERT_TRUE(client.Initialize(false, "quit", &atClient, &Inbox::Receive));

    EXPECT_TRUE(client.Send("hello server"));
    EXPECT_TRUE(server.Send("hello client"));
    // An empty text still travels as its NUL, so it counts as a message.
    EXPECT_TRUE(client.Send(""));
    EXPECT_EQ(atServer.WaitFor(2), (std::vector<std::string>{"hello server", ""}));
    EXPECT_EQ(atClient.WaitFor(1), (std::vector<std::string>{"hello client"}));

    // A message longer than one read arrives whole.
    const std::string big(5000, 'x');
    EXPECT_TRUE(server.Send(big));
    EXPECT_EQ(atClient.WaitFor(2).back(), big);
}

TEST_F(NamedPipe, ClientWithoutServerFails) {
    Inbox inbox;
    CNamedPipe client;
    EXPECT_FALSE(client.Initialize(false, "quit", &inbox, &Inbox::Receive));
    CNamedPipe noCallback;
    EXPECT_FALSE(noCallback.Initialize(true, "quit", nullptr, nullptr));
}

TEST_F(NamedPipe, EveryMessageOfAReadIsDeliveredAndPartsAreJoined) {
    Inbox inbox;
    CNamedPipe server;
    ASSERT_TRUE(server.Initialize(true, "quit", &inbox, &Inbox::Receive));
    // The length is explicit because a bare literal would end at its first NUL: 4 bytes for one, 4
    // for two and 3 for the unfinished thr make 11.
    WriteRaw("_IN", std::string("one\0two\0thr", 11));
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
    // That writer has closed; the listener waits for the next one, which ends the split message.
    WriteRaw("_IN", std::string("ee\0", 3));
    EXPECT_EQ(inbox.WaitFor(3), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(server.IsListening());
}

TEST_F(NamedPipe, StopTextIsDeliveredAndEndsTheListener) {
    Inbox inbox;
    CNamedPipe server;
    ASSERT_TRUE(server.Initialize(true, "quit", &inbox, &Inbox::Receive));
    WriteRaw("_IN", std::string("a\0quit\0after\0", 13));
    EXPECT_EQ(inbox.WaitFor(2), (std::vector<std::string>{"a", "quit"}));
    // The stop text can reach the inbox before the listener has ended, hence the polling: up to
    // 500 rounds of 2 ms, about a second.
    for (int i = 0; i < 500 && server.IsListening(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(server.IsListening());
    WriteRaw("_IN", std::string("late\0", 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Neither the text behind quit in the same write nor the later one was delivered.
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
}

TEST_F(NamedPipe, SendWritesTheTextAndItsNul) {
    Inbox inbox;
    CNamedPipe server;
    ASSERT_TRUE(server.Initialize(true, "quit", &inbox, &Inbox::Receive));
    // O_NONBLOCK lets the open return although no writer may be there yet. The descriptor then
    // serves as the reader that Send needs.
    const int reader = ::open(Fifo("_OUT").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(server.Send("hello"));
    char buf[16];
    // Five letters and the NUL.
    EXPECT_EQ(::read(reader, buf, sizeof buf), 6);
    EXPECT_EQ(std::string(buf, 6), std::string("hello\0", 6));
    ::close(reader);
    EXPECT_FALSE(server.Send("gone")); // the reader left: no SIGPIPE, just false
}

TEST_F(NamedPipe, DestroyingAWaitingSideReturnsAndServerRemovesItsFifos) {
    Inbox inbox;
    {
        CNamedPipe server;
        ASSERT_TRUE(server.Initialize(true, "quit", &inbox, &Inbox::Receive));
        // Declared after the server and so destroyed before it, while the FIFOs still exist.
        CNamedPipe client;
        ASSERT_TRUE(client.Initialize(false, "quit", &inbox, &Inbox::Receive));
        EXPECT_TRUE(server.IsListening());
        EXPECT_TRUE(client.IsListening());
        EXPECT_EQ(::access(Fifo("_IN").c_str(), F_OK), 0);
    } // both listeners wait in poll: their destructors wake and join them
    EXPECT_NE(::access(Fifo("_IN").c_str(), F_OK), 0);
    EXPECT_NE(::access(Fifo("_OUT").c_str(), F_OK), 0);
    // Both listeners are joined, so the list can be read without its lock. Waking them must not
    // show up as a message.
    EXPECT_TRUE(inbox.messages.empty());
}

} // namespace
