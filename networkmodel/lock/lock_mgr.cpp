/*
 * Counts holds per lock id and logs those above zero. AddLock and DelLock change the counts and
 * raise m_changed, which PrintLockInfo clears after writing, so a second call with no report in
 * between writes nothing. Records, pool and flag are touched only under m_lock; the pool helpers
 * rely on their caller holding it.
 */
#include "networkmodel/lock/lock_mgr.h"

#include <log4cpp/Category.hh>

#include <cstdio>

namespace {

constexpr std::size_t kMaxSpareLockRecords = 20;

} // namespace

CLockMgr* CLockMgr::Instance() {
    static CLockMgr manager;
    return &manager;
}

void CLockMgr::AddLock(int id, const char* file, int line) {
    if (!m_running.load(std::memory_order_relaxed) || id == 0)
        return;
    OV_Thread::Guard guard(&m_lock);
    // operator[] adds a null pointer for a new id, so null marks the first report.
    std::unique_ptr<CLockInfo>& record = m_records[id];
    if (record) {
        ++record->times;
    } else {
        record = GetLockInfo();
        // A pooled record still carries the values of its last use, so all three fields are set.
        record->fileName = file ? file : "";
        record->line = line;
        record->times = 1;
    }
    m_changed = true;
}

void CLockMgr::DelLock(int id) {
    if (!m_running.load(std::memory_order_relaxed) || id == 0)
        return;
    OV_Thread::Guard guard(&m_lock);
    auto found = m_records.find(id);
    if (found != m_records.end())
        --found->second->times;
    m_changed = true;
}

void CLockMgr::SetRun(bool run) {
    OV_Thread::Guard guard(&m_lock);
    m_running.store(run, std::memory_order_relaxed);
    if (!run)
        return;
    for (auto& [id, record] : m_records)
        PutLockInfo(std::move(record));
    // The loop leaves null pointers behind; they must go before DelLock or PrintLockInfo
    // dereferences one.
    m_records.clear();
}

void CLockMgr::PrintLockInfo() {
    OV_Thread::Guard guard(&m_lock);
    if (!m_changed)
        return;
    log4cpp::Category& log = log4cpp::Category::getInstance("l3discover");
    for (const auto& [id, record] : m_records) {
        if (record->times <= 0)
            continue;
        char text[1024];
        std::snprintf(text, sizeof text, "lock %d , filename:%s , line:%d , times:%d", id,
                      record->fileName.c_str(), record->line, record->times);
        log.debug(std::string(text));
    }
    m_changed = false;
}

std::unique_ptr<CLockInfo> CLockMgr::GetLockInfo() {
    if (m_pool.empty())
        return std::make_unique<CLockInfo>();
    std::unique_ptr<CLockInfo> info = std::move(m_pool.front());
    m_pool.pop_front();
    return info;
}

void CLockMgr::PutLockInfo(std::unique_ptr<CLockInfo> info) {
    if (m_pool.size() < kMaxSpareLockRecords)
        m_pool.push_back(std::move(info));
}
