#pragma once
// A subscriber that turns the before and after phases into window messages to its target window.
//
// Sent (NeedPost false): wParam 0, lParam the address of the record, valid only during the call; the
// publishing thread waits until the window has handled it.
// Posted (NeedPost true): wParam 1, lParam the address of a heap copy that the message owns as its payload
// (a std::shared_ptr<PublishData>). The copy is freed once: by ReleasePublishData when the window hands it
// back, else when the message goes away (handled, ignored, or its window gone).

#include "core/runtime/event_subscriber.h"
#include "core/runtime/window_bridge.h"

#include <cstdint>

constexpr uint32_t WM_EVENT_BEFORE = 0x402; // WM_USER + 2
constexpr uint32_t WM_EVENT_AFTER = 0x403;  // WM_USER + 3

class EventUISubscriber : public EventSubscriber {
public:
    void OnBefore(PublishData data) override;
    void OnAfter(PublishData data) override;

    // Non-zero: post instead of send.
    virtual int NeedPost() { return 0; }
    // The window that receives the messages.
    virtual WindowHandle GetTargetHwnd() = 0;

    // Frees a posted record; a record already freed, or one that was never posted, is left alone.
    static void ReleasePublishData(PublishData* data);

private:
    int DoMessage(PublishData data, uint32_t message);
};
