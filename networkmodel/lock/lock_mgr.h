#pragma once
// A debugging registry of held locks. Locks that want to be observed report each acquisition (with the
// source file and line) and each release; on request the registry writes one debug line per lock still
// held to the log category "l3discover". Recording is off until SetRun(true); while off, reports are
// ignored. Ids are chosen by the reporting locks; id 0 is never recorded.
//
// The registry's own bookkeeping lock is a plain OV_Thread::Mutex, which reports nowhere, so the
// registry never waits on a reporting lock.

#include "core/runtime/ov_thread.h"

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <string>

// One lock id's record: where it was first taken and how often it is held now.
struct CLockInfo {
    std::string fileName;
    int line = 0;
    int times = 0;
};

class CLockMgr {
public:
    // Made on the first call, destroyed at process exit.
    static CLockMgr* Instance();

    CLockMgr(const CLockMgr&) = delete;
    CLockMgr& operator=(const CLockMgr&) = delete;

    // One more hold of id; the first report's file and line stay. The file text is copied.
    void AddLock(int id, const char* file, int line);
    // One hold less; the record stays when its count reaches 0.
    void DelLock(int id);
    // Switching on starts counting afresh; switching off keeps the records.
    void SetRun(bool run);
    // "lock <id> , filename:<file> , line:<line> , times:<count>" for each held lock in ascending id
    // order, at most 1023 characters each; nothing when nothing changed since the last call.
    void PrintLockInfo();

private:
    CLockMgr() = default;
    ~CLockMgr() = default;

    // A spare record from the pool, or a new one.
    std::unique_ptr<CLockInfo> GetLockInfo();
    // Back to the pool, or freed when the pool is full.
    void PutLockInfo(std::unique_ptr<CLockInfo> info);

    std::map<int, std::unique_ptr<CLockInfo>> m_records;
    std::list<std::unique_ptr<CLockInfo>> m_pool;
    bool m_changed = false;
    std::atomic<bool> m_running{false}; // read before the lock is taken
    OV_Thread::Mutex m_lock;
};
