#pragma once
// The record every event operation passes, always by value.

#include <cstdint>

struct PublishData {
    int32_t nPublisherType = 0;
    int32_t nEventType = 0;
    void* pSender = nullptr; // the publishing object, as the publisher defines it
    void* pData = nullptr;   // the payload, as the publisher defines it
    // True in the veto and before phases; the after phase clears it on its own copy first.
    bool bBefore = true;
    bool bExtra = true; // kept for callers; nothing reads it

    PublishData() = default;
    PublishData(int32_t publisherType, int32_t eventType, void* sender, void* data, bool extra)
        : nPublisherType(publisherType), nEventType(eventType), pSender(sender), pData(data), bExtra(extra) {}
};
