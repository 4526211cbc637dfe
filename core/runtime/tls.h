#pragma once

#include <memory>

// One thread-local storage slot. Copies share the slot, which is freed with the last of them, so
// no copy can free a slot that another still uses.
class CTls {
public:
    CTls();
    ~CTls() = default;
    CTls(const CTls&) = default;
    CTls& operator=(const CTls&) = default;

    // False without a slot, else whether the value was stored for the calling thread.
    bool SetValue(void* value);
    // The calling thread's value; null without a slot or before this thread stored one.
    void* GetValue();

private:
    struct Slot;
    std::shared_ptr<Slot> m_slot;
};
