/*
 * Wraps one pthread key in a shared slot; held records whether the key was created, and the
 * accessors and the destructor check it before using the key.
 */
#include "core/runtime/tls.h"

#include <pthread.h>

struct CTls::Slot {
    pthread_key_t key{};
    bool held = false;
    Slot() { held = pthread_key_create(&key, nullptr) == 0; }
    ~Slot() {
        if (held)
            pthread_key_delete(key);
    }
};

CTls::CTls() : m_slot(std::make_shared<Slot>()) {}

bool CTls::SetValue(void* value) {
    return m_slot->held && pthread_setspecific(m_slot->key, value) == 0;
}

void* CTls::GetValue() {
    return m_slot->held ? pthread_getspecific(m_slot->key) : nullptr;
}
