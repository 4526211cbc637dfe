/*
 * Runs the veto, before and after phases over the registered subscribers, and for a standalone
 * publisher passes each phase on to the dispatcher. Both delivery phases ask for the veto first,
 * then check the delivery switch, then call the subscribers whose filter accepts the record. The
 * list and the switch are guarded by one lock, which nested calls take again and which is released
 * before a subscriber runs.
 */
#include "core/runtime/event_publisher.h"

#include "core/runtime/event_dispatcher.h"
#include "core/runtime/event_filter.h"
#include "core/runtime/event_subscriber.h"

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <algorithm>
#include <exception>

// Drops a subscriber from its publisher when the dispatcher announces that the subscriber left everything.
class ReleaseSubscriber : public EventSubscriber {
public:
    explicit ReleaseSubscriber(EventPublisher* owner) : m_owner(owner) {}
    // Called from the dispatcher's UnRegister with the dispatcher lock held; taking the owner's
    // lock next keeps the order dispatcher, then publisher.
    void OnBefore(PublishData data) override {
        m_owner->UnRegister(static_cast<EventSubscriber*>(data.pData));
    }
    void OnAfter(PublishData /*data*/) override {}

private:
    EventPublisher* m_owner;
};

namespace {

// Runs one call into a subscriber; a throw is logged and swallowed so delivery goes on.
template <class F> void Guarded(const PublishData& data, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log4cpp::Category::getInstance("eventsystem")
            .log(log4cpp::Priority::EMERG, "some exception occured: %s.(publisher type:%d; event type: %d)",
                 e.what(), data.nPublisherType, data.nEventType);
    } catch (...) {
        log4cpp::Category::getInstance("eventsystem")
            .log(log4cpp::Priority::EMERG,
                 "some exception occured: unknown error.(publisher type:%d; event type: %d)",
                 data.nPublisherType, data.nEventType);
    }
}

} // namespace

EventPublisher::EventPublisher() : EventPublisher(-1, 0) {}

EventPublisher::EventPublisher(int publisherType, int createdByDispatcher)
    : m_type(publisherType), m_createdByDispatcher(createdByDispatcher) {
    if (!createdByDispatcher) {
        m_release = std::make_unique<ReleaseSubscriber>(this);
        EventDispatcher::Instance()->Register(EventDispatcher::kReleasePublisherType, m_release.get());
    }
}

// The reset is explicit because members die in reverse order of declaration: m_lock would
// otherwise be gone before m_release, while a release event could still call UnRegister here.
EventPublisher::~EventPublisher() {
    // Leaves the release publisher before the list goes away.
    m_release.reset();
}

bool EventPublisher::EnableDoBeforeAfter(bool enable) {
    OV_Thread::Guard guard(&m_lock);
    const bool old = m_enabled;
    m_enabled = enable;
    return old;
}

int EventPublisher::Register(EventSubscriber* subscriber) {
    OV_Thread::Guard guard(&m_lock);
    SubscriberList::iterator pos;
    if (SubscriberIsExist(subscriber, pos))
        return 0;
    m_subscribers.push_back(subscriber);
    // Live again, so that its destruction takes it off this list too.
    if (subscriber)
        subscriber->m_unregistered = 0;
    return 1;
}

void EventPublisher::UnRegister(EventSubscriber* subscriber) {
    OV_Thread::Guard guard(&m_lock);
    SubscriberList::iterator pos;
    if (SubscriberIsExist(subscriber, pos))
        m_subscribers.erase(pos);
}

// The iterator is only good while the caller holds the lock itself, as Register and UnRegister do;
// ForEachRegistered uses just the answer.
int EventPublisher::SubscriberIsExist(EventSubscriber* subscriber, SubscriberList::iterator& pos) {
    OV_Thread::Guard guard(&m_lock);
    pos = std::find(m_subscribers.begin(), m_subscribers.end(), subscriber);
    return pos != m_subscribers.end() ? 1 : 0;
}

int EventPublisher::IsValidFilter(EventSubscriber* subscriber, PublishData data) {
    if (!subscriber)
        return 0;
    EventFilter* filter = subscriber->GetFilter();
    return filter ? filter->IsValid(data) : 1;
}

void EventPublisher::Clone(SubscriberList& out) {
    OV_Thread::Guard guard(&m_lock);
    out.insert(out.end(), m_subscribers.begin(), m_subscribers.end());
}

bool EventPublisher::IsDeliveryOn() {
    OV_Thread::Guard guard(&m_lock);
    return m_enabled;
}

template <class Call> bool EventPublisher::ForEachRegistered(Call&& call) {
    SubscriberList snapshot;
    Clone(snapshot);
    for (EventSubscriber* s : snapshot) {
        SubscriberList::iterator pos;
        // With a snapshot of A, B and C, if A's callback unregisters B, B is skipped and C still
        // runs. A subscriber added meanwhile waits for the next walk.
        if (SubscriberIsExist(s, pos) && !call(s))
            return false;
    }
    return true;
}

int EventPublisher::IsDoable(PublishData data) {
    const bool doable = ForEachRegistered([&](EventSubscriber* s) {
        // Starts at 1, so a subscriber that throws counts as consenting. The first 0 ends the walk
        // and the rest are not asked.
        int answer = 1;
        Guarded(data, [&] { answer = s->IsDoable(data); });
        return answer != 0;
    });
    if (!doable)
        return 0;
    return m_createdByDispatcher ? 1 : EventDispatcher::Instance()->IsDoable(data);
}

void EventPublisher::Deliver(PublishData data, bool before) {
    ForEachRegistered([&](EventSubscriber* s) {
        // The filter check sits inside the guard too, so a throwing filter costs only its own
        // subscriber the event.
        Guarded(data, [&] {
            if (!IsValidFilter(s, data))
                return;
            if (before)
                s->OnBefore(data);
            else
                s->OnAfter(data);
        });
        return true;
    });
}

int EventPublisher::DoBefore(PublishData data) {
    if (IsDoable(data) == 0)
        return 0;
    // When switched off the answer is still 1, but the forward to the dispatcher is skipped as
    // well.
    if (!IsDeliveryOn())
        return 1;
    Deliver(data, true);
    // The dispatcher's publisher asks its own veto again, so for a standalone publisher the global
    // subscribers' IsDoable runs twice per DoBefore.
    return m_createdByDispatcher ? 1 : EventDispatcher::Instance()->DoBefore(data);
}

void EventPublisher::DoAfter(PublishData data) {
    // Changes this call's copy only, and comes before the veto so that IsDoable can tell the after
    // phase from the before phase.
    data.bBefore = false;
    if (IsDoable(data) == 0 || !IsDeliveryOn())
        return;
    Deliver(data, false);
    if (!m_createdByDispatcher)
        EventDispatcher::Instance()->DoAfter(data);
}

int EventPublisher::DoBefore(int eventType, void* sender, void* data) {
    return DoBefore(PublishData(m_type, eventType, sender, data, true));
}

void EventPublisher::DoAfter(int eventType, void* sender, void* data) {
    DoAfter(PublishData(m_type, eventType, sender, data, true));
}

int EventPublisher::IsDoable(int eventType, void* sender, void* data) {
    return IsDoable(PublishData(m_type, eventType, sender, data, true));
}

void EventPublisher::Destroy(int removeFromDispatcher) {
    if (m_createdByDispatcher && removeFromDispatcher) {
        EventDispatcher::Instance()->RemovePublisher(m_type);
        // RemovePublisher has called Destroy(0) on this object, which by default deletes it, so no
        // member may be touched from here on.
        return;
    }
    PostDestroy();
}
