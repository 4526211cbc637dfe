/*
 * Checks the lock registry, which counts the locks currently held and logs them on request, and
 * the mutex and guard that report to it. Locking adds to a count kept per mutex id and unlocking
 * takes one off; printing writes a line per id still held, but only if something changed since the
 * last print. The registry is a single shared object, so tests reset it before attaching a log
 * collector and switch it off at the end.
 */
#include "networkmodel/lock/lock_mgr.h"
#include "networkmodel/lock/ov_lock.h"
#include "networkmodel/tests/log_lines.h"

#include <gtest/gtest.h>

#include <log4cpp/Priority.hh>

#include <set>
#include <string>

namespace {

// The collector puts the numeric priority in front of each message, so expected lines need it too.
const std::string kDebug = std::to_string(log4cpp::Priority::DEBUG) + " ";

std::string Line(int id, const std::string& file, int line, int times) {
    return kDebug + "lock " + std::to_string(id) + " , filename:" + file + " , line:" + std::to_string(line) +
           " , times:" + std::to_string(times);
}

// Every test starts from an empty registry in the state it asks for.
void StartManager(bool run) {
    CLockMgr* manager = CLockMgr::Instance();
    // Switching on drops old counts, and printing uses up a pending change, so the first print of
    // a test reports only its own locks. This runs before the collector is attached and leaves no
    // lines in it.
    manager->SetRun(true);
    manager->PrintLockInfo();
    manager->SetRun(run);
}

TEST(LockReporting, NestedLocksCountOnceAfterOneUnlock) {
    StartManager(true);
    vexa::test::LogLines log("l3discover");
    OV_Lock::Mutex mutex;
    mutex.Lock("path_walk.cpp", 10);
    mutex.Lock("path_walk.cpp", 20);
    mutex.Unlock();
    CLockMgr::Instance()->PrintLockInfo();
    EXPECT_EQ(log.lines, std::vector<std::string>{Line(mutex.GetId(), "path_walk.cpp", 10, 1)});

    CLockMgr::Instance()->PrintLockInfo(); // nothing changed since
    EXPECT_EQ(log.lines.size(), 1u);

    mutex.Unlock();
    CLockMgr::Instance()->PrintLockInfo(); // count back at 0: no line
    EXPECT_EQ(log.lines.size(), 1u);
    CLockMgr::Instance()->SetRun(false);
}

TEST(LockReporting, NothingIsRecordedWhileTheManagerIsOff) {
    StartManager(false);
    vexa::test::LogLines log("l3discover");
    OV_Lock::Mutex mutex;
    {
        OV_Lock::Guard guard(mutex, "a.cpp", 1);
        OV_Lock::Guard again(mutex, "a.cpp", 2); // re-entrant
    }
    CLockMgr::Instance()->AddLock(77, "b.cpp", 3);
    CLockMgr::Instance()->PrintLockInfo();
    EXPECT_TRUE(log.lines.empty());

    // Switching on later does not bring back what was reported while off.
    CLockMgr::Instance()->SetRun(true);
    // Removing an unknown id still marks a change, so the next print does run, and its silence
    // shows that 77 was not recorded.
    CLockMgr::Instance()->DelLock(77);
    CLockMgr::Instance()->PrintLockInfo();
    EXPECT_TRUE(log.lines.empty());
    CLockMgr::Instance()->SetRun(false);
}

TEST(LockReporting, GuardHoldsForItsScope) {
    StartManager(true);
    vexa::test::LogLines log("l3discover");
    OV_Lock::Mutex mutex;
    {
        OV_Lock::Guard guard(mutex, "scope.cpp", 5);
        CLockMgr::Instance()->PrintLockInfo();
        EXPECT_EQ(log.lines, std::vector<std::string>{Line(mutex.GetId(), "scope.cpp", 5, 1)});
    }
    log.lines.clear();
    CLockMgr::Instance()->PrintLockInfo();
    EXPECT_TRUE(log.lines.empty());
    CLockMgr::Instance()->SetRun(false);
}

TEST(LockManager, RecordsByIdInAscendingOrder) {
    StartManager(true);
    vexa::test::LogLines log("l3discover");
    CLockMgr* manager = CLockMgr::Instance();
    manager->AddLock(0, "zero.cpp", 1); // never recorded
    manager->AddLock(5, "five.cpp", 50);
    manager->AddLock(-3, "minus.cpp", 30);
    manager->AddLock(5, "five.cpp", 51);
    manager->AddLock(9, "nine.cpp", 90);
    manager->DelLock(9);
    manager->DelLock(4); // no record: only marks a change
    manager->AddLock(7, nullptr, 70);
    manager->PrintLockInfo();
    EXPECT_EQ(log.lines, (std::vector<std::string>{Line(-3, "minus.cpp", 30, 1), Line(5, "five.cpp", 50, 2),
                                                   Line(7, "", 70, 1)}));

    // Switching on again starts counting afresh.
    log.lines.clear();
    manager->SetRun(true);
    manager->AddLock(5, "again.cpp", 1);
    manager->PrintLockInfo();
    EXPECT_EQ(log.lines, std::vector<std::string>{Line(5, "again.cpp", 1, 1)});
    manager->SetRun(false);
}

TEST(LockManager, LongFileNamesAreCutToTheLineBuffer) {
    StartManager(true);
    vexa::test::LogLines log("l3discover");
    const std::string file(3000, 'f');
    CLockMgr::Instance()->AddLock(12, file.c_str(), 4);
    CLockMgr::Instance()->PrintLockInfo();
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string message = log.lines[0].substr(kDebug.size());
    // The limit applies to the message without the priority prefix. With 3000 characters of file
    // name the cut falls inside the name, so the line number and count are lost.
    EXPECT_EQ(message.size(), 1023u);
    EXPECT_EQ(message.rfind("lock 12 , filename:fff", 0), 0u);
    CLockMgr::Instance()->SetRun(false);
}

TEST(LockIds, EachMutexHasItsOwnNonZeroId) {
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) {
        OV_Lock::Mutex mutex;
        // The registry ignores id 0, so a mutex with that id would go unreported. Each mutex here
        // is destroyed before the next is made, so 50 different ids also show that ids are not
        // reused.
        EXPECT_NE(mutex.GetId(), 0);
        ids.insert(mutex.GetId());
    }
    EXPECT_EQ(ids.size(), 50u);
}

} // namespace
