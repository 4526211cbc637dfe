#pragma once

#include <memory>

// A reader/writer lock: up to 10000 readers at once, or one writer. A writer waits until no reader
// holds the lock, and while a writer holds it new readers wait. Copies share the same lock. Every
// operation writes a trace line to standard output.
class CReadWriteSync {
public:
    enum { MAX_READERS = 10000 };

    CReadWriteSync();
    CReadWriteSync(const CReadWriteSync&) = default;
    CReadWriteSync& operator=(const CReadWriteSync&) = default;

    int LockRead();
    int UnlockRead();
    int LockWrite();
    int UnloadWrite();

private:
    struct State;
    std::shared_ptr<State> m_state;
};
