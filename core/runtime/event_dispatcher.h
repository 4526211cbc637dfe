#pragma once
// The process-wide hub of the event system: one publisher per publisher type for the global subscribers,
// made on demand and owned here. Standalone publishers forward every phase here after their own
// subscribers.
//
// Locks: the dispatcher lock (the map and the factory) is always taken before a publisher's lock; delivery
// itself runs without the dispatcher lock.

#include "core/runtime/ov_thread.h"
#include "core/runtime/publish_data.h"

#include <map>

class EventPublisher;
class EventSubscriber;

class EventDispatcher {
public:
    // The publisher type of the release event, published when a subscriber leaves everything.
    static constexpr int kReleasePublisherType = 1;
    static constexpr int kReleaseEventType = 1;

    using PublisherFactory = EventPublisher* (*)(int publisherType);

    // The singleton, made on the first call (safe against racing threads) and destroyed at process exit.
    static EventDispatcher* Instance();
    // The singleton unless it is already destroyed at process exit (for destructors of late objects).
    static EventDispatcher* InstanceIfAlive();

    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // 1 when added to the type's publisher (made on demand), 0 when it was already there. Adding makes a
    // subscriber that left everything live again.
    int Register(int publisherType, EventSubscriber* subscriber);
    // Removes the subscriber from that type's publisher only.
    void UnRegister(int publisherType, EventSubscriber* subscriber);
    // Removes the subscriber from every publisher and announces it with the release event, once.
    void UnRegister(EventSubscriber* subscriber);

    // The type's publisher, made on demand; never null.
    EventPublisher* GetPublisher(int publisherType);
    // Drops the type's publisher and destroys it.
    void RemovePublisher(int publisherType);
    // Makes the publishers created from now on; it must answer a publisher for every type.
    void SetPublisherCallback(PublisherFactory factory);

    // Delivers to the global subscribers of the record's type; a type without a publisher answers 1.
    virtual int DoBefore(PublishData data);
    virtual void DoAfter(PublishData data);
    virtual int IsDoable(PublishData data);

    int DoBefore(int publisherType, int eventType, void* sender, void* data);
    void DoAfter(int publisherType, int eventType, void* sender, void* data);
    int IsDoable(int publisherType, int eventType, void* sender, void* data);

private:
    EventDispatcher() = default;
    EventPublisher* CreatePublisher(int publisherType);
    // The type's publisher when there is one, without making it.
    EventPublisher* FindPublisher(int publisherType);

    std::map<int, EventPublisher*> m_publishers;
    OV_Thread::Mutex m_lock;
    PublisherFactory m_factory = nullptr;
};
