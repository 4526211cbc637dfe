/*
 * Maps each publisher type to one publisher and hands every record to the entry its nPublisherType
 * selects. Registration creates missing entries, while the phase calls only look up and take a
 * missing one as consent. A subscriber leaving everything is removed from the mapped publishers,
 * then announced by a release event that reaches the standalone ones. Methods call one another
 * with the lock held, so it has to be recursive.
 */
#include "core/runtime/event_dispatcher.h"

#include "core/runtime/event_publisher.h"
#include "core/runtime/event_subscriber.h"

#include <atomic>

namespace {
// Set once the singleton is destroyed at exit, so that objects destroyed later do not call into it.
std::atomic<bool> g_gone{false};
} // namespace

EventDispatcher* EventDispatcher::Instance() {
    static EventDispatcher instance;
    return &instance;
}

EventDispatcher* EventDispatcher::InstanceIfAlive() {
    return g_gone.load() ? nullptr : Instance();
}

EventDispatcher::~EventDispatcher() {
    // Set before the loop: a release subscriber destroyed along with its publisher then gets null
    // from InstanceIfAlive and does not walk the map while its entries are being deleted.
    g_gone.store(true);
    OV_Thread::Guard guard(&m_lock);
    for (auto& [type, publisher] : m_publishers) {
        if (publisher)
            publisher->Destroy(0);
    }
    m_publishers.clear();
}

int EventDispatcher::Register(int publisherType, EventSubscriber* subscriber) {
    OV_Thread::Guard guard(&m_lock);
    const int added = GetPublisher(publisherType)->Register(subscriber);
    if (added && subscriber)
        subscriber->m_unregistered = 0;
    return added;
}

void EventDispatcher::UnRegister(int publisherType, EventSubscriber* subscriber) {
    OV_Thread::Guard guard(&m_lock);
    if (EventPublisher* publisher = FindPublisher(publisherType))
        publisher->UnRegister(subscriber);
}

void EventDispatcher::UnRegister(EventSubscriber* subscriber) {
    OV_Thread::Guard guard(&m_lock);
    // The flag starts at 0, so even a subscriber that never registered makes one full pass; a
    // second call, such as the destructor after Destroy, stops here.
    if (!subscriber || subscriber->m_unregistered)
        return;
    for (auto& [type, publisher] : m_publishers) {
        if (publisher)
            publisher->UnRegister(subscriber);
    }
    // The subscriber travels as pData to the ReleaseSubscriber of each standalone publisher, which
    // removes it from its owner's list.
    DoBefore(kReleasePublisherType, kReleaseEventType, this, subscriber);
    subscriber->m_unregistered = 1;
}

EventPublisher* EventDispatcher::FindPublisher(int publisherType) {
    OV_Thread::Guard guard(&m_lock);
    auto it = m_publishers.find(publisherType);
    return it == m_publishers.end() ? nullptr : it->second;
}

EventPublisher* EventDispatcher::GetPublisher(int publisherType) {
    OV_Thread::Guard guard(&m_lock);
    if (EventPublisher* publisher = FindPublisher(publisherType))
        return publisher;
    // May re-enter on this thread: a factory publisher built with createdByDispatcher 0 registers
    // its release subscriber, which can add type 1 to the map before the requested type.
    EventPublisher* publisher = CreatePublisher(publisherType);
    m_publishers[publisherType] = publisher;
    return publisher;
}

EventPublisher* EventDispatcher::CreatePublisher(int publisherType) {
    // The release publisher is always a plain one: a factory's standalone publisher would need the release
    // publisher while it is being made.
    EventPublisher* publisher = m_factory && publisherType != kReleasePublisherType
                                    ? m_factory(publisherType)
                                    : new EventPublisher(publisherType, 1);
    // Overrides what a factory passed. With 0 the publisher would forward to the dispatcher, which
    // would find the same publisher again and recurse without end.
    publisher->m_createdByDispatcher = 1;
    return publisher;
}

void EventDispatcher::RemovePublisher(int publisherType) {
    OV_Thread::Guard guard(&m_lock);
    auto it = m_publishers.find(publisherType);
    if (it == m_publishers.end())
        return;
    EventPublisher* publisher = it->second;
    // Erased first, so that an UnRegister walk started by the publisher's own destruction does not
    // meet it.
    m_publishers.erase(it);
    if (publisher)
        publisher->Destroy(0);
}

void EventDispatcher::SetPublisherCallback(PublisherFactory factory) {
    OV_Thread::Guard guard(&m_lock);
    m_factory = factory;
}

int EventDispatcher::DoBefore(PublishData data) {
    EventPublisher* publisher = FindPublisher(data.nPublisherType);
    return publisher ? publisher->DoBefore(data) : 1;
}

void EventDispatcher::DoAfter(PublishData data) {
    if (EventPublisher* publisher = FindPublisher(data.nPublisherType))
        publisher->DoAfter(data);
}

int EventDispatcher::IsDoable(PublishData data) {
    EventPublisher* publisher = FindPublisher(data.nPublisherType);
    return publisher ? publisher->IsDoable(data) : 1;
}

int EventDispatcher::DoBefore(int publisherType, int eventType, void* sender, void* data) {
    return DoBefore(PublishData(publisherType, eventType, sender, data, true));
}

void EventDispatcher::DoAfter(int publisherType, int eventType, void* sender, void* data) {
    DoAfter(PublishData(publisherType, eventType, sender, data, true));
}

int EventDispatcher::IsDoable(int publisherType, int eventType, void* sender, void* data) {
    return IsDoable(PublishData(publisherType, eventType, sender, data, true));
}
