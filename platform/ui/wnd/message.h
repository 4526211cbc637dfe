#pragma once
// One window message: its number, the two classic parameters and, where Windows passes a pointer to a record
// in a parameter, the record itself as a typed payload that the message owns.

#include "platform/ui/wnd/messages.h"

#include <any>
#include <cstdint>

namespace vexa::ui {

struct Message {
    uint32_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::any payload;

    Message() = default;
    Message(uint32_t msg, WPARAM w = 0, LPARAM l = 0) : message(msg), wParam(w), lParam(l) {}
    Message(uint32_t msg, WPARAM w, LPARAM l, std::any data)
        : message(msg), wParam(w), lParam(l), payload(std::move(data)) {}

    // The payload as T, or null when the message carries none or another type.
    template <class T> T* Payload() { return std::any_cast<T>(&payload); }
    template <class T> const T* Payload() const { return std::any_cast<T>(&payload); }
};

} // namespace vexa::ui
