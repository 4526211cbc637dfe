/*
 * Tests CReadWriteSync with real threads: readers share the lock, a writer waits for the last of
 * them, and copies act on the same lock. Atomic flags show whether a blocked thread got in, and
 * captured stdout shows what the lock printed. UnloadWrite is the call that releases a write lock.
 */
#include "core/runtime/read_write_sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <latch>
#include <thread>
#include <vector>

namespace {

// Gives a blocked thread a short chance to get through a lock it must not pass.
void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

TEST(RuntimeReadWriteSync, ManyReadersTogetherAndTheWriterAfterTheLast) {
    CReadWriteSync sync;
    testing::internal::CaptureStdout();
    // Readers leave only when told to, so if they shut each other out this latch would never reach
    // zero.
    std::latch inside(3);
    std::vector<std::latch*> leave;
    std::latch leave0(1), leave1(1), leave2(1);
    leave = {&leave0, &leave1, &leave2};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&, i] {
            EXPECT_EQ(sync.LockRead(), 1);
            inside.count_down();
            leave[i]->wait();
            EXPECT_EQ(sync.UnlockRead(), 1);
        });
    inside.wait(); // all three hold the lock at the same time

    std::atomic<bool> writing{false};
    std::thread writer([&] {
        EXPECT_EQ(sync.LockWrite(), 1);
        writing = true;
        EXPECT_EQ(sync.UnloadWrite(), 1);
    });
    for (int i = 0; i < 2; ++i) {
        Settle();
        EXPECT_FALSE(writing) << "writer entered with readers inside";
        leave[i]->count_down();
        // Joining makes sure this reader's UnlockRead is done before the writer is checked again.
        readers[i].join();
    }
    Settle();
    // Two of three readers have left; the remaining one must still hold the writer back.
    EXPECT_FALSE(writing);
    leave[2]->count_down();
    readers[2].join();
    writer.join();
    EXPECT_TRUE(writing);
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ReadSemaphore Count 10000.\n"), std::string::npos) << out;
    EXPECT_LT(out.find("ReadSemaphore Count 10000.\n"), out.find("LockWrite.\n")) << out;
}

TEST(RuntimeReadWriteSync, AWriterKeepsReadersOutAndCopiesShareTheLock) {
    CReadWriteSync sync;
    CReadWriteSync copy(sync);
    testing::internal::CaptureStdout();
    // Locked through the copy while the reader uses the original, so the reader blocks only if
    // both share one state.
    ASSERT_EQ(copy.LockWrite(), 1);
    std::atomic<bool> reading{false};
    std::thread reader([&] {
        sync.LockRead();
        reading = true;
        sync.UnlockRead();
    });
    Settle();
    EXPECT_FALSE(reading);
    copy.UnloadWrite();
    reader.join();
    EXPECT_TRUE(reading);
    // An unmatched release returns 0 and prints an error, without blocking.
    EXPECT_EQ(sync.UnlockRead(), 0); // nothing left to release
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("UnlockRead ERROR.\n"), std::string::npos) << out;
}

} // namespace
