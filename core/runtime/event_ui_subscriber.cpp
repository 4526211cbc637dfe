#include "core/runtime/event_ui_subscriber.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Posted copies still alive, each with the serial of its post: the message's owner and ReleasePublishData
// may both try to free one, and a freed address may be reused by a later post, so the serial tells them
// apart.
std::mutex g_postedLock;
uint64_t g_nextSerial = 1;

std::unordered_map<PublishData*, uint64_t>& Posted() {
    static auto* posted = new std::unordered_map<PublishData*, uint64_t>;
    return *posted;
}

// Frees the record when it is still alive (and, with a serial, still the same post).
void FreePosted(PublishData* data, uint64_t serial) {
    {
        std::lock_guard lock(g_postedLock);
        auto it = Posted().find(data);
        if (it == Posted().end() || (serial && it->second != serial))
            return;
        Posted().erase(it);
    }
    delete data;
}

} // namespace

void EventUISubscriber::OnBefore(PublishData data) {
    DoMessage(data, WM_EVENT_BEFORE);
}

void EventUISubscriber::OnAfter(PublishData data) {
    DoMessage(data, WM_EVENT_AFTER);
}

int EventUISubscriber::DoMessage(PublishData data, uint32_t message) {
    if (!NeedPost())
        return static_cast<int>(
            WindowBridge::Send(GetTargetHwnd(), message, 0, reinterpret_cast<int64_t>(&data)));

    auto* copy = new PublishData(data);
    uint64_t serial = 0;
    {
        std::lock_guard lock(g_postedLock);
        serial = g_nextSerial++;
        Posted()[copy] = serial;
    }
    std::shared_ptr<PublishData> owner(copy, [serial](PublishData* p) { FreePosted(p, serial); });
    WindowBridge::Post(GetTargetHwnd(), message, 1, reinterpret_cast<int64_t>(copy), std::move(owner));
    return 1;
}

void EventUISubscriber::ReleasePublishData(PublishData* data) {
    if (data)
        FreePosted(data, 0);
}
